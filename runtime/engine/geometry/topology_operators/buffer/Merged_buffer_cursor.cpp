/*
 * Builds the buffer cursor through the caller's function and puts a union cursor over it.
 */
#include "geometry/topology_operators/buffer/Merged_buffer_cursor.h"

#include "geometry/operators/union/Operator_union.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Merged_buffer_cursor::Merged_buffer_cursor(
    const std::function<std::shared_ptr<Geometry_cursor>(Progress_tracker*)>& make_buffers,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker)
{
    // Filled before make_buffers runs, because a buffer cursor such as OperatorBufferCursor copies
    // the tracker during its own construction.
    progress_tracker_.assign(progress_tracker);
    auto buffers = make_buffers(&progress_tracker_);
    merged_ = Operator_union::local()->execute(std::move(buffers), spatial_reference, &progress_tracker_);
}

} // namespace Vexa_runtimecore::Geometry
