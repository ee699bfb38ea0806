#pragma once

#include "cim_rasterizer/operators/Geometric_effect_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Replaces each path of a polyline by the outline of an arrow ending at its
// last vertex; areas and every other kind give nothing.
class Operator_arrow final : public Geometric_effect_operator
{
public:
    static constexpr std::int32_t type = 2;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Geometry::Geometry_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
