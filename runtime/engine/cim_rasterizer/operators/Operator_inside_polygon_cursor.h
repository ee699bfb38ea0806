#pragma once

#include "cim_rasterizer/operators/Transformation_cursor.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry_cursor;
class Polygon;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// A translation to every point of a regular grid, turned by the grid angle,
// over the cells that cover each polygon's turned bounding rectangle, row by
// row. Points are not tested against the polygon: the layer's clip does
// that. Steps that are not positive and finite give no points.
class Operator_inside_polygon_cursor final : public Transformation_cursor
{
public:
    // Property indexes of the placement.
    static constexpr int step_x_property = 0;
    static constexpr int step_y_property = 1;
    static constexpr int grid_angle_property = 2;
    static constexpr int shift_odd_rows_property = 3;
    static constexpr int offset_x_property = 4;
    static constexpr int offset_y_property = 5;

    Operator_inside_polygon_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale);
    ~Operator_inside_polygon_cursor() override;

    std::shared_ptr<Geometry::Transformation_2D> next() override;

private:
    void cover(const Geometry::Polygon& polygon);
    bool grid_step();
    bool shifted(std::int64_t row) const { return shift_odd_rows_ && row % 2 != 0; }

    std::shared_ptr<Geometry::Geometry_cursor> input_;
    double step_x_;
    double step_y_;
    bool shift_odd_rows_;
    double offset_x_;
    double offset_y_;
    double cos_angle_;
    double minus_sin_angle_;
    // Zero, non-finite or negative steps or offsets place nothing.
    bool places_ = false;
    std::shared_ptr<Geometry::Polygon> polygon_;
    std::int64_t column_first_ = 0;
    std::int64_t column_last_ = -1;
    std::int64_t row_first_ = 0;
    std::int64_t row_last_ = -1;
    std::int64_t column_ = 0;
    std::int64_t row_ = 0;
    int markers_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
