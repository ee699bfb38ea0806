#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// An equal-area projected system "EqualAreaPCS" in metres on the geographic
// system gcs, for a piece with the envelope (in gcs's units): the cached
// system of the envelope's zone when one fits (the world zone only when
// allowed), else one centred on the envelope: Lambert azimuthal poleward of
// 75 degrees north or 60 south, Albers with standard parallels at a third
// and two thirds of the envelope's latitudes in one hemisphere, otherwise
// cylindrical with its standard parallel two thirds up.
std::shared_ptr<Spatial_reference> create_equal_area_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& envelope, bool allow_world_zone);

} // namespace Vexa_runtimecore::Geometry
