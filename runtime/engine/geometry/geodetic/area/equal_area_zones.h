#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>
#include <optional>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// A standard equal-area system for pieces of one region: zone 0 the north
// polar and zone 1 the south polar Lambert azimuthal projection, zones 2 to
// 5 equatorial Lambert azimuthal projections centred on the meridians 90,
// 180, -90 and 0, zone 6 the world's cylindrical equal-area projection on
// the equator. Angles in the geographic system's unit.
struct Equal_area_zone
{
    int index = 0;
    double central_meridian = 0.0;
    double latitude_of_origin = 0.0;
};

// The zone for an envelope of the geographic system gcs (in its units):
// zone 6 when allow_world_zone and the envelope keeps 1 degree from the
// range's ends in longitude and 5 in latitude; otherwise the zone of the
// envelope's middle, or none when the envelope reaches more than a quarter
// turn from that zone's centre.
std::optional<Equal_area_zone> choose_equal_area_zone(
    const Spatial_reference& gcs, const Envelope_2D& envelope, bool allow_world_zone);

// The zone's system from the process-wide cache, built and stored there
// when its slot holds none on gcs; null when no zone fits the envelope.
std::shared_ptr<Spatial_reference> get_cached_equal_area_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& envelope, bool allow_world_zone);

} // namespace Vexa_runtimecore::Geometry
