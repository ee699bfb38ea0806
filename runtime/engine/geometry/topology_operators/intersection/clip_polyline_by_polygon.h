#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The part of a polyline inside a polygon, found segment by segment without
// the topology engine: whole segments classified by the polygon's raster
// are copied as runs, the others are cut at their crossings with the
// polygon's edges and each piece is placed by its ends (and its midpoint).
// Null when the clip gives up and the topology engine must answer: when
// the crossing search would cost more than the engine's sweep, at a
// segment starting on the polygon's boundary, at a piece it cannot place,
// or at a curve.
std::shared_ptr<Geometry> clip_polyline_by_polygon(const std::shared_ptr<Geometry>& polyline,
    const std::shared_ptr<Geometry>& polygon, const std::shared_ptr<Spatial_reference>& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
