#pragma once

#include "cim_rasterizer/operators/Path_transformation_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// One marker on every path, at an offset from the path's middle, beginning
// or end.
class Operator_on_line_cursor final : public Path_transformation_cursor
{
public:
    enum Relative_to : int {
        line_middle = 0,
        line_beginning = 1,
        line_end = 2,
    };

    // Property indexes of the placement.
    static constexpr int start_point_offset_property = 0;
    static constexpr int relative_to_property = 1;
    static constexpr int angle_to_line_property = 2;

    Operator_on_line_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale);

private:
    std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;

    double start_point_offset_;
    int relative_to_;
    bool angle_to_line_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
