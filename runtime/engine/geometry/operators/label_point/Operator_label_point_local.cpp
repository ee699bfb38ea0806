/*
 * Gives label points for one geometry or a stream, with the first form built on the second. Both
 * refuse null at once, and the calculation itself runs in the cursor's next().
 */
#include "geometry/operators/label_point/Operator_label_point_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/label_point/OperatorLabelPointCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_label_point_local::Operator_label_point_local(Operator_factory* factory)
    : Operator_label_point(factory)
{ }

Operator_type Operator_label_point_local::get_type() const
{
    return Operator_type::Label_point;
}

std::shared_ptr<Geometry> Operator_label_point_local::execute(
    std::shared_ptr<Geometry> geometry, Progress_tracker* progress_tracker) const
{
    // A cursor ends at a null geometry, so the null is refused here.
    if (!geometry)
        throw_invalid_argument("null pointer is not allowed");
    const Static_shared_ptr<Simple_geometry_cursor> input(std::move(geometry));
    // The cursor is a temporary that ends with this statement, before input does, so its pointer
    // into the holder does not outlive it.
    return execute(input.shared(), progress_tracker)->next();
}

std::shared_ptr<Geometry_cursor> Operator_label_point_local::execute(
    std::shared_ptr<Geometry_cursor> input, Progress_tracker*) const
{
    // Checked now because the cursor calls its input without a test.
    if (!input)
        throw_invalid_argument("null pointer is not allowed");
    return std::make_shared<OperatorLabelPointCursor>(std::move(input));
}

} // namespace Vexa_runtimecore::Geometry
