#pragma once

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Map_fixtures {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// What the map asked of the recording layers, in order: "prepare name" and
// "draw name".
using Call_log = std::vector<std::string>;

// A drawable 2D layer that writes each prepare and draw into a shared log,
// remembers how often it was in use meanwhile, and can be told what to answer,
// to throw or to call back into its map.
class Recording_layer : public Layer_2D, public Drawable
{
public:
    struct Prepared : Render_properties
    {
    };

    Recording_layer(std::string name, std::shared_ptr<Call_log> log)
        : Layer_2D(nullptr, layer_kind_graphics)
        , log(std::move(log))
    {
        set_name(std::move(name));
        m_initialized = true;
    }

    // The spatial reference and the extent the map opens on.
    void carry(int wkid, const Geometry::Envelope_2D& extent)
    {
        set_spatial_references(Geometry::Spatial_reference::create(wkid));
        initial_extent = extent;
    }
    const Geometry::Envelope_2D* extent() const override
    {
        return initial_extent.is_empty() ? nullptr : &initial_extent;
    }

    bool is_visible() override { return effective_visible(); }
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>&) override { return accepts; }
    bool prepare(
        std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>&) override
    {
        log->push_back("prepare " + name());
        uses_in_prepare = active_uses();
        if (on_prepare)
            on_prepare();
        if (throws)
            throw std::runtime_error("prepare failed");
        if (gives_render_properties)
            render_properties = std::make_shared<Prepared>();
        return std::exchange(changes, false);
    }
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>&) override
    {
        log->push_back("draw " + name());
        drawn_with_properties = render_properties != nullptr;
        if (on_draw)
            on_draw(device);
    }
    void release_graphics_hardware_resources() override { }
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>&) override { return true; }
    bool begin_use() override { return Layer_2D::begin_use(); }
    void end_use() override { Layer_2D::end_use(); }
    bool is_busy() override { return busy; }

    std::shared_ptr<Call_log> log;
    Geometry::Envelope_2D initial_extent;
    bool accepts = true;
    bool throws = false;
    bool busy = false;
    bool gives_render_properties = true;
    // The next prepare answers changed once.
    bool changes = false;
    std::int32_t uses_in_prepare = -1;
    bool drawn_with_properties = false;
    std::function<void()> on_prepare;
    std::function<void(const std::shared_ptr<HAL::Device>&)> on_draw;
};

// A 2D layer that is no drawable.
class Undrawable_layer : public Layer_2D
{
public:
    Undrawable_layer()
        : Layer_2D(nullptr, layer_kind_graphics)
    {
        m_initialized = true;
    }
    void set_initialized(bool initialized) { m_initialized = initialized; }
};

// Counts what the map tells its owner.
class Owner_callbacks : public Map::Spatial_reference_initialized_callback,
                        public Map::Draw_request_callback,
                        public Map::Activity_callback
{
public:
    void spatial_reference_initialized() override { ++initialized; }
    void draw_requested() override
    {
        ++draw_requests;
        if (on_draw_requested)
            on_draw_requested();
    }
    void became_idle() override { activity.push_back("idle"); }
    void became_busy() override { activity.push_back("busy"); }

    int initialized = 0;
    // Counted on the pulse thread too.
    std::atomic<int> draw_requests { 0 };
    std::function<void()> on_draw_requested;
    std::vector<std::string> activity;
};

// A map whose callbacks all go to the owner.
inline std::shared_ptr<Map> owned_map(const std::shared_ptr<Owner_callbacks>& owner)
{
    return Map::create(owner, owner, 96, 72, false, owner, 0);
}

} // namespace Map_fixtures
