#pragma once

#include "geometry/base/Envelope_2D.h"

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

// Whether a candidate's shape lies in a request's extent: a point when its
// x and y are within the extent, edges included; another shape when its
// envelope meets the extent. On geographic data a shape that fails is
// tried again a turn away: 360 degrees west while the extent starts below
// 180, and east when it reaches past 180, so that an extent drawn across
// the antimeridian holds the data on its other side too.
bool inside_search_extent(const Geometry::Geometry& shape, const Geometry::Envelope_2D& extent, bool geographic);

// What the record cursor's coarse filter reads: the extent, together with
// the extent a turn the other way on geographic data, so that the records
// the retry above accepts reach it.
Geometry::Envelope_2D search_filter_envelope(const Geometry::Envelope_2D& extent, bool geographic);

} // namespace Vexa_runtimecore::Geocoding
