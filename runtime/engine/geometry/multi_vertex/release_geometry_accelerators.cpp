/*
 * Filters by geometry type, then clears the accelerator record if there is one. The record is
 * emptied rather than detached, so the geometry still holds it afterwards.
 */
#include "geometry/multi_vertex/release_geometry_accelerators.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

namespace Vexa_runtimecore::Geometry {

void release_geometry_accelerators(Geometry& geometry)
{
    const int type = geometry.get_type();
    if (type != Geometry_type::Multi_point && type != Geometry_type::Polyline && type != Geometry_type::Polygon)
        return;
    if (const auto accelerators = geometry.get_impl()->get_accelerators())
        accelerators->clear();
}

} // namespace Vexa_runtimecore::Geometry
