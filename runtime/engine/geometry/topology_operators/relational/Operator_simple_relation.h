#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The base of the eight named relations: one question about two geometries
// of any type, read from a to b (contains asks whether a contains b), at the
// tolerance of the spatial reference and the pair's extent. A NaN or
// infinite coordinate throws Invalid_argument.
class Operator_simple_relation : public Operator
{
public:
    virtual bool execute(const Geometry& geometry_a, const Geometry& geometry_b,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
