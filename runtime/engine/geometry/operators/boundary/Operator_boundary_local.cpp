/*
 * Answers both forms of the boundary request through boundary_of: the single form at once, the
 * cursor form only as results are pulled.
 */
#include "geometry/operators/boundary/Operator_boundary_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/operators/boundary/Operator_boundary_cursor.h"
#include "geometry/operators/boundary/boundary.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_boundary_local::Operator_boundary_local(Operator_factory* factory)
    : Operator_boundary(factory)
{ }

Operator_type Operator_boundary_local::get_type() const
{
    return Operator_type::Boundary;
}

std::shared_ptr<Geometry> Operator_boundary_local::execute(const Geometry& geometry, Progress_tracker*) const
{
    return boundary_of(geometry);
}

std::shared_ptr<Geometry_cursor> Operator_boundary_local::execute(std::shared_ptr<Geometry_cursor> input,
    Progress_tracker* progress_tracker) const
{
    // Checked here because the cursor calls its input on the first next() without a test.
    if (!input)
        throw_invalid_argument();
    return std::make_shared<Operator_boundary_cursor>(std::move(input), progress_tracker);
}

std::shared_ptr<Geometry> Operator_boundary_local::boundary_of(const Geometry& g)
{
    // calculate_boundary gives null only for point-like types, so an empty polygon keeps its empty
    // polyline and is not turned into a point.
    if (auto boundary = calculate_boundary(g))
        return boundary;
    return std::make_shared<Point>(g.get_description());
}

} // namespace Vexa_runtimecore::Geometry
