#pragma once

#include "cim_rasterizer/operators/Path_transformation_cursor.h"
#include "cim_rasterizer/operators/Path_walker.h"
#include "cim_rasterizer/operators/Pattern_template.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// Walks each path by the template's steps, cyclically, and yields a marker
// at every step's end. The endings rule decides where the first marker
// lies and whether the path's last vertex gets one.
class Operator_along_line_cursor final : public Path_transformation_cursor
{
public:
    enum Endings : int {
        with_markers = 0,
        with_full_gap = 1,
        with_half_gap = 2,
        no_constraint = 3,
        custom = 4,
    };

    // Property indexes of the placement.
    static constexpr int template_property = 0;
    static constexpr int endings_property = 1;
    static constexpr int angle_to_line_property = 3;
    static constexpr int offset_along_line_property = 4;
    static constexpr int custom_ending_offset_property = 5;
    static constexpr int offset_property = 6;

    Operator_along_line_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale);

private:
    std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    // Resets the walker on the path and returns the distance to its first
    // marker; negative when the path takes none.
    double start_path(const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index);
    // The distance from the path's start to the first marker when the
    // template's cycle starts `start` before it; leaves the template's index
    // at the step walked.
    double enter_template(double start);

    int endings_;
    bool angle_to_line_;
    double offset_along_line_;
    double custom_ending_offset_;
    double offset_;
    Pattern_template template_;
    bool has_template_ = false;
    Path_walker walker_;
    int path_endings_ = with_markers;
    bool on_polygon_ = false;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
