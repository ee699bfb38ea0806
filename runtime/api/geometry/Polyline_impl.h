#pragma once

#include "geometry/Multipath_impl.h"

namespace VexaRuntimeQt {

// The implementation of a Polyline: an engine polyline.
class Polyline_impl final : public Multipath_impl
{
public:
    // A new empty engine polyline.
    Polyline_impl();
    // Shares the engine polyline.
    Polyline_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    Polyline_impl* clone() const override;
    GeometryType type() const override { return GeometryTypePolyline; }
    int dimension() const override { return 1; }
};

} // namespace VexaRuntimeQt
