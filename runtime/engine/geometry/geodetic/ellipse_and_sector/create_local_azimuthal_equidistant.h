#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// A projected system in metres, azimuthal equidistant around the centre
// (given in the units of gcs), on a copy of gcs's geographic system: its
// distances from the centre are true geodesic distances. Floating
// precision; not entered in the shared coordinate-system cache.
std::shared_ptr<Spatial_reference> create_local_azimuthal_equidistant(
    const std::shared_ptr<Spatial_reference>& gcs, const Point_2D& center);

} // namespace Vexa_runtimecore::Geometry
