/*
 * Tells whether a level's lines and labels show at a scale, and converts its line width from
 * pixels to points.
 */
#include "map_renderer/grids/Grid_level_properties.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool in_range(double scale, double smallest, double largest)
{
    return largest == 0 || (smallest <= scale && scale <= largest);
}

} // namespace

bool Grid_level_properties::lines_visible_at(double scale) const
{
    return lines_visible && in_range(scale, lines_smallest_scale, lines_largest_scale);
}

bool Grid_level_properties::labels_visible_at(double scale) const
{
    return labels_visible && in_range(scale, labels_smallest_scale, labels_largest_scale);
}

double Grid_level_properties::line_width_points(double display_dpi) const
{
    // A resolution of 0 or less, or NaN, counts as 96, where a 2-pixel line is 1.5 points wide.
    const double dpi = display_dpi > 0 ? display_dpi : 96;
    return line_width * 72.0 / dpi;
}

} // namespace Vexa_runtimecore::Map_renderer
