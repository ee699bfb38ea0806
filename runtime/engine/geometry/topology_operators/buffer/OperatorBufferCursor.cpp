/*
 * Pulls one geometry from the input per next() and buffers it at once, so no more than one result
 * is worked out ahead of the caller.
 */
#include "geometry/topology_operators/buffer/OperatorBufferCursor.h"

#include "geometry/construction/buffer/Bufferer.h"

#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Circles of 96 vertices; the body picks the deviation that goes with them.
constexpr int vertices_in_full_circle = 96;

} // namespace

OperatorBufferCursor::OperatorBufferCursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, std::vector<double> distances,
    Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , distances_(std::move(distances))
{
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> OperatorBufferCursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    // Set only for a real geometry, so the last id survives the end of the input.
    geometry_id_ = input_->get_geometry_id();
    // A distance is taken only after the null test, and an empty geometry uses one up too:
    // distances 5 and 10 over three geometries give 5, 10, 10.
    return Bufferer::Buffer(geometry, spatial_reference_, vertices_in_full_circle, &progress_tracker_,
        distances_.next(), std::numeric_limits<double>::quiet_NaN());
}

} // namespace Vexa_runtimecore::Geometry
