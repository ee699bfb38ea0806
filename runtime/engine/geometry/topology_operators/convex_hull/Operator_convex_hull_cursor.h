#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// The hulls of the input's geometries one per next(), or with merge one hull
// of all of them on the first next() and nothing after. Once it has
// answered null it never asks the input again.
class Operator_convex_hull_cursor final : public Geometry_cursor
{
public:
    // A null input throws Invalid_argument. The tracker is copied; neither
    // form calls it.
    Operator_convex_hull_cursor(std::shared_ptr<Geometry_cursor> input, bool merge, Progress_tracker* progress_tracker);
    std::shared_ptr<Geometry> next() override;
    // A merging cursor keeps -1.
    int get_geometry_id() override { return geometry_id_; }
    bool tick() override { return true; }

private:
    Progress_tracker progress_tracker_;
    bool merge_;
    bool done_ = false;
    std::shared_ptr<Geometry_cursor> input_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
