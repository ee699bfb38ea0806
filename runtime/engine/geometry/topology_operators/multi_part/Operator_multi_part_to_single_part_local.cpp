/*
 * Checks the input and wraps it in a cursor that does the splitting as it is read.
 */
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_multi_part_to_single_part_local::Operator_multi_part_to_single_part_local(Operator_factory* factory)
    : Operator_multi_part_to_single_part(factory)
{ }

Operator_type Operator_multi_part_to_single_part_local::get_type() const
{
    return Operator_type::Multi_part_to_single_part;
}

// Keeps no state of its own, so each call gives an independent cursor.
std::shared_ptr<Geometry_cursor> Operator_multi_part_to_single_part_local::execute(
    std::shared_ptr<Geometry_cursor> input, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker) const
{
    // Checked here so that a null input fails at this call; the cursor dereferences its input
    // without a check on the first next().
    if (!input)
        throw_invalid_argument();
    return std::make_shared<Operator_multi_part_to_single_part_cursor>(
        std::move(input), spatial_reference, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
