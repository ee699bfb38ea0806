/*
 * Turns requests to move, turn, scale or fade one graphic into animations, each queued under a
 * kind on a manager the animator owns, with the animator itself as their callback. A request
 * stores only the target; the start is read from the graphic in on_started, so an animation sets
 * out from the state the graphic has by then. A pulse clears the pending update, steps the
 * manager, lets on_step write into that update, and passes the result to the layer in one call.
 */
#include "map_renderer/graphics_layers/Graphic_animator.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Geometry.h"
#include "labeling/values/ease.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Basic_animation.h"
#include "map_renderer/map/Point_animation.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::int32_t linear_easing = 0;
constexpr std::int32_t quadratic_out_easing = 2;

} // namespace

Graphic_animator::Graphic_animator(std::shared_ptr<Graphic> graphic, std::shared_ptr<Graphics_layer> layer)
    : m_sp_manager(std::make_shared<Animation_manager>())
    , m_sp_graphic(std::move(graphic))
    , m_sp_layer(std::move(layer))
{ }

void Graphic_animator::queue(
    const std::shared_ptr<Animation>& animation, std::int32_t kind, const Animation_options& options)
{
    // shared_from_this needs the animator to be owned by a shared_ptr already, so nothing can be
    // queued from its constructor or on an instance held by value.
    queue_animation(*m_sp_manager, animation, kind, options, shared_from_this());
}

void Graphic_animator::queue_value(std::int32_t kind, double end, const Animation_options& options)
{
    auto animation = std::make_shared<Basic_animation>();
    animation->end = end;
    queue(animation, kind, options);
}

void Graphic_animator::move_to(const Geometry::Point_2D& point, float duration)
{
    move_to_with_options(point, { 0, duration, linear_easing, Animation::policy_replace });
}

void Graphic_animator::move_to_with_options(const Geometry::Point_2D& point, const Animation_options& options)
{
    auto animation = std::make_shared<Point_animation>();
    animation->end = point;
    queue(animation, move_to_point, options);
}

void Graphic_animator::rotate_to(float degrees, float duration)
{
    rotate_to_with_options(degrees, { 0, duration, quadratic_out_easing, Animation::policy_replace });
}

void Graphic_animator::rotate_to_with_options(float degrees, const Animation_options& options)
{
    queue_value(rotate_to_angle, degrees, options);
}

void Graphic_animator::scale_to_with_options(float scale, const Animation_options& options)
{
    queue_value(scale_to_value, scale, options);
}

void Graphic_animator::fade_out(const Animation_options& options)
{
    queue_value(fade_to_alpha, 0, options);
}

bool Graphic_animator::is_animating(std::int32_t kind) const
{
    return m_sp_manager->is_animating(kind);
}

void Graphic_animator::cancel(std::int32_t kind)
{
    m_sp_manager->stop(kind);
}

void Graphic_animator::pulse()
{
    // on_step only adds bits to the changed flags, so without this reset the values of an earlier
    // pulse would be applied again.
    m_pending_update.reset();
    m_sp_manager->step();
    // Nothing was written when no animation ran or when on_step rejected what it was given; the
    // layer is then left alone.
    if (m_pending_update.changed == 0)
        return;
    try {
        m_sp_layer->apply_graphic_update(m_sp_graphic->id(), m_pending_update);
    } catch (const Common::Invalid_argument_exception&) {
        // The graphic left its layer: there is nothing left to animate, and
        // the map's periodic step that pulses it must not fail for it.
        m_sp_manager->stop_all();
    }
}

void Graphic_animator::on_started(Animation& animation)
{
    if (auto* basic = dynamic_cast<Basic_animation*>(&animation)) {
        switch (animation.channel()) {
        case scale_to_value:
            basic->start = m_sp_graphic->scale();
            break;
        case rotate_to_angle:
            // The target was the angle asked for; it becomes the nearest
            // turn to it from where the graphic points now.
            basic->start = m_sp_graphic->angle();
            // The start has to be read first, as the target is worked out from it. From 350
            // degrees with 10 asked for, the nearer way is 20 forward, not 340 back.
            basic->end = shorter_turn_target(basic->start, basic->end);
            break;
        case fade_to_alpha:
            basic->start = m_sp_graphic->alpha();
            break;
        default:
            break;
        }
    } else if (auto* point = dynamic_cast<Point_animation*>(&animation)) {
        const auto& geometry = m_sp_graphic->geometry();
        // A move runs from the centre of the geometry's box: a shape spanning 0 to 10 by 0 to 4
        // starts at (5, 2). Without a geometry the start stays as it was.
        if (animation.channel() == move_to_point && geometry && !geometry->is_empty())
            point->start = Geometry::envelope_2D_of(*geometry).get_center();
    }
}

void Graphic_animator::on_step(Animation& animation)
{
    // An unknown curve gives no values.
    if (animation.easing() < 0 || animation.easing() >= ease_kind_count)
        return;
    auto& update = m_pending_update;
    if (const auto* basic = dynamic_cast<const Basic_animation*>(&animation)) {
        const double value = basic->current;
        // NaN or infinity would otherwise reach the layer as a scale or angle, and converting
        // either to an integer for alpha is undefined.
        if (!std::isfinite(value))
            return;
        switch (animation.channel()) {
        case scale_to_value:
            update.scale = static_cast<float>(value);
            // The flags are combined, so a scale and a fade stepped in the same pulse travel in
            // one update.
            update.changed |= Graphic_update::scale_changed;
            break;
        case rotate_to_angle:
            update.angle = static_cast<float>(value);
            update.changed |= Graphic_update::angle_changed;
            break;
        case fade_to_alpha:
            // The fraction is dropped, not rounded: 127.9 gives 127.
            update.alpha = static_cast<std::int32_t>(value);
            update.changed |= Graphic_update::alpha_changed;
            break;
        default:
            break;
        }
    } else if (const auto* point = dynamic_cast<const Point_animation*>(&animation)) {
        if (animation.channel() != move_to_point || !std::isfinite(point->current.x)
            || !std::isfinite(point->current.y))
            return;
        update.x = update.position_copy_x = point->current.x;
        update.y = update.position_copy_y = point->current.y;
        update.changed |= Graphic_update::position_changed;
    }
}

void Graphic_animator::on_finished(Animation&) { }

} // namespace Vexa_runtimecore::Map_renderer
