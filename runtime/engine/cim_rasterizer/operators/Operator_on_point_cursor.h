#pragma once

#include "cim_rasterizer/operators/Transformation_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry_cursor;
class Multi_point;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;

// A translation to every point of the input's points and multipoints plus
// the offset; with anchors the translation is the offset alone and the
// point comes as the anchor. Empty geometries are skipped; any geometry
// that is no point ends the cursor.
class Operator_on_point_cursor final : public Transformation_cursor
{
public:
    // Property indexes of the placement.
    static constexpr int offset_x_property = 0;
    static constexpr int offset_y_property = 1;

    Operator_on_point_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement);
    ~Operator_on_point_cursor() override;

    std::shared_ptr<Geometry::Transformation_2D> next() override;
    std::shared_ptr<Geometry::Transformation_2D> next_with_anchor(Geometry::Point_2D& anchor) override;
    bool has_anchors() const override { return true; }

private:
    // The next point; false at the end.
    bool next_point(Geometry::Point_2D& point);
    std::shared_ptr<Geometry::Transformation_2D> translation(double x, double y);

    std::shared_ptr<Geometry::Geometry_cursor> input_;
    std::shared_ptr<Geometry::Multi_point> multipoint_;
    int point_index_ = -1;
    double offset_x_;
    double offset_y_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
