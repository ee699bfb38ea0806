#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <functional>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The union cursor over a buffer cursor (planar or geodesic), with the
// tracker both of them use. The union cursor only borrows its tracker and drops its input
// once that is exhausted, while it still has the merge and the simplify
// ahead: the tracker therefore lives here, beside the union cursor and
// longer than it, not in the buffer cursor.
class Merged_buffer_cursor final : public Geometry_cursor
{
public:
    // make_buffers makes the buffer cursor with the tracker it is given (the
    // copy kept here); what it throws leaves the constructor.
    Merged_buffer_cursor(const std::function<std::shared_ptr<Geometry_cursor>(Progress_tracker*)>& make_buffers,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker);

    std::shared_ptr<Geometry> next() override { return merged_->next(); }
    int get_geometry_id() override { return merged_->get_geometry_id(); }
    bool tick() override { return merged_->tick(); }

private:
    Progress_tracker progress_tracker_;
    std::shared_ptr<Geometry_cursor> merged_;
};

} // namespace Vexa_runtimecore::Geometry
