#pragma once

#include "cim_rasterizer/operators/Geometric_effect_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Passes polylines on, every path reversed when the effect asks; polygons and
// every other kind are dropped.
class Operator_reverse final : public Geometric_effect_operator
{
public:
    static constexpr std::int32_t type = 15;

    std::int32_t get_type() const override { return type; }
    // The scale is not used.
    std::shared_ptr<Geometry::Geometry_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
