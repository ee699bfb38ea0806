#pragma once

#include "cim_rasterizer/operators/Transformation_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry_cursor;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// One translation per polygon of the input, to the centre of its bounding
// box or to its label point, plus the offset. Everything else is skipped.
class Operator_polygon_center_cursor final : public Transformation_cursor
{
public:
    enum Method : int {
        bounding_box_center = 0,
        label_point = 1,
    };

    // Property indexes of the placement.
    static constexpr int offset_x_property = 0;
    static constexpr int offset_y_property = 1;
    static constexpr int method_property = 2;

    Operator_polygon_center_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale);
    ~Operator_polygon_center_cursor() override;

    std::shared_ptr<Geometry::Transformation_2D> next() override;

private:
    std::shared_ptr<Geometry::Geometry_cursor> input_;
    double offset_x_;
    double offset_y_;
    int method_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
