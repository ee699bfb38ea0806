/*
 * Computes the tolerance for working within an extent, passing the reference's own xy tolerance,
 * or 0 without a reference, to calculate_tolerance.
 */
#include "geometry/projecting/project/tolerance_of_extent.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology/calculate_tolerance.h"

namespace Vexa_runtimecore::Geometry {

double tolerance_of_extent(const std::shared_ptr<Spatial_reference>& spatial_reference, const Envelope_2D& extent)
{
    const double reference = spatial_reference != nullptr ? spatial_reference->get_tolerance(0) : 0.0;
    return calculate_tolerance(reference, extent, false);
}

} // namespace Vexa_runtimecore::Geometry
