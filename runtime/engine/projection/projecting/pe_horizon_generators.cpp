/*
 * Makes the horizon shapes that several methods share, as envelopes where straight edges are
 * enough and as polygons of geodesic points otherwise. A cap is first reduced to at most a
 * hemisphere, then drawn by whether it misses, touches or holds a pole; in the last case its ring
 * is unrolled into a band over two turns of longitude. Each shape ends in pe_horizon_single, which
 * copies the points into an array the caller must free.
 */
#include "projection/projecting/pe_horizon_generators.h"

#include "projection/curves/geodesic.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"

#include <cmath>
#include <cstring>
#include <vector>

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

namespace {

// Radians by which envelopes are drawn in from the cut meridian, or extended past two turns for a
// polar cap.
constexpr double seam = 2e-7;

struct Horizon_generators_point
{
    double x;
    double y;
};

pe_horizon* from_points(int kind, int inclusive, int edges, const std::vector<Horizon_generators_point>& points)
{
    return pe_horizon_single(kind, inclusive, edges, &points[0].x, static_cast<int>(points.size()));
}

// The cap's boundary point at an azimuth, kept within π of the centre.
Horizon_generators_point boundary_point(double a, double e2, double lon, double lat, double distance, double azimuth)
{
    Horizon_generators_point p {};
    geodesic_direct(a, e2, lon, lat, distance, azimuth, &p.x, &p.y);
    // Keeps the ring continuous across ±180 degrees: with the centre at 170, a point returned at
    // -175 becomes 185.
    if (p.x - lon > PE_PI)
        p.x -= PE_2PI;
    else if (p.x - lon < -PE_PI)
        p.x += PE_2PI;
    return p;
}

// A cap around a pole as a band over two turns of longitude, from -2π to
// +2π along the south pole's parallel, or from +2π to -2π along the north
// pole's, so that it can be clipped for any central meridian.
std::vector<Horizon_generators_point> pole_band(const std::vector<Horizon_generators_point>& ring, bool south)
{
    const int n = static_cast<int>(ring.size());
    // Start at the westernmost point (eastermost for the north) and keep the
    // azimuth order: the longitudes then run monotonically.
    int first = 0;
    for (int k = 1; k < n; ++k)
        if (south ? ring[k].x < ring[first].x : ring[k].x > ring[first].x)
            first = k;
    std::vector<Horizon_generators_point> sorted;
    sorted.reserve(ring.size());
    for (int k = 0; k < n; ++k)
        sorted.push_back(ring[(first + k) % n]);
    // Where the boundary crosses longitude 0.
    const double sign = south ? 1.0 : -1.0;
    // The index of the last point before longitude 0 in walking order, or -1 when there is none.
    int before = -1;
    for (int k = 0; k < n; ++k)
        if (sign * sorted[k].x < 0.0)
            before = k;
    // When the crossing lies between the last and first points of the ring, the missing neighbour
    // is borrowed from the other end, one turn away.
    Horizon_generators_point p
        = before >= 0 ? sorted[before] : Horizon_generators_point { sorted[n - 1].x - sign * PE_2PI, sorted[n - 1].y };
    Horizon_generators_point q
        = before + 1 < n ? sorted[before + 1] : Horizon_generators_point { sorted[0].x + sign * PE_2PI, sorted[0].y };
    const bool on_point = q.x == 0.0;
    // Latitude at longitude 0 by linear interpolation: between (-0.01, -1.2) and (0.03, -1.1) it
    // is -1.175. Equal longitudes take q's latitude, which avoids a division by zero.
    const double v = on_point || q.x == p.x ? q.y : p.y + (0.0 - p.x) * (q.y - p.y) / (q.x - p.x);
    const double pole = south ? -PE_PI2 : PE_PI2;
    const double start = -sign * PE_2PI;
    std::vector<Horizon_generators_point> band { { start, pole }, { start, v } };
    // The second turn is split round the first: points past longitude 0 are repeated one turn
    // earlier, then the whole ring follows, then the points before 0 one turn later. For the
    // south, longitude 1 appears at 1 - 2π and at 1.
    for (const Horizon_generators_point& r : sorted)
        if (sign * r.x >= 0.0)
            band.push_back({ r.x + start, r.y });
    band.insert(band.end(), sorted.begin(), sorted.end());
    for (const Horizon_generators_point& r : sorted)
        if (sign * r.x < 0.0)
            band.push_back({ r.x - start, r.y });
    if (!on_point)
        band.push_back({ -start, v });
    band.push_back({ -start, pole });
    band.push_back({ start, pole });
    return band;
}

} // namespace

int pe_horizon_edges_of(double lon)
{
    // Flag 3 is flags 1 and 2 together. Exactly 90 degrees gives 1 and exactly -90 gives 2.
    if (std::fabs(lon) < PE_PI2)
        return 3;
    return lon < 0.0 ? 2 : 1;
}

pe_horizon* pe_horizon_single(int kind, int inclusive, int edges, const double* points, int npoints)
{
    pe_horizon* horizon = pe_horizon_array_new(1);
    if (horizon == nullptr)
        return nullptr;
    if (!pe_horizon_set_points(horizon, npoints)) {
        pe_horizon_array_free(horizon);
        return nullptr;
    }
    horizon->kind = kind;
    horizon->inclusive = inclusive;
    horizon->edges = edges;
    std::memcpy(horizon->points, points, sizeof(double) * 2 * static_cast<std::size_t>(npoints));
    return horizon;
}

pe_horizon* pe_horizon_world(const double*, const double* values)
{
    // The cut lies half a turn from the central meridian, and the box is moved so that its west
    // edge is not positive. A centre of 10 degrees gives -170 to 190, -10 gives -190 to 170, and
    // 180 gives 0 to 360 with edge flag 1.
    const double c = pe_normalize_angle(values[2]);
    double w = c > 0.0 ? c - PE_PI : c + PE_PI;
    double e = w + PE_2PI;
    int edges = 1;
    if (std::fabs(w) > seam) {
        edges = 3;
        if (w >= 0.0) {
            e = w;
            w -= PE_2PI;
        }
    }
    const double corners[] = { w + seam, -PE_PI2, e - seam, PE_PI2 };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, edges, corners, 2);
}

pe_horizon* pe_horizon_cap(double a, double e2, double lon0, double lat0, double radius, double step)
{
    double lambda = pe_normalize_angle(lon0);
    double phi = lat0;
    double r = radius;
    // The centre latitude at which the cap just touches a pole. A radius of 60 degrees gives 30: a
    // centre at 20 misses the pole, one at 45 holds it. The value is the same for the antipodal
    // cap, so it stays valid after the swap below.
    const double g = std::fabs(PE_PI2 - r);
    if (pe_at_pole(phi)) {
        const double corners[]
            = { -PE_2PI - seam, phi > 0.0 ? PE_PI2 - r : -PE_PI2, PE_2PI + seam, phi > 0.0 ? PE_PI2 : r - PE_PI2 };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
    }
    if (pe_near_equal(r, PE_PI2) && std::fabs(phi) <= PE_EPS) {
        const double corners[] = { lambda - PE_PI2, -PE_PI2, lambda + PE_PI2, PE_PI2 };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, pe_horizon_edges_of(lambda), corners, 2);
    }
    const int n = static_cast<int>(360.0 / step + 0.5);
    int inclusive = 1;
    // A centre of (30, 20) with radius 120 degrees becomes (-150, -20) with radius 60, and the
    // region is then what lies outside.
    if (r > PE_PI2) {
        lambda = pe_normalize_angle(lambda + PE_PI);
        phi = -phi;
        r = PE_PI - r;
        inclusive = 0;
    }
    double distance = 0.0;
    // Turns the angular radius into a length by measuring the meridian from latitude g to the
    // pole, so a cap centred at g reaches the pole on the ellipsoid too.
    geodesic_inverse(a, e2, 0.0, g, 0.0, PE_PI2, &distance, nullptr, nullptr);
    const auto at = [&](double azimuth) { return boundary_point(a, e2, lambda, phi, distance, azimuth); };
    std::vector<Horizon_generators_point> points;
    if (pe_near_equal(std::fabs(phi), g)) {
        // The cap touches a pole: the boundary runs along the pole between
        // the two meridians 90 degrees from the centre.
        const bool north = phi > 0.0;
        const double pole = north ? PE_PI2 : -PE_PI2;
        const double turn = north ? 0.0 : PE_PI;
        points.push_back({ lambda + (north ? PE_PI2 : -PE_PI2), pole });
        // The azimuth that points straight at the pole is left out, as the two pole points stand
        // in for it.
        for (int k = 1; k <= n - 2; ++k)
            points.push_back(at(k * step * PE_DEGREE - turn));
        points.push_back({ lambda + (north ? -PE_PI2 : PE_PI2), pole });
        points.push_back(points.front());
        return from_points(PE_HORIZON_POLYGON, inclusive, pe_horizon_edges_of(lambda), points);
    }
    const bool south = phi < 0.0;
    // A cap holding the north pole starts at azimuth π, facing away from that pole; pole_band then
    // picks its own starting point.
    const double turn = std::fabs(phi) > g && !south ? PE_PI : 0.0;
    for (int k = 0; k < n; ++k)
        points.push_back(at(k * step * PE_DEGREE + turn));
    if (std::fabs(phi) < g) {
        points.push_back(points.front());
        return from_points(PE_HORIZON_POLYGON, inclusive, pe_horizon_edges_of(lambda), points);
    }
    // The band closes itself and already covers two turns, so it gets no edge flags.
    return from_points(PE_HORIZON_POLYGON, inclusive, 0, pole_band(points, south));
}
