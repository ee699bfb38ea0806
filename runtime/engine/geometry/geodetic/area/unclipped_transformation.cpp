/*
 * Creates a projection transformation with its options fixed at 0 and no geographic
 * transformation.
 */
#include "geometry/geodetic/area/unclipped_transformation.h"

#include "geometry/spatial_reference/Projection_transformation.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Projection_transformation> unclipped_transformation(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output)
{
    // A named variable because the options are passed by address.
    const std::uint16_t options = 0;
    return Projection_transformation::create_with_geographic_transformation(input, output, nullptr, &options);
}

} // namespace Vexa_runtimecore::Geometry
