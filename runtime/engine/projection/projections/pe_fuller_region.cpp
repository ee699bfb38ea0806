#include "projection/core/pe_memory.h"
#include "projection/curves/geodesic.h"
#include "projection/curves/geodesic_line_points.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projections/pe_fuller.h"
#include "projection/projections/pe_point_buffer.h"

#include <cmath>
#include <cstring>

// Where Fuller's net is valid on the sphere and how it falls apart into
// pieces: slivers along the cuts of the net, the outline of a single face,
// and one polygon per piece (split where it crosses the antimeridian or
// holds a pole), on the sphere and placed in the net.

namespace {

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;
using Vexa_runtimecore::Geometry::geodesic_line_points;

struct Point
{
    double lon;
    double lat;
};

// Point 0 is the centre of face 17, points 1 to 12 the vertices of the
// icosahedron, point 13 the middle of the side from vertex 7 to vertex 8.
constexpr Point points[14] = {
    { 2.408163135023824, 0.07906611869194431 },
    { -0.09154933611831, 0.04015796681551356 },
    { 0.6374205915920295, -0.8744658343327059 },
    { 1.015043447221943, 0.1823405689792388 },
    { 0.1838913627782051, 1.129228026040331 },
    { -1.17168013348672, 0.413955888742599 },
    { -1.007054978400728, -0.6824237375297829 },
    { -2.957701290811588, -1.129228026040331 },
    { 1.969912520103073, -0.4139558887425988 },
    { 2.134537675189065, 0.6824237375297829 },
    { -2.504172061997763, 0.8744658343327061 },
    { -2.126549206367851, -0.1823405689792385 },
    { 3.050043317471483, -0.04015796681551367 },
    { 2.363005911721598, -0.8754529085432856 },
};

// The arcs along which neighbouring pieces are not joined; the first six end
// in a rounded cap, the others in their end point.
constexpr int cuts[13][2] = { { 1, 2 }, { 1, 5 }, { 2, 13 }, { 12, 0 }, { 7, 12 }, { 7, 13 }, { 1, 6 }, { 2, 3 },
    { 2, 8 }, { 5, 4 }, { 7, 11 }, { 0, 9 }, { 12, 10 } };
constexpr int capped_cuts = 6;
constexpr int cut_edges[13] = { 3, 2, 1, 1, 1, 1, 2, 1, 1, 3, 1, 1, 1 };
// Slivers that would split at the antimeridian are kept east of it.
constexpr bool cut_wraps[13]
    = { false, false, false, false, true, true, false, false, false, false, true, false, true };
constexpr int cut_samples = 260;
constexpr int cap_points = 13;
constexpr double cap_step = 0.2617993877991494;

// A piece of the net on the sphere: its corners in ring order and the code
// that draws it on its own piece.
struct Facet
{
    int n;
    int corners[4];
    int code;
};

// The faces' corners counter-clockwise seen from outside; faces 6 and 17 in
// their two parts (face 6 halved along the arc from vertex 2 to the middle
// of its far side, face 17 less the third between its centre, vertex 12 and
// vertex 9).
constexpr Facet facets[22] = { { 3, { 1, 2, 3 }, 1 }, { 3, { 1, 3, 4 }, 2 }, { 3, { 1, 4, 5 }, 3 },
    { 3, { 1, 5, 6 }, 4 }, { 3, { 1, 6, 2 }, 5 }, { 3, { 2, 7, 13 }, 106 }, { 3, { 2, 13, 8 }, 206 },
    { 3, { 2, 8, 3 }, 7 }, { 3, { 3, 8, 9 }, 8 }, { 3, { 3, 9, 4 }, 9 }, { 3, { 4, 9, 10 }, 10 },
    { 3, { 4, 10, 5 }, 11 }, { 3, { 5, 10, 11 }, 12 }, { 3, { 5, 11, 6 }, 13 }, { 3, { 6, 11, 7 }, 14 },
    { 3, { 2, 6, 7 }, 15 }, { 3, { 7, 12, 8 }, 16 }, { 4, { 8, 12, 0, 9 }, 117 }, { 3, { 12, 9, 0 }, 217 },
    { 3, { 9, 12, 10 }, 18 }, { 3, { 10, 12, 11 }, 19 }, { 3, { 7, 11, 12 }, 20 } };
constexpr Facet face_6 { 3, { 2, 7, 8 }, 6 };
constexpr Facet face_17 { 3, { 8, 12, 9 }, 17 };

// The facet a single code shows on the sphere.
const Facet* facet_of(int code)
{
    if (code == 6)
        return &face_6;
    if (code == 17)
        return &face_17;
    for (const Facet& f : facets)
        if (f.code == code)
            return &f;
    return nullptr;
}

// The outline a single code shows for the geographic horizon: the whole
// face, or for 117 the part of face 17 drawn at piece 17.
const Facet* outline_of(int code)
{
    const int face = code % 100;
    if (code == 117)
        return facet_of(117);
    if (face == 6)
        return &face_6;
    if (face == 17)
        return &face_17;
    return facet_of(face);
}

// Appends the arc from p to q sampled at n points, its first point left out
// when `skip_first`; false when memory is short.
bool append_arc(Pe_point_buffer& ring, double a, const Point& p, const Point& q, int n, bool skip_first)
{
    Pe_point_buffer samples;
    if (!samples.reserve(n))
        return false;
    const int written = geodesic_line_points(samples.data(), n, a, 0.0, p.lon, p.lat, q.lon, q.lat, 0.0);
    for (int i = skip_first ? 1 : 0; i < written; ++i)
        if (!ring.push(samples.data()[2 * i], samples.data()[2 * i + 1]))
            return false;
    return true;
}

// Number of samples of a facet's side: four to the degree.
int side_samples(double a, const Point& p, const Point& q)
{
    double d = 0.0;
    geodesic_inverse(a, 0.0, p.lon, p.lat, q.lon, q.lat, &d, nullptr, nullptr);
    return static_cast<int>(4.0 * (d / a / PE_DEGREE) + 0.5) + 1;
}

// The closed ring of a facet with its sides sampled (a fixed count, or four
// to the degree when `per_side` is 0), longitudes unwrapped so the ring is
// continuous; a ring that winds round a pole is closed along the pole line.
bool facet_ring(Pe_point_buffer& ring, double a, const Facet& facet, int per_side)
{
    for (int k = 0; k < facet.n; ++k) {
        const Point& p = points[facet.corners[k]];
        const Point& q = points[facet.corners[(k + 1) % facet.n]];
        const int n = per_side > 0 ? per_side : side_samples(a, p, q);
        if (!append_arc(ring, a, p, q, n, k > 0))
            return false;
    }
    double lat_sum = 0.0;
    for (int i = 1; i < ring.size(); ++i) {
        ring.set(i, pe_normalize_angle_near(ring.x(i), ring.x(i - 1)), ring.y(i));
        lat_sum += ring.y(i);
    }
    const int last = ring.size() - 1;
    if (std::fabs(ring.x(last) - ring.x(0)) > PE_PI) {
        const double pole = lat_sum > 0.0 ? PE_PI2 : -PE_PI2;
        if (!ring.push(ring.x(last), pole) || !ring.push(ring.x(0), pole) || !ring.push(ring.x(0), ring.y(0)))
            return false;
    }
    return true;
}

// The side of the zero meridian a ring lies on.
int edges_of(const Pe_point_buffer& ring)
{
    bool east = false;
    bool west = false;
    for (int i = 0; i < ring.size(); ++i) {
        east = east || ring.x(i) > 0.0;
        west = west || ring.x(i) < 0.0;
    }
    return east && west ? 3 : (west ? 2 : 1);
}

// The latitude where the great circle from (x0, y0) to (x1, y1) meets the
// meridian halfway round from the central one (the segment crosses it); a
// segment along a pole line stays on it.
double crossing_latitude(double x0, double y0, double x1, double y1)
{
    if (y0 == y1)
        return y0;
    const double p[3] = { std::cos(y0) * std::cos(x0), std::cos(y0) * std::sin(x0), std::sin(y0) };
    const double q[3] = { std::cos(y1) * std::cos(x1), std::cos(y1) * std::sin(x1), std::sin(y1) };
    // The circle's normal crossed with the meridian plane's normal (0, 1, 0)
    // gives the line where both planes meet: (−n_z, 0, n_x).
    const double nx = p[1] * q[2] - p[2] * q[1];
    const double nz = p[0] * q[1] - p[1] * q[0];
    // Of its two ends, the one on the far meridian (x < 0).
    const double dx = -nz;
    const double dz = nx;
    return dx > 0.0 ? std::atan2(-dz, dx) : std::atan2(dz, -dx);
}

// Keeps the part of a closed ring on one side of the meridian `line` (east
// when `east`), with the crossings interpolated; the result is closed, or
// empty when nothing lies on that side.
bool clip(const Pe_point_buffer& ring, double line, bool east, Pe_point_buffer& out)
{
    auto inside = [line, east](double x) { return east ? x >= line : x <= line; };
    for (int i = 0; i + 1 < ring.size(); ++i) {
        const double x0 = ring.x(i);
        const double y0 = ring.y(i);
        const double x1 = ring.x(i + 1);
        const double y1 = ring.y(i + 1);
        if (inside(x0) && !out.push(x0, y0))
            return false;
        if (inside(x0) != inside(x1) && !out.push(line, crossing_latitude(x0, y0, x1, y1)))
            return false;
    }
    if (out.size() > 0 && (out.x(0) != out.x(out.size() - 1) || out.y(0) != out.y(out.size() - 1)))
        return out.push(out.x(0), out.y(0));
    return true;
}

// The records being collected: rings of the engine's memory, each with its
// edge flags and the code that projects it, released whatever happens.
class Records
{
public:
    static constexpr int capacity = 66;

    Pe_point_buffer* add(int code)
    {
        if (count_ == capacity)
            return nullptr;
        codes_[count_] = code;
        return &rings_[count_++];
    }
    int count() const { return count_; }
    Pe_point_buffer& ring(int i) { return rings_[i]; }
    int code(int i) const { return codes_[i]; }

    // The array of the records (kind 1) with their inclusive flag; null
    // when memory is short.
    pe_horizon* array(int inclusive, const int* edges = nullptr)
    {
        pe_horizon* h = pe_horizon_array_new(count_);
        if (h == nullptr)
            return nullptr;
        for (int i = 0; i < count_; ++i) {
            if (!pe_horizon_set_points(&h[i], rings_[i].size())) {
                pe_horizon_array_free(h);
                return nullptr;
            }
            std::memcpy(h[i].points, rings_[i].data(), sizeof(double) * 2 * rings_[i].size());
            h[i].kind = PE_HORIZON_POLYGON;
            h[i].inclusive = inclusive;
            h[i].edges = edges != nullptr ? edges[i] : edges_of(rings_[i]);
        }
        return h;
    }

private:
    Pe_point_buffer rings_[capacity];
    int codes_[capacity] = {};
    int count_ = 0;
};

// A facet as the polygons it makes on the map of longitudes in [−π, π]:
// its continuous ring cut at the antimeridians it crosses, each part moved
// back by whole turns.
bool add_facet(Records& records, double a, const Facet& facet)
{
    Pe_point_buffer ring;
    if (!facet_ring(ring, a, facet, 0))
        return false;
    for (int turn = -1; turn <= 1; ++turn) {
        Pe_point_buffer east;
        Pe_point_buffer part;
        if (!clip(ring, -PE_PI + turn * 2.0 * PE_PI, true, east)
            || !clip(east, PE_PI + turn * 2.0 * PE_PI, false, part))
            return false;
        if (part.size() < 4)
            continue;
        for (int i = 0; i < part.size(); ++i)
            part.set(i, part.x(i) - turn * 2.0 * PE_PI, part.y(i));
        Pe_point_buffer* record = records.add(facet.code);
        if (record == nullptr || !record->assign(part))
            return false;
    }
    return true;
}

// The facets a code shows, as records tagged with the code that draws each.
bool collect_facets(Records& records, double a, int code)
{
    if (code != 0)
        return add_facet(records, a, *facet_of(code));
    for (const Facet& f : facets)
        if (!add_facet(records, a, f))
            return false;
    return true;
}

// The closed sliver 50 m round the cut from p to q: a half circle round p,
// one side of the cut, a half circle round q (or q itself), the other side.
bool sliver(Pe_point_buffer& ring, double a, const Point& p, const Point& q, bool capped)
{
    const double offset = a * 50.0 / 6378137.0;
    Pe_point_buffer samples;
    if (!samples.reserve(cut_samples))
        return false;
    const int n = geodesic_line_points(samples.data(), cut_samples, a, 0.0, p.lon, p.lat, q.lon, q.lat, 0.0);
    if (n != cut_samples)
        return false;
    auto sample = [&samples](int i) { return Point { samples.data()[2 * i], samples.data()[2 * i + 1] }; };
    // The direction of the cut at sample i (at q: away from p).
    auto heading = [&](int i) {
        double az = 0.0;
        if (i + 1 < n) {
            geodesic_inverse(a, 0.0, sample(i).lon, sample(i).lat, q.lon, q.lat, nullptr, &az, nullptr);
            return az;
        }
        geodesic_inverse(a, 0.0, q.lon, q.lat, p.lon, p.lat, nullptr, &az, nullptr);
        return az + PE_PI;
    };
    auto push_offset = [&](const Point& from, double azimuth) {
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(a, 0.0, from.lon, from.lat, offset, azimuth, &lon, &lat);
        return ring.push(pe_normalize_angle(lon), lat);
    };
    const double start = heading(0);
    bool ok = true;
    for (int k = 0; k < cap_points && ok; ++k)
        ok = push_offset(p, start + PE_PI2 + k * cap_step);
    for (int i = 1; i < n - 1 && ok; ++i)
        ok = push_offset(sample(i), heading(i) - PE_PI2);
    const double end = heading(n - 1);
    if (capped) {
        for (int k = 0; k < cap_points && ok; ++k)
            ok = push_offset(q, end - PE_PI2 + k * cap_step);
    } else {
        ok = ok && ring.push(pe_normalize_angle(q.lon), q.lat);
    }
    for (int i = n - 2; i >= 1 && ok; --i)
        ok = push_offset(sample(i), heading(i) + PE_PI2);
    return ok && ring.push(ring.x(0), ring.y(0));
}

} // namespace

pe_horizon* pe_fuller_horizon_gcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const int code = pe_fuller_code(values[15]);
    Records records;
    if (code != 0) {
        Pe_point_buffer* ring = records.add(code);
        if (!facet_ring(*ring, a, *outline_of(code), cut_samples))
            return nullptr;
        return records.array(1);
    }
    for (int k = 0; k < 13; ++k) {
        Pe_point_buffer* ring = records.add(0);
        if (!sliver(*ring, a, points[cuts[k][0]], points[cuts[k][1]], k < capped_cuts))
            return nullptr;
        if (cut_wraps[k])
            for (int i = 0; i < ring->size(); ++i)
                if (ring->x(i) < 0.0)
                    ring->set(i, ring->x(i) + 2.0 * PE_PI, ring->y(i));
    }
    return records.array(0, cut_edges);
}

pe_horizon* pe_fuller_facets_gcs(const double* spheroid, double* values)
{
    Records records;
    if (!collect_facets(records, spheroid[0], pe_fuller_code(values[15])))
        return nullptr;
    return records.array(1);
}

pe_horizon* pe_fuller_facets_pcs(const double* spheroid, double* values)
{
    Records records;
    if (!collect_facets(records, spheroid[0], pe_fuller_code(values[15])))
        return nullptr;
    // Each facet drawn with the code of its own piece, so that its points
    // near the sides stay on that piece.
    for (int i = 0; i < records.count(); ++i) {
        values[15] = records.code(i);
        Pe_point_buffer& ring = records.ring(i);
        pe_fuller_forward(spheroid, values, ring.size(), ring.data(), nullptr, nullptr);
    }
    pe_horizon* h = records.array(1);
    if (h != nullptr)
        for (int i = 0; i < h[0].count; ++i)
            h[i].edges = 0;
    return h;
}
