#pragma once

#include "geometry/topology_operators/edit/Operator_reshape.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's reshape operator over the reshape body of construction.
class Operator_reshape_local final : public Operator_reshape
{
public:
    explicit Operator_reshape_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const Geometry& geometry, const Geometry& reshaper,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
