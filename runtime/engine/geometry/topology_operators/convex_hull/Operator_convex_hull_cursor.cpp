/*
 * Produces hulls on demand from an input cursor. Without merge, each next() pulls one geometry and
 * passes it to hull_of; with merge, the first next() drains the input into one builder. Both ways
 * end by setting done_.
 */
#include "geometry/topology_operators/convex_hull/Operator_convex_hull_cursor.h"

#include "geometry/construction/hull/Convex_hull_builder.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology_operators/convex_hull/Operator_convex_hull_local.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_convex_hull_cursor::Operator_convex_hull_cursor(
    std::shared_ptr<Geometry_cursor> input, bool merge, Progress_tracker* progress_tracker)
    : merge_(merge)
    , input_(std::move(input))
{
    if (!input_)
        throw_invalid_argument();
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_convex_hull_cursor::next()
{
    if (done_)
        return nullptr;
    if (merge_) {
        // Set before the input is drained, so if a geometry throws midway, a later call returns
        // null instead of hulling the remainder.
        done_ = true;
        Convex_hull_builder builder;
        for (std::shared_ptr<Geometry> g = input_->next(); g; g = input_->next())
            builder.add_geometry(*g);
        return builder.get_hull();
    }
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry) {
        done_ = true;
        return nullptr;
    }
    // Read right after the input's next(), while its id still belongs to this geometry.
    geometry_id_ = input_->get_geometry_id();
    return Operator_convex_hull_local::hull_of(geometry);
}

} // namespace Vexa_runtimecore::Geometry
