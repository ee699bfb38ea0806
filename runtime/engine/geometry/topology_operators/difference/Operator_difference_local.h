/*
 * Declares the operator that subtracts one geometry from another, either in a single call or
 * through a cursor that works on many inputs.
 */
#pragma once

#include "geometry/operators/difference/Operator_difference.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's difference operator: its work is done by OperatorDifferenceCursor.
class Operator_difference_local final : public Operator_difference
{
public:
    explicit Operator_difference_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // Both geometries must be non-null; the difference is complete when the call returns.
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
    // Just the input must be non-null. Differences are computed later, one per next().
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Geometry_cursor> subtractor, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
