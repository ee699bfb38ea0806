#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The area on the ellipsoid of polygons as drawn in their spatial
// reference: every segment is the straight line of the coordinate space
// (of longitude and latitude, or of the projected plane), and the area is
// that of the shape it bounds on the earth. In square units of the
// ellipsoid's axis. Reached through the factory by
// Operator_type::Shape_preserving_area, and by the geodetic area operator
// for its shape-preserving curve type.
class Operator_shape_preserving_area : public Operator
{
public:
    // 0 for empty geometries and those of dimension below 2; an envelope
    // measures as its one-ring polygon. Z, M and identifiers are ignored.
    // Holes subtract. A missing or local spatial reference throws
    // Invalid_argument.
    virtual double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_shape_preserving_area> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
