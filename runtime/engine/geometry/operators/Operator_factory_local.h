#pragma once

#include "geometry/operators/Operator_factory.h"

#include <limits>
#include <memory>

namespace Vexa_runtimecore::Geometry {

// The engine's own factory. There is one per process: get_instance makes it,
// with every operator, on the first request from any thread, and it lives
// until the process ends.
class Operator_factory_local : public Operator_factory
{
public:
    // Defined with the table of operators (operator_factory/), the one place
    // that knows them all. A failed creation throws and leaves nothing made:
    // the next request tries again.
    static const std::shared_ptr<Operator_factory_local>& get_instance();

    bool is_operator_supported(Operator_type type) const override;
    std::shared_ptr<Operator> get_operator(Operator_type type) const override;

protected:
    // Throws Internal_error unless empty_coordinate is a NaN: every empty
    // coordinate of the geometry model is written and tested as one.
    explicit Operator_factory_local(double empty_coordinate = std::numeric_limits<double>::quiet_NaN());
};

} // namespace Vexa_runtimecore::Geometry
