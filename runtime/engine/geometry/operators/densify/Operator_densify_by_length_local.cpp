/*
 * Runs densification with a length limit alone, by turning the length into Densify_parameters for
 * the general densify cursor. One geometry is processed at once, a cursor's geometries only as
 * they are pulled. Both forms pass through by_length, so the limit is checked before any geometry
 * is read.
 */
#include "geometry/operators/densify/Operator_densify_by_length_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/operators/densify/Operator_densify_local_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {
// The length limit alone; the curve limits are off.
Densify_parameters by_length(double max_segment_length)
{
    // The comparison is false for NaN, which therefore passes and leaves the length limit off as
    // well.
    if (max_segment_length <= 0.0)
        throw_invalid_argument();
    return { max_segment_length, -1.0, -1.0 };
}
} // namespace

Operator_densify_by_length_local::Operator_densify_by_length_local(Operator_factory* factory)
    : Operator_densify_by_length(factory)
{ }

Operator_type Operator_densify_by_length_local::get_type() const
{
    return Operator_type::Densify_by_length;
}

std::shared_ptr<Geometry> Operator_densify_by_length_local::execute(
    std::shared_ptr<Geometry> geometry, double max_segment_length, Progress_tracker* progress_tracker) const
{
    return Operator_densify_local_cursor::densify_one(
        std::move(geometry), by_length(max_segment_length), progress_tracker);
}

std::shared_ptr<Geometry_cursor> Operator_densify_by_length_local::execute(
    std::shared_ptr<Geometry_cursor> input_cursor, double max_segment_length,
    Progress_tracker* progress_tracker) const
{
    return std::make_shared<Operator_densify_local_cursor>(
        std::move(input_cursor), by_length(max_segment_length), progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
