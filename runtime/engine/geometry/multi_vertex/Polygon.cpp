/*
 * Builds multipaths whose implementation is created with the flag true, and reports them as
 * Polygon. create_instance passes on the description alone, not the paths.
 */
#include "geometry/multi_vertex/Polygon.h"

#include "geometry/base/Geometry_type.h"

namespace Vexa_runtimecore::Geometry {

Polygon::Polygon()
    : Multi_path(std::make_unique<Multi_path_impl>(true))
{ }

Polygon::Polygon(const Vertex_description* description)
    : Multi_path(std::make_unique<Multi_path_impl>(true, description))
{ }

// The delegated constructor finishes first, so copy_to finds an implementation in place.
Polygon::Polygon(const Multi_path& other)
    : Polygon(other.get_description())
{
    // The implementation's copy refuses a source of another type.
    other.get_impl()->copy_to(*this);
}

int Polygon::get_type() const
{
    return Geometry_type::Polygon;
}

std::unique_ptr<Geometry> Polygon::create_instance() const
{
    return std::make_unique<Polygon>(get_description());
}

} // namespace Vexa_runtimecore::Geometry
