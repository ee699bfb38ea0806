#include "geometry/topology_operators/edit/Operator_reshape_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/construction/reshape/reshape_multi_path.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

Operator_reshape_local::Operator_reshape_local(Operator_factory* factory)
    : Operator_reshape(factory)
{ }

Operator_type Operator_reshape_local::get_type() const
{
    return Operator_type::Reshape;
}

std::shared_ptr<Geometry> Operator_reshape_local::execute(const Geometry& geometry, const Geometry& reshaper,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const
{
    const int type = geometry.get_type();
    if ((type != Geometry_type::Polyline && type != Geometry_type::Polygon)
        || reshaper.get_type() != Geometry_type::Polyline)
        throw_invalid_argument();
    // The body only reads the geometry: lending it the caller's object saves
    // a copy.
    Unowned_shared_ptr<Multi_path> target(const_cast<Multi_path&>(static_cast<const Multi_path&>(geometry)));
    std::shared_ptr<Geometry> result = reshape_multi_path(
        target.shared(), static_cast<const Polyline&>(reshaper), spatial_reference, progress_tracker);
    // The lent pointer dies with this call: the caller gets a copy of its own
    // geometry, never the loan.
    if (result.get() == &geometry)
        return std::shared_ptr<Geometry>(geometry.clone());
    return result;
}

} // namespace Vexa_runtimecore::Geometry
