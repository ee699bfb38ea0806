#pragma once

#include "map_renderer/labels/Interval_timer.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;

// Tells an image layer, frame by frame, whether the view is still moving or
// has come to rest since it last moved (or the layer changed). A view counts
// as settled once a frame shows the same centre, resolution, rotation and
// size as the frame before it, so a drag or an animation asks for nothing
// until it stops. With hold on, a long gesture still asks for an image once the
// view has zoomed by the scale threshold or moved the pan threshold of view
// widths since the last settled view. The two request intervals let a long
// movement ask again and again: while a map animation runs, or while the user
// moves the map by hand, an image is asked for each time the interval has
// passed (an interval of 0 asks for none until the movement ends).
class View_change_tracker
{
public:
    // Answers of decide.
    static constexpr std::int32_t settled = 0; // request if one is due
    static constexpr std::int32_t nothing_to_do = 1;
    static constexpr std::int32_t changing = 2;
    static constexpr std::int32_t request_now = 3;

    // `changed`: the layer changed since the last frame.
    std::int32_t decide(const Display_properties& display, bool changed);

    // A ratio between resolutions (above 1 to take effect).
    double scale_threshold = 0;
    // In view widths (above 0 to take effect).
    double pan_threshold = 0;
    bool hold = false;
    // Seconds between requests while an animation runs, and while the user
    // moves the map by hand; 0 waits for the end of the movement.
    Interval_timer animation_interval;
    Interval_timer interaction_interval;

private:
    struct View
    {
        double centre_x = 0;
        double centre_y = 0;
        double resolution = 0;
        double rotation = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;

        friend bool operator==(const View& a, const View& b)
        {
            return a.centre_x == b.centre_x && a.centre_y == b.centre_y && a.resolution == b.resolution
                && a.rotation == b.rotation && a.width == b.width && a.height == b.height;
        }
        friend bool operator!=(const View& a, const View& b) { return !(a == b); }
    };

    bool moved_past_thresholds(const View& view) const;

    View m_last_frame;
    View m_settled;
    bool m_has_frame = false;
    bool m_has_settled = false;
    // A frame changed the view since it last settled.
    bool m_moving = false;
};

} // namespace Vexa_runtimecore::Map_renderer
