/*
 * Declares the concrete sub-curve operator, which adds no fields of its own, so what execute cuts
 * is decided by its arguments and not by earlier calls.
 */
#pragma once

#include "geometry/operators/sub_curve/Operator_sub_curve.h"

namespace Vexa_runtimecore::Geometry {

class Operator_sub_curve_local final : public Operator_sub_curve
{
public:
    explicit Operator_sub_curve_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(
        std::shared_ptr<Geometry> geometry, double from_distance, double to_distance, bool as_ratio) const override;
};

} // namespace Vexa_runtimecore::Geometry
