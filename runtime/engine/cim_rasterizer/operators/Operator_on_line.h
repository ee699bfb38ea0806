#pragma once

#include "cim_rasterizer/operators/Marker_placement_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// One marker on every path of lines and areas, measured from its middle, beginning or end.
class Operator_on_line final : public Marker_placement_operator
{
public:
    static constexpr std::int32_t type = 104;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Transformation_cursor> create_cursor(std::shared_ptr<Geometry::Geometry_cursor> input,
        const Marker_placement& placement, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
