/*
 * Ties the append operator to its cursor: execute only builds an OperatorAppendCursor, and neither
 * stream is read before next() is called on it.
 */
#include "geometry/projecting/clip_append/Operator_append_cursors_local.h"

#include "geometry/projecting/clip_append/OperatorAppendCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_append_cursors_local::Operator_append_cursors_local(Operator_factory* factory)
    : Operator_append_cursors(factory)
{ }

Operator_type Operator_append_cursors_local::get_type() const
{
    return Operator_type::Append_cursors;
}

std::shared_ptr<Geometry_cursor> Operator_append_cursors_local::execute(std::shared_ptr<Geometry_cursor> first,
    std::shared_ptr<Geometry_cursor> second, Progress_tracker* /*progress_tracker*/) const
{
    // A null cursor is rejected by the constructor, so the throw comes out of execute itself.
    return std::make_shared<OperatorAppendCursor>(std::move(first), std::move(second));
}

} // namespace Vexa_runtimecore::Geometry
