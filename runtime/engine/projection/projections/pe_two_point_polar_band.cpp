#include "projection/projections/pe_two_point_polar_band.h"

#include "projection/curves/geodesic.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projections/pe_point_buffer.h"

#include <algorithm>
#include <cmath>

// A band round an arc of meridians through a pole cannot be drawn like the
// general one: in longitude and latitude the pole is a whole line, and the
// band's edge swings through a quarter turn of longitude as it passes it.
// Each band is built in a frame where the arc runs up meridian 0 to the
// north pole (and, over the pole, down meridian π); the band is symmetric
// about meridian 0, so its eastern half is built and mirrored. Its ring
// runs clockwise: from the pole line at +π down the east side, round the
// cap of the antipode on meridian 0, up the west side to -π, and back along
// the pole line. A southern arc is the northern one with latitudes negated,
// and the frame is finally turned to the meridian of the antipode it was
// built from.

using Vexa_runtimecore::Geometry::geodesic_direct;

namespace {

constexpr int two_point_polar_band_arc_count = 720;
constexpr double two_point_polar_band_offset = 100.0;
// A quarter cap in 10° steps of azimuth, its last step short of a half.
constexpr int quarter = 9;
constexpr double two_point_polar_band_cap_step = 0.17453292519943295;
// Near the pole the edge is drawn every 10° of longitude, from 10° to 80°.
constexpr int edge_steps = 8;

// The point `offset` units from (0, lat) along the azimuth.
bool push_around(Pe_point_buffer& out, double a, double lat, double azimuth)
{
    double lon = 0.0;
    double to_lat = 0.0;
    geodesic_direct(a, 0.0, 0.0, lat, two_point_polar_band_offset, azimuth, &lon, &to_lat);
    return out.push(lon, to_lat);
}

// The band's eastern edge of one leg of the arc, meridian 0 from (0, bottom)
// up to the north pole with arc vertices every `step` radians from the
// bottom, listed from the pole down: points of the edge every 10° of
// longitude beyond the offset of the highest vertex (between it and the
// pole the edge turns too fast for the vertices to follow), the offsets
// east of the vertices down to the second, and the quarter of the cap
// round the bottom from east to just short of south.
bool leg_side(double a, double bottom, double step, Pe_point_buffer& out)
{
    int below_pole = 0;
    while (below_pole < two_point_polar_band_arc_count && PE_PI2 - (bottom + below_pole * step) > step * 1e-9)
        ++below_pole;
    const double highest = bottom + (below_pole - 1) * step;
    double top_lon = 0.0;
    geodesic_direct(a, 0.0, 0.0, highest, two_point_polar_band_offset, PE_PI2, &top_lon, nullptr);
    // The edge is the small circle `offset` away from the meridian's great
    // circle: cos φ · sin λ = sin δ.
    const double sin_delta = std::sin(two_point_polar_band_offset / a);
    for (int k = edge_steps; k >= 1; --k) {
        const double lon = k * 10.0 * PE_DEGREE;
        if (lon > top_lon && !out.push(lon, std::acos(std::min(1.0, sin_delta / std::sin(lon)))))
            return false;
    }
    for (int j = below_pole - 1; j >= 1; --j)
        if (!push_around(out, a, bottom + j * step, PE_PI2))
            return false;
    for (int k = 0; k < quarter; ++k)
        if (!push_around(out, a, bottom, PE_PI2 + k * two_point_polar_band_cap_step))
            return false;
    return true;
}

// The leg of meridian π: the leg of meridian 0 reflected in meridian π/2,
// listed from its bottom up.
bool reflected_leg_side(double a, double bottom, double step, Pe_point_buffer& out)
{
    Pe_point_buffer side;
    if (!leg_side(a, bottom, step, side))
        return false;
    for (int i = side.size() - 1; i >= 0; --i)
        if (!out.push(PE_PI - side.x(i), side.y(i)))
            return false;
    return true;
}

// Where the pole's own offset lies: the edge's farthest reach, a quarter
// turn from the arc.
bool push_pole_offset(Pe_point_buffer& out, double a)
{
    return out.push(PE_PI2, PE_PI2 - two_point_polar_band_offset / a);
}

// The whole ring from its eastern half, which starts on the pole line at +π
// and ends short of the cap's southernmost point `bottom`: the half, that
// point, the half mirrored in longitude and run backwards, and the pole line
// back to the start; turned to the pole and the meridian `lon`.
pe_horizon* ring_of(const Pe_point_buffer& east, double bottom, double pole, double lon)
{
    Pe_point_buffer ring;
    if (!ring.reserve(2 * east.size() + 2))
        return nullptr;
    for (int i = 0; i < east.size(); ++i)
        ring.push(east.x(i), east.y(i));
    ring.push(0.0, bottom);
    for (int i = east.size() - 1; i >= 0; --i)
        ring.push(-east.x(i), east.y(i));
    const int open = ring.size();
    if (pole < 0.0) {
        // Negating latitudes turns the ring round; running it backwards keeps
        // it clockwise, the pole line still last.
        for (int i = 0, j = open - 1; i < j; ++i, --j) {
            const double x = ring.x(i);
            const double y = ring.y(i);
            ring.set(i, ring.x(j), -ring.y(j));
            ring.set(j, x, -y);
        }
        if (open % 2 == 1)
            ring.set(open / 2, ring.x(open / 2), -ring.y(open / 2));
    }
    ring.push(ring.x(0), ring.y(0));
    const int n = ring.size();
    for (int i = 0; i < n; ++i)
        ring.set(i, ring.x(i) + lon, ring.y(i));
    // The ring spans a whole turn about `lon`; only a centre on ±π keeps it
    // on one side of the zero meridian.
    const int replicate = lon > -PE_PI && lon < PE_PI ? 3 : lon > 0.0 ? 1 : 2;
    return pe_horizon_single(PE_HORIZON_POLYGON, 0, replicate, ring.data(), n);
}

double southernmost(double a, double lat)
{
    double lon = 0.0;
    double bottom = 0.0;
    geodesic_direct(a, 0.0, 0.0, lat, two_point_polar_band_offset, PE_PI, &lon, &bottom);
    return bottom;
}

} // namespace

pe_horizon* pe_two_point_pole_end_band(double a, const double* other, double pole)
{
    const double bottom = pole > 0.0 ? other[1] : -other[1];
    const double step = (PE_PI2 - bottom) / (two_point_polar_band_arc_count - 1);
    Pe_point_buffer east;
    // The pole line, then the cap round the pole: the parallel `offset`
    // from it, from the far side of the pole to the meridian a quarter turn
    // from the arc, where the edge along the arc begins.
    if (!east.push(PE_PI, PE_PI2))
        return nullptr;
    for (int k = 0; k < quarter; ++k)
        if (!east.push(PE_PI - k * two_point_polar_band_cap_step, PE_PI2 - two_point_polar_band_offset / a))
            return nullptr;
    if (!push_pole_offset(east, a) || !leg_side(a, bottom, step, east))
        return nullptr;
    return ring_of(east, southernmost(a, bottom), pole, other[0]);
}

pe_horizon* pe_two_point_over_pole_band(double a, const double* start, const double* end)
{
    const double pole = start[1] + end[1] > 0.0 ? 1.0 : -1.0;
    const double start_lat = pole * start[1];
    const double end_lat = pole * end[1];
    const double step = ((PE_PI2 - start_lat) + (PE_PI2 - end_lat)) / (two_point_polar_band_arc_count - 1);
    Pe_point_buffer east;
    // The pole line, then down meridian π (which is the arc) to the cap
    // round `end`, round it and up the edge of the leg on meridian π, past
    // the pole's offset and down the leg on meridian 0.
    if (!east.push(PE_PI, PE_PI2) || !east.push(PE_PI, southernmost(a, end_lat))
        || !reflected_leg_side(a, end_lat, step, east) || !push_pole_offset(east, a)
        || !leg_side(a, start_lat, step, east))
        return nullptr;
    return ring_of(east, southernmost(a, start_lat), pole, start[0]);
}
