#include "geometry/geodetic/area/loxodrome_area.h"

#include "geometry/math/math_constants.h"
#include "geometry/math/series.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double quarter_pi = pi / 4.0;

// ln tan(pi/4 + phi/2), written with two sines so that neither the tangent
// nor its argument needs special handling near the poles.
double conformal_term(double phi)
{
    return std::log(std::sin(quarter_pi + phi / 2.0) / std::sin(3.0 * quarter_pi + phi / 2.0));
}

// The ellipsoid's constants the edge formula shares.
struct Rhumb_ellipsoid
{
    double e2;
    double e;
    double q; // atanh(e) / e; 1 for the degenerate e2 >= 1 where atanh(e) diverges

    explicit Rhumb_ellipsoid(double eccentricity_squared)
        : e2(eccentricity_squared)
        , e(std::sqrt(eccentricity_squared))
        , q(eccentricity_squared >= 1.0 ? 1.0 : atanh_over_x(std::sqrt(eccentricity_squared)))
    { }

    // Area between the equator and the parallel of sine s, per radian of
    // longitude, on the ellipsoid of unit semi-major axis.
    double strip(double s) const { return (1.0 - e2) / 2.0 * s * (1.0 / (1.0 - e2 * s * s) + atanh_over_x(e * s)); }

    double strip_to_pole() const { return (1.0 + (1.0 - e2) * q) / 2.0; }

    double isometric_latitude(double phi) const { return conformal_term(phi) - e * std::atanh(e * std::sin(phi)); }
};

// What the edge formula needs of one vertex, in the northern hemisphere
// (latitude >= 0): worked out once per vertex and shared by its two edges,
// each value by the same expression the edge would use.
struct Rhumb_vertex
{
    double s = 0.0; // sin(lat)
    double h = 0.0; // atanh(e s)
    double g = 0.0; // ln tan(pi/4 + lat/2)
    double strip = 0.0; // the strip function at s
    double inverse_flattening = 0.0; // 1 / (1 - e2 s^2)
    // The vertex's four dilogarithms in the edge's sum: D((1 + s)/c),
    // D((1 - s)/c), D(-(1 - s)/d) and D(-(1 + s)/d), c = 1 + e, d = 1 - e.
    double dilog[4] = {};

    Rhumb_vertex(const Rhumb_ellipsoid& ellipsoid, double latitude)
        : s(std::sin(latitude))
    {
        const double e = ellipsoid.e;
        const double e2 = ellipsoid.e2;
        if (std::fabs(s) == 1.0)
            return; // the edge formula takes the pole on its own
        h = std::atanh(e * s);
        g = conformal_term(latitude);
        strip = ellipsoid.strip(s);
        inverse_flattening = 1.0 / (1.0 - e2 * s * s);
        const double c = 1.0 + e;
        const double d = 1.0 - e;
        dilog_scaled_4({ (1.0 + s) / c, (1.0 - s) / c, -(1.0 - s) / d, -(1.0 + s) / d }, e, dilog);
    }
};

// The mean of the strip function over a rhumb line between the parallels
// of sines s1 != s2 (both in the northern hemisphere), taken uniformly in
// isometric latitude since the longitude runs linearly in it.
double mean_strip(const Rhumb_ellipsoid& ellipsoid, const Rhumb_vertex& v1, const Rhumb_vertex& v2)
{
    const double e = ellipsoid.e;
    const double e2 = ellipsoid.e2;
    const double q = ellipsoid.q;
    const double s1 = v1.s;
    const double s2 = v2.s;
    const double h1 = v1.h;
    const double h2 = v2.h;
    const double g1 = v1.g;
    const double g2 = v2.g;

    double f = 0.0;
    double k = 0.0;
    double e_term = 0.0;
    if (e2 == 1.0) {
        f = (s2 / (1.0 - s2 * s2) + (g2 - g1) - s1 / (1.0 - s1 * s1)) / 2.0;
    } else {
        // Logarithms of ratios, and the dilogarithms' differences in the
        // order below, as each edge took them: between close parallels most
        // of these terms cancel, and a sum of each vertex's terms taken
        // first would round before it does.
        f = ((g2 - g1) - e * (h2 - h1)) / (1.0 - e2);
        e_term = -2.0 * q * (std::log((1.0 + s2) / (1.0 + s1)) - e * (h2 - h1));
        k = (std::log((1.0 - e2 * s2 * s2) / (1.0 - e2 * s1 * s1)) + e_term / q) / (1.0 - e2);
    }
    const double* d1 = v1.dilog;
    const double* d2 = v2.dilog;
    const double w = d2[0] - d1[0] + d2[1] - d1[1] + d1[2] - d2[2] + d1[3] - d2[3];
    const double m = ellipsoid.strip_to_pole()
        + (0.5 * w + k - (h1 + h2) * (h2 - h1) + v1.inverse_flattening - v2.inverse_flattening + e_term) / (4.0 * f);
    // Rounding in the differences above must not leave the range the mean
    // of a monotonic function has to lie in.
    return std::fmin(std::fmax(m, std::fmin(v1.strip, v2.strip)), std::fmax(v1.strip, v2.strip));
}

double northern_edge_area(
    const Rhumb_ellipsoid& ellipsoid, double lon1, const Rhumb_vertex& v1, double lon2, const Rhumb_vertex& v2)
{
    if (std::fabs(v1.s) == 1.0 || std::fabs(v2.s) == 1.0)
        return ellipsoid.strip_to_pole() * (lon2 - lon1);
    if (v1.s == v2.s)
        return v1.strip * (lon2 - lon1);
    return mean_strip(ellipsoid, v1, v2) * (lon2 - lon1);
}

// A vertex as the edges of its hemisphere see it: mirrored to the north, and
// whether it was.
struct Signed_vertex
{
    Rhumb_vertex north;
    bool south = false;

    Signed_vertex(const Rhumb_ellipsoid& ellipsoid, double lat)
        : north(ellipsoid, std::fabs(lat))
        , south(lat < 0.0)
    { }
};

// An edge wholly on one side of the equator.
double edge_area(
    const Rhumb_ellipsoid& ellipsoid, double lon1, const Signed_vertex& v1, double lon2, const Signed_vertex& v2)
{
    const double area = northern_edge_area(ellipsoid, lon1, v1.north, lon2, v2.north);
    return v1.south || v2.south ? -area : area;
}

} // namespace

double loxodrome_edge_area(double lon1, double lat1, double lon2, double lat2, double e2)
{
    const Rhumb_ellipsoid ellipsoid(e2);
    return edge_area(ellipsoid, lon1, Signed_vertex(ellipsoid, lat1), lon2, Signed_vertex(ellipsoid, lat2));
}

double loxodrome_area(const Multi_path& polygon, double a, double e2, double radians_per_unit)
{
    const Rhumb_ellipsoid ellipsoid(e2);
    const Signed_vertex equator(ellipsoid, 0.0);
    double sum = 0.0;
    for (int path = 0; path < polygon.get_path_count(); ++path) {
        const int start = polygon.get_path_start(path);
        const int end = polygon.get_path_end(path);
        if (end <= start)
            continue;
        const Point_2D last = polygon.get_xy(end - 1);
        double lon_prev = last.x * radians_per_unit;
        double lat_prev = last.y * radians_per_unit;
        Signed_vertex previous(ellipsoid, lat_prev);
        for (int i = start; i < end; ++i) {
            const Point_2D point = polygon.get_xy(i);
            const double lon = point.x * radians_per_unit;
            const double lat = point.y * radians_per_unit;
            if ((lat_prev >= half_pi && lat <= -half_pi) || (lat_prev <= -half_pi && lat >= half_pi))
                return std::numeric_limits<double>::quiet_NaN();
            const Signed_vertex current(ellipsoid, lat);
            if (lat_prev * lat < 0.0) {
                // Measured in two halves split where the rhumb line crosses
                // the equator: the strip function changes sign there.
                const double psi_prev = ellipsoid.isometric_latitude(lat_prev);
                const double psi = ellipsoid.isometric_latitude(lat);
                const double lon_x = (lon_prev * psi - lon * psi_prev) / (psi - psi_prev);
                sum += edge_area(ellipsoid, lon_prev, previous, lon_x, equator);
                sum += edge_area(ellipsoid, lon_x, equator, lon, current);
            } else {
                sum += edge_area(ellipsoid, lon_prev, previous, lon, current);
            }
            lon_prev = lon;
            lat_prev = lat;
            previous = current;
        }
    }
    return a * a * sum;
}

} // namespace Vexa_runtimecore::Geometry
