/*
 * Draws one geometry per call, notes its id, reports progress and applies the chosen simplify
 * function; the end of the input gives null and leaves the last id in place.
 */
#include "geometry/simplify/Simplifying_cursor.h"

#include "geometry/errors/geometry_errors.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Simplifying_cursor::Simplifying_cursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> sr,
    bool force, Progress_tracker* progress_tracker, Simplify simplify)
    : input_(std::move(input))
    , spatial_reference_(std::move(sr))
    , simplify_(simplify)
    , has_tracker_(progress_tracker != nullptr)
    , force_(force)
{
    if (!input_)
        throw_invalid_argument();
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Simplifying_cursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    // Taken before the two calls that may throw.
    geometry_id_ = input_->get_geometry_id();
    Progress_tracker* tracker = has_tracker_ ? &progress_tracker_ : nullptr;
    report_progress(tracker);
    return simplify_(geometry, spatial_reference_, force_, tracker);
}

} // namespace Vexa_runtimecore::Geometry
