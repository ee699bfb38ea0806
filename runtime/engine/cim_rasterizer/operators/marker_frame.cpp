/*
 * Moves a path walker on to the next marker and builds the marker's frame from a point and
 * direction.
 */
#include "cim_rasterizer/operators/marker_frame.h"

#include "cim_rasterizer/operators/Path_walker.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

bool walk_to_marker(Path_walker& walker, double distance, bool angle_to_line, int end_mode, Geometry::Point_2D& point,
    double& dx, double& dy)
{
    dx = 1;
    dy = 0;
    // An infinite offset or position from outside data places nothing.
    if (!std::isfinite(distance))
        return false;
    if (angle_to_line)
        return walker.point_and_direction(distance, point, dx, dy, end_mode);
    return walker.point_at(distance, point);
}

void set_marker_frame(
    Geometry::Transformation_2D& frame, const Geometry::Point_2D& point, double dx, double dy, double offset)
{
    frame.xx = dx;
    frame.xy = -dy;
    // The left normal of (dx, dy) is (-dy, dx): at point (5, 5) with direction (0, 1), an offset
    // of 2 puts the origin at (3, 5).
    frame.xd = point.x - offset * dy;
    frame.yx = dy;
    frame.yy = dx;
    frame.yd = point.y + offset * dx;
}

void flip_marker_frame(Geometry::Transformation_2D& frame)
{
    // The translation stays as it is. Flip after set_marker_frame, which overwrites all six terms.
    frame.xx = -frame.xx;
    frame.xy = -frame.xy;
    frame.yx = -frame.yx;
    frame.yy = -frame.yy;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
