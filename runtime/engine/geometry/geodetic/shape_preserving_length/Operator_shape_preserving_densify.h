#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Adds vertices along lines drawn straight in their spatial reference so that
// no piece is longer on the ellipsoid than max_segment_length, or strays
// from the line by more than max_deviation: the geodetic densify cursor with
// the shape-preserving curve. Reached through the factory by
// Operator_type::Shape_preserving_densify.
class Operator_shape_preserving_densify : public Operator
{
public:
    // A positive max_angle throws Not_implemented; a missing or local
    // spatial reference, or neither limit positive, throws Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double max_segment_length, double max_deviation,
        double max_angle, Progress_tracker* progress_tracker) const = 0;
    // The same one geometry per next(); the checks fire here.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double max_segment_length, double max_deviation,
        double max_angle, Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_shape_preserving_densify> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
