#pragma once

#include "cim_rasterizer/operators/Marker_placement_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Markers on the end points, control points and other vertices of lines and areas, turned to the line.
class Operator_on_vertices final : public Marker_placement_operator
{
public:
    static constexpr std::int32_t type = 106;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Transformation_cursor> create_cursor(std::shared_ptr<Geometry::Geometry_cursor> input,
        const Marker_placement& placement, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
