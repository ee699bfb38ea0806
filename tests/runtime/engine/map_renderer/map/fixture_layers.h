/*
 * Supplies layers, a status callback and a resource whose treatment by the map a test can read
 * back from public fields. The layer's hooks bump plain counters, and its bool fields steer what
 * it answers to the map. The resource counts into a shared atomic instead, because its count is
 * read after the object is gone.
 */
#pragma once

#include "hal/resources/Graphics_hardware_resource.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace Map_fixtures {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// A 2D layer that counts its hooks; its bind can be made to fail.
class Counting_layer : public Layer_2D, public Drawable
{
public:
    // Leaves the layer's initialized state as the base class sets it; the defaults give a graphics
    // layer that reports its status to nobody.
    explicit Counting_layer(
        std::shared_ptr<Spatial_reference_status_callback> callback = nullptr, std::int32_t kind = layer_kind_graphics)
        : Layer_2D(std::move(callback), kind)
    { }

    void on_visibility_changed() override { ++visibility_hooks; }
    void on_opacity_changed() override { ++opacity_hooks; }
    void on_min_scale_changed() override { ++min_scale_hooks; }
    void on_max_scale_changed() override { ++max_scale_hooks; }
    // Counts attempts, so a bind that is made to fail raises `binds` as well.
    bool on_bind() override
    {
        ++binds;
        return bind_succeeds;
    }
    void on_unbind() override { ++unbinds; }
    bool is_ready() override { return ready; }
    // An empty extent is answered with null. Otherwise the pointer leads into this layer and is
    // valid no longer than the layer is.
    const Geometry::Envelope_2D* extent() const override { return data_extent.is_empty() ? nullptr : &data_extent; }
    void on_graphics_ready() override { ++graphics_ready_calls; }
    // Calls back into the map in the middle of its release; a layer without a map just counts.
    void on_graphics_release() override
    {
        ++graphics_release_calls;
        // The graphics layer's wait for its update task, which redraws.
        if (const auto map = get_map())
            map->request_full_redraw();
    }
    void release_graphics_hardware_resources() override { ++drawable_releases; }

    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& sr) override
    {
        return is_spatial_reference_supported(sr);
    }
    // Reports no change and leaves the render properties as they came in.
    bool prepare(std::shared_ptr<Render_properties>&, const std::shared_ptr<Display_properties>&) override
    {
        return false;
    }
    void draw(const std::shared_ptr<HAL::Device>&, const std::shared_ptr<Render_properties>&,
        const std::shared_ptr<Display_properties>&) override
    { }
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>&) override { return true; }
    // The qualified calls reach the base version; an unqualified one would recurse into this
    // override without end.
    bool begin_use() override { return Layer_2D::begin_use(); }
    void end_use() override { Layer_2D::end_use(); }

    void set_text(std::string text) { m_text = std::move(text); }
    const std::string& text() const { return m_text; }

    int visibility_hooks = 0;
    int opacity_hooks = 0;
    int min_scale_hooks = 0;
    int max_scale_hooks = 0;
    int binds = 0;
    int unbinds = 0;
    int graphics_ready_calls = 0;
    int graphics_release_calls = 0;
    int drawable_releases = 0;
    bool bind_succeeds = true;
    bool ready = true;
    Geometry::Envelope_2D data_extent;
};

// A layer that is not a 2D layer.
class Plain_layer : public Layer
{
};

// Records every settled status.
class Status_recorder : public Spatial_reference_status_callback
{
public:
    // Keeps arrival order and repeats, so a test can tell one settling from two.
    void spatial_reference_status_settled(std::int32_t status) override { statuses.push_back(status); }
    std::vector<std::int32_t> statuses;
};

// A GPU resource without GPU objects: it describes itself and tells when it
// is destroyed.
class Fixture_resource : public HAL::Graphics_hardware_resource
{
public:
    // The parameter hides the member of the same name, so the move empties the caller's argument
    // and fills the member.
    Fixture_resource(int number, std::shared_ptr<std::atomic<int>> destroyed)
        : number(number)
        , destroyed(std::move(destroyed))
    { }
    // Needs a non-null counter. The test holds the other reference and can read the count after
    // the resource has died, whichever thread destroyed it.
    ~Fixture_resource() override { ++*destroyed; }
    void print(std::ostream& stream) const override { stream << "Fixture_resource " << number << "\n"; }

    int number;
    std::shared_ptr<std::atomic<int>> destroyed;
};

} // namespace Map_fixtures
