#pragma once

#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Whether a and b of one dimension share a part of it and each has a part outside the other.
class Operator_overlaps : public Operator_simple_relation
{
public:
    // The process-wide instance.
    static std::shared_ptr<Operator_overlaps> local();

protected:
    using Operator_simple_relation::Operator_simple_relation;
};

} // namespace Vexa_runtimecore::Geometry
