#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Polyline;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// The outline of an arrow of a given shaft width along each path, as a
// polyline for a stroke: the shaft's two sides and a head twice as wide
// ending at the path's last vertex. The head's vertices are control points
// (ID 1) so that a dash effect after it fits its pattern to them.
class Operator_arrow_cursor final : public Path_geometry_cursor
{
public:
    enum Arrow_type : int {
        open_ended = 0,
        block = 1,
        crossed = 2,
    };

    // Property indexes of the effect.
    static constexpr int arrow_type_property = 0;
    static constexpr int width_property = 1;

    Operator_arrow_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    std::shared_ptr<Geometry::Polyline> side_by_side(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index, double width, bool closed) const;
    std::shared_ptr<Geometry::Polyline> crossed_head(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index, double width) const;

    double width_;
    int arrow_type_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
