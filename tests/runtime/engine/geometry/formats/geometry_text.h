#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace geometry_text {

// A geometry as the format tests compare it: its class, its Z and M
// attributes, and its vertices with every written ordinate, each path with
// its flags ("Polygon Z [3](0 0 1, 0 1 2, 1 1 3)", "Point empty", "null").
std::string describe(const Vexa_runtimecore::Geometry::Geometry* geometry);
inline std::string describe(const std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry)
{
    return describe(geometry.get());
}

// An ordinate as describe writes it: the shortest text that reads back the
// same, "nan" for a NaN.
void number(std::string& out, double value);

// Equal as described, or but for polygon rings that run the other way round
// from the same first vertex: a ring of no area has no orientation for a
// reader to restore, so writing and reading it back may leave it reversed.
bool same_up_to_ring_direction(
    const Vexa_runtimecore::Geometry::Geometry* a, const Vexa_runtimecore::Geometry::Geometry* b);

} // namespace geometry_text
