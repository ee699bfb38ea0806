#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Replaces the stretch of a polyline or polygon between a reshaper's first
// and last crossing of it by the reshaper between them.
class Operator_reshape : public Operator
{
public:
    // The reshaped geometry; null when the geometry is empty, the reshaper
    // has no vertices or does not cross twice. A reshaper of more than one
    // path: Not_implemented; a geometry that is not a polyline or polygon,
    // or a reshaper that is not a polyline: Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(const Geometry& geometry, const Geometry& reshaper,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
