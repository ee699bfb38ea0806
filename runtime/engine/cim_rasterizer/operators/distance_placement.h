#pragma once

namespace Vexa_runtimecore::Geometry {
class Multi_path;
struct Transformation_2D;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

// The factor a geometry carries for its markers' size and distances: the
// one-component texture coordinate of vertex 1; 1 when it has none above 0.
double marker_length_factor(const Geometry::Multi_path& geometry);

// Sets `frame` to the uniform scale `k` turned (with `angle_to_line`) by the
// chord angle of the segment reached plus `extra_turn`, and moved to the
// point `distance` along the path, measured from its end when `from_end`
// as if the path ran backwards. A negative distance lies on the extension
// of the first segment walked. False, and `frame` undefined, at or beyond
// the path's length. The geometry is only read.
bool place_at_distance(const Geometry::Multi_path& geometry, int path_index, double distance, bool from_end,
    bool angle_to_line, double extra_turn, double k, Geometry::Transformation_2D& frame);

} // namespace Vexa_runtimecore::Cim_rasterizer
