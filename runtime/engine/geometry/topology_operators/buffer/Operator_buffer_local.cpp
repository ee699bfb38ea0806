/*
 * Answers both forms of the buffer call with OperatorBufferCursor. A single geometry is wrapped as
 * a cursor, buffered at once and returned; a cursor input yields a cursor, with a union over it
 * when merging.
 */
#include "geometry/topology_operators/buffer/Operator_buffer_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/buffer/Merged_buffer_cursor.h"
#include "geometry/topology_operators/buffer/OperatorBufferCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_buffer_local::Operator_buffer_local(Operator_factory* factory)
    : Operator_buffer(factory)
{ }

Operator_type Operator_buffer_local::get_type() const
{
    return Operator_type::Buffer;
}

std::shared_ptr<Geometry> Operator_buffer_local::execute(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double distance,
    Progress_tracker* progress_tracker) const
{
    if (!geometry)
        throw_invalid_argument();
    // Both cursors live here for the one call: the input wrapper's control
    // block sits in the holder's own bytes.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    // One geometry and a list of one distance, so the first next() is the whole answer.
    OperatorBufferCursor cursor(input.shared(), spatial_reference, std::vector<double> { distance }, progress_tracker);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_buffer_local::execute(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const std::vector<double>& distances, bool merge,
    Progress_tracker* progress_tracker) const
{
    // Tested here because the cursor calls its input without a check.
    if (!input)
        throw_invalid_argument();
    if (merge) {
        // Capturing by reference is enough, as Merged_buffer_cursor calls this inside its
        // constructor and does not keep it. It must run only once: it moves input away, and a
        // second call would pass on a null cursor.
        auto make_buffers = [&](Progress_tracker* tracker) -> std::shared_ptr<Geometry_cursor> {
            return std::make_shared<OperatorBufferCursor>(std::move(input), spatial_reference, distances, tracker);
        };
        return std::make_shared<Merged_buffer_cursor>(make_buffers, spatial_reference, progress_tracker);
    }
    // An empty distance list throws while the cursor is being constructed, here as in the merged
    // case.
    return std::make_shared<OperatorBufferCursor>(std::move(input), spatial_reference, distances, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
