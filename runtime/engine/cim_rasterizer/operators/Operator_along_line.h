#pragma once

#include "cim_rasterizer/operators/Marker_placement_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Markers repeated along every path of lines and areas by a cyclic template
// of intervals.
class Operator_along_line final : public Marker_placement_operator
{
public:
    static constexpr std::int32_t type = 100;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Transformation_cursor> create_cursor(std::shared_ptr<Geometry::Geometry_cursor> input,
        const Marker_placement& placement, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
