/*
 * Moves longitude and latitude pairs, in radians, and optional heights from one ellipsoid to
 * another in place. Each entry point first reduces the two ellipsoids and the three translations
 * to a Shift, then apply runs the full or the abridged formulas over the points with it. The Shift
 * is built once per call and only read afterwards, so points do not affect one another.
 */
#include "projection/lists/pe_method_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"

#include <cmath>

// Molodensky and Molodensky_Abridged: the differential formulas, evaluated
// once at the given point. The reverse direction exchanges the ellipsoids and
// negates the translations at the target point; it is not an iteration, so a
// round trip does not come back exactly.

namespace {

constexpr double half_pi = 1.5707963267948966;

// Differences point from the ellipsoid the coordinates are on now towards the other one, so one
// set of formulas serves both directions.
struct Shift
{
    double a; // the ellipsoid the point is on
    double e2;
    double f;
    double da; // other minus this
    double df;
    double dx;
    double dy;
    double dz;
};

// Each ellipsoid is read as its semi-major axis followed by its squared eccentricity, and the
// flattening comes from f = 1 - sqrt(1 - e2): e2 = 0.0067 gives about 0.003356. With axes 6378137
// and 6378388, da is 251; with the arguments exchanged it is -251, and a sign of -1 turns the
// translations round to match.
Shift shift_between(const double* from, const double* to, const double* values, double sign)
{
    const double f_from = 1.0 - std::sqrt(1.0 - from[1]);
    const double f_to = 1.0 - std::sqrt(1.0 - to[1]);
    return { from[0], from[1], f_from, to[0] - from[0], f_to - f_from, sign * values[0], sign * values[1],
        sign * values[2] };
}

// The full formulas: heights enter Δφ and Δλ through M + h and N + h.
void full(const Shift& s, double* point, double* height)
{
    // Without a height array the point is taken to lie on the ellipsoid.
    const double h = height != nullptr ? *height : 0.0;
    const double sin_lat = std::sin(point[1]);
    const double cos_lat = std::cos(point[1]);
    const double sin_lon = std::sin(point[0]);
    const double cos_lon = std::cos(point[0]);
    // From w come both radii of curvature: n across the meridian and m along it.
    const double w = std::sqrt(1.0 - s.e2 * sin_lat * sin_lat);
    const double n = s.a / w;
    const double m = s.a * (1.0 - s.e2) / (w * w * w);
    const double dlat
        = (-s.dx * sin_lat * cos_lon - s.dy * sin_lat * sin_lon + s.dz * cos_lat + s.da * s.e2 * sin_lat * cos_lat / w
              + s.df * (m / (1.0 - s.f) + n * (1.0 - s.f)) * sin_lat * cos_lat)
        / (m + h);
    // At a pole the division by cos_lat has no usable result, so the longitude shift is taken as
    // zero there.
    const double dlon = pe_near_equal(cos_lat, 0.0) ? 0.0 : (-s.dx * sin_lon + s.dy * cos_lon) / ((n + h) * cos_lat);
    const double dh = s.dx * cos_lat * cos_lon + s.dy * cos_lat * sin_lon + s.dz * sin_lat - s.da * w
        + s.df * (1.0 - s.f) * n * sin_lat * sin_lat;
    // All three shifts are computed before the point is written, because each depends on the old
    // latitude and longitude.
    const double lat = point[1] + dlat;
    // A shift past a pole stops at the pole: 1.5707 + 0.0002 becomes half_pi, and the longitude is
    // not turned to the opposite meridian.
    point[1] = lat > half_pi ? half_pi : lat < -half_pi ? -half_pi : lat;
    point[0] = pe_normalize_angle(point[0] + dlon);
    if (height != nullptr)
        *height = h + dh;
}

// The abridged formulas: no height in Δφ and Δλ.
void abridged(const Shift& s, double* point, double* height)
{
    const double sin_lat = std::sin(point[1]);
    const double cos_lat = std::cos(point[1]);
    const double sin_lon = std::sin(point[0]);
    const double cos_lon = std::cos(point[0]);
    const double w = std::sqrt(1.0 - s.e2 * sin_lat * sin_lat);
    const double n = s.a / w;
    const double m = s.a * (1.0 - s.e2) / (w * w * w);
    // k is the first-order change of a * f; it replaces the separate da and df terms of the full
    // latitude and height formulas.
    const double k = s.a * s.df + s.f * s.da;
    const double dlat
        = (-s.dx * sin_lat * cos_lon - s.dy * sin_lat * sin_lon + s.dz * cos_lat + 2.0 * k * sin_lat * cos_lat) / m;
    const double dlon = pe_near_equal(cos_lat, 0.0) ? 0.0 : (-s.dx * sin_lon + s.dy * cos_lon) / (n * cos_lat);
    const double dh
        = s.dx * cos_lat * cos_lon + s.dy * cos_lat * sin_lon + s.dz * sin_lat + k * sin_lat * sin_lat - s.da;
    const double lat = point[1] + dlat;
    point[1] = lat > half_pi ? half_pi : lat < -half_pi ? -half_pi : lat;
    point[0] = pe_normalize_angle(point[0] + dlon);
    if (height != nullptr)
        *height += dh;
}

// The formulas are a template argument, so both variants share this loop. Points advance by two
// doubles and heights by one, which means heights, when given, needs count entries.
template <void (*Formulas)(const Shift&, double*, double*)>
int apply(const Shift& shift, int count, double* points, double* heights)
{
    if (points == nullptr || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        Formulas(shift, points + 2 * i, heights != nullptr ? heights + i : nullptr);
    return count;
}

} // namespace

int pe_molodensky_forward(const pe_geogtran*, const double* spheroid1, const double* spheroid2, const double* values,
    int count, double* points, double* heights)
{
    return apply<full>(shift_between(spheroid1, spheroid2, values, 1.0), count, points, heights);
}

int pe_molodensky_inverse(const pe_geogtran*, const double* spheroid1, const double* spheroid2, const double* values,
    int count, double* points, double* heights)
{
    return apply<full>(shift_between(spheroid2, spheroid1, values, -1.0), count, points, heights);
}

int pe_molodensky_abridged_forward(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    return apply<abridged>(shift_between(spheroid1, spheroid2, values, 1.0), count, points, heights);
}

int pe_molodensky_abridged_inverse(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    return apply<abridged>(shift_between(spheroid2, spheroid1, values, -1.0), count, points, heights);
}
