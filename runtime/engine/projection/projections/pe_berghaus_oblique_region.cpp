#include "projection/projections/pe_berghaus_oblique_region.h"

#include "projection/curves/geodesic.h"
#include "projection/curves/geodesic_line_points.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projections/pe_berghaus_sphere.h"
#include "projection/projections/pe_point_buffer.h"

#include <cmath>
#include <cstring>

namespace {

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;
using Vexa_runtimecore::Geometry::geodesic_line_points;

constexpr double seam = 2e-7;
constexpr double arm_step = 1.2566370614359172; // 72°
constexpr double far_arm = 2.5132741228718345; // 144°
// Beyond this latitude of origin the cuts are sampled four times as densely.
constexpr double steep_origin = 1.4835298641951802; // 85°
constexpr int most_records = 8;

struct Lon_lat
{
    double lon;
    double lat;
};

// The sampling of the cuts on the sphere of radius r.
struct Cut_frame
{
    double r;
    double step; // radians between samples
    double offset; // distance of a ring's sides from its cut
};

// Samples along a span of latitude-like length `span`, as the cuts count them.
int samples_for(double span, double step)
{
    const int n = static_cast<int>(span / step + 0.5) + 1;
    return n < 2 ? 2 : n;
}

// The ring round the cut from `start` to `end` sampled at n points: the
// start, the cut's points offset to its left going out, to its right coming
// back, and the start again. A cut that ends in a pole keeps the pole itself
// as its turning point, since no side of it can be told there.
bool cut_ring(Pe_point_buffer& ring, const Cut_frame& f, Lon_lat start, Lon_lat end, int n, bool ends_in_pole)
{
    Pe_point_buffer line;
    if (!line.reserve(n))
        return false;
    int written = geodesic_line_points(line.data(), n, f.r, 0.0, start.lon, start.lat, end.lon, end.lat, 0.0);
    if (written < 2) {
        // Ends that meet within rounding: the cut is no more than its ends.
        line.set(0, start.lon, start.lat);
        line.set(1, end.lon, end.lat);
        written = 2;
    }
    const int last = ends_in_pole ? written - 1 : written;
    // The direction of the cut at each point, away from its start.
    auto heading = [&](int i) {
        double back = 0.0;
        geodesic_inverse(f.r, 0.0, start.lon, start.lat, line.x(i), line.y(i), nullptr, nullptr, &back);
        return back + PE_PI;
    };
    auto side = [&](int i, double turn) {
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(f.r, 0.0, line.x(i), line.y(i), f.offset, heading(i) + turn, &lon, &lat);
        return ring.push(lon, lat);
    };
    if (!ring.reserve(2 * written) || !ring.push(start.lon, start.lat))
        return false;
    for (int i = 1; i < last; ++i)
        if (!side(i, -PE_PI2))
            return false;
    if (ends_in_pole && !ring.push(end.lon, end.lat))
        return false;
    for (int i = last - 1; i >= 1; --i)
        if (!side(i, PE_PI2))
            return false;
    return ring.push(start.lon, start.lat);
}

// Keeps a cut ring on the side of the zero meridian its cut leaves the
// origin towards, so that a ring reaching round to the antimeridian stays
// in one piece.
void keep_on_side(Pe_point_buffer& ring, double azimuth)
{
    for (int i = 0; i < ring.size(); ++i) {
        const double lon = ring.x(i);
        if (azimuth >= 0.0 && lon < 0.0)
            ring.set(i, lon + 2.0 * PE_PI, ring.y(i));
        else if (azimuth < 0.0 && lon > 0.0)
            ring.set(i, lon - 2.0 * PE_PI, ring.y(i));
    }
}

void shift(Pe_point_buffer& ring, double by)
{
    for (int i = 0; i < ring.size(); ++i)
        ring.set(i, ring.x(i) + by, ring.y(i));
}

// A thin band round the north pole: the two halves of the cut through the
// pole meet at it.
bool pole_band(Pe_point_buffer& ring)
{
    if (!ring.reserve(724))
        return false;
    for (int k = 360; k >= -360; --k)
        ring.push(k * PE_DEGREE, PE_PI2 - seam);
    ring.push(-2.0 * PE_PI, PE_PI2);
    ring.push(2.0 * PE_PI, PE_PI2);
    ring.push(2.0 * PE_PI, PE_PI2 - seam);
    return true;
}

// The small circle round the antipode, whose longitude is π: kept
// continuous about it.
bool antipode_circle(Pe_point_buffer& ring, const Cut_frame& f, Lon_lat antipode)
{
    if (!ring.reserve(361))
        return false;
    for (int k = 0; k < 360; ++k) {
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(f.r, 0.0, antipode.lon, antipode.lat, f.offset, k * PE_DEGREE, &lon, &lat);
        ring.push(pe_normalize_angle_near(lon, PE_PI), lat);
    }
    ring.push(ring.x(0), ring.y(0));
    return true;
}

// The longitude halfway along a ring's cut, on its outgoing side. The
// ring's own middle lies at the antipode end, on the antimeridian itself
// when the central meridian is 0, where rounding alone would pick its side.
double cut_middle(const Pe_point_buffer& ring)
{
    return ring.x(ring.size() / 4);
}

} // namespace

pe_horizon* pe_berghaus_oblique_horizon(const double* spheroid, double lon0, double lat0)
{
    const Pe_berghaus_sphere s(spheroid);
    const double psi0 = s.to_sphere(lat0);
    const double r = s.radius();
    const double step = (std::fabs(lat0) > steep_origin ? 0.025 : 0.1) * PE_DEGREE;
    const Cut_frame f { r, step, r * 1e-5 };
    const int n = samples_for(PE_PI2, step);
    const Lon_lat antipode { PE_PI, -psi0 };
    const Lon_lat north_pole { PE_PI, PE_PI2 };
    lon0 = pe_normalize_angle(lon0);

    // The cuts leave the origin's horizon in these azimuths: the first runs
    // over the north side, the others fan out east and west of it.
    const double azimuths[5] = { 0.0, arm_step, -arm_step, far_arm, -far_arm };
    Lon_lat starts[5];
    for (int k = 0; k < 5; ++k)
        geodesic_direct(r, 0.0, 0.0, psi0, r * PE_PI2, azimuths[k], &starts[k].lon, &starts[k].lat);
    const bool south_origin = psi0 < 0.0;
    if (psi0 == 0.0)
        starts[0] = north_pole;

    Pe_point_buffer rings[most_records];
    int count = 0;
    bool built = true;
    for (int k = 0; k < 5 && built; ++k) {
        if (k == 0 && south_origin) {
            // The first cut crosses the north pole: from the pole down to the
            // antipode here, up to the pole from its start below.
            built = cut_ring(rings[count], f, north_pole, antipode, samples_for(PE_PI2 + psi0, step), false);
        } else {
            built = cut_ring(rings[count], f, starts[k], antipode, n, false);
        }
        if (built)
            keep_on_side(rings[count], azimuths[k]);
        ++count;
    }
    int sixth = -1;
    int band = -1;
    if (built && south_origin) {
        sixth = count++;
        built = cut_ring(rings[sixth], f, starts[0], Lon_lat { 0.0, PE_PI2 }, samples_for(-psi0, step), true);
        band = count++;
        built = built && pole_band(rings[band]);
    }
    const int circle = count++;
    built = built && antipode_circle(rings[circle], f, antipode);
    if (!built)
        return nullptr;

    // Round the central meridian; a ring carried past the antimeridian comes
    // back by a turn.
    for (int k = 0; k < circle; ++k) {
        if (k == band)
            continue;
        shift(rings[k], lon0 - (k == 0 && lon0 > 0.0 ? 2.0 * PE_PI : 0.0));
        const double mid = cut_middle(rings[k]);
        if (mid > PE_PI)
            shift(rings[k], -2.0 * PE_PI);
        else if (mid < -PE_PI)
            shift(rings[k], 2.0 * PE_PI);
    }
    shift(rings[circle], lon0 > 0.0 ? lon0 - 2.0 * PE_PI : lon0);

    pe_horizon* horizon = pe_horizon_array_new(count);
    if (horizon == nullptr)
        return nullptr;
    for (int k = 0; k < count; ++k) {
        const Pe_point_buffer& ring = rings[k];
        if (!pe_horizon_set_points(&horizon[k], ring.size())) {
            pe_horizon_array_free(horizon);
            return nullptr;
        }
        pe_horizon& record = horizon[k];
        std::memcpy(record.points, ring.data(), sizeof(double) * 2 * static_cast<unsigned>(ring.size()));
        for (int i = 0; i < ring.size(); ++i)
            record.points[2 * i + 1] = s.from_sphere(record.points[2 * i + 1]);
        record.kind = PE_HORIZON_POLYGON;
        record.inclusive = 0;
        const double first = ring.x(0);
        if (k == 0)
            record.edges = lon0 < seam ? 3 : 1;
        else if (k < 5)
            record.edges = (first < 0.0) != (cut_middle(ring) < 0.0) ? 3 : (cut_middle(ring) < 0.0 ? 2 : 1);
        else if (k == sixth)
            record.edges = first < seam ? 3 : 1;
        else if (k == band)
            record.edges = 0;
        else
            record.edges = first > 0.0 ? 1 : (first < 0.0 ? 2 : 3);
    }
    return horizon;
}
