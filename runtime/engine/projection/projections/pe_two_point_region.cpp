#include "projection/curves/geodesic.h"
#include "projection/curves/geodesic_line_points.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projections/pe_point_buffer.h"
#include "projection/projections/pe_two_point_polar_band.h"
#include "projection/projections/pe_two_point_setup.h"

#include <cmath>

// The two-point equidistant map tears along the arc that joins the
// antipodes of its control points. Its valid region is the whole sphere but
// a thin band round that arc: an exclusive ring offset 100 units to either
// side, with half-circle caps round the two antipodes, densified where it
// runs near a pole and routed along the pole line where it crosses the
// antimeridian. An arc that ends at a pole or crosses one runs along
// meridians and has bands of its own. Every buffer grows as needed, so a
// long densified arc near a pole never overruns it.

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;
using Vexa_runtimecore::Geometry::geodesic_line_points;

namespace {

constexpr int arc_count = 720;
constexpr double offset = 100.0;
constexpr int cap_count = 18;
constexpr double cap_step = 0.17453292519943295;
constexpr double polar_threshold = 1.4835298641951802;
constexpr double long_arc = 2.6179938779914944;
constexpr double densify_step = 0.004363323129985824;
constexpr double coincident_radius = 3.141592453589793;

double reduce(double x)
{
    return pe_normalize_angle(x);
}

double azimuth_from(double a, double x1, double y1, double x2, double y2)
{
    double azimuth = 0.0;
    geodesic_inverse(a, 0.0, x1, y1, x2, y2, nullptr, &azimuth, nullptr);
    return azimuth;
}

// Room for n points, counted as written (the geodesic fills them).
bool sized(Pe_point_buffer& buffer, int n)
{
    if (!buffer.reserve(n))
        return false;
    for (int i = 0; i < n; ++i)
        buffer.push(0.0, 0.0);
    return true;
}

bool push_direct(Pe_point_buffer& out, double a, double x, double y, double azimuth)
{
    double lon = 0.0;
    double lat = 0.0;
    geodesic_direct(a, 0.0, x, y, offset, reduce(azimuth), &lon, &lat);
    return out.push(lon, lat);
}

// The arc from the antipode of P2 to (without) the antipode of P1, with
// longitudes relative to the meridian opposite the midpoint, densified
// where it runs near a pole.
bool densified_arc(double a, double z0, const double* from, const double* to, Pe_point_buffer& arc)
{
    Pe_point_buffer line;
    if (!sized(line, arc_count)
        || geodesic_line_points(line.data(), arc_count, a, 0.0, from[0], from[1], to[0], to[1], 0.0) != arc_count)
        return false;
    double threshold = polar_threshold;
    if (z0 > long_arc)
        threshold = polar_threshold - ((PE_2PI - z0) - long_arc) / (30.0 * PE_DEGREE) * (15.0 * PE_DEGREE);
    for (int i = 0; i + 1 < arc_count; ++i) {
        const double x = line.x(i);
        const double y = line.y(i);
        const double step = std::fabs(reduce(line.x(i + 1) - x));
        if (std::fabs(y) > threshold && step > densify_step) {
            const int n = static_cast<int>(step / PE_DEGREE * 10.0) + 1;
            Pe_point_buffer piece;
            if (!sized(piece, n)
                || geodesic_line_points(piece.data(), n, a, 0.0, x, y, line.x(i + 1), line.y(i + 1), 0.0) != n)
                return false;
            for (int k = 0; k + 1 < n; ++k)
                if (!arc.push(piece.data()[2 * k], piece.data()[2 * k + 1]))
                    return false;
        } else if (!arc.push(x, y)) {
            return false;
        }
    }
    return true;
}

// The band round the arc: the cap round its start, its left side, the cap
// round its end and its other side back, closed.
bool band_of(double a, const Pe_point_buffer& arc, const double* end, Pe_point_buffer& ring)
{
    const int o = arc.size();
    if (!ring.reserve(2 * o + cap_count * 2 + 1))
        return false;
    const double start_az = azimuth_from(a, arc.x(0), arc.y(0), end[0], end[1]) + PE_PI2;
    for (int k = 0; k < cap_count; ++k)
        if (!push_direct(ring, a, arc.x(0), arc.y(0), start_az + k * cap_step))
            return false;
    for (int i = 0; i + 1 < o; ++i) {
        const double az = azimuth_from(a, arc.x(i), arc.y(i), end[0], end[1]);
        if (!push_direct(ring, a, arc.x(i), arc.y(i), az - PE_PI2))
            return false;
    }
    const double end_az = azimuth_from(a, end[0], end[1], arc.x(0), arc.y(0)) + PE_PI2;
    for (int k = 0; k < cap_count; ++k)
        if (!push_direct(ring, a, end[0], end[1], end_az + k * cap_step))
            return false;
    for (int i = o - 1; i >= 1; --i) {
        const double az = azimuth_from(a, arc.x(i), arc.y(i), arc.x(0), arc.y(0));
        if (!push_direct(ring, a, arc.x(i), arc.y(i), az - PE_PI2))
            return false;
    }
    return ring.push(ring.x(0), ring.y(0));
}

// Where two vertices lie more than half a turn apart in longitude the band
// passes by a pole: the ring runs along that pole line between ±π.
bool routed(const Pe_point_buffer& ring, Pe_point_buffer& out)
{
    if (!out.reserve(ring.size() + 8) || !out.push(ring.x(0), ring.y(0)))
        return false;
    for (int i = 1; i < ring.size(); ++i) {
        const double px = ring.x(i - 1);
        const double cx = ring.x(i);
        if (std::fabs(cx - px) > PE_PI) {
            const double pole = ring.y(i - 1) + ring.y(i) >= 0.0 ? PE_PI2 : -PE_PI2;
            const double side = px >= 0.0 ? PE_PI : -PE_PI;
            if (!out.push(side, ring.y(i - 1)) || !out.push(side, pole) || !out.push(-side, pole)
                || !out.push(-side, ring.y(i)))
                return false;
        }
        if (!out.push(cx, ring.y(i)))
            return false;
    }
    return true;
}

bool at_pole(double lat)
{
    return std::fabs(lat) == PE_PI2 || pe_at_pole(lat);
}

// The tear along meridians through a pole, or false when it runs elsewhere.
// The antipodes are taken from the control points themselves: found from
// the midpoint, a latitude near a pole is only good to about 1e-8 and the
// test for the pole would miss it.
bool polar_band(const Pe_two_point& t, pe_horizon*& band)
{
    const double anti1[2] = { reduce(t.lon1 + PE_PI), -t.lat1 };
    const double anti2[2] = { reduce(t.lon2 + PE_PI), -t.lat2 };
    if (at_pole(t.lat1) || at_pole(t.lat2)) {
        const bool first = at_pole(t.lat1);
        band = pe_two_point_pole_end_band(t.a, first ? anti2 : anti1, (first ? anti1 : anti2)[1] > 0.0 ? 1.0 : -1.0);
        return true;
    }
    const double apart = std::fabs(reduce(t.lon1 - t.lon2));
    if (apart == PE_PI || pe_near_equal(apart, PE_PI)) {
        band = pe_two_point_over_pole_band(t.a, anti2, anti1);
        return true;
    }
    return false;
}

pe_horizon* band_horizon(const Pe_two_point& t)
{
    pe_horizon* polar = nullptr;
    if (polar_band(t, polar))
        return polar;
    const double a = t.a;
    double mid[2] = {};
    geodesic_direct(a, 0.0, t.lon1, t.lat1, t.z0 * a / 2.0, t.az12, &mid[0], &mid[1]);
    const double lon_a = reduce(mid[0] + PE_PI);
    const double towards_p2 = azimuth_from(a, mid[0], mid[1], t.lon2, t.lat2);
    const double away = towards_p2 >= 0.0 ? towards_p2 - PE_PI : towards_p2 + PE_PI;
    const double reach = (PE_PI - t.z0 / 2.0) * a;
    double anti1[2] = {};
    double anti2[2] = {};
    geodesic_direct(a, 0.0, mid[0], mid[1], reach, towards_p2, &anti1[0], &anti1[1]);
    geodesic_direct(a, 0.0, mid[0], mid[1], reach, away, &anti2[0], &anti2[1]);
    // Relative to the meridian opposite the midpoint, where the arc lies.
    anti1[0] = reduce(anti1[0] - lon_a);
    anti2[0] = reduce(anti2[0] - lon_a);

    Pe_point_buffer arc;
    Pe_point_buffer ring;
    Pe_point_buffer out;
    if (!densified_arc(a, t.z0, anti2, anti1, arc) || !band_of(a, arc, anti1, ring) || !routed(ring, out))
        return nullptr;
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < out.size(); ++i) {
        const double x = out.x(i) + lon_a;
        out.set(i, x, out.y(i));
        positive = positive || x > 0.0;
        negative = negative || x < 0.0;
    }
    const int replicate = positive && negative ? 3 : positive ? 1 : 2;
    return pe_horizon_single(PE_HORIZON_POLYGON, 0, replicate, out.data(), out.size());
}

} // namespace

pe_horizon* pe_two_point_horizon_gcs(const double* spheroid, double* values)
{
    const Pe_two_point t = pe_two_point_of(spheroid, values);
    if (t.antipodal)
        return nullptr;
    if (t.coincident)
        return pe_horizon_cap(t.a, 0.0, t.lon1, t.lat1, coincident_radius, 0.25);
    return band_horizon(t);
}

// The region's ring turned round into the outline of the map, without its
// runs along a pole line (a pole is a point of the plane), projected.
pe_horizon* pe_two_point_horizon_pcs(const double* spheroid, double* values)
{
    pe_horizon* region = pe_two_point_horizon_gcs(spheroid, values);
    if (region == nullptr)
        return nullptr;
    Pe_point_buffer out;
    const double* q = region->points;
    const int n = region->npoints;
    bool ok = out.reserve(n + 1);
    for (int k = n - 1; ok && k >= 0; --k) {
        const double lat = q[2 * k + 1];
        const bool pole = std::fabs(lat) == PE_PI2 || pe_at_pole(lat);
        if (pole && k >= 1 && q[2 * (k - 1) + 1] == lat) {
            --k;
            continue;
        }
        ok = out.push(q[2 * k], lat);
    }
    pe_horizon_array_free(region);
    ok = ok && out.size() > 0 && out.push(out.x(0), out.y(0));
    if (!ok)
        return nullptr;
    pe_horizon* outline = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, out.data(), out.size());
    if (outline != nullptr)
        pe_two_point_forward(spheroid, values, outline->npoints, outline->points, nullptr, nullptr);
    return outline;
}
