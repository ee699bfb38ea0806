/*
 * Draws one frame from the snapshot that pulse published. Settings are copied under the display
 * lock, then the snapshot pointer is taken and the frame state set under the draw lock; the two
 * locks are never nested here. The background grid comes first, then the listed drawables in
 * order, then the magnifier on top.
 */
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/device/render_support.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/targets/Magnifier.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Premultiplied colours over what is drawn, both faces.
void set_default_render_state(HAL::Device_state& state)
{
    constexpr HAL::Render_state::Blend_factor one = 1;
    constexpr HAL::Render_state::Blend_factor one_minus_source_alpha = 5;
    state.set_blend_state_enabled(true);
    // The result is source + destination * (1 - source alpha): a source alpha of 0.25 keeps 75% of
    // what lies below. Alpha uses the same factors.
    state.set_blend_function(one, one_minus_source_alpha, one, one_minus_source_alpha);
    state.set_cull_mode(0);
}

float channel(std::uint8_t value)
{
    // Maps 0 to 0.0 and 255 to exactly 1.0.
    return static_cast<float>(value) / 255.0f;
}

} // namespace

void Map::draw(const std::shared_ptr<HAL::Device>& device)
{
    // Runs before the checks below, so disposed resources are freed even while graphics are marked
    // unavailable. pulse relies on this when it returns true for a queue that is not empty.
    free_disposed_resources();
    std::shared_ptr<Layer_manager> snapshot;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
    std::array<std::uint8_t, 4> color {};
    bool fill = false;
    {
        std::lock_guard lock(m_display_mutex);
        if (m_graphics_unavailable || !device)
            return;
        spatial_reference = m_sp_spatial_reference;
        color = m_background_color;
        fill = m_fill_background;
    }
    {
        std::lock_guard lock(m_draw_mutex);
        snapshot = m_sp_draw_snapshot;
        // There is no snapshot before the first successful pulse or after release_graphics has
        // dropped it.
        if (!spatial_reference || !snapshot || !snapshot->m_sp_display_properties)
            return;
        const auto& display = *snapshot->m_sp_display_properties;
        if (display.width <= 0 || display.height <= 0)
            return;
        HAL::set_frame_gl_state();
        set_default_render_state(*device->device_state());
        device->rendering_device()->set_viewport(display.viewport_x, display.viewport_y,
            static_cast<unsigned>(display.width), static_cast<unsigned>(display.height));
        if (fill)
            device->clear_color(channel(color[0]), channel(color[1]), channel(color[2]), channel(color[3]), 1.0f);
    }
    // The local shared pointer keeps the snapshot alive from here on, so a pulse may swap in a new
    // one while this frame is drawn.
    const auto& display = snapshot->m_sp_display_properties;
    m_sp_vector_pipeline->update_graphics_hardware_resources(device);
    m_background_grid.draw(device, *display);
    for (const auto& item : snapshot->draw_list()) {
        auto& drawable = *item.drawable;
        if (item.failed || !drawable.accepts_spatial_reference(spatial_reference))
            continue;
        Drawable_use use(drawable);
        drawable.draw(device, item.render_properties, display);
    }
    if (m_sp_magnifier)
        m_sp_magnifier->draw(device, display->width, display->height);
    // The host may use the context between frames (Qt Quick resets it):
    // the next frame binds its program and buffers again rather than
    // trusting what this one left bound.
    device->bind_helper()->release_all();
    HAL::end_frame_gl_state();
    device->device_state()->begin_frame();
}

} // namespace Vexa_runtimecore::Map_renderer
