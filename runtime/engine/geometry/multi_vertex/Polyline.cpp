/*
 * Builds multipaths whose implementation is created with the flag false, and reports them as
 * Polyline. create_instance passes on the description alone, not the paths.
 */
#include "geometry/multi_vertex/Polyline.h"

#include "geometry/base/Geometry_type.h"

namespace Vexa_runtimecore::Geometry {

Polyline::Polyline()
    : Multi_path(std::make_unique<Multi_path_impl>(false))
{ }

Polyline::Polyline(const Vertex_description* description)
    : Multi_path(std::make_unique<Multi_path_impl>(false, description))
{ }

int Polyline::get_type() const
{
    return Geometry_type::Polyline;
}

std::unique_ptr<Geometry> Polyline::create_instance() const
{
    return std::make_unique<Polyline>(get_description());
}

} // namespace Vexa_runtimecore::Geometry
