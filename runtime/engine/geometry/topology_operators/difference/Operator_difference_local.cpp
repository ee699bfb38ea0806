/*
 * Subtracts geometries through OperatorDifferenceCursor, for one pair or for a whole cursor of
 * inputs. The pair form wraps both operands in one-geometry cursors, pulls a single result and
 * returns it. The cursor form just builds the cursor, so each difference is computed when the
 * caller asks for it.
 */
#include "geometry/topology_operators/difference/Operator_difference_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/difference/OperatorDifferenceCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_difference_local::Operator_difference_local(Operator_factory* factory)
    : Operator_difference(factory)
{ }

Operator_type Operator_difference_local::get_type() const
{
    return Operator_type::Difference;
}

std::shared_ptr<Geometry> Operator_difference_local::execute(const std::shared_ptr<Geometry>& geometry_a,
    const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker) const
{
    if (!geometry_a || !geometry_b)
        throw_invalid_argument();
    // The operand cursors live in the holders' bytes; the cursor made after
    // them drops its copies first.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry_a);
    Static_shared_ptr<Simple_geometry_cursor> subtractor(geometry_b);
    // The subtractor's geometry is read while the cursor is being built, so it must be ready by
    // this point; next() then pulls the input's.
    OperatorDifferenceCursor cursor(input.shared(), subtractor.shared(), spatial_reference, progress_tracker);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_difference_local::execute(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Geometry_cursor> subtractor, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker) const
{
    if (!input)
        throw_invalid_argument();
    // A null subtractor is not rejected here: the cursor then yields nothing at all.
    return std::make_shared<OperatorDifferenceCursor>(std::move(input), subtractor, spatial_reference, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
