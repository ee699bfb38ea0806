/*
 * Turns navigation requests into animations queued on channels, then applies their values to the
 * map as the manager calls back. A request normally records only the target; on_started reads the
 * starting value from the live map, on_step moves the view, and on_finished lowers the map's
 * animation count. The map is held weakly, so requests that need it and all callbacks do nothing
 * once it is gone. The animator passes itself as callback and must therefore be owned by a
 * shared_ptr.
 */
#include "map_renderer/map/Map_animator.h"

#include "labeling/values/ease.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Basic_animation.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Point_animation.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::int32_t sine_out = 14;

// Into (-180, 180].
double normalized_degrees(double degrees)
{
    // fmod keeps the sign of its input and stays within one turn, so a single correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    double a = std::fmod(degrees, 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

// Must be true before anchor_x or anchor_y is called, as they index the parameters unchecked.
bool has_anchor(const Animation& animation)
{
    return animation.parameters.size() == 2;
}

float anchor_x(const Animation& animation)
{
    return static_cast<float>(animation.parameters[0]);
}

float anchor_y(const Animation& animation)
{
    return static_cast<float>(animation.parameters[1]);
}

} // namespace

Map_animator::Map_animator(std::weak_ptr<Map> map)
    : m_sp_manager(std::make_shared<Animation_manager>())
    , m_map(std::move(map))
{ }

// Everything is set before add, so the manager never sees a partly configured animation.
void queue_animation(Animation_manager& manager, const std::shared_ptr<Animation>& animation, std::int32_t channel,
    const Animation_options& options, std::shared_ptr<Animation::Animation_callback> callback)
{
    animation->set_channel(channel);
    animation->set_delay(options.delay);
    animation->set_duration(options.duration);
    animation->set_easing(options.easing);
    animation->set_policy(options.policy);
    animation->set_callback(std::move(callback));
    manager.add(animation);
}

// Expects current in [0, 360) and returns a target at most half a turn away, which may lie outside
// that range. From 350 to 10 the difference is -340, so the target becomes 370 and the turn is 20
// degrees; from 10 to 350 it becomes -10. A difference of exactly 180 is left as it is.
double shorter_turn_target(double current, double degrees)
{
    double target = normalized_degrees(degrees);
    if (target < 0)
        target += 360;
    if (target - current > 180)
        return target - 360;
    if (target - current < -180)
        return target + 360;
    return target;
}

void Map_animator::queue(
    const std::shared_ptr<Animation>& animation, std::int32_t channel, const Animation_options& options)
{
    queue_animation(*m_sp_manager, animation, channel, options, shared_from_this());
}

void Map_animator::queue_centring(const Geometry::Point_2D& point, const Animation_options& options)
{
    auto animation = std::make_shared<Point_animation>();
    // The start is left open, because the centre may have moved by the time the animation begins;
    // on_started fills it in.
    animation->end = point;
    queue(animation, centre_on_point, options);
}

void Map_animator::queue_scalar(std::int32_t channel, double end, const Animation_options& options)
{
    auto animation = std::make_shared<Basic_animation>();
    animation->end = end;
    queue(animation, channel, options);
}

// Centring and zooming are two animations on separate channels, given the same options so that
// they run side by side.
void Map_animator::zoom_to_resolution(
    double resolution, const Geometry::Point_2D& point, float duration, std::int32_t easing)
{
    const Animation_options options { 0, duration, easing, Animation::policy_replace };
    queue_centring(point, options);
    queue_scalar(zoom_to_resolution_kind, resolution, options);
}

void Map_animator::zoom_to_scale(double scale, const Geometry::Point_2D& point, float duration, std::int32_t easing)
{
    zoom_to_scale_with_options(scale, point, { 0, duration, easing, Animation::policy_replace });
}

void Map_animator::zoom_to_scale_with_options(
    double scale, const Geometry::Point_2D& point, const Animation_options& options)
{
    queue_centring(point, options);
    queue_scalar(zoom_to_scale_kind, scale, options);
}

void Map_animator::zoom_by(float factor, float anchor_x, float anchor_y, float duration, std::int32_t easing)
{
    auto animation = std::make_shared<Basic_animation>();
    // Only the factor is known now. The target depends on the resolution at the start, or on a
    // zoom still under way, and is worked out in on_started.
    animation->change = factor;
    animation->parameters = { anchor_x, anchor_y };
    queue(animation, zoom_by_factor, { 0, duration, easing, Animation::policy_take_over });
}

void Map_animator::fling(float dx, float dy)
{
    pan_by(dx, dy, 0.5f, sine_out);
}

void Map_animator::pan_by(float dx, float dy, float duration, std::int32_t easing)
{
    auto animation = std::make_shared<Point_animation>();
    // The path runs from zero to the full offset, not between map positions; on_step pans by the
    // difference between steps.
    animation->start = { 0, 0 };
    animation->end = { dx, dy };
    queue(animation, pan_by_offset, { 0, duration, easing, Animation::policy_replace });
}

void Map_animator::pan_to(const Geometry::Point_2D& point, float duration, std::int32_t easing)
{
    pan_to_with_options(point, { 0, duration, easing, Animation::policy_take_over });
}

void Map_animator::pan_to_with_options(const Geometry::Point_2D& point, const Animation_options& options)
{
    queue_centring(point, options);
}

void Map_animator::queue_rotation(float degrees, const Animation_options& options, const float* anchor)
{
    const auto map = m_map.lock();
    if (!map)
        return;
    auto animation = std::make_shared<Basic_animation>();
    // The direction of the turn is settled here, from the rotation at queuing time.
    animation->end = shorter_turn_target(map->rotation_0_360(), degrees);
    if (anchor)
        animation->parameters = { anchor[0], anchor[1] };
    queue(animation, rotate_to_angle, options);
}

void Map_animator::rotate_to(float degrees, float duration, std::int32_t easing)
{
    rotate_to_with_options(degrees, { 0, duration, easing, Animation::policy_replace });
}

void Map_animator::rotate_to_with_options(float degrees, const Animation_options& options)
{
    queue_rotation(degrees, options, nullptr);
}

void Map_animator::rotate_to_around(float degrees, float anchor_x, float anchor_y, float duration, std::int32_t easing)
{
    const float anchor[] = { anchor_x, anchor_y };
    // The two values are copied into the animation before this returns, so a local array is
    // enough.
    queue_rotation(degrees, { 0, duration, easing, Animation::policy_replace }, anchor);
}

// Zooms to a scale or resolution also centre through centre_on_point, so this stops their centring
// while the zoom itself carries on.
void Map_animator::cancel_pan()
{
    for (const auto channel : { pan_by_offset, centre_on_point, centre_on_location })
        m_sp_manager->stop(channel);
}

void Map_animator::cancel_rotation()
{
    for (const auto channel : { rotate_by_angle, rotate_to_angle })
        m_sp_manager->stop(channel);
}

// Also true during the centring part of a zoom, which shares the centre_on_point channel.
bool Map_animator::is_panning() const
{
    for (const auto channel : { pan_by_offset, centre_on_point, centre_on_location })
        if (m_sp_manager->is_animating(channel))
            return true;
    return false;
}

// A limit that is NaN, zero or negative counts as unset, since the comparison with zero fails.
// With limits 1 and 100, 250 gives 100, 0.2 gives 1 and 50 is unchanged.
double Map_animator::clamped_resolution(const Map& map, double resolution)
{
    const double max = map.max_resolution();
    if (max > 0 && resolution > max)
        return max;
    const double min = map.min_resolution();
    if (min > 0 && resolution < min)
        return min;
    return resolution;
}

void Map_animator::on_started(Animation& animation)
{
    const auto map = m_map.lock();
    if (!map)
        return;
    if (auto* basic = dynamic_cast<Basic_animation*>(&animation)) {
        switch (animation.channel()) {
        case zoom_by_factor: {
            basic->start = map->resolution();
            const auto* before = dynamic_cast<const Basic_animation*>(animation.predecessor().get());
            // Continues from where the preceding zoom was heading, not from where it has got to,
            // so quick repeated zooms add up. At resolution 40 with a predecessor bound for 20, a
            // factor of 2 aims at 10; with no predecessor it aims at 20.
            basic->end = clamped_resolution(*map, (before ? before->end : basic->start) / basic->change);
            break;
        }
        case zoom_to_resolution_kind:
        case zoom_to_resolution_at:
            basic->start = map->resolution();
            // Limits the target before the first step, so the curve ends at a resolution the map
            // allows.
            basic->end = clamped_resolution(*map, basic->end);
            break;
        case zoom_to_scale_kind:
            basic->start = map->scale();
            break;
        case rotate_by_angle:
            basic->start = map->rotation_0_360();
            // May pass a full turn, for example 350 plus 20 is 370; set_rotation brings such
            // values back into range.
            basic->end = basic->start + basic->change;
            break;
        case rotate_to_angle:
            basic->start = map->rotation_0_360();
            break;
        default:
            break;
        }
    } else if (auto* point = dynamic_cast<Point_animation*>(&animation)) {
        // A pan by offset is left out because its start must stay at zero.
        if (animation.channel() == centre_on_point || animation.channel() == centre_on_location)
            map->center(point->start.x, point->start.y);
    }
    // Raises the count that on_finished lowers, so the two calls have to stay paired for each
    // animation.
    map->set_animating(true);
}

void Map_animator::on_step(Animation& animation)
{
    const auto map = m_map.lock();
    // An unknown curve gives no values, and its end is no target either.
    if (!map || animation.easing() < 0 || animation.easing() >= ease_kind_count)
        return;
    if (const auto* basic = dynamic_cast<const Basic_animation*>(&animation)) {
        const double value = basic->current;
        // A NaN or infinite value is dropped here, before it can reach the view.
        if (!std::isfinite(value))
            return;
        switch (animation.channel()) {
        case zoom_by_factor: {
            // The map's zoom is relative to the current view, so each step passes only the ratio
            // since the last one. Going 40, 32, 20 gives 1.25 and then 1.6, which multiply to the
            // full factor of 2.
            const auto factor = static_cast<float>(basic->previous / value);
            if (has_anchor(animation))
                map->zoom_at(factor, anchor_x(animation), anchor_y(animation));
            else
                map->zoom(factor);
            break;
        }
        case zoom_to_resolution_kind:
            map->zoom_to_resolution(value);
            break;
        case zoom_to_scale_kind:
            map->zoom_to_scale(value);
            break;
        case zoom_to_resolution_at:
            if (has_anchor(animation))
                map->zoom_to_resolution_at(value, anchor_x(animation), anchor_y(animation));
            else
                map->zoom_to_resolution(value);
            break;
        case rotate_by_angle:
        case rotate_to_angle:
            if (has_anchor(animation))
                map->rotate_around(value, anchor_x(animation), anchor_y(animation));
            else
                map->set_rotation(value);
            break;
        default:
            break;
        }
    } else if (const auto* point = dynamic_cast<const Point_animation*>(&animation)) {
        if (!std::isfinite(point->current.x) || !std::isfinite(point->current.y))
            return;
        switch (animation.channel()) {
        case pan_by_offset:
            // Applies just the part added since the last step: offsets 0, 30, 70, 100 pan by 30,
            // 40 and 30. Passing the running offset itself would move the map too far.
            map->pan(static_cast<float>(point->current.x - point->previous.x),
                static_cast<float>(point->current.y - point->previous.y));
            break;
        case centre_on_point:
        case centre_on_location:
            // The display lock is not held here, so this uses the variant that takes it;
            // set_center expects the caller to hold it.
            map->set_center_locked(point->current.x, point->current.y);
            break;
        default:
            break;
        }
    }
}

void Map_animator::on_finished(Animation&)
{
    if (const auto map = m_map.lock())
        map->set_animating(false);
}

} // namespace Vexa_runtimecore::Map_renderer
