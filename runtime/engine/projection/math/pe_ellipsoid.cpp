#include "projection/math/pe_ellipsoid.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_numeric.h"

#include <cmath>

namespace {

// The third flattening n of an ellipsoid.
double third_flattening(double e2)
{
    const double root = std::sqrt(1.0 - e2);
    return (1.0 - root) / (1.0 + root);
}

// The factor 1 + n²/4 + n⁴/64 + n⁶/256 of the series arcs.
double rectifying_factor(double n)
{
    const double n2 = n * n;
    return 1.0 + n2 / 4.0 + n2 * n2 / 64.0 + n2 * n2 * n2 / 256.0;
}

// Σ m_k sin 2k·lat as sin 2lat·P(cos 2lat), m_k the meridian-arc series in n.
double meridian_series(double n, double lat)
{
    const double n2 = n * n;
    const double m1 = n * (-1.5 + n2 * (0.1875 + n2 * (0.0234375 + n2 * 0.00732421875)));
    const double m2 = n2 * (0.9375 + n2 * (-0.234375 + n2 * -0.03662109375));
    const double m3 = n2 * n * (-0.7291666666666666 + n2 * (0.22786458333333334 + n2 * 0.039876302083333336));
    const double m4 = n2 * n2 * (0.615234375 + n2 * -0.21533203125);
    const double m5 = n2 * n2 * n * (-0.54140625 + n2 * 0.20302734375);
    const double m6 = n2 * n2 * n2 * 0.48876953125;
    const double m7 = n2 * n2 * n2 * n * -0.44886997767857145;
    const double c0 = m1 - m3 + m5 - m7;
    const double c1 = 2.0 * m2 - 4.0 * m4 + 6.0 * m6;
    const double c2 = 4.0 * m3 - 12.0 * m5 + 24.0 * m7;
    const double c3 = 8.0 * m4 - 32.0 * m6;
    const double c4 = 16.0 * m5 - 80.0 * m7;
    const double c5 = 32.0 * m6;
    const double c6 = 64.0 * m7;
    const double c = std::cos(2.0 * lat);
    return std::sin(2.0 * lat) * (c0 + c * (c1 + c * (c2 + c * (c3 + c * (c4 + c * (c5 + c * c6))))));
}

} // namespace

double pe_geocentric_latitude(double e2, double lat)
{
    return std::atan2((1.0 - e2) * std::sin(lat), std::cos(lat));
}

double pe_geocentric_latitude_inverse(double e2, double psi)
{
    return std::atan2(std::sin(psi), (1.0 - e2) * std::cos(psi));
}

double pe_reduced_latitude(double e2, double lat)
{
    const double s = std::sin(lat) >= 0.0 ? 1.0 : -1.0;
    double t = std::fabs(std::fmod(lat, PE_PI));
    if (t > PE_PI2)
        t = PE_PI - t;
    if (pe_near_equal(t, PE_PI2))
        return s * t;
    return s * std::atan(std::tan(t) * std::sqrt(1.0 - e2));
}

void pe_geodetic_to_geocentric(double a, double e2, double lat, double lon, double h, double* x, double* y, double* z)
{
    lon = pe_normalize_angle(lon);
    // One sine and cosine of each angle serve the plain and the exact forms
    // alike (the exact forms only replace the values at the right angles),
    // so the compiler pairs them into two sincos calls instead of five calls.
    const double sin_lat = std::sin(lat);
    const double cos_lat = std::cos(lat);
    const double sin_lon = std::sin(lon);
    const double cos_lon = std::cos(lon);
    const double n = a / std::sqrt(1.0 - e2 * sin_lat * sin_lat);
    if (x != nullptr) {
        const double t = std::fabs(lon);
        const double cos_exact = pe_near_equal(t, PE_PI2) ? 0.0 : pe_near_equal(t, PE_PI) ? -1.0 : cos_lon;
        *x = (n + h) * cos_lat * cos_exact;
    }
    if (y != nullptr)
        *y = (n + h) * cos_lat * sin_lon;
    if (z != nullptr) {
        double sin_exact = sin_lat;
        if (std::fabs(lat) > PE_PI)
            sin_exact = pe_sin_exact(lat);
        else if (pe_near_equal(std::fabs(lat), PE_PI2))
            sin_exact = lat >= 0.0 ? 1.0 : -1.0;
        else if (pe_near_equal(std::fabs(lat), PE_PI))
            sin_exact = 0.0;
        *z = (n * (1.0 - e2) + h) * sin_exact;
    }
}

namespace {

// The cosine and sine of the angle in [-π/2, π/2] whose tangent is
// across/along (along ≥ 0): what cos(atan2(across, along)) and its sine give,
// without the arc tangent and the two calls back. An empty direction is the
// angle 0, as atan2(0, 0) is.
struct Direction
{
    double cos;
    double sin;
};

Direction direction(double along, double across)
{
    const double r = std::sqrt(along * along + across * across);
    if (r == 0.0)
        return { 1.0, 0.0 };
    return { along / r, across / r };
}

} // namespace

void pe_geocentric_to_geodetic(double a, double e2, double x, double y, double z, double* lat, double* lon, double* h)
{
    const double p = pe_hypot(x, y);
    const double b = a * std::sqrt(1.0 - e2);
    if (pe_near_zero(p)) {
        if (lon != nullptr)
            *lon = 0.0;
        if (lat != nullptr)
            *lat = z >= 0.0 ? PE_PI2 : -PE_PI2;
        if (h != nullptr)
            *h = std::fabs(z) - b;
        return;
    }
    const double ep = b * e2 / (1.0 - e2);
    const double ae2 = a * e2;
    // Bowring's passes run on tangents: each latitude is kept as the
    // numerator and denominator of its atan2, the denominator's magnitude
    // folding it into [-π/2, π/2], and the next reduced latitude
    // atan((b/a)·tan φ) is the direction (a·den, b·num). Only the final
    // latitude takes an arc tangent; the results agree with the sines and
    // cosines of each angle to rounding, for a fifth of the work.
    double num = 0.0;
    double den = 0.0;
    const auto pass = [&](Direction u) {
        num = ep * u.sin * u.sin * u.sin + z;
        den = std::fabs(p - ae2 * u.cos * u.cos * u.cos);
    };
    pass(direction(p * b, a * z));
    pass(direction(a * den, b * num));
    if (lon != nullptr)
        *lon = std::atan2(y, x);
    if (lat != nullptr)
        *lat = std::atan2(num, den);
    if (h != nullptr) {
        const Direction u = direction(a * den, b * num);
        const Direction phi = direction(den, num);
        *h = (p - a * u.cos) * phi.cos + (z - b * u.sin) * phi.sin;
    }
}

double pe_authalic_radius(double a, double e2)
{
    if (pe_is_sphere(e2))
        return a;
    const double e = std::sqrt(e2);
    return a * std::sqrt((1.0 - std::log((1.0 - e) / (1.0 + e)) * (1.0 - e2) / (2.0 * e)) / 2.0);
}

double pe_quarter_meridian(double a, double e2)
{
    if (e2 >= PE_SERIES_E2)
        return pe_ellint_e_complete(e2) * a;
    const double n = third_flattening(e2);
    return a / (1.0 + n) * rectifying_factor(n) * PE_PI2;
}

double pe_meridian_arc(double a, double e2, double lat)
{
    if (e2 >= PE_SERIES_E2) {
        const double s = std::sin(lat);
        return a * (pe_ellint_e(lat, e2) - std::sin(2.0 * lat) * (e2 / 2.0) / std::sqrt(1.0 - e2 * s * s));
    }
    const double n = third_flattening(e2);
    return a / (1.0 + n) * (rectifying_factor(n) * lat + meridian_series(n, lat));
}

double pe_prime_vertical_radius(double a, double e2, double lat)
{
    const double s = std::sin(lat);
    return a / std::sqrt(1.0 - e2 * s * s);
}
