#include "geometry/operators/generalize/Operator_generalize_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/operators/generalize/OperatorGeneralizeCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_generalize_local::Operator_generalize_local(Operator_factory* factory)
    : Operator_generalize(factory)
{ }

Operator_type Operator_generalize_local::get_type() const
{
    return Operator_type::Generalize;
}

std::shared_ptr<Geometry> Operator_generalize_local::execute(std::shared_ptr<Geometry> geometry, double max_deviation,
    bool remove_degenerate_parts, Progress_tracker* progress_tracker) const
{
    if (!geometry)
        throw_invalid_argument("null param is not allowed.");
    // The input cursor lives in the holder's bytes, so wrapping the one
    // geometry costs no allocation; the cursor on the stack, made after the
    // holder, drops its copy of the pointer first.
    Static_shared_ptr<Simple_geometry_cursor> input(std::move(geometry));
    OperatorGeneralizeCursor cursor(input.shared(), max_deviation, remove_degenerate_parts, progress_tracker);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_generalize_local::execute(std::shared_ptr<Geometry_cursor> geometries,
    double max_deviation, bool remove_degenerate_parts, Progress_tracker* progress_tracker) const
{
    // Refused here rather than found null at the first next().
    if (!geometries)
        throw_invalid_argument();
    return std::make_shared<OperatorGeneralizeCursor>(
        std::move(geometries), max_deviation, remove_degenerate_parts, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
