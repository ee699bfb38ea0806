#include "geometry/topology_operators/buffer/Merged_buffer_cursor.h"

#include "geometry/operators/union/Operator_union.h"
#include "geometry/topology_operators/buffer/OperatorBufferCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Merged_buffer_cursor::Merged_buffer_cursor(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const std::vector<double>& distances,
    Progress_tracker* progress_tracker)
{
    progress_tracker_.assign(progress_tracker);
    auto buffers
        = std::make_shared<OperatorBufferCursor>(std::move(input), spatial_reference, distances, &progress_tracker_);
    merged_ = Operator_union::local()->execute(std::move(buffers), spatial_reference, &progress_tracker_);
}

} // namespace Vexa_runtimecore::Geometry
