/*
 * Converts between latitude and longitude and plane metres with truncated power series, without
 * iterating. The forward direction adds powers of the longitude difference to the meridian arc;
 * the inverse first finds the latitude whose arc equals y, then corrects it by powers of x. Both
 * take their latitude-dependent factors from terms_at, so they work on the same ellipsoid. The
 * functions keep no state, and results go out through references.
 */
#include "map_renderer/grids/transverse_mercator_series.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

// The series' constants and terms, named after the formulas.
namespace tm_series {

constexpr double a = 6378137.0;
constexpr double b = 6356752.314;
constexpr double ep2 = (a * a - b * b) / (b * b);
// Equals (a - b) / (a + b); three_n_half is 1.5 times it and arc_scale is (a + b) / 2, so a change
// of a or b must change all three.
constexpr double n = 0.0016792204056685965;
constexpr double three_n_half = 0.002518830608502895;
constexpr double arc_scale = 6367444.657;
constexpr double n2 = n * n;
constexpr double n3 = n2 * n;
constexpr double n4 = n3 * n;
constexpr double n5 = n4 * n;
constexpr double rectifying_radius = arc_scale * (1 + n2 / 4 + n4 / 64);

// Both conversions unpack this by position into c, t, tt, eta2 and nn: reordering the members
// would silently swap values.
struct Terms
{
    double c;
    double t;
    double tt;
    double eta2;
    double big_n;
};

Terms terms_at(double phi)
{
    Terms terms;
    terms.c = std::cos(phi);
    terms.t = std::tan(phi);
    terms.tt = terms.t * terms.t;
    terms.eta2 = ep2 * terms.c * terms.c;
    terms.big_n = a * a / (b * std::sqrt(1 + terms.eta2));
    return terms;
}

} // namespace tm_series

// Odd in phi, so southern latitudes give negative arcs. At a quarter turn the sines vanish and the
// arc is rectifying_radius × π/2, about 10,001,966 m.
double tm_meridian_arc(double phi)
{
    using namespace tm_series;
    return rectifying_radius
        * (phi - (three_n_half - 9 * n3 / 16 + 3 * n5 / 32) * std::sin(2 * phi)
            + (15 * n2 / 16 - 15 * n4 / 32) * std::sin(4 * phi) - (35 * n3 / 48 - 105 * n5 / 256) * std::sin(6 * phi)
            + (315 * n4 / 512) * std::sin(8 * phi));
}

double tm_footpoint_latitude(double y)
{
    using namespace tm_series;
    // The angle that grows evenly with the arc; the sine terms turn it back into a latitude.
    const double mu = y / rectifying_radius;
    return mu + (three_n_half - 27 * n3 / 32 + 269 * n5 / 512) * std::sin(2 * mu)
        + (21 * n2 / 16 - 55 * n4 / 32) * std::sin(4 * mu) + (151 * n3 / 96 - 417 * n5 / 128) * std::sin(6 * mu)
        + (1097 * n4 / 512) * std::sin(8 * mu);
}

// x has only odd powers of d and y only even ones, so points mirrored across the central meridian
// differ only in the sign of x.
void tm_forward(double phi, double lambda, double lambda0, double& x, double& y)
{
    using namespace tm_series;
    const auto [c, t, tt, eta2, nn] = terms_at(phi);
    // The difference is not wrapped: 179° against a central meridian of -177° would count as 356°,
    // not -4°, so both must be given on the same side of the antimeridian.
    const double d = lambda - lambda0;
    const double d2 = d * d;
    const double d4 = d2 * d2;
    const double d6 = d4 * d2;
    const double c2 = c * c;
    const double c3 = c2 * c;
    const double c4 = c2 * c2;
    const double c5 = c4 * c;
    const double c6 = c4 * c2;
    const double c7 = c6 * c;
    const double c8 = c4 * c4;
    x = nn * c * d + nn * c3 / 6 * (1 - tt + eta2) * d2 * d
        + nn * c5 / 120 * (5 - 18 * tt + tt * tt + 14 * eta2 - 58 * tt * eta2) * d4 * d
        + nn * c7 / 5040 * (61 - 479 * tt + 179 * tt * tt - tt * tt * tt) * d6 * d;
    y = tm_meridian_arc(phi) + nn * t * c2 / 2 * d2 + nn * t * c4 / 24 * (5 - tt + 9 * eta2 + 4 * eta2 * eta2) * d4
        + nn * t * c6 / 720 * (61 - 58 * tt + tt * tt + 270 * eta2 - 330 * tt * eta2) * d6
        + nn * t * c8 / 40320 * (1385 - 3111 * tt + 543 * tt * tt - tt * tt * tt) * d4 * d4;
}

// With x = 0 every correction vanishes and the result is the footpoint latitude on lambda0. The
// longitude terms divide by the cosine of that latitude, so y must stay short of a pole's arc.
void tm_inverse(double x, double y, double lambda0, double& phi, double& lambda)
{
    using namespace tm_series;
    const double phi1 = tm_footpoint_latitude(y);
    const auto [c, t, tt, eta2, nn] = terms_at(phi1);
    const double x2 = x * x;
    const double n2x = nn * nn;
    phi = phi1 - t * (1 + eta2) / (2 * n2x) * x2
        + t / (24 * n2x * n2x) * (5 + 3 * tt + 6 * eta2 - 6 * tt * eta2 - 3 * eta2 * eta2 - 9 * tt * eta2 * eta2) * x2
            * x2
        + t / (720 * n2x * n2x * n2x) * (162 * tt * eta2 - 61 - 90 * tt - 45 * tt * tt - 107 * eta2) * x2 * x2 * x2
        + t / (40320 * n2x * n2x * n2x * n2x) * (1385 + 3633 * tt + 4095 * tt * tt + 1575 * tt * tt * tt) * x2 * x2 * x2
            * x2;
    lambda = lambda0 + x / (nn * c) - (1 + 2 * tt + eta2) * x * x2 / (6 * n2x * nn * c)
        + (5 + 28 * tt + 24 * tt * tt + 6 * eta2 + 8 * tt * eta2) * x * x2 * x2 / (120 * n2x * n2x * nn * c)
        - (61 + 662 * tt + 1320 * tt * tt + 720 * tt * tt * tt) * x * x2 * x2 * x2 / (5040 * n2x * n2x * n2x * nn * c);
}

} // namespace Vexa_runtimecore::Map_renderer
