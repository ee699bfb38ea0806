/*
 * Computes geometry unions by handing the inputs to an OperatorUnionCursor. Both execute overloads
 * reject null input before they build a cursor; the pair form wraps its two geometries in an input
 * cursor and pulls one result itself, while the cursor form leaves the pulling to its caller.
 */
#include "geometry/topology_operators/union/Operator_union_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/union/OperatorUnionCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_union_local::Operator_union_local(Operator_factory* factory)
    : Operator_union(factory)
{ }

Operator_type Operator_union_local::get_type() const
{
    return Operator_type::Union;
}

std::shared_ptr<Geometry> Operator_union_local::execute(const std::shared_ptr<Geometry>& geometry_a,
    const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker) const
{
    if (!geometry_a || !geometry_b)
        throw_invalid_argument();
    // Declared before the union cursor, so it is destroyed after it and the input is still there
    // while next() runs.
    Static_shared_ptr<Simple_geometry_cursor> input(Simple_geometry_cursor::Geometry_vector { geometry_a, geometry_b });
    OperatorUnionCursor cursor(input.shared(), spatial_reference, progress_tracker);
    // One call to next(): the first geometry the cursor yields is the whole answer.
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_union_local::execute(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const
{
    if (!input)
        throw_invalid_argument();
    // input was taken by value, so the move hands over this reference without another count
    // change.
    return std::make_shared<OperatorUnionCursor>(std::move(input), spatial_reference, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
