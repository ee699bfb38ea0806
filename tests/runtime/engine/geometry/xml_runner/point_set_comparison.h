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
// larger area. Lines: the length of their symmetric difference at most 1e-9
// of the extent. Points: every point of one set within 1e-9 of a point of
// the other. An empty geometry of any type matches any other empty one.
// The expected text is WKT or hex WKB. Throws std::runtime_error when it
// cannot be read.
bool same_point_set(const std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>>& parts,
    const std::string& expected_wkt, std::string& why);
