/*
 * Runs a cut by constructing an Operator_cut_cursor, whose constructor does all the work. An
 * unsuitable cutter therefore throws out of execute itself, not from a later next(), and the
 * returned cursor only steps through finished parts.
 */
#include "geometry/topology_operators/cut/Operator_cut_local.h"

#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/cut/Operator_cut_cursor.h"

namespace Vexa_runtimecore::Geometry {

Operator_cut_local::Operator_cut_local(Operator_factory* factory)
    : Operator_cut(factory)
{ }

Operator_type Operator_cut_local::get_type() const
{
    return Operator_type::Cut;
}

std::shared_ptr<Geometry_cursor> Operator_cut_local::execute(bool consider_touch, const Geometry& cuttee,
    const Geometry& cutter, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* /*progress_tracker*/) const
{
    return std::make_shared<Operator_cut_cursor>(consider_touch, cuttee, cutter, spatial_reference);
}

} // namespace Vexa_runtimecore::Geometry
