#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

namespace Vexa_runtimecore::Geometry {

class Geometry;
struct Closest_point_info;

// The planar (x, y) distance between two geometries, the shortest between any
// point of one and any point of the other, with the points that realise it.
// Z, M and spatial references are ignored. Points, multipoints, polylines,
// polygons and envelopes are measured; a lone segment throws
// Not_implemented. Reached through the factory by Operator_type::Distance.
class Operator_distance : public Operator
{
public:
    // NaN when either geometry is empty, or when max_distance (NaN: no cap)
    // is given and the distance is not below it; positive infinity when
    // there is no cap and neither geometry has a segment or point to
    // measure. nearest1 and nearest2 (either may be null) receive the two
    // ends of the distance when one was found. The tracker is called once;
    // an exception it throws ends the call.
    virtual double execute(const Geometry& geometry1, const Geometry& geometry2, Progress_tracker* progress_tracker,
        Closest_point_info* nearest1, Closest_point_info* nearest2, double max_distance) const = 0;
    // The distance without its points and without a cap.
    virtual double execute(
        const Geometry& geometry1, const Geometry& geometry2, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
