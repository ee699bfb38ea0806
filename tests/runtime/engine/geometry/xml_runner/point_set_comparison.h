#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// Overlay results compared with the peer's expected geometry as point sets,
// dimension by dimension, measured with GEOS: the parts of each dimension
// must agree, whatever their types or how they are split into paths and
// rings. Areas: the area of their symmetric difference at most 1e-9 of the
// larger area. Lines: the length of each lying farther than 1e-12 of the
// coordinates' magnitude (or of the extent, when larger) from the other at
// most 1e-12 of that magnitude. Points: every point of one set within 1e-9 of a point of
// the other. An empty geometry of any type matches any other empty one.
// The expected text is WKT or hex WKB. Throws std::runtime_error when it
// cannot be read.
bool same_point_set(const std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>>& parts,
    const std::string& expected_wkt, std::string& why);

// A buffer compared by the peer's buffer rule: the symmetric difference of
// the areas below 1e-3 of the expected area, and the boundaries within
// |distance| / 100 of each other (Hausdorff). Where the result is small
// beside the distance, chords of the two sides' circles in other directions
// exceed that rule: the areas may then differ by twice the perimeter times
// the chord deviation r (1 - cos(pi / n)), and the boundaries by four
// deviations. An empty result matches only an empty expected one. Throws
// std::runtime_error when the expected text cannot be read.
bool same_buffer_area(const Vexa_runtimecore::Geometry::Geometry& area, double distance, int circle_vertices,
    const std::string& expected_wkt, std::string& why);
