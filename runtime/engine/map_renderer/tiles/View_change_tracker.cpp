#include "map_renderer/tiles/View_change_tracker.h"

#include "map_renderer/display/Display_properties.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

std::int32_t View_change_tracker::decide(const Display_properties& display, bool changed)
{
    const View view { display.center.x, display.center.y, display.resolution, display.rotation, display.width,
        display.height };
    // A finger on the map without hold is a view still changing.
    if (!m_has_frame || view != m_last_frame || display.animation_count > 0 || (display.interacting && !hold)) {
        m_last_frame = view;
        m_has_frame = true;
        m_moving = true;
        if (hold && m_has_settled && moved_past_thresholds(view)) {
            m_settled = view;
            return request_now;
        }
        // Each kind of movement keeps its own clock, started by its first
        // frame; the first request comes one interval after that.
        const bool animating = display.animation_count > 0;
        const bool by_hand = display.interacting && !animating;
        if (!animating)
            animation_interval.started = false;
        if (!by_hand)
            interaction_interval.started = false;
        if ((animating && animation_interval.elapsed()) || (by_hand && interaction_interval.elapsed())) {
            m_settled = view;
            return request_now;
        }
        return changing;
    }
    animation_interval.started = false;
    interaction_interval.started = false;
    // Whether the view came to rest where the layer's image already is, the
    // layer tells by comparing.
    if (changed || m_moving) {
        m_settled = view;
        m_has_settled = true;
        m_moving = false;
        return settled;
    }
    return nothing_to_do;
}

bool View_change_tracker::moved_past_thresholds(const View& view) const
{
    if (scale_threshold > 1 && view.resolution > 0 && m_settled.resolution > 0) {
        const double ratio = std::max(view.resolution / m_settled.resolution, m_settled.resolution / view.resolution);
        if (ratio >= scale_threshold)
            return true;
    }
    if (pan_threshold > 0) {
        const double view_width = view.width * view.resolution;
        const double moved = std::hypot(view.centre_x - m_settled.centre_x, view.centre_y - m_settled.centre_y);
        if (view_width > 0 && moved >= pan_threshold * view_width)
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Map_renderer
