#pragma once

// A public map on a windowless view whose engine map the test steps: every
// step lets the layers prepare, so the tile layers ask for the tiles of the
// view as they do on screen.

#include "map/Map.h"
#include "map/MapView.h"
#include "map/Map_impl.h"

#include "map_renderer/map/Map.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace VexaRuntimeQt::test {

class Tile_view : public MapView
{
public:
    int getWidth() override { return 256; }
    int getHeight() override { return 256; }
    void draw_requested() override { }
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device() override { return nullptr; }
    QObject* getParent() override { return nullptr; }
};

struct Tiled_map
{
    Tiled_map()
    {
        map.implementation()->attach_view(&view);
        engine().graphics_ready();
    }

    Vexa_runtimecore::Map_renderer::Map& engine() const { return *map.implementation()->engine_map(); }

    // Steps the engine and runs the events until the condition holds or a
    // minute has passed; the condition's value.
    bool step_until(const std::function<bool()>& condition, int timeout_ms = 60000)
    {
        QDeadlineTimer deadline(timeout_ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            engine().pulse();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }

    // Runs the events only (no engine step) until the condition holds.
    static bool wait_until(const std::function<bool()>& condition, int timeout_ms = 60000)
    {
        QDeadlineTimer deadline(timeout_ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return true;
    }

    Tile_view view;
    Map map;
};

} // namespace VexaRuntimeQt::test
