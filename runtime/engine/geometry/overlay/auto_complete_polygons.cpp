/*
 * Hands the whole task to a Topological_operations local to the call, so its settings end with it.
 */
#include "geometry/overlay/auto_complete_polygons.h"

#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/topology/Topological_operations.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Simple_geometry_cursor> auto_complete_polygons(
    const std::shared_ptr<Edit_shape>& shape, int polyline, Progress_tracker* progress, double tolerance)
{
    Topological_operations operations;
    // Not an argument of auto_complete, so it is set on the object beforehand.
    operations.set_fix_self_tangency(false);
    return operations.auto_complete(shape, polyline, progress, tolerance);
}

} // namespace Vexa_runtimecore::Geometry
