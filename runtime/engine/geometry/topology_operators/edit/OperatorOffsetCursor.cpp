/*
 * Pulls geometries from the input cursor and offsets each with the parameters fixed at
 * construction. next() handles the input, the tracker and the id, then leaves the work to
 * offset(), which can also be called directly and changes neither the input nor the id.
 */
#include "geometry/topology_operators/edit/OperatorOffsetCursor.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/construction/offset/offset_geometry.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/topology/calculate_tolerance.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorOffsetCursor::OperatorOffsetCursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, double distance, int join_type, double bevel_ratio,
    double flatten_error, Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , distance_(distance)
    , bevel_ratio_(bevel_ratio)
    , join_type_(join_type)
    , flatten_error_(flatten_error)
{
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> OperatorOffsetCursor::next()
{
    if (!input_)
        return nullptr;
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    // Comes after the null check, so the end of the input is not reported.
    report_progress(&progress_tracker_);
    current_id_ = input_->get_geometry_id();
    return offset(geometry);
}

std::shared_ptr<Geometry> OperatorOffsetCursor::offset(const std::shared_ptr<Geometry>& geometry) const
{
    if (!geometry)
        throw_invalid_argument();
    double flatten_error = flatten_error_;
    // Written as a negated test so that NaN is replaced too, along with 0 and negatives. The value
    // is derived afresh for each geometry, so inputs of different extent can get different flatten
    // errors.
    if (!(flatten_error > 0)) {
        Envelope_2D extent;
        geometry->query_envelope_2D(extent);
        flatten_error = calculate_tolerance(spatial_reference_, extent, true);
    }
    return offset_geometry(geometry, join_type_, &progress_tracker_, distance_, bevel_ratio_, flatten_error);
}

} // namespace Vexa_runtimecore::Geometry
