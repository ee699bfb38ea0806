#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// The geometry one dimension lower that bounds the input: a polygon's rings,
// an envelope's outline, the loose ends of a polyline or a segment. Point-like
// inputs have none and give an empty point. Reached through the factory by
// Operator_type::Boundary.
class Operator_boundary : public Operator
{
public:
    // The boundary of one geometry, computed directly; the tracker is not
    // called.
    virtual std::shared_ptr<Geometry> execute(const Geometry& geometry, Progress_tracker* progress_tracker) const = 0;
    // One boundary per input geometry. A null input throws Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
