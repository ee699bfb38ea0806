#pragma once

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// Whether the path runs clockwise, the engine's orientation of exterior
// rings: the turn at the path's top vertex (greatest y, then greatest x) from
// its predecessor to its successor, taken around the ring, decides. A
// collinear turn there (a spike or a degenerate ring) leaves a polygon's
// signed ring area to decide (positive is clockwise) and makes a polyline's
// path count as not clockwise. The path must hold at least one vertex.
bool is_path_clockwise(const Multi_path_impl& multipath, int path);

} // namespace Vexa_runtimecore::Geometry
