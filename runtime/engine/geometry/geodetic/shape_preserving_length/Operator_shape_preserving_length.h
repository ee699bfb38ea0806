#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The length on the ellipsoid of lines as drawn in their spatial reference:
// every segment is the straight line of the coordinate space (of longitude
// and latitude, or of the projected plane), followed on the earth. In the
// unit of the ellipsoid's axis. Reached through the factory by
// Operator_type::Shape_preserving_length.
class Operator_shape_preserving_length : public Operator
{
public:
    // 0 for points, multipoints and empty geometries; an envelope or polygon
    // gives its outline. A missing or local spatial reference throws
    // Invalid_argument.
    virtual double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_shape_preserving_length> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
