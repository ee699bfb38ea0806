#include "geometry/operators/public_polygon.h"

#include "geometry/multi_vertex/Polygon.h"

namespace Vexa_runtimecore::Geometry {

const Polygon& public_polygon(const Geometry& polygon, std::unique_ptr<Polygon>& copy)
{
    // A handle owns a separate implementation; an implementation object is
    // its own.
    if (polygon.get_impl() != &polygon)
        return static_cast<const Polygon&>(polygon);
    copy = std::make_unique<Polygon>(polygon.get_description());
    polygon.copy_to(*copy);
    return *copy;
}

} // namespace Vexa_runtimecore::Geometry
