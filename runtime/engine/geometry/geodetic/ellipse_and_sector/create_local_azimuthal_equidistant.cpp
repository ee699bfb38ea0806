/*
 * Describes an azimuthal equidistant projection around a given centre and has the shared helper
 * build a temporary reference from it. The centre's x becomes the central meridian and its y the
 * latitude of origin; with both false offsets 0, the centre maps to (0, 0), so projected
 * coordinates are offsets from it.
 */
#include "geometry/geodetic/ellipse_and_sector/create_local_azimuthal_equidistant.h"

#include "geometry/geodetic/geodesic_computations/temporary_projected_reference.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int azimuthal_equidistant = 43032;

} // namespace

std::shared_ptr<Spatial_reference> create_local_azimuthal_equidistant(
    const std::shared_ptr<Spatial_reference>& gcs, const Point_2D& center)
{
    // The name is spelled as published; do not correct it.
    return make_temporary_projected_reference(gcs, "INTERNALAzimutalEquidistant", azimuthal_equidistant,
        { { central_meridian_slot, "Central_Meridian", center.x },
            { latitude_of_origin_slot, "Latitude_of_Origin", center.y }, { false_easting_slot, "False_Easting", 0.0 },
            { false_northing_slot, "False_Northing", 0.0 } },
        floating_precision);
}

} // namespace Vexa_runtimecore::Geometry
