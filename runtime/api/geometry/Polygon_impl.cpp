/*
 * Makes a new empty engine polygon or shares a given one, leaving storage to Multipath_impl; clone
 * goes through the copy constructor.
 */
#include "geometry/Polygon_impl.h"

namespace VexaRuntimeQt {

Polygon_impl::Polygon_impl()
    : Multipath_impl(GeometryTypePolygon)
{ }

Polygon_impl::Polygon_impl(
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference)
    : Multipath_impl(std::move(geometry), spatial_reference)
{ }

Polygon_impl* Polygon_impl::clone() const
{
    return new Polygon_impl(*this);
}

} // namespace VexaRuntimeQt
