#pragma once

#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Whether the interiors meet in a lower dimension and each reaches outside the other.
class Operator_crosses : public Operator_simple_relation
{
public:
    // The process-wide instance.
    static std::shared_ptr<Operator_crosses> local();

protected:
    using Operator_simple_relation::Operator_simple_relation;
};

} // namespace Vexa_runtimecore::Geometry
