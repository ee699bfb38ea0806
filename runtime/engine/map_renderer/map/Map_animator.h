#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/map/Animation.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Animation_manager;
class Map;

// What an animation is told at its start.
struct Animation_options
{
    float delay = 0;
    float duration = 0.25f;
    std::int32_t easing = 2;
    std::int32_t policy = Animation::policy_queue;
};

// Sets the animation's channel, options and callback and hands it to the
// manager.
void queue_animation(Animation_manager& manager, const std::shared_ptr<Animation>& animation, std::int32_t channel,
    const Animation_options& options, std::shared_ptr<Animation::Animation_callback> callback);
// Where a turn from `current` to `degrees` ends when it goes the shorter way
// round: `degrees` brought into [0, 360), then a whole turn off when that
// is more than half a turn away.
double shorter_turn_target(double current, double degrees);

// Animated navigation of one map: each operation queues animations of the
// map's kinds (one channel per kind) with itself as their callback, and each
// step applies their values through the map's navigation. It holds the map
// weakly: once the map is gone its callbacks do nothing. Values that are not
// numbers (an unknown easing) are never applied.
class Map_animator : public Animation::Animation_callback
{
public:
    // Channels, one per animated property.
    static constexpr std::int32_t zoom_by_factor = 1000;
    static constexpr std::int32_t zoom_to_resolution_kind = 1010;
    static constexpr std::int32_t zoom_to_scale_kind = 1020;
    static constexpr std::int32_t zoom_to_resolution_at = 1030;
    static constexpr std::int32_t pan_by_offset = 1040;
    static constexpr std::int32_t centre_on_point = 1050;
    static constexpr std::int32_t centre_on_location = 1060;
    static constexpr std::int32_t rotate_by_angle = 1070;
    static constexpr std::int32_t rotate_to_angle = 1080;

    explicit Map_animator(std::weak_ptr<Map> map);

    void zoom_to_resolution(double resolution, const Geometry::Point_2D& point, float duration, std::int32_t easing);
    void zoom_to_scale(double scale, const Geometry::Point_2D& point, float duration, std::int32_t easing);
    void zoom_to_scale_with_options(double scale, const Geometry::Point_2D& point, const Animation_options& options);
    void zoom_by(float factor, float anchor_x, float anchor_y, float duration, std::int32_t easing);
    // Half a second, sine out.
    void fling(float dx, float dy);
    void pan_by(float dx, float dy, float duration, std::int32_t easing);
    void pan_to(const Geometry::Point_2D& point, float duration, std::int32_t easing);
    void pan_to_with_options(const Geometry::Point_2D& point, const Animation_options& options);
    // The shorter way round.
    void rotate_to(float degrees, float duration, std::int32_t easing);
    void rotate_to_with_options(float degrees, const Animation_options& options);
    void rotate_to_around(float degrees, float anchor_x, float anchor_y, float duration, std::int32_t easing);
    void cancel_pan();
    void cancel_rotation();
    bool is_panning() const;

    const std::shared_ptr<Animation_manager>& manager() const { return m_sp_manager; }

    void on_step(Animation& animation) override;
    void on_started(Animation& animation) override;
    void on_finished(Animation& animation) override;

private:
    void queue(const std::shared_ptr<Animation>& animation, std::int32_t channel, const Animation_options& options);
    void queue_centring(const Geometry::Point_2D& point, const Animation_options& options);
    void queue_scalar(std::int32_t channel, double end, const Animation_options& options);
    void queue_rotation(float degrees, const Animation_options& options, const float* anchor);
    // Within the map's resolution limits.
    static double clamped_resolution(const Map& map, double resolution);

    std::shared_ptr<Animation_manager> m_sp_manager;
    std::weak_ptr<Map> m_map;
};

} // namespace Vexa_runtimecore::Map_renderer
