/*
 * Builds non-owning holders around a caller's polygon or polyline, here where both classes are
 * fully defined rather than just declared as in the header.
 */
#include "geometry/accelerators/make_unowned_geometry.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

namespace Vexa_runtimecore::Geometry {

Unowned_shared_ptr<Polygon> make_unowned_polygon(Polygon& polygon)
{
    return Unowned_shared_ptr<Polygon>(polygon);
}

Unowned_shared_ptr<Polyline> make_unowned_polyline(Polyline& polyline)
{
    return Unowned_shared_ptr<Polyline>(polyline);
}

} // namespace Vexa_runtimecore::Geometry
