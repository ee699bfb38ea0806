#pragma once

#include "cim_rasterizer/operators/Marker_placement_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// A fixed row of markers on every path of lines and areas, between a begin
// and an end distance, at given steps or fractions of the path's length.
class Operator_decorations final : public Marker_placement_operator
{
public:
    static constexpr std::int32_t type = 102;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Transformation_cursor> create_cursor(std::shared_ptr<Geometry::Geometry_cursor> input,
        const Marker_placement& placement, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
