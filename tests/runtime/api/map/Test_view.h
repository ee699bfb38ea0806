#pragma once

// A view for the map tests without a window: a fixed logical size, counting
// the repaints the map asks for.

#include "map/MapView.h"

#include <QObject>

#include <atomic>

namespace VexaRuntimeQt::test {

class Test_view : public MapView
{
public:
    explicit Test_view(int width = 128, int height = 128)
        : m_width(width)
        , m_height(height)
    { }

    int getWidth() override { return m_width; }
    int getHeight() override { return m_height; }
    void draw_requested() override { ++repaints; }
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device() override { return nullptr; }
    QObject* getParent() override { return nullptr; }

    std::atomic<int> repaints { 0 };

private:
    int m_width;
    int m_height;
};

} // namespace VexaRuntimeQt::test
