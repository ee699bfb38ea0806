/*
 * Merges two polygons through the shared union operator, passing null for both the spatial
 * reference and the progress tracker.
 */
#include "geometry/spatial_reference/unite_polygons.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/union/Operator_union.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Polygon> unite_polygons(const std::shared_ptr<Polygon>& a, const std::shared_ptr<Polygon>& b)
{
    // Two polygons unite into a polygon.
    return std::static_pointer_cast<Polygon>(Operator_union::local()->execute(a, b, nullptr, nullptr));
}

} // namespace Vexa_runtimecore::Geometry
