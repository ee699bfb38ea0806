#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// For every geometry of a stream, what it and one second geometry do not
// share.
class Operator_symmetric_difference : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_symmetric_difference> local();

    // The parts of a and of b not shared; the higher-dimensional operand
    // itself when the dimensions differ.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;
    // Every geometry of input against the first geometry of second, which is
    // read at once; without one, every input comes back unchanged. The
    // tracker is borrowed: it must outlive the cursor.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Geometry_cursor> second, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
