#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_auxiliary_sphere.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <vector>

// The stereographic projection in its equatorial, polar and oblique aspects
// (on the ellipsoid through the conformal sphere), the polar variants with a
// latitude of true scale, and the auxiliary-sphere variant. The first three
// slots are also the kernel the conics reach through the list entry.

namespace {

constexpr double min_radius = 0.017453292519943295;
constexpr double max_radius = 3.12413936106985;
constexpr double step = 0.004363323129985824;
// Ellipsoid block positions of Stereographic.
constexpr int stereographic_at_e = 1;
constexpr int at_m0 = 2;
constexpr int at_s = 3;
constexpr int at_sin_chi0 = 5;
constexpr int at_cos_chi0 = 6;
constexpr int stereographic_at_conformal = 7;
// Of the polar variants.
constexpr int polar_s = 1;
constexpr int polar_conformal = 2;
constexpr int auxiliary_record = 3;

enum class Aspect { equatorial, north, south, oblique };

Aspect aspect_of(double lat0)
{
    if (lat0 == 0.0 || pe_near_equal(lat0, 0.0))
        return Aspect::equatorial;
    if (pe_near_equal(lat0, PE_PI2))
        return Aspect::north;
    if (pe_near_equal(lat0, -PE_PI2))
        return Aspect::south;
    return Aspect::oblique;
}

double s_of(double e)
{
    return std::sqrt(std::pow(1.0 + e, 1.0 + e) * std::pow(1.0 - e, 1.0 - e));
}

// The scale at the pole of a polar variant from its latitude of true scale.
double polar_k(double e2, double lat_c, bool north)
{
    if (pe_is_sphere(e2))
        return (1.0 + std::cos(std::fabs((north ? PE_PI2 : -PE_PI2) - lat_c))) / 2.0;
    const double e = std::sqrt(e2);
    const double s = std::sin(lat_c);
    const double es = e * s;
    const double ratio = north ? (1.0 - es) / (1.0 + es) : (1.0 + es) / (1.0 - es);
    return ((north ? 1.0 + s : 1.0 - s) / 2.0) * s_of(e) * std::sqrt(std::pow(ratio, e) / (1.0 - e2 * s * s));
}

double clamp_radius(double r)
{
    return std::fmin(std::fmax(r, min_radius), max_radius);
}

double cap_radius(double k0)
{
    return clamp_radius(PE_PI - k0 * PE_PI / 4.0);
}

int polar_constants(pe_coef_block* block, const double* spheroid, const double* values, bool north)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    double* d = pe_install_constants(block, sphere ? 1 : 20);
    if (d == nullptr)
        return -1;
    d[0] = 2.0 * a * polar_k(e2, values[3], north);
    if (sphere)
        return 1;
    d[polar_s] = s_of(std::sqrt(e2));
    pe_conformal_series(d + polar_conformal, 0, e2);
    return 20;
}

int polar_forward(const double* spheroid, const double* values, int count, double* points, double* doubles, bool north)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(
        doubles, north ? pe_stereographic_north::constants : pe_stereographic_south::constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double chi = sphere ? p[1] : pe_conformal_latitude(e2, p[1], d + polar_conformal);
        double rho = d[0] * std::tan(PE_PI / 4.0 + (north ? -chi : chi) / 2.0);
        if (!sphere)
            rho /= d[polar_s];
        p[0] = rho * std::sin(dlon);
        p[1] = north ? -rho * std::cos(dlon) : rho * std::cos(dlon);
    }
    return pe_count_finite(count, points);
}

int polar_inverse(const double* spheroid, const double* values, int count, double* points, double* doubles, bool north)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(
        doubles, north ? pe_stereographic_north::constants : pe_stereographic_south::constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double sign = north ? 1.0 : -1.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double rho = pe_hypot(p[0], p[1]);
        if (rho == 0.0 || pe_near_equal(rho, 0.0)) {
            p[0] = values[2];
            p[1] = sign * PE_PI2;
            continue;
        }
        double lat;
        if (sphere)
            lat = std::asin(std::cos(2.0 * std::atan(rho / d[0])));
        else
            lat = pe_conformal_latitude_inverse(
                e2, PE_PI2 - 2.0 * std::atan(rho * d[polar_s] / d[0]), d + polar_conformal);
        const double dlon = north ? std::atan2(p[0], -p[1]) : std::atan2(p[0], p[1]);
        p[0] = pe_normalize_angle(values[2] + dlon);
        p[1] = sign * lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* polar_horizon_gcs(const double* spheroid, const double* values, bool north)
{
    const double r = std::fmin(PE_PI - polar_k(spheroid[1], values[3], north) * PE_PI / 4.0, max_radius);
    return pe_horizon_cap(spheroid[0], spheroid[1], values[2], north ? PE_PI2 : -PE_PI2, r, 0.25);
}

pe_horizon* polar_horizon_pcs(const double* spheroid, const double* values, bool north)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double k = polar_k(e2, values[3], north);
    const double r = std::fmin(PE_PI - k * PE_PI / 4.0, max_radius);
    double rho = 0.0;
    if (pe_is_sphere(e2)) {
        rho = std::tan(r / 2.0) * 2.0 * a * k;
    } else {
        const double chi = pe_conformal_latitude_e2(e2, PE_PI2 - r);
        rho = std::tan((PE_PI2 - chi) / 2.0) * 2.0 * a * k / s_of(std::sqrt(e2));
    }
    std::vector<double> ring(2 * 1441);
    double g = 0.0;
    for (int i = 0; i < 1440; ++i) {
        ring[2 * i] = rho * std::cos(-g);
        ring[2 * i + 1] = rho * std::sin(-g);
        g += step;
    }
    ring[2 * 1440] = ring[0];
    ring[2 * 1440 + 1] = ring[1];
    return pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), 1441);
}

int polar_extent(const pe_projcs* projcs, double* min, double* max, bool north)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double spheroid[2];
    double values[PE_PARM_MAX];
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    pe_projcs_parameter_values(copy, values);
    const double r = clamp_radius(PE_PI - polar_k(spheroid[1], values[3], north) * PE_PI / 4.0);
    const double lat = north ? PE_PI2 - r : -(PE_PI2 - r);
    double points[] = { 0.0, lat, PE_PI2, lat, -PE_PI2, lat, PE_PI, lat };
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}

int set_flags(pe_proj_properties* record, double unit, const double* values, unsigned poles)
{
    record->value = values[2] / unit;
    record->flags = ((record->flags | 0x200u) & ~0x500u & ~0xffu) | poles | 0x1000u;
    return 0;
}

const pe_projection_def* stereographic()
{
    return pe_projlist_entry_by_code(43026);
}

} // namespace

int pe_stereographic_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double k0 = values[5];
    const double lat0 = values[6];
    if (pe_is_sphere(e2)) {
        double* d = pe_install_constants(block, 3);
        if (d == nullptr)
            return -1;
        d[0] = 2.0 * a * k0;
        d[1] = std::sin(lat0);
        d[2] = std::cos(lat0);
        return 3;
    }
    double* d = pe_install_constants(block, 25);
    if (d == nullptr)
        return -1;
    const double e = std::sqrt(e2);
    const double s = std::sin(lat0);
    d[0] = 2.0 * a * k0;
    d[stereographic_at_e] = e;
    d[at_m0] = std::cos(lat0) / std::sqrt(1.0 - e2 * s * s);
    d[at_s] = s_of(e);
    pe_conformal_series(d + stereographic_at_conformal, 0, e2);
    d[4] = pe_conformal_latitude(e2, lat0, d + stereographic_at_conformal);
    d[at_sin_chi0] = std::sin(d[4]);
    d[at_cos_chi0] = std::cos(d[4]);
    return 25;
}

int pe_stereographic_forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_stereographic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const double k = d[0];
    const bool sphere = pe_is_sphere(e2);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double dlon = pe_normalize_angle(p[0] - values[2]);
        const double sin_dlon = std::sin(dlon);
        const double cos_dlon = std::cos(dlon);
        const Aspect aspect = aspect_of(values[6]);
        if (sphere) {
            const double phi = p[1];
            const double sin_phi = std::sin(phi);
            const double cos_phi = std::cos(phi);
            switch (aspect) {
            case Aspect::equatorial: {
                const double t = k / (cos_phi * cos_dlon + 1.0);
                p[0] = t * cos_phi * sin_dlon;
                p[1] = t * sin_phi;
                break;
            }
            case Aspect::north: {
                const double rho = k * std::tan(PE_PI / 4.0 - phi / 2.0);
                p[0] = rho * sin_dlon;
                p[1] = -rho * cos_dlon;
                break;
            }
            case Aspect::south: {
                const double rho = k * std::tan(PE_PI / 4.0 + phi / 2.0);
                p[0] = rho * sin_dlon;
                p[1] = rho * cos_dlon;
                break;
            }
            case Aspect::oblique: {
                const double t = k / (cos_phi * d[2] * cos_dlon + sin_phi * d[1] + 1.0);
                p[0] = t * cos_phi * sin_dlon;
                p[1] = t * (sin_phi * d[2] - cos_phi * d[1] * cos_dlon);
                break;
            }
            }
            continue;
        }
        const double chi = pe_conformal_latitude(e2, p[1], d + stereographic_at_conformal);
        const double sin_chi = std::sin(chi);
        const double cos_chi = std::cos(chi);
        switch (aspect) {
        case Aspect::equatorial: {
            const double t = k / (cos_dlon * cos_chi + 1.0);
            p[0] = t * cos_chi * sin_dlon;
            p[1] = t * sin_chi;
            break;
        }
        case Aspect::north: {
            const double rho = k * std::tan(PE_PI / 4.0 - chi / 2.0) / d[at_s];
            p[0] = rho * sin_dlon;
            p[1] = -rho * cos_dlon;
            break;
        }
        case Aspect::south: {
            const double rho = k * std::tan(PE_PI / 4.0 + chi / 2.0) / d[at_s];
            p[0] = rho * sin_dlon;
            p[1] = rho * cos_dlon;
            break;
        }
        case Aspect::oblique: {
            const double sin_chi0 = d[at_sin_chi0];
            const double cos_chi0 = d[at_cos_chi0];
            const double big_a = k * d[at_m0] / ((cos_chi * cos_chi0 * cos_dlon + sin_chi * sin_chi0 + 1.0) * cos_chi0);
            p[0] = big_a * cos_chi * sin_dlon;
            p[1] = big_a * (sin_chi * cos_chi0 - cos_chi * sin_chi0 * cos_dlon);
            break;
        }
        }
    }
    return pe_count_finite(count, points);
}

int pe_stereographic_inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_stereographic_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const double k = d[0];
    const bool sphere = pe_is_sphere(e2);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        const double rho = pe_hypot(x, y);
        if (rho == 0.0 || pe_near_equal(rho, 0.0)) {
            p[0] = values[2];
            p[1] = values[6];
            continue;
        }
        const Aspect aspect = aspect_of(values[6]);
        double lat = 0.0;
        double dlon = 0.0;
        if (sphere) {
            const double c = 2.0 * std::atan(rho / k);
            const double sin_c = std::sin(c);
            const double cos_c = std::cos(c);
            switch (aspect) {
            case Aspect::equatorial:
                lat = std::asin(sin_c * y / rho);
                dlon = std::atan2(sin_c * x, rho * cos_c);
                break;
            case Aspect::north:
                lat = std::asin(cos_c);
                dlon = std::atan2(x, -y);
                break;
            case Aspect::south:
                lat = -std::asin(cos_c);
                dlon = std::atan2(x, y);
                break;
            case Aspect::oblique:
                lat = std::asin(sin_c * (y / rho) * d[2] + cos_c * d[1]);
                dlon = std::atan2(sin_c * x, rho * cos_c * d[2] - sin_c * y * d[1]);
                break;
            }
        } else {
            const double* record = d + stereographic_at_conformal;
            switch (aspect) {
            case Aspect::equatorial: {
                const double c = 2.0 * std::atan(rho / k);
                lat = pe_conformal_latitude_inverse(e2, std::asin(std::sin(c) * y / rho), record);
                dlon = std::atan2(std::sin(c) * x, std::cos(c) * rho);
                break;
            }
            case Aspect::north:
            case Aspect::south: {
                const double chi = PE_PI2 - 2.0 * std::atan(rho * d[at_s] / k);
                lat = pe_conformal_latitude_inverse(e2, chi, record);
                if (aspect == Aspect::south)
                    lat = -lat;
                dlon = aspect == Aspect::north ? std::atan2(x, -y) : std::atan2(x, y);
                break;
            }
            case Aspect::oblique: {
                const double sin_chi0 = d[at_sin_chi0];
                const double cos_chi0 = d[at_cos_chi0];
                const double c = 2.0 * std::atan(rho * cos_chi0 / (k * d[at_m0]));
                const double sin_c = std::sin(c);
                const double cos_c = std::cos(c);
                const double chi = std::asin((y / rho) * sin_c * cos_chi0 + cos_c * sin_chi0);
                lat = pe_conformal_latitude_inverse(e2, chi, record);
                dlon = std::atan2(sin_c * x, rho * cos_c * cos_chi0 - sin_c * y * sin_chi0);
                break;
            }
            }
        }
        p[0] = pe_normalize_angle(values[2] + dlon);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

pe_horizon* pe_stereographic_horizon_gcs(const double* spheroid, double* values)
{
    return pe_horizon_cap(spheroid[0], 0.0, values[2], values[6], cap_radius(values[5]), 0.25);
}

pe_horizon* pe_stereographic_horizon_pcs(const double* spheroid, double* values)
{
    pe_horizon* horizon = pe_horizon_circle(spheroid[0], values[2], values[6], cap_radius(values[5]), 0.25);
    if (horizon != nullptr)
        pe_stereographic_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

int pe_stereographic_properties(
    pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double r = cap_radius(values[5]);
    const double lat0 = values[6];
    const double magnitude = std::fabs(lat0);
    const bool north = lat0 > 0.0;
    unsigned poles = 0;
    if (r == PE_PI2 || pe_near_equal(r, PE_PI2)) {
        poles = (lat0 == 0.0 || magnitude <= PE_EPS) ? 0x55 : (north ? 0x06 : 0x60);
    } else if (r > PE_PI2) {
        const double d = r - PE_PI2;
        if (pe_near_equal(d, magnitude))
            poles = north ? 0x56 : 0x65;
        else if (d > magnitude)
            poles = 0x66;
        else
            poles = north ? 0x06 : 0x60;
    } else {
        const double f = PE_PI2 - r;
        if (pe_near_equal(magnitude, f))
            poles = north ? 0x05 : 0x50;
        else if (magnitude < f)
            poles = 0;
        else
            poles = north ? 0x06 : 0x60;
    }
    return set_flags(record, unit, values, poles);
}

template <bool north>
int pe_stereographic_polar<north>::constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    return polar_constants(block, spheroid, values, north);
}

template <bool north>
int pe_stereographic_polar<north>::forward(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return polar_forward(spheroid, values, count, points, doubles, north);
}

template <bool north>
int pe_stereographic_polar<north>::inverse(
    const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    return polar_inverse(spheroid, values, count, points, doubles, north);
}

template <bool north>
pe_horizon* pe_stereographic_polar<north>::horizon_gcs(const double* spheroid, double* values)
{
    return polar_horizon_gcs(spheroid, values, north);
}

template <bool north>
pe_horizon* pe_stereographic_polar<north>::horizon_pcs(const double* spheroid, double* values)
{
    return polar_horizon_pcs(spheroid, values, north);
}

template <bool north>
int pe_stereographic_polar<north>::properties(
    pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    return set_flags(record, unit, values, north ? 0x06 : 0x60);
}

template <bool north>
int pe_stereographic_polar<north>::extent(const pe_projcs* projcs, double* min, double* max)
{
    return polar_extent(projcs, min, max, north);
}

template struct pe_stereographic_polar<true>;
template struct pe_stereographic_polar<false>;

int pe_stereographic_aux_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const int type = pe_auxiliary_type(values[12]);
    const bool authalic = !pe_is_sphere(e2) && type == 3;
    const int n = authalic ? 21 : 3;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    double lat0 = values[6];
    if (authalic) {
        pe_authalic_series(d + auxiliary_record, 0, e2);
        lat0 = pe_authalic_latitude(e2, lat0, d + auxiliary_record);
    }
    d[0] = 2.0 * pe_auxiliary_radius(a, e2, type) * values[5];
    d[1] = std::sin(lat0);
    d[2] = std::cos(lat0);
    return n;
}

int pe_stereographic_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    static constexpr int latitude_slots[] = { 6 };
    return pe_auxiliary_convert(stereographic()->forward, pe_stereographic_aux_constants, true, latitude_slots, 1,
        auxiliary_record, spheroid, values, count, points, ints, doubles);
}

int pe_stereographic_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    static constexpr int latitude_slots[] = { 6 };
    return pe_auxiliary_convert(stereographic()->inverse, pe_stereographic_aux_constants, false, latitude_slots, 1,
        auxiliary_record, spheroid, values, count, points, ints, doubles);
}

int pe_stereographic_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 5, 100003, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 6, 100021, PE_ERR_SEVERITY_WARNING, name, err);
    const int type = pe_require_parameter(parameters, 12, 100035, PE_ERR_SEVERITY_ERROR, name, err);
    return meridian & type;
}

pe_horizon* pe_stereographic_aux_horizon_gcs(const double* spheroid, double* values)
{
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2) || pe_auxiliary_type(values[12]) != 3)
        return pe_stereographic_horizon_gcs(spheroid, values);
    double record[PE_AUTHALIC_BLOCK_SIZE] = {};
    pe_authalic_series(record, 3, e2);
    const double beta0 = pe_authalic_latitude(e2, values[6], record);
    pe_horizon* horizon = pe_horizon_cap(spheroid[0], 0.0, values[2], beta0, cap_radius(values[5]), 0.25);
    for (int r = 0; horizon != nullptr && r < horizon[0].count; ++r)
        for (int i = 0; i < horizon[r].npoints; ++i)
            horizon[r].points[2 * i + 1] = pe_authalic_latitude_inverse(e2, horizon[r].points[2 * i + 1], record);
    return horizon;
}

pe_horizon* pe_stereographic_aux_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double r = cap_radius(values[5]);
    if (pe_is_sphere(e2) || pe_auxiliary_type(values[12]) != 3) {
        pe_horizon* horizon = pe_horizon_circle(a, values[2], values[6], r, 0.25);
        if (horizon != nullptr)
            pe_stereographic_aux_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
        return horizon;
    }
    values[6] = pe_authalic_latitude_e2(e2, values[6]);
    values[12] = 0.0;
    pe_horizon* horizon = pe_horizon_circle(a, values[2], values[6], r, 0.25);
    const double sphere[2] = { pe_authalic_radius(a, e2), 0.0 };
    if (horizon != nullptr)
        pe_stereographic_aux_forward(sphere, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

int pe_stereographic_aux_parameters(pe_parameter** parameters)
{
    pe_gauss_kruger_parameters(parameters);
    pe_store_parameter(parameters, 12, 100035);
    return 6;
}

int pe_stereographic_aux_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    pe_projcs_set_value(copy, 6, 0.0);
    double spheroid[2];
    pe_geogcs_ellipsoid(copy->geogcs, spheroid);
    const double r = cap_radius(pe_parameter_value(copy->parameters[5]));
    const int type = pe_auxiliary_type(pe_parameter_value(copy->parameters[12]));
    double q = r > PE_PI2 ? PE_PI - r : r;
    const double v = r > PE_PI2 ? PE_PI : 0.0;
    if (!pe_is_sphere(spheroid[1]) && type == 3)
        q = pe_authalic_latitude_inverse_e2(spheroid[1], q);
    double points[] = { -r, 0.0, v, q, r, 0.0, v, -q };
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}
