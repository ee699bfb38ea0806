/*
 * Tests whether a geometry is a polyline or polygon with enough vertices.
 */
#include "geometry/accelerators/is_large_multipath.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

namespace Vexa_runtimecore::Geometry {

bool is_large_multipath(const Geometry& geometry)
{
    const int type = geometry.get_type();
    // Other types are turned away before the implementation is asked for its point count.
    if (geometry.is_empty() || (type != Geometry_type::Polyline && type != Geometry_type::Polygon))
        return false;
    return geometry.get_impl()->get_point_count() > 19;
}

} // namespace Vexa_runtimecore::Geometry
