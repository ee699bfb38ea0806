#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Replaces the pointer with a new geographic reference GCS_WGS_1984 (EPSG
// 4326, degrees of 0.0174532925199433 radians), the reference that callers
// fall back on when a configuration names none. The text is fixed, so the
// creation cannot fail.
void make_wgs84_spatial_reference(std::shared_ptr<Spatial_reference>& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
