#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// A temporary equal-area projected system "EqualAreaPCS" in metres on the
// geographic system gcs (whose angular unit must be the radian), fitted to
// the extent (radians): the polar Lambert azimuthal equal-area projection
// when the extent lies wholly poleward of 45 degrees, else the cylindrical
// equal-area projection with its standard parallel two thirds up the extent.
// Both are centred on the extent's middle meridian.
std::shared_ptr<Spatial_reference> make_equal_area_spatial_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& extent);

// The geographic system of the spatial reference with the radian as its
// angular unit; Invalid_argument without a geographic system.
std::shared_ptr<Spatial_reference> make_radian_geographic_reference(const Spatial_reference& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
