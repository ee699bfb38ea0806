#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// A 32-bit engine colour: red in the low byte, then green, blue and alpha.
constexpr std::uint32_t grid_colour(int red, int green, int blue, int alpha)
{
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8
        | static_cast<std::uint32_t>(blue) << 16 | static_cast<std::uint32_t>(alpha) << 24;
}

// How one grid level draws: line and label style and the scale ranges in
// which lines and labels show. Copied by value into every renderer.
struct Grid_level_properties
{
    // The simple line symbol styles a level may use.
    static constexpr std::int32_t style_dash = 0;
    static constexpr std::int32_t style_dot = 3;
    static constexpr std::int32_t style_solid = 5;

    std::uint32_t line_colour = grid_colour(255, 255, 255, 192);
    std::int32_t line_style = style_solid;
    std::int32_t line_width = 2;
    double lines_smallest_scale = 0;
    double lines_largest_scale = 0;
    std::uint32_t label_colour = grid_colour(255, 255, 255, 192);
    double labels_smallest_scale = 0;
    double labels_largest_scale = 0;
    bool labels_visible = true;
    bool lines_visible = true;

    // A largest scale of 0 means no limit, and the smallest is not tested
    // either; a NaN scale shows nothing that has a range.
    bool lines_visible_at(double scale) const;
    bool labels_visible_at(double scale) const;
    // The line symbol's width in points for a display of that resolution
    // (points are 1/72 inch, the width is in 1/96 inch pixels).
    double line_width_points(double display_dpi = 96) const;
};

} // namespace Vexa_runtimecore::Map_renderer
