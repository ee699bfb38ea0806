#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry_cursor;

// Splits every geometry of a stream into its parts: a point per multipoint
// vertex, a one-path polyline per polyline path, a polygon per outer ring
// of the simplified polygon with the holes that belong to it.
class Operator_multi_part_to_single_part : public Operator
{
public:
    // A cursor yielding the parts one per next(); nothing is read before
    // its first next(). A null input throws Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
