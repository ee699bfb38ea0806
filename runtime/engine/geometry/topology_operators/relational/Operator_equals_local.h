/*
 * Declares the concrete equals operator, which holds no state beyond its base.
 */
#pragma once

#include "geometry/topology_operators/relational/Operator_equals.h"

namespace Vexa_runtimecore::Geometry {

// The acceleration calls are optional preparation for a geometry tested many times; execute takes
// both geometries as const and can be called without them.
class Operator_equals_local final : public Operator_equals
{
public:
    explicit Operator_equals_local(Operator_factory* factory);

    Operator_type get_type() const override;
    bool accelerate_geometry(Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Acceleration_degree degree) const override;
    bool can_accelerate_geometry(const Geometry& geometry) const override;
    bool execute(const Geometry& geometry_a, const Geometry& geometry_b,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
