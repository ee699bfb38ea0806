/*
 * Maps an envelope to one of seven zones and supplies an equal-area system for that zone, so that
 * many envelopes can share one system. choose_equal_area_zone() decides the zone, and
 * get_cached_equal_area_reference() looks it up in the cache, building and storing the system on a
 * miss. Zone centres are tabulated in degrees, distances are compared in radians, and the chosen
 * zone leaves in the unit of the geographic system.
 */
#include "geometry/geodetic/area/equal_area_zones.h"

#include "geometry/geodetic/area/Equal_area_zone_cache.h"
#include "geometry/geodetic/geodesic_computations/temporary_projected_reference.h"
#include "geometry/math/math_constants.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double degree = 0.017453292519943295;
constexpr int lambert_azimuthal_equal_area = 43033;
constexpr int cylindrical_equal_area = 43034;
constexpr int world_zone = 6;

// Both angles are in degrees here, unlike those of Equal_area_zone, which are in the geographic
// system's unit.
struct Zone_centre
{
    int index;
    double central_meridian;
    double latitude_of_origin;
};

// The zone of a middle (degrees) away from the world zone.
Zone_centre regional_zone(double cx_deg, double cy_deg)
{
    // The comparison is strict, so a middle at exactly 45 degrees stays with the equatorial zones.
    if (cy_deg > 45.0)
        return { 0, 0.0, 90.0 };
    if (cy_deg < -45.0)
        return { 1, 0.0, -90.0 };
    // Each range includes its western end and excludes its eastern one: 45 falls in zone 2, 135 in
    // zone 3 and -45 in zone 5.
    if (cx_deg >= 45.0 && cx_deg < 135.0)
        return { 2, 90.0, 0.0 };
    if (cx_deg >= 135.0 || cx_deg < -135.0)
        return { 3, 180.0, 0.0 };
    if (cx_deg >= -135.0 && cx_deg < -45.0)
        return { 4, -90.0, 0.0 };
    return { 5, 0.0, 0.0 };
}

// The pannable extent kept 1 degree from its ends in x and 5 in y; empty
// when that turns it inside out.
Envelope_2D world_zone_extent(const Spatial_reference& gcs, double radians_per_unit)
{
    Envelope_2D extent = gcs.get_pannable_extent();
    // An empty extent is returned untouched, and the caller then passes over the world zone.
    if (extent.is_empty())
        return extent;
    // The margins are converted to the system's unit. In degrees, an extent of -180 to 180 by -90
    // to 90 shrinks to -179 to 179 by -85 to 85.
    const double dx = degree / radians_per_unit;
    const double dy = 5.0 * degree / radians_per_unit;
    extent.xmin += dx;
    extent.xmax -= dx;
    extent.ymin += dy;
    extent.ymax -= dy;
    if (extent.xmin > extent.xmax || extent.ymin > extent.ymax)
        extent.set_empty();
    return extent;
}

std::shared_ptr<Spatial_reference> build_zone_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Equal_area_zone& zone)
{
    // The centre arrives in the unit of gcs and is passed on unconverted. The world zone is
    // cylindrical about the equator; the other six are azimuthal about their own centre.
    if (zone.index == world_zone) {
        return make_temporary_projected_reference(gcs, "EqualAreaPCS", cylindrical_equal_area,
            { { central_meridian_slot, "Central_Meridian", zone.central_meridian },
                { latitude_of_origin_slot, "Latitude_of_Origin", zone.latitude_of_origin },
                { false_easting_slot, "False_Easting", 0.0 }, { false_northing_slot, "False_Northing", 0.0 },
                { standard_parallel_1_slot, "Standard_Parallel_1", 0.0 } },
            high_precision);
    }
    return make_temporary_projected_reference(gcs, "EqualAreaPCS", lambert_azimuthal_equal_area,
        { { central_meridian_slot, "Central_Meridian", zone.central_meridian },
            { latitude_of_origin_slot, "Latitude_of_Origin", zone.latitude_of_origin },
            { false_easting_slot, "False_Easting", 0.0 }, { false_northing_slot, "False_Northing", 0.0 } },
        high_precision);
}

} // namespace

std::optional<Equal_area_zone> choose_equal_area_zone(
    const Spatial_reference& gcs, const Envelope_2D& envelope, bool allow_world_zone)
{
    // f takes the system's unit to radians and d takes it to degrees, the unit of the zone limits.
    const double f = radians_per_unit(geographic_system(gcs));
    const double d = f * 180.0 / pi;
    const Point_2D middle = envelope.get_center();
    // Tried first, so when it is allowed even a small envelope gets the world zone, provided it
    // lies wholly inside the trimmed extent.
    if (allow_world_zone) {
        const Envelope_2D world = world_zone_extent(gcs, f);
        if (!world.is_empty() && world.contains(envelope))
            return Equal_area_zone { world_zone, (world.xmin + world.xmax) / 2.0, 0.0 };
    }
    const Zone_centre zone = regional_zone(middle.x * d, middle.y * d);
    // Within a quarter turn of the zone's centre, measured in the plane of
    // longitude and latitude; the polar zones are centred on the envelope's
    // own meridian.
    const double px = zone.index <= 1 ? middle.x * f : zone.central_meridian * degree;
    const double py = zone.latitude_of_origin * degree;
    // Half the envelope's diagonal, added to the distance between centres, bounds the distance to
    // its farthest corner. A 20 by 10 degree envelope around (100, 30) lies about 31.6 from (90,
    // 0) and adds 11.2; the sum of 42.8 is under 90, so zone 2 is accepted.
    const double h = 0.5 * std::hypot(envelope.get_width(), envelope.get_height()) * f;
    if (std::hypot(px - middle.x * f, py - middle.y * f) + h > pi / 2.0)
        return std::nullopt;
    // Converts the tabulated degrees back to the system's unit: 90 becomes about 1.5708 in a
    // system in radians.
    const double units_per_degree = degree / f;
    return Equal_area_zone { zone.index, zone.central_meridian * units_per_degree,
        zone.latitude_of_origin * units_per_degree };
}

std::shared_ptr<Spatial_reference> get_cached_equal_area_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& envelope, bool allow_world_zone)
{
    const std::optional<Equal_area_zone> zone = choose_equal_area_zone(*gcs, envelope, allow_world_zone);
    // Null tells create_equal_area_reference() that no zone fits and that it must centre a system
    // on the envelope itself.
    if (!zone)
        return nullptr;
    Equal_area_zone_cache& cache = Equal_area_zone_cache::instance();
    // The lookup takes the geographic system as well as the zone index, as the same zone on
    // another system is a different projection.
    if (std::shared_ptr<Spatial_reference> cached = cache.find(zone->index, *gcs))
        return cached;
    // Built outside the lock: two threads may build the same zone, and the
    // later store wins.
    std::shared_ptr<Spatial_reference> built = build_zone_reference(gcs, *zone);
    cache.store(zone->index, built, built->get_gcs());
    return built;
}

} // namespace Vexa_runtimecore::Geometry
