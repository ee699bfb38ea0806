/*
 * Makes a new empty engine polyline or shares a given one, leaving storage to Multipath_impl;
 * clone goes through the copy constructor.
 */
#include "geometry/Polyline_impl.h"

namespace VexaRuntimeQt {

Polyline_impl::Polyline_impl()
    : Multipath_impl(GeometryTypePolyline)
{ }

Polyline_impl::Polyline_impl(
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference)
    : Multipath_impl(std::move(geometry), spatial_reference)
{ }

Polyline_impl* Polyline_impl::clone() const
{
    return new Polyline_impl(*this);
}

} // namespace VexaRuntimeQt
