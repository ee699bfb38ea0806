#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The area of a polygon or envelope on the ellipsoid of its spatial
// reference's geographic system, with its edges taken as geodetic curves:
// 0 geodesic, 1 loxodrome, 2 great elliptic arc, 3 normal section, 4 shape
// preserving (the polygon as drawn), any other value the geodesic. In square
// units of the ellipsoid's axis. Reached through the factory by
// Operator_type::Geodetic_area.
class Operator_geodetic_area : public Operator
{
public:
    // 0 for empty geometries and those of dimension below 2. The geodesic
    // family gives an absolute area; loxodromes a signed one (outer rings
    // positive once simplified, holes negative), NaN when an edge runs from
    // one pole to the other. A missing or local spatial reference throws
    // Invalid_argument. Shape preserving is the shape-preserving area
    // operator's measure.
    virtual double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        int curve_type, Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_geodetic_area> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
