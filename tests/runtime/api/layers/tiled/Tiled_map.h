#pragma once

// A public map on a windowless view whose engine map the test steps: every
// step lets the layers prepare, so the tile layers ask for the tiles of the
// view as they do on screen.

#include "map/Map.h"
#include "map/MapView.h"
#include "map/Map_impl.h"

#include "WaitUntil.h"

#include "map_renderer/map/Map.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>

namespace VexaRuntimeQt::test {

class Tile_view : public MapView
{
public:
    Tile_view(int width, int height)
        : m_width(width)
        , m_height(height)
    { }

    int getWidth() override { return m_width; }
    int getHeight() override { return m_height; }
    void draw_requested() override { }
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device() override { return nullptr; }
    QObject* getParent() override { return nullptr; }

private:
    int m_width;
    int m_height;
};

struct Tiled_map
{
    explicit Tiled_map(int width = 256, int height = 256)
        : view(width, height)
    {
        map.implementation()->attach_view(&view);
        engine().graphics_ready();
    }

    Vexa_runtimecore::Map_renderer::Map& engine() const { return *map.implementation()->engine_map(); }

    // Steps the engine and runs the events until the condition holds or a
    // minute has passed; the condition's value.
    bool step_until(const std::function<bool()>& condition, int timeout_ms = 60000)
    {
        return test_support::wait_until(condition, timeout_ms, [this] { engine().pulse(); });
    }

    // Runs the events only (no engine step) until the condition holds.
    static bool wait_until(const std::function<bool()>& condition, int timeout_ms = 60000)
    {
        return test_support::wait_until(condition, timeout_ms);
    }

    Tile_view view;
    Map map;
};

} // namespace VexaRuntimeQt::test
