#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The shortest distance on the ellipsoid between two point sets (points or
// multipoints), along a geodetic curve (1 loxodrome, 2 great elliptic arc,
// 3 normal section, any other value the geodesic), in the unit of the
// ellipsoid's axis. Reached through the factory by
// Operator_type::Geodetic_distance.
class Operator_geodetic_distance : public Operator
{
public:
    // A missing or local spatial reference throws Invalid_argument; so do
    // two geometries of which neither is a point set. Either empty: 0; one
    // point set beside a non-empty other geometry: NaN. The tracker is not
    // called.
    virtual double execute(const Geometry& geometry1, const Geometry& geometry2,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_geodetic_distance> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
