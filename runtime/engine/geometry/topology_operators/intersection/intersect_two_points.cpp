/*
 * Measures one extent around both points, derives the tolerance from it and leaves the decision to
 * intersect_points.
 */
#include "geometry/topology_operators/intersection/intersect_two_points.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Point.h"
#include "geometry/overlay/intersect_points.h"
#include "geometry/topology/calculate_tolerance.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Point> intersect_two_points(
    const Point& a, const Point& b, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    Envelope_2D extent;
    a.query_loose_envelope_2D(extent);
    Envelope_2D other;
    b.query_loose_envelope_2D(other);
    // The tolerance is calculated from this extent, so it has to cover both points first.
    extent.merge(other);
    return intersect_points(a, calculate_tolerance(spatial_reference, extent, false), b);
}

} // namespace Vexa_runtimecore::Geometry
