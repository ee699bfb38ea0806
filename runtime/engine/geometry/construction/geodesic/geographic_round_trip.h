#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The steps that take a geometry of a geographic or projected system into its
// geographic system for geodetic work and back again. They go through the
// vertex projection, horizon and folding helpers of the projecting package.

// Into the geographic system of spatial_reference: a geographic input is cut
// to the valid latitudes (the input itself when nothing is cut); a projected
// one is unprojected vertex by vertex into a new geometry.
std::shared_ptr<Geometry> to_geographic_system(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference);

// Back from the geographic system into spatial_reference: nothing to do for a
// geographic one; for a projected one the part inside its horizon is
// projected into a new geometry.
std::shared_ptr<Geometry> from_geographic_system(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference);

// A geometry of the geographic system gcs whose longitudes may run past its
// range, cut at every seam of the range and folded into it. The cut first
// puts a vertex where the curve of curve_type crosses each seam, so that the
// pieces meet the seam where the curve does.
std::shared_ptr<Geometry> cut_and_fold_into_gcs_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& gcs, int curve_type);

} // namespace Vexa_runtimecore::Geometry
