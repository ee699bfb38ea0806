#pragma once

#include "geometry/Multipath_impl.h"

namespace VexaRuntimeQt {

// The implementation of a Polygon: an engine polygon.
class Polygon_impl final : public Multipath_impl
{
public:
    // A new empty engine polygon.
    Polygon_impl();
    // Shares the engine polygon.
    Polygon_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    Polygon_impl* clone() const override;
    GeometryType type() const override { return GeometryTypePolygon; }
    int dimension() const override { return 2; }
};

} // namespace VexaRuntimeQt
