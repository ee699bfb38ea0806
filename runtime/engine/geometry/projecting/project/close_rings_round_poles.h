#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// A polygon just brought back to longitude and latitude from a projection
// that shows a pole as an interior point: a ring round that pole comes back
// as one loop of longitudes, which bounds nothing in the plane. Each path is
// made continuous in longitude (no step longer than half a turn), and a
// ring whose longitudes wind a whole turn is closed along the pole: from its
// last vertex a turn away from its first, up to the pole latitude and back
// along it. pole_bits says which poles the polygon covers (bit 0 north,
// bit 1 south); units_per_degree gives the turn. The result is a new polygon
// (rings turned clockwise when the closed area came out negative), ready to
// be folded into a longitude range. When no ring winds a turn yet the area
// comes out negative, the loops are holes in a polygon that covers the poles
// (a disk reaching nearly to the antipode comes back as a small loop round
// it): they are kept as holes in a frame round all longitudes and latitudes.
std::shared_ptr<Geometry> close_rings_round_poles(
    const std::shared_ptr<Geometry>& polygon, int pole_bits, double units_per_degree);

} // namespace Vexa_runtimecore::Geometry
