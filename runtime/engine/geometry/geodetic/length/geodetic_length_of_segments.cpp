/*
 * Adds up the inverse solutions of the segments over all paths, using the end points of each
 * segment alone. Coordinates must already be longitude and latitude, with factor turning them into
 * radians.
 */
#include "geometry/geodetic/length/geodetic_length_of_segments.h"

#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

double geodetic_length_of_segments(double a, const Multi_path& geometry, int curve_type, double e2, double factor)
{
    const Inverse_solver inverse = inverse_solver_for(curve_type);
    double total = 0.0;
    auto iterator = geometry.query_segment_iterator();
    while (iterator->next_path()) {
        while (iterator->has_next_segment()) {
            const Segment* segment = iterator->next_segment();
            const Point_2D p1 = segment->get_start_xy();
            const Point_2D p2 = segment->get_end_xy();
            double distance = 0.0;
            // Only the distance is wanted, so both azimuth places are null.
            inverse(a, e2, p1.x * factor, p1.y * factor, p2.x * factor, p2.y * factor, &distance, nullptr, nullptr);
            // A NaN would spoil the whole sum, so such a segment adds nothing: lengths of 5, NaN
            // and 7 give 12.
            if (!std::isnan(distance))
                total += distance;
        }
    }
    return total;
}

} // namespace Vexa_runtimecore::Geometry
