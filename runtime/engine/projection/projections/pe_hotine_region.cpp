#include "projection/curves/geodesic.h"
#include "projection/curves/geodesic_line_points.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_hotine_setup.h"
#include "projection/projections/pe_point_buffer.h"
#include "projection/projections/pe_temporary_projcs.h"

#include <cmath>

// The valid regions of the Hotine oblique Mercator entries. The map is
// finite everywhere but at the two poles of its aposphere (the oblique
// poles), and it is cut along the half great circle from one oblique pole
// through the antipode of the natural origin to the other. The region is the
// world minus a thin band around that cut, widened into caps round the
// oblique poles; a central line on the equator, or a cut due north, leaves a
// plain band of latitudes instead.

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;
using Vexa_runtimecore::Geometry::geodesic_line_points;

namespace {

constexpr double quarter_degree = 0.004363323129985824;
constexpr double deg179 = 3.12413936106985;
constexpr double deg89 = 1.5533430342749532;
constexpr double deg88 = 1.53588974175501;
constexpr double three_half_pi = 4.71238898038469;
// Euler's number as the published formulas raise it.
constexpr double hotine_region_euler = 2.718281828459045;
constexpr int cap_count = 721;
constexpr int cut_count = 361;
constexpr int side_count = 719;
constexpr int ring_count = 2 * cap_count + 2 * side_count + 1;
// Room for the ring and some crossings; more crossings grow the buffer.
constexpr int crossing_room = 2920;
constexpr int envelope_ring_count = 4289;

bool hotine_region_is_zero(double x)
{
    return pe_near_zero(x);
}

double reduce(double x)
{
    return pe_normalize_angle(x);
}

struct Geo_point
{
    double x;
    double y;
};

pe_horizon* envelope(double x0, double y0, double x1, double y1, int replicate)
{
    const double corners[4] = { x0, y0, x1, y1 };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, replicate, corners, 2);
}

// The oblique pole on the side of positive latitude comes from Vincenty's
// direct solution over a quarter of the auxiliary sphere from the natural
// origin, perpendicular to the central line; the other is its antipode.
void oblique_poles(double e2, double lon0, double lat_n, double gamma0, Geo_point* north, Geo_point* south)
{
    double alpha = gamma0 >= 0.0 ? gamma0 - PE_PI2 : gamma0 + PE_PI2;
    if (pe_near_equal(std::fabs(alpha), PE_PI2))
        alpha = std::fabs(alpha);
    const double sin_a = std::sin(alpha);
    const double cos_a = std::fabs(alpha) == PE_PI2 ? 0.0 : std::cos(alpha);
    const double f = 1.0 - std::sqrt(1.0 - e2);
    const double beta = pe_reduced_latitude(e2, lat_n);
    const double sin_b = std::sin(beta);
    const double cos_b = std::fabs(beta) == PE_PI2 ? 0.0 : std::cos(beta);
    const double sin_a0 = cos_b * sin_a;
    const double c2 = 1.0 - sin_a0 * sin_a0;
    const double root = std::sqrt(c2);
    const double sigma1 = root == 0.0 ? 0.0 : std::asin(std::fmax(-1.0, std::fmin(1.0, sin_b / root)));
    const double c = ((4.0 - 3.0 * c2) * f + 4.0) * (f / 16.0) * c2;
    const double lon_p = reduce(std::atan2(sin_a, -sin_b * cos_a)
        - (1.0 - c) * f * sin_a0 * (PE_PI2 + c * std::cos(2.0 * sigma1 + PE_PI2)) + lon0);
    const double lat_p = std::atan2(cos_b * cos_a, (1.0 - f) * std::sqrt(sin_a0 * sin_a0 + sin_b * sin_b));
    const Geo_point first { lon_p, lat_p };
    const Geo_point second { reduce(lon_p + PE_PI), -lat_p };
    *north = lat_p >= 0.0 ? first : second;
    *south = lat_p >= 0.0 ? second : first;
}

// Offsets a distance d to the left and right of a point heading `azimuth`.
void offsets(double a, double e2, Geo_point p, double d, double azimuth, double* left, double* right)
{
    geodesic_direct(a, e2, p.x, p.y, d, reduce(azimuth - PE_PI2), &left[0], &left[1]);
    geodesic_direct(a, e2, p.x, p.y, d, reduce(azimuth + PE_PI2), &right[0], &right[1]);
}

// Where a ring edge passes over a pole or jumps across the antimeridian,
// the ring is routed along the pole line so that its inside stays the cut.
bool route_crossings(const Pe_point_buffer& ring, double az_an, Pe_point_buffer* out)
{
    if (!out->reserve(crossing_room) || !out->push(ring.x(0), ring.y(0)))
        return false;
    for (int i = 1; i < ring.size(); ++i) {
        const double px = ring.x(i - 1);
        const double py = ring.y(i - 1);
        const double cx = ring.x(i);
        const double dx = cx - px;
        const bool sign_differs = (cx >= 0.0) != (px >= 0.0);
        if (std::fabs(dx) > PE_PI / 4.0 && sign_differs) {
            const double dir = dx > 0.0 ? 1.0 : -1.0;
            const bool crossing = (dir > 0.0 ? py > PE_PI / 4.0 : py < -PE_PI / 4.0) || az_an <= PE_DEGREE;
            if (crossing) {
                // Over the antimeridian the pole line runs from ∓π to ±π,
                // over a pole from ∓π/2 to ±π/2.
                const double edge = std::fabs(dx) > three_half_pi ? PE_PI : PE_PI2;
                const double pole = dir * PE_PI2;
                bool ok = true;
                if (std::fabs(px) < edge)
                    ok = ok && out->push(-dir * edge, py);
                ok = ok && out->push(-dir * edge, pole) && out->push(dir * edge, pole);
                if (std::fabs(cx) < edge)
                    ok = ok && out->push(dir * edge, py);
                if (!ok)
                    return false;
            }
        }
        if (!out->push(cx, ring.y(i)))
            return false;
    }
    return true;
}

double direction(const Pe_point_buffer& p, int from, int to)
{
    return std::atan2(p.y(to) - p.y(from), p.x(to) - p.x(from));
}

// Drops the ring points that fold back or leap in the plane, keeping the
// points at the geographic poles, which carry the routing over the poles.
void clean_outline(Pe_point_buffer* plane, Pe_point_buffer* geo, double a)
{
    const auto pole = [geo](int i) { return pe_at_pole(geo->y(i)); };
    int n = plane->size();
    if (n < 3)
        return;
    double theta = direction(*plane, n - 2, n - 1);
    const double to_origin = std::atan2(-plane->y(n - 2), -plane->x(n - 2));
    const bool o = reduce(to_origin - theta) <= 0.0;
    double qx = plane->x(0);
    double qy = plane->y(0);
    int i = 1;
    while (i < n) {
        const double ex = plane->x(i) - qx;
        const double ey = plane->y(i) - qy;
        const double length = std::sqrt(ex * ex + ey * ey);
        const double t = std::atan2(ey, ex);
        const double turn = reduce(t - theta);
        if (hotine_region_is_zero(length) && pole(i) && pole(i - 1)) {
            qx = plane->x(i);
            qy = plane->y(i);
            ++i;
            continue;
        }
        const bool folds_ahead = (turn < -PE_PI2 && !o) || (turn > PE_PI2 && o);
        if (i < n - 2 && (length > a || folds_ahead) && !pole(i) && !pole(i + 1)) {
            plane->remove(i);
            geo->remove(i);
            --n;
            continue;
        }
        const bool folds_back = (turn > PE_PI2 && !o) || (turn < -PE_PI2 && o);
        if (i > 2 && folds_back && !pole(i - 1) && !pole(i - 2)) {
            plane->remove(i - 1);
            geo->remove(i - 1);
            --n;
            --i;
            qx = plane->x(i - 1);
            qy = plane->y(i - 1);
            theta = direction(*plane, i - 2, i - 1);
            continue;
        }
        theta = t;
        qx = plane->x(i);
        qy = plane->y(i);
        ++i;
    }
}

// The plane outline of the ring through a temporary Hotine system (centre
// form, scale 1, no false origin); the geographic ring when none can be made.
bool project_outline(
    double a, double e2, const Pe_hotine_setup& setup, const Pe_point_buffer& geo, Pe_point_buffer* plane)
{
    if (!plane->assign(geo))
        return false;
    const Pe_slot_value parameters[] = {
        { 10, "Longitude_Of_Center", setup.lon_c },
        { 11, "Latitude_Of_Center", setup.lat_c },
        { 7, "Azimuth", setup.alpha },
        { 5, "Scale_Factor", 1.0 },
        { 0, "False_Easting", 0.0 },
        { 1, "False_Northing", 0.0 },
    };
    const Pe_temporary_projcs temporary(a, 1.0 - std::sqrt(1.0 - e2), 43037, parameters, 6);
    if (temporary.projcs() != nullptr)
        pe_projcs_forward_points(temporary.projcs(), plane->size(), plane->data());
    return true;
}

// The general case: the outside of the ring round the cut.
pe_horizon* excluded_ring(double a, double e2, const Pe_hotine_setup& setup, double lat_n, Geo_point pn, Geo_point ps,
    double lon_a, double az_an, double back_n, double back_s)
{
    double d = 0.0;
    geodesic_inverse(a, e2, 0.0, PE_PI2, 0.0, 89.0 * PE_DEGREE, &d, nullptr, nullptr);
    const Geo_point pn_r { reduce(pn.x - lon_a), pn.y };
    const Geo_point ps_r { reduce(ps.x - lon_a), ps.y };
    const Geo_point a_r { 0.0, -lat_n };
    Pe_point_buffer cap_n;
    Pe_point_buffer cap_s;
    Pe_point_buffer left;
    Pe_point_buffer right;
    Pe_point_buffer cut;
    Pe_point_buffer ring;
    if (!cap_n.reserve(cap_count) || !cap_s.reserve(cap_count) || !left.reserve(side_count)
        || !right.reserve(side_count) || !cut.reserve(cut_count) || !ring.reserve(ring_count))
        return nullptr;
    // The caps: half circles round the oblique poles, away from the cut.
    for (int j = 0; j < cap_count; ++j) {
        double x = 0.0;
        double y = 0.0;
        geodesic_direct(a, e2, pn_r.x, pn_r.y, d, back_n + PE_PI2 + j * quarter_degree, &x, &y);
        cap_n.push(x, y);
        geodesic_direct(a, e2, ps_r.x, ps_r.y, d, back_s + PE_PI2 + j * quarter_degree, &x, &y);
        cap_s.push(x, y);
    }
    // The two sides of the cut: from the south pole to the antipode, at the
    // antipode, and on to the north pole.
    double l[2];
    double r[2];
    double* lp = left.data();
    double* rp = right.data();
    if (geodesic_line_points(cut.data(), cut_count, a, e2, ps_r.x, ps_r.y, a_r.x, a_r.y, 0.0) != cut_count)
        return nullptr;
    for (int k = 0; k < cut_count - 2; ++k) {
        const Geo_point p { cut.data()[2 * (k + 1)], cut.data()[2 * (k + 1) + 1] };
        double az = 0.0;
        geodesic_inverse(a, e2, p.x, p.y, a_r.x, a_r.y, nullptr, &az, nullptr);
        offsets(a, e2, p, d, az, l, r);
        lp[2 * k] = l[0];
        lp[2 * k + 1] = l[1];
        rp[2 * (718 - k)] = r[0];
        rp[2 * (718 - k) + 1] = r[1];
    }
    offsets(a, e2, a_r, d, az_an, l, r);
    lp[2 * 359] = l[0];
    lp[2 * 359 + 1] = l[1];
    rp[2 * 359] = r[0];
    rp[2 * 359 + 1] = r[1];
    if (geodesic_line_points(cut.data(), cut_count, a, e2, a_r.x, a_r.y, pn_r.x, pn_r.y, 0.0) != cut_count)
        return nullptr;
    for (int k = 0; k < cut_count - 2; ++k) {
        const Geo_point p { cut.data()[2 * (k + 1)], cut.data()[2 * (k + 1) + 1] };
        double az = 0.0;
        geodesic_inverse(a, e2, p.x, p.y, pn_r.x, pn_r.y, nullptr, &az, nullptr);
        offsets(a, e2, p, d, az, l, r);
        lp[2 * (360 + k)] = l[0];
        lp[2 * (360 + k) + 1] = l[1];
        rp[2 * (358 - k)] = r[0];
        rp[2 * (358 - k) + 1] = r[1];
    }
    for (int j = 0; j < cap_count; ++j)
        ring.push(cap_s.x(j), cap_s.y(j));
    for (int k = 0; k < side_count; ++k)
        ring.push(lp[2 * k], lp[2 * k + 1]);
    for (int j = 0; j < cap_count; ++j)
        ring.push(cap_n.x(j), cap_n.y(j));
    for (int k = 0; k < side_count; ++k)
        ring.push(rp[2 * k], rp[2 * k + 1]);
    ring.push(cap_s.x(0), cap_s.y(0));

    Pe_point_buffer geo;
    if (!route_crossings(ring, az_an, &geo))
        return nullptr;
    for (int i = 0; i < geo.size(); ++i)
        geo.set(i, geo.x(i) + lon_a, geo.y(i));
    Pe_point_buffer plane;
    if (!project_outline(a, e2, setup, geo, &plane))
        return nullptr;
    clean_outline(&plane, &geo, a);
    const int n = geo.size();
    geo.set(n - 1, geo.x(0), geo.y(0));
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < n && !(positive && negative); ++i) {
        positive = positive || geo.x(i) > 0.0;
        negative = negative || geo.x(i) < 0.0;
    }
    const int replicate = positive && negative ? 3 : (positive ? 1 : 2);
    return pe_horizon_single(PE_HORIZON_POLYGON, 0, replicate, geo.data(), n);
}

pe_horizon* azimuth_region(const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const Pe_hotine_setup setup = pe_hotine_azimuth_setup(a, e2, 1.0, values, nullptr);
    const double lat_n = pe_conformal_latitude_inverse_e2(
        e2, 2.0 * std::atan(std::pow(hotine_region_euler, -setup.ln_e / setup.b)) - PE_PI2);
    if (hotine_region_is_zero(lat_n) && pe_near_equal(std::fabs(setup.gamma0), PE_PI2)) {
        const double lon0 = reduce(setup.lon0);
        const int replicate = std::fabs(lon0) <= deg179 ? 3 : (lon0 > 0.0 ? 1 : 2);
        return envelope(lon0 - deg179, -deg89, lon0 + deg179, deg89, replicate);
    }
    Geo_point pn {};
    Geo_point ps {};
    oblique_poles(e2, setup.lon0, lat_n, setup.gamma0, &pn, &ps);
    const double lon_a = reduce(setup.lon0 + PE_PI);
    double az_an = 0.0;
    double back_n = 0.0;
    double back_s = 0.0;
    geodesic_inverse(a, e2, lon_a, -lat_n, pn.x, pn.y, nullptr, &az_an, &back_n);
    geodesic_inverse(a, e2, lon_a, -lat_n, ps.x, ps.y, nullptr, nullptr, &back_s);
    if (!hotine_region_is_zero(lat_n) && hotine_region_is_zero(az_an) && std::fabs(lat_n) <= PE_DEGREE) {
        if (lon_a > 0.0 && !hotine_region_is_zero(lon_a))
            return envelope(lon_a - PE_2PI + PE_DEGREE, -deg88, lon_a - PE_DEGREE, deg88, 3);
        return envelope(
            lon_a + PE_DEGREE, -deg88, lon_a + PE_2PI - PE_DEGREE, deg88, hotine_region_is_zero(lon_a) ? 1 : 3);
    }
    return excluded_ring(a, e2, setup, lat_n, pn, ps, lon_a, az_an, back_n, back_s);
}

// The two-point definition turned into its centre and azimuth.
pe_horizon* two_point_region(const double* spheroid, const double* values)
{
    if (!pe_hotine_two_points_distinct(values))
        return nullptr;
    Pe_hotine_setup setup {};
    if (!pe_hotine_two_point_setup(spheroid[0], spheroid[1], 1.0, values, nullptr, &setup))
        return nullptr;
    double azimuth_values[16] = {};
    azimuth_values[5] = 1.0;
    azimuth_values[7] = setup.alpha;
    azimuth_values[10] = setup.lon_c;
    azimuth_values[11] = setup.lat_c;
    return azimuth_region(spheroid, azimuth_values);
}

// The envelope as a ring in quarter degrees, or the excluded ring turned
// round (and without its runs along the pole lines), to be projected.
pe_horizon* outline_of(pe_horizon* region)
{
    Pe_point_buffer out;
    const double* q = region->points;
    bool ok = true;
    if (region->kind == PE_HORIZON_ENVELOPE) {
        const double x0 = q[0];
        const double y0 = q[1];
        const double x1 = q[2];
        const double y1 = q[3];
        // Steps fitted to the 358° by 178° envelope; the pushes cannot fail
        // once the room is there.
        ok = out.reserve(envelope_ring_count);
        if (ok) {
            for (int i = 0; i <= 711; ++i)
                out.push(x0, y0 + i * quarter_degree);
            out.push(x0, y1);
            for (int i = 1; i <= 1431; ++i)
                out.push(x0 + i * quarter_degree, y1);
            out.push(x1, y1);
            for (int i = 1; i <= 711; ++i)
                out.push(x1, y1 - i * quarter_degree);
            out.push(x1, y0);
            for (int i = 1; i <= 1431; ++i)
                out.push(x1 - i * quarter_degree, y0);
            out.push(x0, y0);
        }
    } else {
        const int n = region->npoints;
        ok = out.reserve(n + 1);
        int k = n - 1;
        // A pole point followed by another at that latitude is a run along
        // the pole line, which the plane does not need.
        while (ok && k >= 1) {
            if (pe_at_pole(q[2 * k + 1]) && pe_near_equal(q[2 * (k - 1) + 1], q[2 * k + 1])) {
                k -= 2;
                continue;
            }
            out.push(q[2 * k], q[2 * k + 1]);
            --k;
        }
        ok = ok && out.size() > 0 && out.push(out.x(0), out.y(0));
    }
    pe_horizon_array_free(region);
    if (!ok)
        return nullptr;
    return pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, out.data(), out.size());
}

pe_horizon* projected_outline(const double* spheroid, double* values, bool two_point, pe_point_hook forward)
{
    values[15] = two_point ? 1.0 : 0.0;
    pe_horizon* region
        = hotine_region_is_zero(values[15]) ? azimuth_region(spheroid, values) : two_point_region(spheroid, values);
    if (region == nullptr)
        return nullptr;
    pe_horizon* outline = outline_of(region);
    if (outline != nullptr)
        forward(spheroid, values, outline->npoints, outline->points, nullptr, nullptr);
    return outline;
}

bool near_zero_or_half_turn(double x)
{
    x = reduce(x);
    return hotine_region_is_zero(x) || pe_near_equal(std::fabs(x), PE_PI);
}

bool near_quarter_turn(double x)
{
    return pe_near_equal(std::fabs(reduce(x)), PE_PI2);
}

// Whether the central line is a meridian or the equator.
bool central_line_is_axis(int code, const double* values)
{
    const double azimuth = values[7];
    const bool centre_on_equator = hotine_region_is_zero(reduce(values[11]));
    switch (code) {
    case 43025:
    case 43035: {
        const double lat1 = values[3];
        return near_zero_or_half_turn(reduce(reduce(values[8]) - reduce(values[9])))
            || (hotine_region_is_zero(lat1) && pe_near_equal(lat1, values[4]));
    }
    case 43053:
    case 43054: {
        const double rotation = values[14];
        return (near_zero_or_half_turn(azimuth) && near_zero_or_half_turn(rotation))
            || (near_quarter_turn(azimuth) && near_quarter_turn(rotation) && centre_on_equator);
    }
    default:
        return near_zero_or_half_turn(azimuth) || (near_quarter_turn(azimuth) && centre_on_equator);
    }
}

} // namespace

pe_horizon* pe_hotine_azimuth_horizon_gcs(const double* spheroid, double* values)
{
    return azimuth_region(spheroid, values);
}

pe_horizon* pe_hotine_two_point_horizon_gcs(const double* spheroid, double* values)
{
    return two_point_region(spheroid, values);
}

#define PE_HOTINE_OUTLINE(name, two_point)                                                                             \
    pe_horizon* pe_##name##_horizon_pcs(const double* spheroid, double* values)                                        \
    {                                                                                                                  \
        return projected_outline(spheroid, values, two_point, pe_##name##_forward);                                    \
    }

PE_HOTINE_OUTLINE(hotine_azimuth_natural_origin, false)
PE_HOTINE_OUTLINE(hotine_azimuth_center, false)
PE_HOTINE_OUTLINE(hotine_two_point_natural_origin, true)
PE_HOTINE_OUTLINE(hotine_two_point_center, true)
PE_HOTINE_OUTLINE(rso_natural_origin, false)
PE_HOTINE_OUTLINE(rso_center, false)

#undef PE_HOTINE_OUTLINE

int pe_hotine_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values)
{
    pe_horizon* horizon = nullptr;
    int code = 0;
    if (pe_object_is(projcs, PE_TYPE_PROJCS)) {
        horizon = pe_projcs_horizon_gcs(projcs);
        if (projcs->projection != nullptr)
            code = projcs->projection->code;
    } else if (pe_object_is(projcs, PE_TYPE_GEOGCS)) {
        horizon = pe_geogcs_horizon(static_cast<const pe_geogcs*>(static_cast<const pe_object*>(projcs)));
    } else {
        return -1;
    }
    if (horizon == nullptr)
        return -1;
    bool north = false;
    bool south = false;
    for (int i = 0; i < horizon[0].npoints && !(north && south); ++i) {
        const double lat = horizon[0].points[2 * i + 1] * unit;
        north = north || pe_near_equal(lat, PE_PI2);
        south = south || pe_near_equal(lat, -PE_PI2);
    }
    const bool inclusive = horizon[0].inclusive != 0;
    pe_horizon_array_free(horizon);
    std::uint32_t flags = record->flags;
    // A pole inside the region is an interior point of the map drawn as a
    // point; one on the excluded side cannot be projected.
    flags = north == inclusive ? (flags & ~0x9u) | 0x6u : flags & ~0xfu;
    flags = south == inclusive ? (flags & ~0x90u) | 0x60u : flags & ~0xf0u;
    const bool two_point = code == 43025 || code == 43035;
    pe_coef_block* block = pe_coef_block_new();
    if (block != nullptr) {
        const int n = two_point ? pe_hotine_two_point_constants(block, spheroid, values)
                                : pe_hotine_azimuth_constants(block, spheroid, values);
        if (n > 0)
            record->value = static_cast<const double*>(block->third)[2] / unit;
        pe_coef_block_free(block);
    }
    if (central_line_is_axis(code, values))
        flags |= 0x1000u;
    else
        flags &= ~0x1000u;
    record->flags = flags;
    return 0;
}
