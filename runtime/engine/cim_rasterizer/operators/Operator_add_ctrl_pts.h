#pragma once

#include "cim_rasterizer/operators/Geometric_effect_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Marks the sharp vertices of each path as control points for the effects after it.
class Operator_add_ctrl_pts final : public Geometric_effect_operator
{
public:
    static constexpr std::int32_t type = 1;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Geometry::Geometry_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
