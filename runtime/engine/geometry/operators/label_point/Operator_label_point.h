#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// A point at which to place a label: for a polygon a point well inside it,
// away from its boundary and near its centre of mass; for a polyline a vertex
// or segment midpoint of its longest part; for a multipoint the vertex nearest
// the middle of its extent; for an envelope its centre. A point is its own
// label point, an empty geometry gets an empty point, a lone segment is not
// supported. Reached through the factory by Operator_type::Label_point; the
// tracker is not used.
class Operator_label_point : public Operator
{
public:
    // The label point of one geometry, through the cursor form. A null
    // geometry throws Invalid_argument "null pointer is not allowed".
    virtual std::shared_ptr<Geometry> execute(
        std::shared_ptr<Geometry> geometry, Progress_tracker* progress_tracker) const = 0;
    // One label point per input geometry.
    virtual std::shared_ptr<Geometry_cursor> execute(
        std::shared_ptr<Geometry_cursor> input, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
