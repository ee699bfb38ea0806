/*
 * Rejects unusable input, answers the trivial cases itself and leaves the rest to an Offsetter
 * that lives for this one call.
 */
#include "geometry/construction/offset/offset_geometry.h"

#include "geometry/construction/offset/Offsetter.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Geometry> offset_geometry(const std::shared_ptr<Geometry>& geometry, int join_type,
    Progress_tracker* progress, double distance, double bevel_ratio, double flatten_error)
{
    // A NaN distance would turn every offset point into NaN.
    if (!geometry || geometry->get_dimension() < 1 || std::isnan(distance))
        throw_invalid_argument();
    // Tested after the checks above, so an empty point or multipoint still throws instead of
    // coming back unchanged.
    if (distance == 0.0 || geometry->is_empty())
        return geometry;
    Offsetter offsetter(geometry, distance, flatten_error, join_type, bevel_ratio, progress);
    return offsetter.offset();
}

} // namespace Vexa_runtimecore::Geometry
