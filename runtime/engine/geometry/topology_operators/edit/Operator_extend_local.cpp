#include "geometry/topology_operators/edit/Operator_extend_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/construction/extend/extend_polyline.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

Operator_extend_local::Operator_extend_local(Operator_factory* factory)
    : Operator_extend(factory)
{ }

Operator_type Operator_extend_local::get_type() const
{
    return Operator_type::Extend;
}

std::shared_ptr<Geometry> Operator_extend_local::execute(const Geometry& polyline, const Geometry& extender,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int options,
    Progress_tracker* /*progress_tracker*/) const
{
    if (polyline.get_type() != Geometry_type::Polyline || extender.get_type() != Geometry_type::Polyline)
        throw_invalid_argument();
    // The body only reads both polylines: lending it the caller's objects
    // saves the copies.
    Unowned_shared_ptr<Polyline> source(const_cast<Polyline&>(static_cast<const Polyline&>(polyline)));
    Unowned_shared_ptr<Polyline> target(const_cast<Polyline&>(static_cast<const Polyline&>(extender)));
    std::shared_ptr<Geometry> result = extend_polyline(source.shared(), target.shared(), spatial_reference, options);
    // The lent pointer dies with this call: the caller gets a copy of its own
    // polyline, never the loan.
    if (result.get() == &polyline)
        return std::shared_ptr<Geometry>(polyline.clone());
    return result;
}

} // namespace Vexa_runtimecore::Geometry
