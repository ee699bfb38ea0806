#include "projection/projections/pe_azimuthal_support.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <cmath>
#include <vector>

namespace {

constexpr double seam = 2e-7;
constexpr double two_turns = 6.283185507179586;
constexpr double far_parallel = 1.5707961267948964;
constexpr double quarter_degree = 0.004363323129985824;

double value_or_zero(const pe_parameter* parameter)
{
    return parameter != nullptr ? pe_parameter_value(parameter) : 0.0;
}

} // namespace

bool pe_polar_origin(double lat0)
{
    return PE_PI2 - std::fabs(lat0) < seam;
}

pe_horizon* pe_horizon_polar_origin(double lat0, double far_latitude)
{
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
    for (int i = 0; i < 1440; ++i, lon += north ? -quarter_degree : quarter_degree)
        ring.insert(ring.end(), { lon, north ? -far_parallel : far_parallel });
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
    const double v = factor * r / unit;
    if (min != nullptr && max != nullptr) {
        min[0] = east - v;
        min[1] = north - v;
        max[0] = east + v;
        max[1] = north + v;
    }
    return 1;
}
