#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// The union of any number of geometries: those of the highest dimension
// present are merged, similar sizes first; lower dimensions do not
// contribute.
class Operator_union : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_union> local();

    // The union of a and b; the higher-dimensional one itself when the
    // dimensions differ.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;
    // A cursor whose one result is the union of all of input; nothing is
    // read before its first next() or tick(). The tracker is borrowed: it
    // must outlive the cursor.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
