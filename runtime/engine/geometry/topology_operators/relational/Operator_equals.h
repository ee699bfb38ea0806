#pragma once

#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Whether a and b are the same point set within the tolerance.
class Operator_equals : public Operator_simple_relation
{
public:
    // The process-wide instance.
    static std::shared_ptr<Operator_equals> local();

protected:
    using Operator_simple_relation::Operator_simple_relation;
};

} // namespace Vexa_runtimecore::Geometry
