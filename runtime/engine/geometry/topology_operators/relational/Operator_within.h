#pragma once

#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Whether a lies in b, their interiors meeting.
class Operator_within : public Operator_simple_relation
{
public:
    // The process-wide instance.
    static std::shared_ptr<Operator_within> local();

protected:
    using Operator_simple_relation::Operator_simple_relation;
};

} // namespace Vexa_runtimecore::Geometry
