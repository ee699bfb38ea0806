/*
 * Binds the shared cursor to simplify_geometry_OGC, which then gets each geometry drawn from the
 * input; the force flag is passed along but ignored there.
 */
#include "geometry/simplify/OperatorSimplifyOGCCursor.h"

#include "geometry/simplify/simplify_geometry.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorSimplifyOGCCursor::OperatorSimplifyOGCCursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> sr, bool force, Progress_tracker* progress_tracker)
    : Simplifying_cursor(std::move(input), std::move(sr), force, progress_tracker, &simplify_geometry_OGC)
{ }

} // namespace Vexa_runtimecore::Geometry
