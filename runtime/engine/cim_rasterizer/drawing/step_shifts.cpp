/*
 * Turns alignment codes into the move that puts the chosen edge or centre of an extent on the
 * origin, one axis at a time. An unknown code moves nothing.
 */
#include "cim_rasterizer/drawing/step_shifts.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

double left_centre_right(const Geometry::Envelope_2D& e, int h)
{
    switch (h) {
    case 0:
        return -e.xmin;
    case 1:
        // An extent from -2 to 10 has its centre at 4 and moves by -4.
        return -(e.xmin + e.xmax) / 2;
    case 2:
        return -e.xmax;
    default:
        return 0;
    }
}

double top_centre_bottom(const Geometry::Envelope_2D& e, int v, bool baseline_centres)
{
    switch (v) {
    case 0:
        return -e.ymax;
    case 1:
        return -(e.ymin + e.ymax) / 2;
    case 2:
        // Markers and texts take the baseline code as the centre; groups stay where they are.
        return baseline_centres ? -(e.ymin + e.ymax) / 2 : 0;
    case 3:
        return -e.ymin;
    default:
        return 0;
    }
}

} // namespace

Geometry::Point_2D marker_step_shift(const Geometry::Envelope_2D& extent, int h, int v)
{
    return { left_centre_right(extent, h), top_centre_bottom(extent, v, true) };
}

Geometry::Point_2D text_step_shift(const Geometry::Envelope_2D& extent, int h, int v)
{
    // Justified text starts at the left edge.
    return { h == 3 ? -extent.xmin : left_centre_right(extent, h), top_centre_bottom(extent, v, true) };
}

Geometry::Point_2D group_step_shift(const Geometry::Envelope_2D& extent, int h, int v)
{
    return { left_centre_right(extent, h), top_centre_bottom(extent, v, false) };
}

} // namespace Vexa_runtimecore::Cim_rasterizer
