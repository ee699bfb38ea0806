#pragma once

// The map benchmarks' fixture: a public map attached to a 512 × 512 view
// that draws nothing, over a fixture layer of a real engine layer, ready
// and without animations.

#include "map/Layer.h"
#include "map/Map.h"
#include "map/MapView.h"
#include "map/Map_impl.h"

#include "Fixture_layer.h"

#include "map_renderer/map/Map.h"

#include <memory>

namespace VexaRuntimeQt::bench {

class Bench_view : public MapView
{
public:
    explicit Bench_view(bool touch_enabled)
        : m_touch_enabled(touch_enabled)
    { }

    int getWidth() override { return 512; }
    int getHeight() override { return 512; }
    void draw_requested() override { }
    int is_touch_enabled() override { return m_touch_enabled ? 1 : 0; }
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device() override { return nullptr; }
    void ungrab_mouse() override { }
    QObject* getParent() override { return nullptr; }

private:
    bool m_touch_enabled;
};

// The layer's extent, in its spatial reference, is where the map opens.
struct Ready_map
{
    Ready_map(int wkid, double xmin, double ymin, double xmax, double ymax, bool touch_enabled)
        : view(touch_enabled)
    {
        map.implementation()->attach_view(&view);
        engine().graphics_ready();
        layer.reset(test::fixture_layer(test::engine_graphics_layer(wkid, xmin, ymin, xmax, ymax)));
        map.addLayer(layer.get());
        engine().pulse();
        map.setAnimationMode(0);
    }
    // The layer leaves the map before the map goes.
    ~Ready_map() { layer.reset(); }

    Vexa_runtimecore::Map_renderer::Map& engine() { return *map.implementation()->engine_map(); }

    Bench_view view;
    Map map;
    std::unique_ptr<Layer> layer;
};

} // namespace VexaRuntimeQt::bench
