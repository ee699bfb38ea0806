#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// The planar intersection of every geometry of a stream with one
// intersector geometry, one result each or one per requested dimension.
class Operator_intersection : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_intersection> local();

    // a intersected with b: two points give a Point (a moved to their
    // midpoint, or empty), anything else the result of the cursor form with
    // mask -1. The result may be a or b itself.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;
    // Every geometry of input intersected with the first geometry of
    // intersector, which is read at once. dimension_mask -1 gives one result
    // per input of the intersection's own dimension; 1 to 7 one result per
    // set bit (1 points, 2 lines, 4 areas), in that order. Any other mask
    // throws Invalid_argument "bad dimension mask" before anything is read.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Geometry_cursor> intersector, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker, int dimension_mask) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
