#pragma once

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geometry::Testing {

// How the cut operator drives the polygon cut kernel, for its tests: left
// part, right part, the pieces on both sides of the cutter (or unmarked) one
// by one in ascending area, and last what the cutter did not reach. Each
// raw piece is intersected with the cuttee, so holes and attributes come
// back. Nothing at all when the cutter produced no piece; pieces that were
// produced are kept even when neither side received one.
std::vector<std::shared_ptr<Geometry>> cut_polygon(const Geometry& cuttee, const Geometry& cutter);

} // namespace Vexa_runtimecore::Geometry::Testing
