#pragma once

#include "geometry/operators/Operator_type.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Operator;

// Hands out the operators by type code. The factory is owned by a shared
// pointer from its creation, so an operator can give out its factory again.
class Operator_factory : public std::enable_shared_from_this<Operator_factory>
{
public:
    virtual ~Operator_factory();

    virtual bool is_operator_supported(Operator_type type) const = 0;
    // The operator registered under type; Invalid_argument "Unsupported
    // operator." for any other code.
    virtual std::shared_ptr<Operator> get_operator(Operator_type type) const = 0;

protected:
    Operator_factory() = default;
    Operator_factory(const Operator_factory&) = delete;
    Operator_factory& operator=(const Operator_factory&) = delete;
};

} // namespace Vexa_runtimecore::Geometry
