/*
 * Judges a path's direction from a single turn, falling back on the ring area only when that turn
 * is flat.
 */
#include "geometry/multi_vertex/is_path_clockwise.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

namespace Vexa_runtimecore::Geometry {

bool is_path_clockwise(const Multi_path_impl& multipath, int path)
{
    const int start = multipath.get_path_start(path);
    const int last = multipath.get_path_end(path) - 1;
    const int top = multipath.find_top_vertex(path);
    // Neighbours wrap around the ends: for vertices 4 to 7 with the top at 4, before is 7 and
    // after is 5.
    const Point_2D before = multipath.get_xy_unchecked(top == start ? last : top - 1);
    const Point_2D after = multipath.get_xy_unchecked(top == last ? start : top + 1);
    const int turn = Point_2D::orientation_2D(before, multipath.get_xy_unchecked(top), after);
    if (turn != 0)
        return turn < 0;
    // calculate_ring_area_2D brings the cached ring areas up to date and
    // answers 0 for a polyline.
    return multipath.calculate_ring_area_2D(path) > 0.0;
}

} // namespace Vexa_runtimecore::Geometry
