#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The steps that take a geometry of a geographic or projected system into its
// geographic system for geodetic work and back again, through the project
// operator.

// Into the geographic system of spatial_reference: a geographic input is cut
// to the valid latitudes (the input itself when nothing is cut); a projected
// one is projected into its geographic system.
std::shared_ptr<Geometry> to_geographic_system(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker);

// Back from the geographic system into spatial_reference: nothing to do for a
// geographic one; a projected one gets the part inside its horizon.
std::shared_ptr<Geometry> from_geographic_system(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker);

// A geometry of the geographic system gcs whose longitudes may run past its
// range, cut at every seam of the range where the curve of curve_type crosses
// it and folded into the range.
std::shared_ptr<Geometry> cut_and_fold_into_gcs_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& gcs, int curve_type);

} // namespace Vexa_runtimecore::Geometry
