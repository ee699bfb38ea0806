#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Every geometry of a stream minus one subtractor geometry.
class Operator_difference : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_difference> local();

    // a minus b; a itself when b can remove nothing from it.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;
    // Every geometry of input minus the first geometry of subtractor, which
    // is read at once; without one, every input comes back unchanged. The
    // tracker is borrowed: it must outlive the cursor.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Geometry_cursor> subtractor, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
