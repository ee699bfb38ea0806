#include "geometry/multi_vertex/Geometry_accelerators.h"

namespace Vexa_runtimecore::Geometry {

void Geometry_accelerators::clear()
{
    quad_tree_.reset();
    path_quad_tree_.reset();
    raster_.reset();
}

} // namespace Vexa_runtimecore::Geometry
