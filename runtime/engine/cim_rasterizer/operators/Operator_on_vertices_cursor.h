#pragma once

#include "cim_rasterizer/operators/Path_transformation_cursor.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// Markers on the selected vertices of every path: its end points, its
// control points (ID 1) and its other vertices, each turned to the mean of
// the chord angles of the segments meeting there. On a closed path the
// first vertex is an inner one and comes last.
class Operator_on_vertices_cursor final : public Path_transformation_cursor
{
public:
    // Property indexes of the placement.
    static constexpr int place_on_end_points_property = 0;
    static constexpr int place_on_control_points_property = 1;
    static constexpr int place_on_regular_vertices_property = 2;
    static constexpr int angle_to_line_property = 3;

    Operator_on_vertices_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement);

private:
    struct Placed_vertex
    {
        double x;
        double y;
        // Radians.
        double angle;
    };

    std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    void list_vertices(const Geometry::Multi_path& geometry, int path_index);
    bool selects_inner(const Geometry::Multi_path& geometry, bool has_ids, int vertex) const;

    bool place_on_end_points_;
    bool place_on_control_points_;
    bool place_on_regular_vertices_;
    bool angle_to_line_;
    std::vector<Placed_vertex> vertices_;
    std::size_t next_vertex_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
