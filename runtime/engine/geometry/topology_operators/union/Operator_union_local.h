/*
 * Declares the union operator in two forms: one takes two geometries and returns the union at
 * once, the other takes a cursor of geometries and returns a cursor to pull results from.
 */
#pragma once

#include "geometry/operators/union/Operator_union.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's union operator: its work is done by OperatorUnionCursor.
class Operator_union_local final : public Operator_union
{
public:
    explicit Operator_union_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
    // input is taken by value because the returned cursor takes over that reference.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
