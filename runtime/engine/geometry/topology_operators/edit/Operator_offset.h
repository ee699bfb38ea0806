#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Moves every path of a polyline or polygon sideways by a distance.
class Operator_offset : public Operator
{
public:
    // Join types: 0 round, 1 bevel, 2 mitre (corners longer than
    // bevel_ratio * |distance| cut off), 3 square. A flatten error of 0 or
    // less is derived from the geometry's extent. Distance 0 or an empty
    // geometry gives the input itself; a point or multipoint throws
    // Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double distance, int join_type, double bevel_ratio,
        double flatten_error, Progress_tracker* progress_tracker) const = 0;
    // The offsets of the input's geometries one per next(); the tracker is
    // copied and called once per input geometry.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double distance, int join_type, double bevel_ratio,
        double flatten_error, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
