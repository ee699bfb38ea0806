/*
 * Connects the two inputs to a new auto-complete cursor: the polylines go in directly, the
 * polygons by way of a union cursor that dissolves them. The union operator comes from the same
 * factory as this one, and its cast is unchecked, so the factory's Union entry must be an
 * Operator_union.
 */
#include "geometry/topology_operators/auto_complete/Operator_auto_complete_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/operators/Operator_factory.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/topology_operators/auto_complete/Operator_auto_complete_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_auto_complete_local::Operator_auto_complete_local(Operator_factory* factory)
    : Operator_auto_complete(factory)
{ }

Operator_type Operator_auto_complete_local::get_type() const
{
    return Operator_type::Auto_complete;
}

std::shared_ptr<Geometry_cursor> Operator_auto_complete_local::execute(std::shared_ptr<Geometry_cursor> polygons,
    std::shared_ptr<Geometry_cursor> polylines, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker) const
{
    // Tested before the moves below, which leave both pointers empty; a null input therefore fails
    // at this call and not at the first next().
    if (!polygons || !polylines)
        throw_invalid_argument();
    auto cursor
        = std::make_shared<Operator_auto_complete_cursor>(std::move(polylines), spatial_reference, progress_tracker);
    // The union cursor borrows its tracker: it gets the auto-complete
    // cursor's own copy, which lives as long as the union cursor it holds.
    const auto union_operator
        = std::static_pointer_cast<Operator_union>(get_factory()->get_operator(Operator_type::Union));
    // The auto-complete cursor has to exist first, since the union is given the address of the
    // tracker inside it.
    cursor->set_polygons(union_operator->execute(std::move(polygons), spatial_reference, cursor->progress_tracker()));
    return cursor;
}

} // namespace Vexa_runtimecore::Geometry
