#pragma once

#include "cim_rasterizer/operators/Geometric_effect_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Replaces each path of a polyline by a straight line with a slanted step.
class Operator_jog final : public Geometric_effect_operator
{
public:
    static constexpr std::int32_t type = 9;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Geometry::Geometry_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
