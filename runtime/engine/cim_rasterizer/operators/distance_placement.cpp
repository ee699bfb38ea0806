/*
 * Places a single marker at a distance along a path by adding up segment lengths from the path's
 * start, whichever end the distance is measured from. A distance from the end is first turned into
 * one from the start, which costs an extra pass over the path.
 */
#include "cim_rasterizer/operators/distance_placement.h"

#include "cim_rasterizer/operators/path_helpers.h"

#include "geometry/base/Transformation_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

double marker_length_factor(const Geometry::Multi_path& geometry)
{
    if (!geometry.has_attribute(Geometry::Semantics::extra_5) || geometry.get_point_count() < 2)
        return 1;
    const double k = geometry.get_attribute_as_dbl(Geometry::Semantics::extra_5, 1, 0);
    // Zero, negative, infinite and NaN factors all fall back to 1.
    return k > 0 && std::isfinite(k) ? k : 1;
}

bool place_at_distance(const Geometry::Multi_path& geometry, int path_index, double distance, bool from_end,
    bool angle_to_line, double extra_turn, double k, Geometry::Transformation_2D& frame)
{
    if (!std::isfinite(distance))
        return false;
    auto iterator = path_iterator(geometry, path_index);
    // Backwards, the segment reached is the last one starting before the
    // same point measured forwards from the start; segments of length 0
    // are passed over.
    double target = distance;
    if (from_end) {
        double length = 0;
        while (const Geometry::Segment* segment = iterator->next_segment())
            length += segment->calculate_length_2D();
        target = length - distance;
        // Fails here because a distance of the whole length or more would give a target at or
        // before the path's start.
        if (!(distance < length))
            return false;
        iterator = path_iterator(geometry, path_index);
    }
    // The iterator rewrites its segment as it moves: what the placement
    // needs is taken from a segment while it is current.
    double sum = 0;
    bool reached = false;
    Geometry::Point_2D point;
    double angle = 0;
    while (const Geometry::Segment* segment = iterator->next_segment()) {
        const double length = segment->calculate_length_2D();
        if (length == 0)
            continue;
        // With segments of length 3 and 4, distance 5 forwards skips the first and lands halfway
        // along the second. From the end the target is 2: the first segment is recorded, and the
        // second, starting at 3, ends the loop.
        if (from_end ? !(sum < target) : !(target < sum + length)) {
            if (from_end)
                break;
            sum += length;
            continue;
        }
        reached = true;
        point = segment->get_coord_2D((target - sum) / length);
        angle = angle_to_line ? segment_chord_angle(*segment) : 0;
        if (!from_end)
            break;
        sum += length;
    }
    if (!reached)
        return false;
    frame = { k, 0, 0, 0, k, 0 };
    // Turned while the offset is still zero, so the turn cannot move the placement point. The
    // added pi makes the marker face the backward walk.
    if (angle_to_line)
        frame.rotate(angle + (from_end ? Geometry::pi : 0) + extra_turn);
    frame.xd += point.x;
    frame.yd += point.y;
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
