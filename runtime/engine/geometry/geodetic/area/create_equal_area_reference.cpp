/*
 * Picks an equal-area projection for one envelope, so that a planar area taken in it stands for
 * the area on the ellipsoid. A zone system shared between envelopes is tried first. Failing that,
 * the envelope's latitudes choose one of three projections, tested from the poles towards the
 * equator, and a new system centred on the envelope is built and returned without being stored.
 */
#include "geometry/geodetic/area/create_equal_area_reference.h"

#include "geometry/geodetic/area/equal_area_zones.h"
#include "geometry/geodetic/geodesic_computations/temporary_projected_reference.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int albers = 43007;
constexpr int lambert_azimuthal_equal_area = 43033;
constexpr int cylindrical_equal_area = 43034;
// 75 degrees north and 60 south in radians.
constexpr double northern_cap = 1.3089969389957472;
constexpr double southern_cap = -1.0471975511965976;

} // namespace

std::shared_ptr<Spatial_reference> create_equal_area_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& envelope, bool allow_world_zone)
{
    if (std::shared_ptr<Spatial_reference> cached = get_cached_equal_area_reference(gcs, envelope, allow_world_zone))
        return cached;
    // Only the cap test needs radians. The angles handed to the projection stay in the unit of
    // gcs.
    const double f = radians_per_unit(geographic_system(*gcs));
    const Point_2D middle = envelope.get_center();
    const double ymin = envelope.ymin;
    const double ymax = envelope.ymax;
    // The edge nearer the equator decides, so the whole envelope has to lie beyond the limit: 76
    // to 80 degrees passes, 70 to 80 goes on to Albers.
    if (ymin * f >= northern_cap || ymax * f <= southern_cap) {
        return make_temporary_projected_reference(gcs, "EqualAreaPCS", lambert_azimuthal_equal_area,
            { { central_meridian_slot, "Central_Meridian", middle.x },
                { latitude_of_origin_slot, "Latitude_of_Origin", middle.y },
                { false_easting_slot, "False_Easting", 0.0 }, { false_northing_slot, "False_Northing", 0.0 } },
            high_precision);
    }
    // Strictly on one side of the equator both parallels have the same sign, which keeps the
    // Albers cone from degenerating. Latitudes 30 to 60 give parallels 40 and 50.
    if (ymin > 0.0 || ymax < 0.0) {
        return make_temporary_projected_reference(gcs, "EqualAreaPCS", albers,
            { { central_meridian_slot, "Central_Meridian", middle.x },
                { latitude_of_origin_slot, "Latitude_of_Origin", middle.y },
                { false_easting_slot, "False_Easting", 0.0 }, { false_northing_slot, "False_Northing", 0.0 },
                { standard_parallel_1_slot, "Standard_Parallel_1", ymin + (ymax - ymin) / 3.0 },
                { standard_parallel_2_slot, "Standard_Parallel_2", ymin + (ymax - ymin) * 2.0 / 3.0 } },
            high_precision);
    }
    // An envelope that merely touches the equator ends here too. Latitudes -20 to 40 put the
    // parallel at -20 + 60 * 2 / 3 = 20.
    return make_temporary_projected_reference(gcs, "EqualAreaPCS", cylindrical_equal_area,
        { { central_meridian_slot, "Central_Meridian", middle.x },
            { latitude_of_origin_slot, "Latitude_of_Origin", middle.y }, { false_easting_slot, "False_Easting", 0.0 },
            { false_northing_slot, "False_Northing", 0.0 },
            { standard_parallel_1_slot, "Standard_Parallel_1", ymin + (ymax - ymin) * 2.0 / 3.0 } },
        high_precision);
}

} // namespace Vexa_runtimecore::Geometry
