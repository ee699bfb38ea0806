/*
 * Turns a stream of geometries into a stream of their boundaries, one input pulled per call, with
 * the end of the input remembered.
 */
#include "geometry/operators/boundary/Operator_boundary_cursor.h"

#include "geometry/operators/boundary/Operator_boundary_local.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_boundary_cursor::Operator_boundary_cursor(std::shared_ptr<Geometry_cursor> input,
    const Progress_tracker* progress_tracker)
    : input_(std::move(input))
{
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_boundary_cursor::next()
{
    if (done_)
        return nullptr;
    auto g = input_->next();
    if (!g) {
        done_ = true;
        return nullptr;
    }
    // Read only after a geometry has arrived, so at the end the last id stays available.
    geometry_id_ = input_->get_geometry_id();
    return Operator_boundary_local::boundary_of(*g);
}

int Operator_boundary_cursor::get_geometry_id()
{
    return geometry_id_;
}

} // namespace Vexa_runtimecore::Geometry
