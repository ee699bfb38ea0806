#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_numeric.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// The local tangent plane: a point's Earth-centred position expressed in the
// east-north-up frame of the centre, "up" dropped, the pair rotated by the
// azimuth and scaled. The centre is placed on meridian 0, so longitudes enter
// as differences from it. The inverse drops the vertical through the plane
// point onto the surface: in closed form on a sphere, by bisection on an
// ellipsoid, after testing the point against the ellipsoid's outline.
//
// Block: 0 cos φc, 1 sin φc, 2 cos α, 3 sin α, 4-6 the centre's X0, Y0, Z0;
// the ellipsoid adds 7 nc − L, 8 (q2 − q1)/(2L), 9 q1 (the far bound of the
// depth along the outline), 10 nc (the north offset of the outline's
// centre), 11 L (its north-south semi-axis), 12 1 − L²/a².

namespace {

constexpr int local_sphere_count = 7;
constexpr int local_ellipsoid_count = 13;
constexpr double pcs_radius = 1.5707763267948966;
constexpr double local_pole_threshold = 1.9999999999999998e-05;
constexpr double outline_slack = 1e-9;
constexpr int bisection_rounds = 1000;

double local_sign_of(double x)
{
    return x >= 0.0 ? 1.0 : -1.0;
}

double prime_vertical(double a, double e2, double lat)
{
    const double s = std::sin(lat);
    return a / std::sqrt(1.0 - e2 * s * s);
}

void local_set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// The outline of the ellipsoid seen along the centre's vertical (an ellipse
// of semi-axes a and L about the north offset nc) and the depths of its rim.
void outline_constants(double* d, double a, double e2, double lat_c)
{
    const double b = a * std::sqrt(1.0 - e2);
    const double cos_c = d[0];
    const double sin_c = d[1];
    const double lat_g = std::atan2(sin_c, (1.0 - e2) * cos_c);
    double xg = 0.0;
    double zg = 0.0;
    pe_geodetic_to_geocentric(a, e2, lat_g, 0.0, 0.0, &xg, nullptr, &zg);
    const double nc = (zg - d[6]) * cos_c - (xg - d[4]) * sin_c;

    const double magnitude = std::fabs(lat_c);
    const double big_d = (PE_PI2 - magnitude) * local_sign_of(lat_c);
    const double beta_d = pe_reduced_latitude(e2, big_d);
    const double g = pe_hypot(a * std::cos(beta_d), b * std::sin(beta_d));
    const double i = std::atan2((1.0 - e2) * std::sin(std::fabs(big_d)), std::cos(std::fabs(big_d)));
    const double l = g * std::sin(i + magnitude);

    const double psi_c = std::atan2((1.0 - e2) * sin_c, cos_c);
    const double beta_c = pe_reduced_latitude(e2, lat_c);
    const double rho_c = pe_hypot(a * std::cos(beta_c), b * std::sin(beta_c));
    const double m = rho_c * std::cos(std::fabs(lat_c - psi_c));
    const double k = g * std::cos(i + magnitude);
    double q1 = m;
    double q2 = m;
    if (!(pe_near_zero(lat_c) || pe_at_pole(lat_c))) {
        q1 = lat_c > 0.0 ? m - k : m + k;
        q2 = lat_c > 0.0 ? m + k : m - k;
    }
    d[7] = nc - l;
    d[8] = (q2 - q1) / (2.0 * l);
    d[9] = q1;
    d[10] = nc;
    d[11] = l;
    d[12] = 1.0 - l * l / (a * a);
}

// The plane point (e, n) at depth u below the tangent plane, in the centre's
// Earth-centred frame, as latitude, longitude difference and height.
struct Vertical
{
    const double* d;
    double a;
    double e2;
    double e;
    double n;

    void at(double u, double* lat, double* dlon, double* h) const
    {
        const double x = d[4] + u * d[0] - n * d[1];
        const double y = d[5] + e;
        const double z = d[6] + u * d[1] + n * d[0];
        pe_geocentric_to_geodetic(a, e2, x, y, z, lat, dlon, h);
    }
};

bool settled(double lat, double dlon, double h, double lat_p, double dlon_p, double h_p)
{
    return pe_near_equal(dlon, dlon_p) && pe_near_equal(lat, lat_p) && pe_near_equal(h, h_p);
}

// The depth at which the vertical meets the ellipsoid, by bisection between
// the surface estimate and the far bound of the outline; false when it runs
// past the bound or does not settle.
bool drop_to_surface(const Vertical& v, double* lat, double* dlon)
{
    const double* d = v.d;
    double lat_p = 0.0;
    double dlon_p = 0.0;
    double h_p = 0.0;
    v.at(0.0, &lat_p, &dlon_p, &h_p);
    double u = -h_p;
    double above = 0.0;
    double q = (v.n - d[7]) * d[8] + d[9];
    for (int round = 0; round < bisection_rounds; ++round) {
        double h = 0.0;
        v.at(u, lat, dlon, &h);
        if (settled(*lat, *dlon, h, lat_p, dlon_p, h_p))
            return true;
        if (h > 0.0 && u > -q) {
            above = u;
            u += (-q - u) / 2.0;
        } else if (h < 0.0 && u > -q) {
            q = -u;
            u = (u + above) / 2.0;
        } else if (u < -q) {
            return false;
        }
        lat_p = *lat;
        dlon_p = *dlon;
        h_p = h;
    }
    return false;
}

pe_horizon* local_projected(pe_horizon* horizon, const double* spheroid, const double* values)
{
    if (horizon != nullptr)
        pe_local_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

} // namespace

int pe_local_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? local_sphere_count : local_ellipsoid_count;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    const double lat_c = values[11];
    const double big_n = prime_vertical(a, e2, lat_c);
    d[0] = std::cos(lat_c);
    d[1] = std::sin(lat_c);
    d[2] = std::cos(values[7]);
    d[3] = std::sin(values[7]);
    d[4] = big_n * d[0] * pe_cos_exact(0.0);
    d[5] = 0.0;
    d[6] = pe_sin_exact(lat_c) * big_n * (1.0 - e2);
    if (!sphere)
        outline_constants(d, a, e2, lat_c);
    return n;
}

int pe_local_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_local_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double k0 = values[5];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(pe_normalize_angle(p[0] - values[10]));
        const double lat = p[1];
        const double big_n = prime_vertical(a, e2, lat);
        const double t = big_n * std::cos(lat);
        const double east = t * std::sin(dlon) - d[5];
        const double north
            = (pe_sin_exact(lat) * big_n * (1.0 - e2) - d[6]) * d[0] - (pe_cos_exact(dlon) * t - d[4]) * d[1];
        p[0] = k0 * (east * d[2] - north * d[3]);
        p[1] = k0 * (east * d[3] + north * d[2]);
    }
    return count;
}

int pe_local_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_local_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double k0 = values[5];
    const double lon_c = values[10];
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double north = (p[1] * d[2] - p[0] * d[3]) / k0;
        const double east = (p[1] * d[3] + p[0] * d[2]) / k0;
        const double rho = pe_hypot(east, north);
        if (pe_near_zero(rho)) {
            p[0] = lon_c;
            p[1] = values[11];
            ++converted;
            continue;
        }
        const Vertical vertical { d, a, e2, east, north };
        double lat = 0.0;
        double dlon = 0.0;
        if (sphere) {
            // Beyond the sphere's rim (and NaN) no vertical meets it.
            if (!(rho <= a)) {
                local_set_nan(p);
                continue;
            }
            double h = 0.0;
            vertical.at(a * (std::cos(std::asin(rho / a)) - 1.0), &lat, &dlon, &h);
        } else {
            const double dn = north - d[10];
            const double theta = std::atan2(dn, east);
            const double theta_e = std::atan2(std::sin(theta), std::sqrt(1.0 - d[12]) * std::cos(theta));
            const double r = pe_hypot(a * std::cos(theta_e), d[11] * std::sin(theta_e));
            const double s = pe_hypot(dn, east);
            if ((s > r && s - r >= outline_slack) || !drop_to_surface(vertical, &lat, &dlon)) {
                local_set_nan(p);
                continue;
            }
        }
        p[0] = pe_normalize_angle(lon_c + dlon);
        p[1] = lat;
        ++converted;
    }
    return converted;
}

pe_horizon* pe_local_horizon_pcs(const double* spheroid, double* values)
{
    return local_projected(pe_horizon_circle(spheroid[0], values[10], values[11], pcs_radius, 0.1), spheroid, values);
}

int pe_local_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double lat_c = values[11];
    const double magnitude = std::fabs(lat_c);
    unsigned flags = (record->flags & ~0x5ffu) | 0x200u;
    if (!(magnitude < local_pole_threshold)) {
        if (pe_near_equal(magnitude, local_pole_threshold))
            flags |= lat_c > 0.0 ? 0x05u : 0x50u;
        else
            flags |= lat_c > 0.0 ? 0x06u : 0x60u;
    }
    const double alpha = pe_normalize_angle(values[7]);
    const bool polar = pe_at_pole(lat_c);
    if (polar || pe_near_zero(alpha) || pe_near_equal(std::fabs(alpha), PE_PI))
        flags |= 0x1000u;
    else
        flags &= ~0x1000u;
    double meridian = values[10];
    if (polar)
        meridian = lat_c < 0.0 ? alpha : pe_normalize_angle(PE_PI - alpha);
    record->value = meridian / unit;
    record->flags = flags;
    return 0;
}
