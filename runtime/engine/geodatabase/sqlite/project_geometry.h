#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geodatabase {

// The geometry expressed in another spatial reference, vertex by vertex:
// back to longitude and latitude when the source is projected, across the
// datum shift between the two geographic systems, then into the target's
// projection. The given geometry when there is nothing to convert (a null or
// empty geometry, a missing or local system on either side, or equal
// systems); otherwise a new geometry.
std::shared_ptr<Geometry::Geometry> project_geometry(const std::shared_ptr<Geometry::Geometry>& geometry,
    const std::shared_ptr<Geometry::Spatial_reference>& from, const std::shared_ptr<Geometry::Spatial_reference>& to);

} // namespace Vexa_runtimecore::Geodatabase
