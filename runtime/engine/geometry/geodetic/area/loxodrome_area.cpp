#include "geometry/geodetic/area/loxodrome_area.h"

#include "geometry/math/series.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double quarter_pi = pi / 4.0;
constexpr double half_pi = pi / 2.0;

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

// The mean of the strip function over a rhumb line between the parallels
// of sines s1 != s2 (both in the northern hemisphere), taken uniformly in
// isometric latitude since the longitude runs linearly in it.
double mean_strip(const Rhumb_ellipsoid& ellipsoid, double phi1, double phi2)
{
    const double e = ellipsoid.e;
    const double e2 = ellipsoid.e2;
    const double q = ellipsoid.q;
    const double s1 = std::sin(phi1);
    const double s2 = std::sin(phi2);
    const double h1 = std::atanh(e * s1);
    const double h2 = std::atanh(e * s2);
    const double g1 = conformal_term(phi1);
    const double g2 = conformal_term(phi2);

    double f = 0.0;
    double k = 0.0;
    double e_term = 0.0;
    if (e2 == 1.0) {
        f = (s2 / (1.0 - s2 * s2) + (g2 - g1) - s1 / (1.0 - s1 * s1)) / 2.0;
    } else {
        f = ((g2 - g1) - e * (h2 - h1)) / (1.0 - e2);
        e_term = -2.0 * q * (std::log((1.0 + s2) / (1.0 + s1)) - e * (h2 - h1));
        k = (std::log((1.0 - e2 * s2 * s2) / (1.0 - e2 * s1 * s1)) + e_term / q) / (1.0 - e2);
    }
    const double c = 1.0 + e;
    const double d = 1.0 - e;
    const auto dl = [e](double x) { return dilog_scaled(x, e); };
    const double w = dl((1.0 + s2) / c) - dl((1.0 + s1) / c) + dl((1.0 - s2) / c) - dl((1.0 - s1) / c)
        + dl(-(1.0 - s1) / d) - dl(-(1.0 - s2) / d) + dl(-(1.0 + s1) / d) - dl(-(1.0 + s2) / d);
    const double m = ellipsoid.strip_to_pole()
        + (0.5 * w + k - (h1 + h2) * (h2 - h1) + 1.0 / (1.0 - e2 * s1 * s1) - 1.0 / (1.0 - e2 * s2 * s2) + e_term)
            / (4.0 * f);
    // Rounding in the differences above must not leave the range the mean
    // of a monotonic function has to lie in.
    const double low = std::fmin(ellipsoid.strip(s1), ellipsoid.strip(s2));
    const double high = std::fmax(ellipsoid.strip(s1), ellipsoid.strip(s2));
    return std::fmin(std::fmax(m, low), high);
}

double northern_edge_area(const Rhumb_ellipsoid& ellipsoid, double lon1, double lat1, double lon2, double lat2)
{
    const double s1 = std::sin(lat1);
    const double s2 = std::sin(lat2);
    if (std::fabs(s1) == 1.0 || std::fabs(s2) == 1.0)
        return ellipsoid.strip_to_pole() * (lon2 - lon1);
    if (s1 == s2)
        return ellipsoid.strip(s1) * (lon2 - lon1);
    return mean_strip(ellipsoid, lat1, lat2) * (lon2 - lon1);
}

double edge_area(const Rhumb_ellipsoid& ellipsoid, double lon1, double lat1, double lon2, double lat2)
{
    if (lat1 < 0.0 || lat2 < 0.0)
        return -northern_edge_area(ellipsoid, lon1, -lat1, lon2, -lat2);
    return northern_edge_area(ellipsoid, lon1, lat1, lon2, lat2);
}

} // namespace

double loxodrome_edge_area(double lon1, double lat1, double lon2, double lat2, double e2)
{
    return edge_area(Rhumb_ellipsoid(e2), lon1, lat1, lon2, lat2);
}

double loxodrome_area(const Multi_path& polygon, double a, double e2, double radians_per_unit)
{
    const Rhumb_ellipsoid ellipsoid(e2);
    double sum = 0.0;
    for (int path = 0; path < polygon.get_path_count(); ++path) {
        const int start = polygon.get_path_start(path);
        const int end = polygon.get_path_end(path);
        if (end <= start)
            continue;
        Point_2D previous = polygon.get_xy(end - 1);
        double lon_prev = previous.x * radians_per_unit;
        double lat_prev = previous.y * radians_per_unit;
        for (int i = start; i < end; ++i) {
            const Point_2D current = polygon.get_xy(i);
            const double lon = current.x * radians_per_unit;
            const double lat = current.y * radians_per_unit;
            if ((lat_prev >= half_pi && lat <= -half_pi) || (lat_prev <= -half_pi && lat >= half_pi))
                return std::numeric_limits<double>::quiet_NaN();
            if (lat_prev * lat < 0.0) {
                // Measured in two halves split where the rhumb line crosses
                // the equator: the strip function changes sign there.
                const double psi_prev = ellipsoid.isometric_latitude(lat_prev);
                const double psi = ellipsoid.isometric_latitude(lat);
                const double lon_x = (lon_prev * psi - lon * psi_prev) / (psi - psi_prev);
                sum += edge_area(ellipsoid, lon_prev, lat_prev, lon_x, 0.0);
                sum += edge_area(ellipsoid, lon_x, 0.0, lon, lat);
            } else {
                sum += edge_area(ellipsoid, lon_prev, lat_prev, lon, lat);
            }
            lon_prev = lon;
            lat_prev = lat;
        }
    }
    return a * a * sum;
}

} // namespace Vexa_runtimecore::Geometry
