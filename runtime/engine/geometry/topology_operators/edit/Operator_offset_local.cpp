/*
 * Offsets one geometry at once or a cursor of geometries on demand, in both cases through
 * OperatorOffsetCursor, so that the two forms share the same parameter handling.
 */
#include "geometry/topology_operators/edit/Operator_offset_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/edit/OperatorOffsetCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_offset_local::Operator_offset_local(Operator_factory* factory)
    : Operator_offset(factory)
{ }

Operator_type Operator_offset_local::get_type() const
{
    return Operator_type::Offset;
}

std::shared_ptr<Geometry> Operator_offset_local::execute(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double distance, int join_type, double bevel_ratio,
    double flatten_error, Progress_tracker* progress_tracker) const
{
    // The null input is allowed because offset() never touches it. A null geometry is rejected
    // there, which is why this method has no check.
    const OperatorOffsetCursor offsetter(
        nullptr, spatial_reference, distance, join_type, bevel_ratio, flatten_error, progress_tracker);
    return offsetter.offset(geometry);
}

std::shared_ptr<Geometry_cursor> Operator_offset_local::execute(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double distance, int join_type, double bevel_ratio,
    double flatten_error, Progress_tracker* progress_tracker) const
{
    // Checked here because a cursor built without an input would not fail: it would just yield
    // nothing.
    if (!input)
        throw_invalid_argument();
    return std::make_shared<OperatorOffsetCursor>(
        std::move(input), spatial_reference, distance, join_type, bevel_ratio, flatten_error, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
