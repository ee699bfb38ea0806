#pragma once

#include "cim_rasterizer/operators/Path_transformation_cursor.h"
#include "cim_rasterizer/operators/Path_walker.h"
#include "cim_rasterizer/operators/Pattern_template.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// One marker per entry of the position list on each path: the first that
// far beyond the begin position, each next one its entry beyond the one
// before; as fractions of the length between begin and end positions when
// the positions are ratios. Every path is decorated the same way.
class Operator_decorations_cursor final : public Path_transformation_cursor
{
public:
    // Property indexes of the placement.
    static constexpr int begin_position_property = 1;
    static constexpr int end_position_property = 2;
    static constexpr int flip_all_property = 3;
    static constexpr int flip_first_property = 4;
    static constexpr int angle_to_line_property = 5;
    static constexpr int offset_property = 6;
    static constexpr int position_array_property = 7;
    static constexpr int position_as_ratio_property = 9;

    Operator_decorations_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale);

private:
    std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    // Resets the walker on the path; false when the path takes no marker.
    bool start_path(const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index);
    double position_step(double entry) const { return position_as_ratio_ ? entry * ratio_base_ : entry; }

    double begin_position_;
    double end_position_;
    bool angle_to_line_;
    bool flip_first_;
    bool flip_all_;
    bool position_as_ratio_;
    double offset_;
    Pattern_template template_;
    Path_walker walker_;
    double ratio_base_ = 0;
    std::size_t markers_left_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
