#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Lengthens the free ends of a polyline's paths to where they first meet
// an extender.
class Operator_extend : public Operator
{
public:
    // Options: 1 move the end vertex instead of adding a segment, 2 new
    // ends keep the old ends' attributes, 4 new ends take none, 8 leave the
    // path starts, 16 leave the path ends. The extended polyline; null when
    // nothing was extended, either input is empty or 8 and 16 are both set.
    // 2 and 4 together, or an input that is not a polyline: Invalid_argument.
    // The tracker is not used.
    virtual std::shared_ptr<Geometry> execute(const Geometry& polyline, const Geometry& extender,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int options,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
