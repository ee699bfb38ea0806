/*
 * Passes simplify_geometry to the Simplifying_cursor base along with the input and spatial
 * reference, both moved in, and the progress tracker as a plain pointer.
 */
#include "geometry/simplify/OperatorSimplifyCursor.h"

#include "geometry/simplify/simplify_geometry.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorSimplifyCursor::OperatorSimplifyCursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> sr, bool force, Progress_tracker* progress_tracker)
    : Simplifying_cursor(std::move(input), std::move(sr), force, progress_tracker, &simplify_geometry)
{ }

} // namespace Vexa_runtimecore::Geometry
