#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// A band polygon of the start width around each path of a polyline, its
// ring running forward along one mitred side and back along the other. The
// end width and the taper length are kept but do not narrow the band.
class Operator_tapered_polygon_cursor final : public Path_geometry_cursor
{
public:
    // Property indexes of the effect.
    static constexpr int from_width_property = 0;
    static constexpr int to_width_property = 1;
    static constexpr int length_property = 2;

    Operator_tapered_polygon_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;

    double from_width_;
    double to_width_;
    double length_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
