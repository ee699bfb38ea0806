#pragma once

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// Whether the path is a strictly convex clockwise ring: every turn a right
// turn beyond doubt in floating point (an uncertain sign counts as not
// convex). A last vertex repeating the first of a path not flagged closed
// is left out; a path of up to two vertices is convex.
bool is_path_convex(const Multi_path_impl& multi_path, int path);

} // namespace Vexa_runtimecore::Geometry
