#pragma once

#include "cim_rasterizer/operators/Path_transformation_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// A marker at the beginning and/or the end of every path of a line, each
// the offset along the line inside it; turned to the line, both point away
// from it.
class Operator_at_extremities_cursor final : public Path_transformation_cursor
{
public:
    enum Extremities : int {
        both = 0,
        just_begin = 1,
        just_end = 2,
        none = 3,
    };

    // Property indexes of the placement.
    static constexpr int extremity_placement_property = 0;
    static constexpr int offset_along_line_property = 1;
    static constexpr int angle_to_line_property = 2;

    Operator_at_extremities_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale);

private:
    std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    std::shared_ptr<Geometry::Transformation_2D> place(
        const Geometry::Multi_path& geometry, int path_index, bool at_end);

    int extremity_placement_;
    double offset_along_line_;
    bool angle_to_line_;
    bool begin_done_ = false;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
