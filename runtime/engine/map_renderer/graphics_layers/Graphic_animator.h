#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/graphic/Graphic_update.h"
#include "map_renderer/map/Animation.h"
#include "map_renderer/map/Map_animator.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Animation_manager;
class Graphic;
class Graphics_layer;

// Animates one graphic of one graphics layer: its operations queue
// animations of the graphic kinds (one channel per kind) on a manager of its
// own, and each pulse steps them and hands what they changed to the layer in
// one update, so the drawn sequences follow without being rebuilt.
class Graphic_animator : public Animation::Animation_callback
{
public:
    // Channels, one per animated property.
    static constexpr std::int32_t scale_by_factor = 1120;
    static constexpr std::int32_t scale_to_value = 1130;
    static constexpr std::int32_t move_to_point = 1150;
    static constexpr std::int32_t rotate_by_angle = 1160;
    static constexpr std::int32_t rotate_to_angle = 1170;
    static constexpr std::int32_t fade_to_alpha = 1180;

    Graphic_animator(std::shared_ptr<Graphic> graphic, std::shared_ptr<Graphics_layer> layer);

    // Linear, replacing the move under way.
    void move_to(const Geometry::Point_2D& point, float duration);
    void move_to_with_options(const Geometry::Point_2D& point, const Animation_options& options);
    // The shorter way round; eased (kind 2), replacing the turn under way.
    void rotate_to(float degrees, float duration);
    void rotate_to_with_options(float degrees, const Animation_options& options);
    void scale_to_with_options(float scale, const Animation_options& options);
    // To alpha 0.
    void fade_out(const Animation_options& options);
    // Steps the animations and applies what changed to the graphic.
    void pulse();

    bool is_animating(std::int32_t kind) const;
    void cancel(std::int32_t kind);
    const std::shared_ptr<Animation_manager>& manager() const { return m_sp_manager; }

    void on_step(Animation& animation) override;
    void on_started(Animation& animation) override;
    void on_finished(Animation& animation) override;

private:
    void queue(const std::shared_ptr<Animation>& animation, std::int32_t kind, const Animation_options& options);
    void queue_value(std::int32_t kind, double end, const Animation_options& options);

    std::shared_ptr<Animation_manager> m_sp_manager;
    std::shared_ptr<Graphic> m_sp_graphic;
    std::shared_ptr<Graphics_layer> m_sp_layer;
    // What the animations of the current pulse changed; written by their
    // steps, which run inside pulse.
    Graphic_update m_pending_update;
};

} // namespace Vexa_runtimecore::Map_renderer
