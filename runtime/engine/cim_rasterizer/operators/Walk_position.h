#pragma once

namespace Vexa_runtimecore::Geometry {
class Segment;
}

namespace Vexa_runtimecore::Cim_rasterizer {

// Where one advance of the path walker ended.
struct Walk_position
{
    // Held by the walker's segment iterator: valid until the walker moves.
    const Geometry::Segment* segment = nullptr;
    double segment_length = 0;
    // Distance from the segment's start point.
    double position = 0;
    // On the path's last vertex, within the walker's tolerance.
    bool at_path_end = false;
    // On the end vertex of the current run, or stopped there.
    bool at_run_end = false;

    // The unit chord direction of a line segment of non-zero length; (1, 0)
    // for a curve or a length of 0. Always true.
    bool direction(double& dx, double& dy) const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
