// The graphics layer's per-frame prepare step: what a change of origin,
// wrap-around, resolution, time extent or label visibility asks of the
// sequences already built.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/sequences/Graphic_buffer.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::int32_t renderer_kind_temporal = 5;

bool same_origin(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    return std::abs(a.x - b.x) <= 1e-6 && std::abs(a.y - b.y) <= 1e-6;
}

} // namespace

void Graphics_layer::refresh_scale_dependent_graphics_()
{
    for (const auto& [id, graphic] : m_graphics) {
        if (graphic->scale_dependent())
            queue_sequence_update_(graphic, update_scale_refresh);
    }
    build_companion_graphics_(update_scale_refresh);
}

void Graphics_layer::rescale_graphics_()
{
    for (const auto& [id, graphic] : m_graphics) {
        const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(graphic.get());
        if (graphic_2D == nullptr || !graphic->scale_dependent() || graphic_2D->sequences() == nullptr)
            continue;
        const auto& geometry = graphic->geometry();
        if (geometry == nullptr || (geometry->get_type() & 0x200) == 0)
            graphic_2D->sequences()->set_resolution(m_resolution);
    }
}

void Graphics_layer::apply_time_extent_()
{
    for (const auto& [id, graphic] : m_graphics) {
        if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get()))
            graphic_2D->update_time_visibility(m_time_extent, m_start_time_field, m_end_time_field, m_time_offset);
    }
    if (m_time_aware && m_sp_renderer != nullptr && m_sp_renderer->kind() == renderer_kind_temporal)
        notify_updated(0);
}

void Graphics_layer::set_graphic_labels_visible_(bool visible)
{
    const Layer_change_scope scope(shared_from_this());
    if (!scope.attached())
        return;
    const std::lock_guard lock(m_graphics_mutex);
    for (const auto& [id, graphic] : m_graphics)
        graphic->set_labels_visible(visible);
    m_graphic_labels_visible = visible;
    mark_changed();
}

bool Graphics_layer::is_visible()
{
    return get_map() != nullptr && effective_visible() && effective_opacity() > 0;
}

bool Graphics_layer::accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference)
{
    return spatial_reference_status() == status_not_requested || is_spatial_reference_supported(map_reference);
}

bool Graphics_layer::prepare(std::shared_ptr<Render_properties>&, const std::shared_ptr<Display_properties>& display)
{
    const bool needs_redraw = take_changed();
    if (display == nullptr || !is_visible_at_scale(display->scale))
        return needs_redraw;
    const Layer_change_scope scope(shared_from_this());
    if (!effective_visible() || !(effective_opacity() > 0) || !scope.attached())
        return needs_redraw;
    bool labels_visible = false;
    {
        const std::lock_guard lock(m_graphics_mutex);
        const auto* control = renderer_label_control_();
        labels_visible = control != nullptr ? control->labels_visible_at_scale(display->scale)
                                            : labels_visible_at_scale(display->scale);
    }
    bool labels_changed = false;
    if (labels_visible != m_graphic_labels_visible) {
        set_graphic_labels_visible_(labels_visible);
        labels_changed = true;
    }
    bool result = false;
    {
        const std::lock_guard lock(m_graphics_mutex);
        result = prepare_locked_(*display, needs_redraw || labels_changed);
    }
    const std::lock_guard lock(m_render_queue.mutex);
    return result || !m_render_queue.requests.empty();
}

bool Graphics_layer::prepare_locked_(const Display_properties& display, bool needs_redraw)
{
    if (m_sp_graphic_buffer == nullptr)
        return needs_redraw;
    // The renderer edited (in place, or a copy of it published as its
    // successor, through any holder of it): the graphics are built again
    // with what the newest gives, as for a new renderer.
    if (m_sp_renderer != nullptr && m_sp_renderer->revision() != m_built_renderer_revision) {
        take_renderer_(m_sp_renderer, false);
        m_footprints.invalidate();
        refresh_all_graphics_();
        needs_redraw = true;
    }
    const Geometry::Point_2D origin = display.drawing_origin;
    const bool origin_moved = !same_origin(m_buffer_origin, origin);
    const bool wrap_changed = display.wrap_around != m_wrap_around;
    const bool animating = display.animation_count > 0 || display.interacting;
    const bool animation_ended = m_animating && !animating;
    m_animating = animating;
    m_world_width = display.world_width;
    m_wrap_around = display.wrap_around;

    std::int32_t refresh = update_none;
    if (m_sp_graphic_buffer->index_overflow()) {
        create_graphic_buffer_();
        if (m_sp_graphic_buffer == nullptr)
            return true;
        needs_redraw = true;
        refresh = update_full;
    }
    const auto move_buffer_origin = [&] {
        m_buffer_origin = origin;
        m_sp_graphic_buffer->set_origin(origin.x, origin.y);
    };
    if (wrap_changed) {
        needs_redraw = true;
        refresh = update_full;
        move_buffer_origin();
    } else if (origin_moved && refresh == update_none) {
        // Without wrap-around the buffer shifts what it holds.
        move_buffer_origin();
        if (m_wrap_around)
            refresh_all_graphics_();
        needs_redraw = true;
    } else if (refresh == update_full) {
        move_buffer_origin();
    }
    if (std::isnan(m_buffer_origin.x) || std::isnan(m_buffer_origin.y))
        move_buffer_origin();

    m_resolution_changed = m_resolution_changed || !(m_resolution == display.resolution);
    if (animating) {
        // Zooming out: scale-dependent lines take the new resolution now, the
        // rebuild waits for the animation's end.
        if (m_resolution_changed && !m_resolution_change_handled) {
            if (display.resolution > m_resolution)
                rescale_graphics_();
            m_resolution_change_handled = true;
        }
    } else if (m_resolution_changed) {
        m_resolution = display.resolution;
        m_resolution_changed = false;
        m_resolution_change_handled = false;
        if (refresh != update_full)
            refresh = update_scale_refresh;
        needs_redraw = true;
    }
    bool result = animation_ended || needs_redraw;
    // Also when the layer became time aware after the map's extent was set.
    if (m_time_aware && (display.time_extent_changed || display.time_extent != m_time_extent)) {
        m_time_extent = display.time_extent;
        apply_time_extent_();
        result = true;
    }
    if (refresh != update_none) {
        // Made for another resolution, origin or buffer.
        m_sp_sequence_factory.reset();
        m_sp_scale_sequence_factory.reset();
        if (refresh == update_scale_refresh)
            refresh_scale_dependent_graphics_();
        else
            refresh_all_graphics_();
    }
    return result || m_sp_graphic_buffer->updates_due();
}

} // namespace Vexa_runtimecore::Map_renderer
