/*
 * Builds the rings and envelopes that bound azimuthal maps, with a separate path for origins at a
 * pole, and computes the square extent of an auxiliary-sphere map. The two auxiliary horizon
 * builders choose between the polar shapes here and a generated cap or circle. For type 3 on an
 * ellipsoid both work in authalic latitude: the geographic one turns its vertices back, whereas
 * the projected one hands them to the forward conversion as they are.
 */
#include "projection/projections/pe_azimuthal_support.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_auxiliary_sphere.h"

#include <cmath>
#include <vector>

namespace {

constexpr double azimuthal_support_seam = 2e-7;
constexpr double two_turns = 6.283185507179586;
// π/2 less the 2e-7 of the polar test.
constexpr double far_parallel = 1.5707961267948964;
constexpr double azimuthal_support_quarter_degree = 0.004363323129985824;

double value_or_zero(const pe_parameter* parameter)
{
    return parameter != nullptr ? pe_parameter_value(parameter) : 0.0;
}

} // namespace

bool pe_polar_origin(double lat0)
{
    return PE_PI2 - std::fabs(lat0) < azimuthal_support_seam;
}

pe_horizon* pe_horizon_polar_origin(double lat0, double far_latitude)
{
    // The corners are lower left and upper right. The near side reaches the pole exactly, while
    // the far side stops at far_latitude, given as a positive angle whichever pole is the origin.
    const double corners[]
        = { -two_turns, lat0 > 0.0 ? -far_latitude : -PE_PI2, two_turns, lat0 > 0.0 ? PE_PI2 : far_latitude };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
}

pe_horizon* pe_horizon_far_pole(double lat0)
{
    const bool north = lat0 > 0.0;
    std::vector<double> ring;
    ring.reserve(2 * 1441);
    double lon = north ? PE_PI : -PE_PI;
    // The 1440 quarter-degree steps make one full turn, westward for a north origin and eastward
    // for a south one.
    for (int i = 0; i < 1440; ++i, lon += north ? -azimuthal_support_quarter_degree : azimuthal_support_quarter_degree)
        ring.insert(ring.end(), { lon, north ? -far_parallel : far_parallel });
    // Copying the first vertex closes the ring exactly, where the accumulated longitude could miss
    // it by rounding.
    ring.insert(ring.end(), { ring[0], ring[1] });
    return pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), 1441);
}

int pe_auxiliary_box_extent(const pe_projcs* projcs, double factor, double* min, double* max)
{
    double spheroid[2];
    pe_geogcs_ellipsoid(projcs->geogcs, spheroid);
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double unit = projcs->linunit != nullptr ? pe_linunit_factor(projcs->linunit) : 1.0;
    const double east = value_or_zero(projcs->parameters[0]);
    const double north = value_or_zero(projcs->parameters[1]);
    // The type here is the value's integer part alone, without the 0.001
    // the conversions add.
    const double type = std::trunc(value_or_zero(projcs->parameters[12]));
    double r = a;
    if (type == 1.0)
        r = a * std::sqrt(1.0 - e2);
    else if (type == 2.0 || type == 3.0)
        r = pe_authalic_radius(a, e2);
    // Only R is divided by the unit; the false origin is used as stored. With factor π, R =
    // 6371000 and a unit of 1 the half-width is about 20015087.
    const double v = factor * r / unit;
    if (min != nullptr && max != nullptr) {
        min[0] = east - v;
        min[1] = north - v;
        max[0] = east + v;
        max[1] = north + v;
    }
    return 1;
}

pe_horizon* pe_auxiliary_origin_horizon_gcs(const double* spheroid, double* values, double radius)
{
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2) || pe_auxiliary_type(values[12]) != 3) {
        if (pe_polar_origin(values[6]))
            return pe_horizon_polar_origin(values[6], PE_PI2 - azimuthal_support_seam);
        return pe_horizon_cap(spheroid[0], 0.0, values[2], values[6], radius, 0.25);
    }
    double record[PE_AUTHALIC_BLOCK_SIZE] = {};
    pe_authalic_series(record, 3, e2);
    // The polar limit goes through the same series as the origin, so both sides of the comparison
    // are authalic and the envelope's far latitude turns back into about π/2 − 2e-7.
    const double threshold = pe_authalic_latitude(e2, PE_PI2 - azimuthal_support_seam, record);
    const double centre = pe_authalic_latitude(e2, values[6], record);
    pe_horizon* horizon = threshold < std::fabs(centre)
        ? pe_horizon_polar_origin(centre, threshold)
        : pe_horizon_cap(spheroid[0], 0.0, values[2], centre, radius, 0.25);
    for (int r = 0; horizon != nullptr && r < horizon[0].count; ++r)
        for (int i = 0; i < horizon[r].npoints; ++i)
            horizon[r].points[2 * i + 1] = pe_authalic_latitude_inverse(e2, horizon[r].points[2 * i + 1], record);
    return horizon;
}

pe_horizon* pe_auxiliary_origin_horizon_pcs(
    const double* spheroid, double* values, double radius, pe_point_hook forward)
{
    double sphere[2] = { spheroid[0], spheroid[1] };
    if (!pe_is_sphere(spheroid[1]) && pe_auxiliary_type(values[12]) == 3) {
        // The polar test, the ring and the forward all read the origin from here, so it changes
        // first. With e2 set to 0, pe_auxiliary_convert calls the plain method directly and makes
        // no second authalic conversion.
        values[6] = pe_authalic_latitude_e2(spheroid[1], values[6]);
        values[12] = 0.0;
        sphere[0] = pe_authalic_radius(spheroid[0], spheroid[1]);
        sphere[1] = 0.0;
    }
    pe_horizon* horizon = pe_polar_origin(values[6])
        ? pe_horizon_far_pole(values[6])
        : pe_horizon_circle(spheroid[0], values[2], values[6], radius, 0.25);
    if (horizon != nullptr)
        forward(sphere, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}
