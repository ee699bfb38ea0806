// Display changes of one graphic applied to its drawn sequences in place, for
// the animators that step graphics every frame.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphic/Graphic_update.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Null for a graphic of another class, which has no sequences to change.
Graphic_2D* graphic_2D_of(const std::shared_ptr<Graphic>& graphic)
{
    return dynamic_cast<Graphic_2D*>(graphic.get());
}

} // namespace

void Graphics_layer::set_graphic_angle(std::int32_t id, float angle)
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    if (auto* graphic_2D = graphic_2D_of(graphic);
        graphic_2D && graphic_2D->rotate_to(angle, marker_pivot_(symbol_for_graphic_(*graphic).get())))
        mark_changed();
    // The footprint index keeps each graphic's angle.
    m_footprints.invalidate();
    notify_updated(id);
}

float Graphics_layer::graphic_angle(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->angle();
}

void Graphics_layer::set_graphic_scale(std::int32_t id, float scale)
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    if (auto* graphic_2D = graphic_2D_of(graphic);
        graphic_2D && graphic_2D->scale_to(scale, marker_pivot_(symbol_for_graphic_(*graphic).get())))
        mark_changed();
    // The footprint index keeps each graphic's scale.
    m_footprints.invalidate();
    notify_updated(id);
}

void Graphics_layer::set_graphic_alpha(std::int32_t id, std::uint8_t alpha)
{
    const std::lock_guard lock(m_graphics_mutex);
    if (auto* graphic_2D = graphic_2D_of(graphic_or_throw_(id)); graphic_2D && graphic_2D->update_alpha(alpha))
        mark_changed();
}

void Graphics_layer::apply_graphic_update(std::int32_t id, const Graphic_update& update)
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    if (auto* graphic_2D = graphic_2D_of(graphic);
        graphic_2D && graphic_2D->apply_update(update, marker_pivot_(symbol_for_graphic_(*graphic).get())))
        mark_changed();
    // The footprint index keeps each graphic's envelope, angle and scale.
    if ((update.changed
            & (Graphic_update::position_changed | Graphic_update::angle_changed | Graphic_update::scale_changed))
        != 0)
        m_footprints.invalidate();
    notify_updated(id);
}

} // namespace Vexa_runtimecore::Map_renderer
