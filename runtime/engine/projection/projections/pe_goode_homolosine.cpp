#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_cut_sliver.h"
#include "projection/projections/pe_method_support.h"
#include "projection/projections/pe_mollweide_angle.h"
#include "projection/projections/pe_point_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Goode's homolosine: a sinusoidal band between ±φ0 joined to two Mollweide
// caps shifted towards the equator so both meet at φ0; uninterrupted, or cut
// into six lobes (two layouts), each lobe with its own central meridian.
// Spherical on the radius a.

namespace {

constexpr double switch_latitude = 0.7109888814838452;
constexpr double sqrt_2 = 1.4142135623730951;
constexpr double goode_homolosine_seam = 2e-7;
constexpr int at_c0 = 0;
constexpr int at_c1 = 1;
constexpr int at_degree = 2;
constexpr int at_switch = 3;
constexpr int at_shift = 4;
constexpr int at_switch_y = 5;
constexpr int at_bounds = 6;
constexpr int at_bounds_x = 18;
constexpr int plain_count = 6;
constexpr int lobed_count = 30;

// A lobe in degrees relative to the central meridian.
struct Lobe
{
    double west;
    double east;
    double centre;
};

// The lobes of one layout, northern ones first, as the block holds their
// bounds.
struct Layout
{
    int north;
    int south;
    Lobe lobes[6];
};

constexpr Layout layouts[2] = {
    { 2, 4,
        { { -180, -40, -100 }, { -40, 180, 30 }, { -180, -100, -160 }, { -100, -20, -60 }, { -20, 80, 20 },
            { 80, 180, 140 } } },
    { 3, 3,
        { { -180, -100, -140 }, { -100, 60, -10 }, { 60, 180, 130 }, { -180, -60, -110 }, { -60, 100, 20 },
            { 100, 180, 140 } } },
};

// 0 uninterrupted, 1 or 2 a layout: the value plus 0.001 truncated, anything
// else uninterrupted.
int option_of(double value)
{
    const double o = std::trunc(value + 0.001);
    return o >= 1.0 && o <= 2.0 ? static_cast<int>(o) : 0;
}

// The centre (radians) of the lobe of the hemisphere whose bounds hold v;
// bounds are the block's doubles from `first` (pairs, west inclusive, east
// exclusive except for the hemisphere's last lobe). `previous` when none
// does (a NaN).
double lobe_centre(const Layout& layout, const double* bounds, bool north, double v, double previous)
{
    const int first = north ? 0 : layout.north;
    const int n = north ? layout.north : layout.south;
    for (int i = 0; i < n; ++i) {
        const double west = bounds[2 * (first + i)];
        const double east = bounds[2 * (first + i) + 1];
        if (v >= west && (v < east || (i == n - 1 && v == east)))
            return layout.lobes[first + i].centre * PE_DEGREE;
    }
    return previous;
}

// |v| beyond limit: v clamped when it is the limit within the tolerance,
// false when it lies farther out.
bool clamp_to(double& v, double limit)
{
    if (!(std::fabs(v) > limit))
        return true;
    if (!pe_near_equal(std::fabs(v), limit))
        return false;
    v = std::copysign(limit, v);
    return true;
}

void goode_homolosine_set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// The sliver round a cut through both hemispheres, 1443 points.
constexpr int full_cut_size = 1443;

void full_cut(pe_horizon* record, double c)
{
    double* p = record->points;
    auto put = [&p](double lon, double lat) {
        p[0] = lon;
        p[1] = lat;
        p += 2;
    };
    for (int k = 0; k <= 719; ++k)
        put(c - goode_homolosine_seam, (-90.0 + k * 0.25) * PE_DEGREE);
    put(c - goode_homolosine_seam, PE_PI2);
    for (int k = 0; k <= 719; ++k)
        put(c + goode_homolosine_seam, (90.0 - k * 0.25) * PE_DEGREE);
    put(c + goode_homolosine_seam, -PE_PI2);
    put(c - goode_homolosine_seam, -PE_PI2);
    record->kind = PE_HORIZON_POLYGON;
    record->inclusive = 0;
    record->edges = std::fabs(c) <= goode_homolosine_seam ? 3 : (c > 0.0 ? 1 : 2);
}

// The projected outline of a layout: six segments, each from a pole point
// on a lobe centre along a whole map edge or into a cut and out again.
struct Segment
{
    double start_lon;
    double start_lat;
    double line; // the edge or cut longitude
    bool edge;
};

constexpr Segment outlines[2][6] = {
    { { -160, -90, -180, true }, { -100, 90, -40, false }, { 30, 90, 180, true }, { 140, -90, 80, false },
        { 20, -90, -20, false }, { -60, -90, -100, false } },
    { { -110, -90, -180, true }, { -140, 90, -100, false }, { -10, 90, 60, false }, { 130, 90, 180, true },
        { 140, -90, 100, false }, { 20, -90, -60, false } },
};

bool trace(Pe_point_buffer& ring, const Segment& s)
{
    bool ok = ring.push(s.start_lon * PE_DEGREE, s.start_lat * PE_DEGREE);
    const bool north = s.start_lat > 0.0;
    if (s.edge) {
        // Up the west edge from the south, down the east edge from the north.
        const double lon = s.line < 0.0 ? -PE_PI + goode_homolosine_seam : PE_PI - goode_homolosine_seam;
        for (int k = 0; k < 719 && ok; ++k)
            ok = ring.push(lon, (north ? 89.75 - k * 0.25 : -89.75 + k * 0.25) * PE_DEGREE);
        return ok;
    }
    // A northern cut is entered on its west side, a southern one on its east.
    const double c = s.line * PE_DEGREE;
    const double in = north ? c - goode_homolosine_seam : c + goode_homolosine_seam;
    const double out = north ? c + goode_homolosine_seam : c - goode_homolosine_seam;
    const double sign = north ? 1.0 : -1.0;
    for (int k = 0; k < 359 && ok; ++k)
        ok = ring.push(in, sign * (89.75 - k * 0.25) * PE_DEGREE);
    ok = ok && ring.push(c, 0.0);
    for (int k = 0; k < 359 && ok; ++k)
        ok = ring.push(out, sign * (0.25 + k * 0.25) * PE_DEGREE);
    return ok;
}

} // namespace

int pe_goode_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const int option = option_of(values[15]);
    double* d = pe_install_constants(block, option == 0 ? plain_count : lobed_count);
    if (d == nullptr)
        return -1;
    d[at_c0] = a * sqrt_2;
    d[at_c1] = d[at_c0] / PE_PI2;
    d[at_degree] = PE_DEGREE;
    d[at_switch] = switch_latitude;
    const double sin_theta0 = pe_mollweide_angle(switch_latitude).sin_theta;
    d[at_shift] = d[at_c0] * sin_theta0 - a * switch_latitude;
    d[at_switch_y] = d[at_c0] * sin_theta0 - d[at_shift];
    if (option == 0)
        return plain_count;
    const Layout& layout = layouts[option - 1];
    for (int i = 0; i < 6; ++i) {
        d[at_bounds + 2 * i] = layout.lobes[i].west * PE_DEGREE;
        d[at_bounds + 2 * i + 1] = layout.lobes[i].east * PE_DEGREE;
    }
    for (int i = 0; i < 12; ++i)
        d[at_bounds_x + i] = d[at_bounds + i] * a;
    return lobed_count;
}

int pe_goode_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_goode_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const int option = option_of(values[15]);
    double centre = 0.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double lat = p[1];
        const double phi = std::clamp(lat, -PE_PI2, PE_PI2);
        if (option != 0)
            centre = lobe_centre(layouts[option - 1], d + at_bounds, !(lat < 0.0), dlon, centre);
        if (std::fabs(lat) <= d[at_switch]) {
            p[0] = std::cos(phi) * (dlon - centre) * a + a * centre;
            p[1] = a * phi;
            continue;
        }
        // The angle's exact cosine puts the poles on the lobe's central meridian.
        const Pe_mollweide_angle theta = pe_mollweide_angle(phi);
        p[0] = theta.cos_theta * d[at_c1] * (dlon - centre) + a * centre;
        p[1] = lat >= 0.0 ? theta.sin_theta * d[at_c0] - d[at_shift] : theta.sin_theta * d[at_c0] + d[at_shift];
    }
    return pe_count_finite(count, points);
}

int pe_goode_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_goode_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const int option = option_of(values[15]);
    double centre = 0.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double x = p[0];
        double y = p[1];
        // Beyond the map's box (past the tolerance) there is nothing to
        // invert; inside it a gap between lobes still takes x's lobe.
        if (!clamp_to(x, a * PE_PI) || !clamp_to(y, d[at_c0])) {
            goode_homolosine_set_nan(p);
            continue;
        }
        if (option != 0)
            centre = lobe_centre(layouts[option - 1], d + at_bounds_x, y >= 0.0, x, centre);
        double lat = 0.0;
        double dlon = 0.0;
        if (std::fabs(y) <= d[at_switch_y]) {
            lat = y / a;
            dlon = (x - a * centre) / (std::cos(lat) * a) + centre;
        } else {
            const double shifted = y >= 0.0 ? y + d[at_shift] : y - d[at_shift];
            const Pe_mollweide_latitude back = pe_mollweide_latitude(shifted / d[at_c0]);
            lat = back.lat;
            dlon = pe_at_pole(back.theta) ? centre : (x - a * centre) * PE_PI2 / (back.cos_theta * d[at_c0]) + centre;
        }
        p[0] = pe_normalize_angle(dlon + values[2]);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_goode_horizon_gcs(const double* spheroid, double* values)
{
    const int option = option_of(values[15]);
    if (option == 0)
        return pe_horizon_gcs_world(spheroid, values);
    // The first cut runs through both hemispheres; the others through one
    // (+1 north, −1 south).
    struct Cut
    {
        double offset;
        int towards;
    };
    static constexpr Cut cuts[2][5] = {
        { { 180, 0 }, { -40, 1 }, { -100, -1 }, { -20, -1 }, { 80, -1 } },
        { { 180, 0 }, { -100, 1 }, { 60, 1 }, { -60, -1 }, { 100, -1 } },
    };
    pe_horizon* horizon = pe_horizon_array_new(5);
    if (horizon == nullptr)
        return nullptr;
    for (int k = 0; k < 5; ++k) {
        const Cut& cut = cuts[option - 1][k];
        const double c = pe_normalize_angle(values[2] + cut.offset * PE_DEGREE);
        if (!pe_horizon_set_points(&horizon[k], cut.towards == 0 ? full_cut_size : PE_CUT_SLIVER_SIZE)) {
            pe_horizon_array_free(horizon);
            return nullptr;
        }
        if (cut.towards == 0)
            full_cut(&horizon[k], c);
        else
            pe_cut_sliver(&horizon[k], c, cut.towards);
    }
    return horizon;
}

pe_horizon* pe_goode_horizon_pcs(const double* spheroid, double* values)
{
    const int option = option_of(values[15]);
    pe_horizon* horizon = nullptr;
    if (option == 0) {
        horizon = pe_horizon_world_dense(0.25, goode_homolosine_seam);
    } else {
        Pe_point_buffer ring;
        bool ok = ring.reserve(4321);
        for (const Segment& s : outlines[option - 1])
            ok = ok && trace(ring, s);
        ok = ok && ring.push(ring.x(0), ring.y(0));
        if (!ok)
            return nullptr;
        horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), ring.size());
    }
    if (horizon == nullptr)
        return nullptr;
    values[2] = 0.0;
    if (pe_goode_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr) <= 0) {
        pe_horizon_array_free(horizon);
        return nullptr;
    }
    return horizon;
}

int pe_goode_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    unsigned flags = (record->flags & ~0xaau) | 0x55u;
    flags = (flags & ~0x11aau) | (option_of(values[15]) != 0 ? 0x500u : 0x400u);
    record->value = values[2] / unit;
    record->flags = flags;
    return 0;
}

int pe_goode_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double points[8] = { -PE_PI, 0.0, 0.0, PE_PI2, PE_PI, 0.0, 0.0, -PE_PI2 };
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}
