/*
 * Derives a direction from the chord of the segment a walk stands on.
 */
#include "cim_rasterizer/operators/Walk_position.h"

#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Cim_rasterizer {

bool Walk_position::direction(double& dx, double& dy) const
{
    if (segment == nullptr || segment->is_curve() || segment_length == 0) {
        dx = 1;
        dy = 0;
        return true;
    }
    const auto& start = segment->get_start_xy();
    const auto& end = segment->get_end_xy();
    // Dividing by the length makes a unit vector: (0, 0) to (3, 4) with length 5 gives (0.6, 0.8).
    dx = (end.x - start.x) / segment_length;
    dy = (end.y - start.y) / segment_length;
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
