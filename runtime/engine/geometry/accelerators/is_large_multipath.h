#pragma once

namespace Vexa_runtimecore::Geometry {

class Geometry;

// A polyline or polygon of 20 vertices or more: large enough for quad trees
// to pay for themselves.
bool is_large_multipath(const Geometry& geometry);

} // namespace Vexa_runtimecore::Geometry
