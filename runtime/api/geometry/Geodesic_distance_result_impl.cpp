/*
 * Builds and copies the fields of a distance result so that each object holds its own clone of the
 * unit.
 */
#include "geometry/Geodesic_distance_result_impl.h"

#include "geometry/owned_unit_clone.h"

namespace VexaRuntimeQt {

Geodesic_distance_result_impl::Geodesic_distance_result_impl() = default;

Geodesic_distance_result_impl::Geodesic_distance_result_impl(
    double distance, const Unit* unit, double azimuth_1_to_2, double azimuth_2_to_1)
    : distance_(distance)
    , unit_(owned_unit_clone(unit, this))
    , azimuth_1_to_2_(azimuth_1_to_2)
    , azimuth_2_to_1_(azimuth_2_to_1)
{ }

Geodesic_distance_result_impl::~Geodesic_distance_result_impl() = default;

Geodesic_distance_result_impl* Geodesic_distance_result_impl::clone() const
{
    // Passing unit_ through the constructor clones it again, so the copy does not depend on this
    // object's lifetime.
    return new Geodesic_distance_result_impl(distance_, unit_, azimuth_1_to_2_, azimuth_2_to_1_);
}

} // namespace VexaRuntimeQt
