#pragma once

#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Whether a and b meet only on their boundaries.
class Operator_touches : public Operator_simple_relation
{
public:
    // The process-wide instance.
    static std::shared_ptr<Operator_touches> local();

protected:
    using Operator_simple_relation::Operator_simple_relation;
};

} // namespace Vexa_runtimecore::Geometry
