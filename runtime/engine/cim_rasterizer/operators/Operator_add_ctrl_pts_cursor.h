#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// A copy of each path of a polyline or polygon whose vertices where the
// direction turns by more than the threshold are control points (ID 1):
// those whose inside angle is below the tolerance. The first vertex of a
// path and the last of an open one are never marked.
class Operator_add_ctrl_pts_cursor final : public Path_geometry_cursor
{
public:
    // Property index of the effect's tolerance, in degrees.
    static constexpr int angle_tolerance_property = 0;

    Operator_add_ctrl_pts_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;

    // The turn, in radians, above which a vertex is marked.
    double threshold_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
