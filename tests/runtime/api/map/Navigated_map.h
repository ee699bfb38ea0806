#pragma once

// A public map attached to a 128 × 128 view over 1280 m of web mercator
// (resolution 10) inside a far larger layer, with the input clock and the engine's animation clock
// both moved by hand: the input windows and the animations are tested
// without waiting.

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/Layer.h"
#include "map/Map.h"
#include "map/MapView.h"
#include "map/Map_impl.h"

#include "Fixture_layer.h"

#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace VexaRuntimeQt::test {

// A view that takes touch events and counts its mouse-grab releases.
class Input_view : public MapView
{
public:
    int getWidth() override { return 128; }
    int getHeight() override { return 128; }
    void draw_requested() override { }
    int is_touch_enabled() override { return 1; }
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device() override { return nullptr; }
    void ungrab_mouse() override { ++ungrabs; }
    QObject* getParent() override { return nullptr; }

    int ungrabs = 0;
};

class Navigated_map : public testing::Test
{
protected:
    void SetUp() override
    {
        engine_microseconds() = 0;
        Vexa_runtimecore::Map_renderer::Performance_counter::set_source(&engine_ticks, 1000000);
        impl().set_input_clock([this] { return input_milliseconds; });
        impl().attach_view(&view);
        engine().graphics_ready();
        layer.reset(fixture_layer(engine_graphics_layer(3857, -64000, -64000, 64000, 64000)));
        ASSERT_TRUE(map.addLayer(layer.get()));
        engine().pulse();
        ASSERT_TRUE(map.isMapReady());
        map.setExtent(Envelope(0, 0, 1280, 1280));
        ASSERT_NEAR(map.resolution(), 10, 1e-9);
    }
    void TearDown() override
    {
        layer.reset();
        Vexa_runtimecore::Map_renderer::Performance_counter::reset_source();
    }

    Map_impl& impl() { return *map.implementation(); }
    Vexa_runtimecore::Map_renderer::Map& engine() { return *impl().engine_map(); }
    Vexa_runtimecore::Map_renderer::Map_animator& animator() { return *engine().animator(); }
    bool animating(std::int32_t channel) { return animator().manager()->is_animating(channel); }

    // Moves the engine's clock, then takes one periodic step.
    void advance(double seconds)
    {
        engine_microseconds() += static_cast<std::int64_t>(seconds * 1e6 + 0.5);
        engine().pulse();
    }
    // Starts what is queued, then lets it run to its end.
    void finish_animations()
    {
        advance(0);
        advance(10);
        advance(0);
    }
    // One frame's overlays and extent check.
    void frame()
    {
        QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        impl().paint_overlays(painter);
    }
    Point centre() { return impl().extent_center(); }
    // The engine viewport in device pixels follows a new ratio.
    void use_ratio(float ratio)
    {
        impl().set_device_pixel_ratio(ratio);
        engine().set_size(static_cast<int>(128 * ratio), static_cast<int>(128 * ratio));
        map.setExtent(Envelope(0, 0, 1280, 1280));
    }

    qint64 input_milliseconds = 1000;
    Input_view view;
    Map map;
    std::unique_ptr<Layer> layer;

private:
    static std::atomic<std::int64_t>& engine_microseconds()
    {
        static std::atomic<std::int64_t> microseconds { 0 };
        return microseconds;
    }
    static std::int64_t engine_ticks() { return engine_microseconds().load(); }
};

} // namespace VexaRuntimeQt::test
