#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <string>
#include <string_view>
#include <vector>

// Geohashes in degrees: up to 20 characters of 5 bits, longitude bits first,
// the cells of a level alternately halving longitude and latitude.
namespace Vexa_runtimecore::Geometry {

// The cell of a point at length characters (beyond 20: padded with '0');
// the longitude wraps into [-180, 180], the latitude is clamped.
std::string geohash_encode(const Point_2D& degrees, int length);
// The cell a hash names; "bad geohash" or "geohash is too long" for texts
// that are none.
Envelope_2D geohash_decode(std::string_view hash);
// The longest common hash of two corners (the cell that holds both).
std::string geohash_common_prefix(const Envelope_2D& degrees);
// The cells of one length that cover an envelope inside the world: lower-left,
// then the other corners' cells where they differ.
std::vector<std::string> geohash_cover(const Envelope_2D& degrees);
// The eight neighbours of a cell; on the southern or northern row only the
// three beyond it, followed by "S" or "N".
std::vector<std::string> geohash_neighbors(std::string_view hash);
// One neighbour by the signs of dx and dy; "S" or "N" beyond the poles.
std::string geohash_neighbor(std::string_view hash, int dx, int dy);

} // namespace Vexa_runtimecore::Geometry
