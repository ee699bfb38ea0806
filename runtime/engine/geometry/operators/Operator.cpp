/*
 * Supplies the operator defaults: acceleration is declined unless a subclass overrides it, and the
 * factory is kept as a raw pointer.
 */
#include "geometry/operators/Operator.h"

#include "geometry/operators/Operator_factory.h"

namespace Vexa_runtimecore::Geometry {

Operator::Operator(Operator_factory* factory)
    : factory_(factory)
{ }

Operator::~Operator() = default;

bool Operator::accelerate_geometry(Geometry&, const std::shared_ptr<Spatial_reference>&, Acceleration_degree) const
{
    return false;
}

bool Operator::can_accelerate_geometry(const Geometry&) const
{
    return false;
}

std::shared_ptr<Operator_factory> Operator::get_factory() const
{
    // Needs a factory already owned by a shared_ptr.
    return factory_->shared_from_this();
}

} // namespace Vexa_runtimecore::Geometry
