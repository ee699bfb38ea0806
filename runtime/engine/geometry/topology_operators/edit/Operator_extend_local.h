#pragma once

#include "geometry/topology_operators/edit/Operator_extend.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's extend operator over the extend body of construction.
class Operator_extend_local final : public Operator_extend
{
public:
    explicit Operator_extend_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const Geometry& polyline, const Geometry& extender,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int options,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
