#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Pulls one geometry from its input per next() and returns its boundary; once
// the input has ended it is not asked again.
class Operator_boundary_cursor final : public Geometry_cursor
{
public:
    // input must not be null. The tracker is copied and kept, though nothing
    // here is long enough to call it.
    Operator_boundary_cursor(std::shared_ptr<Geometry_cursor> input, const Progress_tracker* progress_tracker);

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    Progress_tracker progress_tracker_;
    bool done_ = false;
    std::shared_ptr<Geometry_cursor> input_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
