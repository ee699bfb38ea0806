#pragma once

#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Whether b lies in a, their interiors meeting.
class Operator_contains : public Operator_simple_relation
{
public:
    // The process-wide instance.
    static std::shared_ptr<Operator_contains> local();

protected:
    using Operator_simple_relation::Operator_simple_relation;
};

} // namespace Vexa_runtimecore::Geometry
