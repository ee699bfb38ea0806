/*
 * Solves for the central line of the Hotine projection from a centre with an azimuth or from two
 * points. Both forms store lat_c first, since the shared aposphere step reads it from the setup to
 * fill b, d, ln_e and big_a. The azimuth form then goes from alpha to gamma0 and lon0, while the
 * two-point form finds lon0 and gamma0 first and works back to alpha and lon_c.
 */
#include "projection/projections/pe_hotine_setup.h"

#include "projection/curves/geodesic.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitudes.h"

#include <cmath>

namespace {

double hotine_setup_sign_of(double x)
{
    return x >= 0.0 ? 1.0 : -1.0;
}

// B, ln E, A and D from the centre latitude (steps shared by both forms).
void aposphere_of(double a, double e2, double k0, const double* record, Pe_hotine_setup* setup)
{
    const double lat_c = setup->lat_c;
    const double s = std::sin(lat_c);
    const double c = std::cos(lat_c);
    const double w2 = 1.0 - e2 * s * s;
    setup->b = std::sqrt(1.0 + e2 * c * c * c * c / (1.0 - e2));
    const double a_prime = a * setup->b * std::sqrt(1.0 - e2) / w2;
    setup->d = a_prime / (a * c / std::sqrt(w2));
    // D is at least 1 in exact arithmetic (1 at the equator, 2 at 60° on a sphere); rounding below
    // 1 would make the square root NaN.
    if (setup->d < 1.0)
        setup->d = 1.0;
    const double f = hotine_setup_sign_of(lat_c) * std::log(setup->d + std::sqrt(setup->d * setup->d - 1.0));
    setup->ln_e = f - setup->b * pe_hotine_psi(e2, lat_c, record);
    setup->big_a = a_prime * k0;
}

} // namespace

double pe_hotine_psi(double e2, double lat, const double* record)
{
    // Keeps the equator exactly zero, free of rounding from the tangent and logarithm.
    if (lat == 0.0)
        return 0.0;
    const double chi = record != nullptr ? pe_conformal_latitude(e2, lat, record) : pe_conformal_latitude_e2(e2, lat);
    return std::log(std::tan(PE_PI / 4.0 + chi / 2.0));
}

Pe_hotine_setup pe_hotine_azimuth_setup(double a, double e2, double k0, const double* values, const double* record)
{
    Pe_hotine_setup setup {};
    setup.lat_c = values[11];
    setup.lon_c = values[10];
    double azimuth = values[7];
    if (pe_at_pole(setup.lat_c)) {
        setup.lat_c = hotine_setup_sign_of(setup.lat_c) * PE_HOTINE_P90;
        // A line through a pole is a meridian, so the azimuth moves into the longitude: 30° at the
        // north pole gives 210° before normalizing. This must read azimuth before it is
        // overwritten.
        setup.lon_c = setup.lat_c > 0.0 ? pe_normalize_angle(azimuth + PE_PI) : pe_normalize_angle(azimuth);
        azimuth = setup.lat_c > 0.0 ? 0.0 : PE_PI;
    }
    // A line has no direction, so half turns drop out: 120° becomes -60°, and -90° becomes 90°.
    double alpha = pe_normalize_angle(azimuth);
    if (pe_near_equal(std::fabs(alpha), PE_PI2))
        alpha = PE_PI2;
    else if (std::fabs(alpha) > PE_PI2)
        alpha = alpha >= 0.0 ? alpha - PE_PI : alpha + PE_PI;
    setup.alpha = alpha;
    aposphere_of(a, e2, k0, record, &setup);
    setup.gamma0 = std::asin(std::sin(alpha) / setup.d);
    setup.sc = std::sinh(setup.ln_e + setup.b * pe_hotine_psi(e2, setup.lat_c, record));
    // The product reaches ±1 when alpha is 90° off the equator, so rounding could push it outside
    // the domain of asin.
    const double s = std::fmax(-1.0, std::fmin(1.0, setup.sc * std::tan(setup.gamma0)));
    setup.lon0 = pe_normalize_angle(setup.lon_c - std::asin(s) / setup.b);
    return setup;
}

bool pe_hotine_two_points_distinct(const double* values)
{
    const double lat1 = values[3];
    const double lat2 = values[4];
    if (pe_near_equal(values[8], values[9]) && pe_near_equal(lat1, lat2))
        return false;
    // At a shared pole the longitudes don't matter, so differing ones still give one point.
    return !(pe_at_pole(lat1) && pe_at_pole(lat2) && pe_near_equal(lat1, lat2));
}

bool pe_hotine_two_point_setup(
    double a, double e2, double k0, const double* values, const double* record, Pe_hotine_setup* setup)
{
    *setup = Pe_hotine_setup {};
    double lat1 = values[3];
    double lat2 = values[4];
    double lon1 = values[8];
    double lon2 = values[9];
    setup->lat_c = values[11];
    if (pe_at_pole(setup->lat_c))
        setup->lat_c = hotine_setup_sign_of(setup->lat_c) * PE_HOTINE_P90;
    // A pole has no longitude of its own; taking the other point's makes the line that meridian.
    if (pe_at_pole(lat1)) {
        lat1 = hotine_setup_sign_of(lat1) * PE_HOTINE_P90;
        lon1 = lon2;
    }
    if (pe_at_pole(lat2)) {
        lat2 = hotine_setup_sign_of(lat2) * PE_HOTINE_P90;
        lon2 = lon1;
    }
    aposphere_of(a, e2, k0, record, setup);
    const double b = setup->b;
    const double psi1 = pe_hotine_psi(e2, lat1, record);
    const double psi2 = pe_hotine_psi(e2, lat2, record);
    // Makes the mean longitude fall between the points: 170° and -170° become 170° and 190°, with
    // mean 180° instead of 0°.
    if (std::fabs(lon1 - lon2) > PE_PI)
        lon2 = lon1 - lon2 >= 0.0 ? lon2 + PE_2PI : lon2 - PE_2PI;
    const double j = std::tanh(b * (psi1 + psi2) / 2.0 + setup->ln_e);
    const double p = std::tanh(b * (psi1 - psi2) / 2.0);
    setup->lon0 = pe_normalize_angle((lon1 + lon2) / 2.0 - std::atan(j * std::tan(b * (lon1 - lon2) / 2.0) / p) / b);
    double gamma0 = 0.0;
    // On a sphere B is 1 and ln E vanishes, so with lat1 at zero the sinh divisor below would
    // vanish too; the geodesic azimuth replaces it.
    if (pe_is_sphere(e2) && lat1 == 0.0) {
        Vexa_runtimecore::Geometry::geodesic_inverse(
            a, 0.0, lon1, 0.0, pe_normalize_angle(lon2), lat2, nullptr, &gamma0, nullptr);
        if (std::fabs(gamma0) > PE_PI2)
            gamma0 = (std::fabs(gamma0) - PE_PI) * hotine_setup_sign_of(gamma0);
    } else {
        gamma0 = std::atan(std::sin(b * pe_normalize_angle(lon1 - setup->lon0)) / std::sinh(b * psi1 + setup->ln_e));
    }
    setup->gamma0 = gamma0;
    // With D = 2, gamma0 beyond 30° has no matching alpha. On false, alpha, sc and lon_c are still
    // zero.
    if (std::fabs(setup->d * std::sin(gamma0)) > 1.0)
        return false;
    setup->alpha = std::asin(setup->d * std::sin(gamma0));
    setup->sc = std::sinh(setup->ln_e + b * pe_hotine_psi(e2, setup->lat_c, record));
    const double s = std::fmax(-1.0, std::fmin(1.0, setup->sc * std::tan(gamma0)));
    setup->lon_c = pe_normalize_angle(std::asin(s) / b + setup->lon0);
    return true;
}
