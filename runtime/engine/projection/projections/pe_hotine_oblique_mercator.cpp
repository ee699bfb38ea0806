/*
 * Converts points in place between longitude/latitude pairs and plane coordinates. A constants
 * hook first fills a block of doubles, and both hooks write the same layout, so the core
 * conversions need not know which definition built it. Forward runs the core from (λ, φ) to (v,
 * u), then shifts and rotates; inverse rotates and shifts back first, then runs the core. The
 * public pairs differ just in the Entry they pass, which picks the hook, the source of the
 * rotation angle and the origin of u. The closing functions check and list parameters by the same
 * indices that the conversions read from values.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_hotine_setup.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// The Hotine oblique Mercator on its aposphere, in Snyder's logarithmic
// form, and the rectified skew orthomorphic: one block of 29 constants for
// the azimuth and two-point definitions, one core conversion between
// (λ, φ) and the unrotated (v, u), and per entry a rotation of the output
// grid and, for the centre entries, u measured from the centre.

namespace {

// Slots 0 to 10 hold single values and the conformal series starts at 11, leaving 29 - 11 = 18
// doubles for it. A new single value means moving at_conformal and raising this count together.
constexpr int block_count = 29;
constexpr int at_b = 0;
constexpr int at_ln_e = 1;
constexpr int at_lon0 = 2;
constexpr int at_sin_gamma0 = 3;
constexpr int at_cos_gamma0 = 4;
constexpr int at_sin_alpha = 5;
constexpr int at_cos_alpha = 6;
constexpr int at_uc = 7;
constexpr int at_half_gamma0 = 8;
constexpr int at_a_over_b = 9;
constexpr int at_b_over_a = 10;
constexpr int at_conformal = 11;
// Euler's number as the published formulas raise it.
constexpr double euler = 2.718281828459045;
// A marker rather than an angle to rotate by: rotation_of compares |values[14]| with it and then
// uses gamma0's sine and cosine.
constexpr double rso_gamma0_rotation = 12.566370614359172;

// Zero, of either sign, counts as positive.
double sign_of(double x)
{
    return x >= 0.0 ? 1.0 : -1.0;
}

// The tolerance is absolute, which suits a cosine but not a length.
bool hotine_oblique_mercator_is_zero(double x)
{
    return x == 0.0 || std::fabs(x) <= PE_EPS;
}

// The u of the centre, and the block from the set-up.
void store(double* d, const Pe_hotine_setup& setup)
{
    const double alpha = setup.alpha;
    const double gamma0 = setup.gamma0;
    // std::cos at a rounded π/2 gives about 6e-17, so an exact quarter turn is given a true zero.
    // The stored pair then swaps the axes without mixing a trace of one into the other.
    const double cos_alpha = std::fabs(alpha) == PE_PI2 ? 0.0 : std::cos(alpha);
    const double sin_g = std::sin(gamma0);
    const double cos_g = std::cos(gamma0);
    // Wrapped so that a centre and origin on either side of the antimeridian stay close: 179° -
    // (-179°) = 358° becomes -2°.
    const double l = pe_normalize_angle(setup.lon_c - setup.lon0);
    // The general branch is core_forward's formula for u taken at the centre, with sc where that
    // has its sinh. Subtracting uc later therefore makes u zero at the centre. When cos_alpha
    // vanishes, u is simply proportional to the longitude difference.
    const double uc = hotine_oblique_mercator_is_zero(cos_alpha)
        ? setup.big_a * l
        : (setup.big_a / setup.b) * std::atan2(std::sin(setup.b * l) * sin_g + setup.sc * cos_g, std::cos(setup.b * l));
    d[at_b] = setup.b;
    d[at_ln_e] = setup.ln_e;
    d[at_lon0] = setup.lon0;
    d[at_sin_gamma0] = sin_g;
    // Gets the same exact zero as cos_alpha, because rotation_of can hand this pair out as the
    // grid rotation.
    d[at_cos_gamma0] = std::fabs(gamma0) == PE_PI2 ? 0.0 : cos_g;
    d[at_sin_alpha] = std::sin(alpha);
    d[at_cos_alpha] = cos_alpha;
    d[at_uc] = uc;
    d[at_half_gamma0] = gamma0 / 2.0;
    d[at_a_over_b] = setup.big_a / setup.b;
    d[at_b_over_a] = setup.b / setup.big_a;
}

// Turns each (λ, φ) into (v, u) in place and returns how many came out finite. A point that fails
// becomes a NaN pair and the loop goes on.
int core_forward(double e2, int count, double* points, const double* d)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double a_over_b = d[at_a_over_b];
    const double sin_g = d[at_sin_gamma0];
    const double cos_g = d[at_cos_gamma0];
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double phi = p[1];
        double u = 0.0;
        double v = 0.0;
        // At a pole ln_q is infinite and big_u would be infinity over infinity, so the limits are
        // used instead. For gamma0 = 30° at the north pole, v = a_over_b * ln(tan(45° - 15°)),
        // about -0.549 * a_over_b.
        if (pe_at_pole(phi)) {
            u = phi * a_over_b;
            v = d[at_half_gamma0] == 0.0
                ? 0.0
                : a_over_b * std::log(std::tan(PE_PI / 4.0 - sign_of(phi) * d[at_half_gamma0]));
        } else {
            // The difference is wrapped before the multiplication: b need not be 1, so wrapping
            // the product would shift it by 2π instead of 2π * b.
            const double l = d[at_b] * pe_normalize_angle(p[0] - d[at_lon0]);
            const double ln_q = d[at_b] * pe_hotine_psi(e2, phi, d + at_conformal) + d[at_ln_e];
            // Working with ln Q turns (Q - 1/Q)/2 and (Q + 1/Q)/2 into sinh and cosh. For Q = 2
            // they give 0.75 and 1.25.
            const double s = std::sinh(ln_q);
            const double t = std::cosh(ln_q);
            const double sin_l = std::sin(l);
            u = a_over_b * std::atan2(s * cos_g + sin_l * sin_g, std::cos(l));
            const double big_u = (sin_l * cos_g - s * sin_g) / t;
            // On U = ±1 (the aposphere's poles) v is infinite: no point of
            // the map.
            v = a_over_b * std::log((1.0 + big_u) / (1.0 - big_u)) / 2.0;
        }
        // Both numbers are replaced even if one is finite, so no half-valid pair goes on to the
        // rotation.
        if (std::isfinite(u) && std::isfinite(v)) {
            p[0] = v;
            p[1] = u;
            ++converted;
        } else {
            p[0] = nan;
            p[1] = nan;
        }
    }
    return converted;
}

// Undoes core_forward in place, reading v then u from each pair. Scaling by b/a first makes both
// plain numbers for the hyperbolic and circular functions.
int core_inverse(double e2, int count, double* points, const double* d)
{
    const double b = d[at_b];
    const double sin_g = d[at_sin_gamma0];
    const double cos_g = d[at_cos_gamma0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double v = p[0] * d[at_b_over_a];
        const double u = p[1] * d[at_b_over_a];
        const double sinh_v = std::sinh(v);
        const double sin_u = std::sin(u);
        // The division by b comes before lon0 is added, mirroring the forward order, and the sum
        // is wrapped last.
        const double lon = pe_normalize_angle(std::atan2(sinh_v * cos_g + sin_u * sin_g, std::cos(u)) / b + d[at_lon0]);
        const double big_u = (sin_u * cos_g - sinh_v * sin_g) / std::cosh(v);
        double lat = 0.0;
        // At ±1 the logarithm below has a zero in its quotient, so the latitude is set to the pole
        // of that sign. A NaN fails this test and is carried through the other branch.
        if (std::fabs(big_u) >= 1.0) {
            lat = big_u >= 0.0 ? PE_PI2 : -PE_PI2;
        } else {
            // Solves ln_q = b * psi + ln_e for exp(psi). With b = 1, ln_e = 0 and big_u = 0.6 the
            // half logarithm is 0.693, t is 2, and 2 * atan(2) - 90° gives a conformal latitude of
            // 36.87°.
            const double t = std::pow(euler, (std::log((1.0 + big_u) / (1.0 - big_u)) / 2.0 - d[at_ln_e]) / b);
            lat = pe_conformal_latitude_inverse(e2, 2.0 * std::atan(t) - PE_PI2, d + at_conformal);
        }
        p[0] = lon;
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

// alpha rotates by the azimuth stored in the block; rso takes its angle from values[14].
enum class Rotation { alpha, rso };

struct Entry
{
    pe_setup_hook constants;
    Rotation rotation;
    // When true, u is counted from the projection centre by way of the stored uc; otherwise it
    // keeps the core's own zero.
    bool centre;
};

void rotation_of(const Entry& entry, const double* values, const double* d, double* cos_t, double* sin_t)
{
    if (entry.rotation == Rotation::alpha) {
        *cos_t = d[at_cos_alpha];
        *sin_t = d[at_sin_alpha];
        return;
    }
    const double theta = values[14];
    // Tested before the sine and cosine are taken, since the marker would otherwise be used as an
    // ordinary angle. Either sign selects gamma0.
    if (pe_near_equal(std::fabs(theta), rso_gamma0_rotation)) {
        *cos_t = d[at_cos_gamma0];
        *sin_t = d[at_sin_gamma0];
        return;
    }
    *sin_t = std::sin(theta);
    *cos_t = std::fabs(theta) == PE_PI2 ? 0.0 : std::cos(theta);
}

int wrapped_forward(
    const Entry& entry, const double* spheroid, const double* values, int count, double* points, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, entry.constants, spheroid, values);
    // Returning here leaves the points as they came, unlike a point that fails in the core, which
    // is overwritten with NaN.
    if (!block.ok() || block.doubles() == nullptr)
        return 0;
    const double* d = block.doubles();
    const int converted = core_forward(spheroid[1], count, points, d);
    double cos_t = 0.0;
    double sin_t = 0.0;
    rotation_of(entry, values, d, &cos_t, &sin_t);
    const double uc = entry.centre ? d[at_uc] : 0.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double v = p[0];
        const double u = p[1] - uc;
        // v and u were copied out first because the pair is overwritten. With a 30° rotation, v =
        // 0 and u = 1000 become x = 500 and y = 866.
        p[0] = v * cos_t + u * sin_t;
        p[1] = u * cos_t - v * sin_t;
    }
    return converted;
}

int wrapped_inverse(
    const Entry& entry, const double* spheroid, const double* values, int count, double* points, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, entry.constants, spheroid, values);
    if (!block.ok() || block.doubles() == nullptr)
        return 0;
    const double* d = block.doubles();
    double cos_t = 0.0;
    double sin_t = 0.0;
    rotation_of(entry, values, d, &cos_t, &sin_t);
    const double uc = entry.centre ? d[at_uc] : 0.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        // The transpose of the forward rotation, with uc added back after it. With 30°, (500, 866)
        // returns to v = 0 and u = 1000 before uc.
        p[0] = x * cos_t - y * sin_t;
        p[1] = x * sin_t + y * cos_t + uc;
    }
    return core_inverse(spheroid[1], count, points, d);
}

constexpr Entry azimuth_natural_origin { pe_hotine_azimuth_constants, Rotation::alpha, false };
constexpr Entry azimuth_center { pe_hotine_azimuth_constants, Rotation::alpha, true };
constexpr Entry two_point_natural_origin { pe_hotine_two_point_constants, Rotation::alpha, false };
constexpr Entry two_point_center { pe_hotine_two_point_constants, Rotation::alpha, true };
// The rso entries reuse the azimuth constants; their own angle is read at conversion time and is
// not kept in the block.
constexpr Entry rso_natural_origin { pe_hotine_azimuth_constants, Rotation::rso, false };
constexpr Entry rso_center { pe_hotine_azimuth_constants, Rotation::rso, true };

// The three results are ignored and the reports are warnings, so a lack here does not make the
// callers' checks fail.
int check_common(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 5, 100003, PE_ERR_SEVERITY_WARNING, name, err);
    return 1;
}

int required(pe_parameter* const* parameters, int index, int code, const char* name, pe_err* err)
{
    return pe_require_parameter(parameters, index, code, PE_ERR_SEVERITY_ERROR, name, err);
}

} // namespace

int pe_hotine_azimuth_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    double* d = pe_install_constants(block, block_count);
    if (d == nullptr)
        return -1;
    const double e2 = spheroid[1];
    // Must precede the set-up, which is handed this series.
    pe_conformal_series(d + at_conformal, 0, e2);
    store(d, pe_hotine_azimuth_setup(spheroid[0], e2, values[5], values, d + at_conformal));
    return block_count;
}

int pe_hotine_two_point_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    // Checked before anything is installed, so coincident points leave the block untouched.
    if (!pe_hotine_two_points_distinct(values))
        return -1;
    double* d = pe_install_constants(block, block_count);
    if (d == nullptr)
        return -1;
    const double e2 = spheroid[1];
    pe_conformal_series(d + at_conformal, 0, e2);
    Pe_hotine_setup setup {};
    if (!pe_hotine_two_point_setup(spheroid[0], e2, values[5], values, d + at_conformal, &setup)) {
        // The new arrays go, and the block's words with them, so its owner
        // never frees them a second time.
        pe_coef_block_set_first(block, nullptr);
        pe_coef_block_set_third(block, nullptr);
        return -1;
    }
    store(d, setup);
    return block_count;
}

// Stamps out a forward and inverse pair with a common signature around one Entry; the unnamed int*
// argument is ignored.
#define PE_HOTINE_WRAPPERS(name, entry)                                                                                \
    int pe_##name##_forward(                                                                                           \
        const double* spheroid, const double* values, int count, double* points, int*, double* doubles)                \
    {                                                                                                                  \
        return wrapped_forward(entry, spheroid, values, count, points, doubles);                                       \
    }                                                                                                                  \
    int pe_##name##_inverse(                                                                                           \
        const double* spheroid, const double* values, int count, double* points, int*, double* doubles)                \
    {                                                                                                                  \
        return wrapped_inverse(entry, spheroid, values, count, points, doubles);                                       \
    }

PE_HOTINE_WRAPPERS(hotine_azimuth_natural_origin, azimuth_natural_origin)
PE_HOTINE_WRAPPERS(hotine_azimuth_center, azimuth_center)
PE_HOTINE_WRAPPERS(hotine_two_point_natural_origin, two_point_natural_origin)
PE_HOTINE_WRAPPERS(hotine_two_point_center, two_point_center)
PE_HOTINE_WRAPPERS(rso_natural_origin, rso_natural_origin)
PE_HOTINE_WRAPPERS(rso_center, rso_center)

#undef PE_HOTINE_WRAPPERS

int pe_hotine_azimuth_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    check_common(parameters, name, err);
    const int lon = required(parameters, 10, 100012, name, err);
    const int lat = required(parameters, 11, 100022, name, err);
    const int azimuth = required(parameters, 7, 100004, name, err);
    // Each check has already run by now, so one call reports every missing parameter instead of
    // stopping at the first.
    return lon & lat & azimuth;
}

int pe_rso_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    const int azimuth_form = pe_hotine_azimuth_valid(parameters, name, err);
    const int rotation = required(parameters, 14, 100039, name, err);
    return azimuth_form & rotation;
}

int pe_hotine_two_point_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    check_common(parameters, name, err);
    const int lon1 = required(parameters, 8, 100013, name, err);
    const int lon2 = required(parameters, 9, 100014, name, err);
    const int lat1 = required(parameters, 3, 100023, name, err);
    const int lat2 = required(parameters, 4, 100024, name, err);
    // This form needs a centre latitude but asks for no centre longitude; the two points stand in
    // for the azimuth.
    const int lat_c = required(parameters, 11, 100022, name, err);
    return lon1 & lon2 & lat1 & lat2 & lat_c;
}

int pe_hotine_azimuth_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 5, 100003);
    pe_store_parameter(parameters, 10, 100012);
    pe_store_parameter(parameters, 11, 100022);
    pe_store_parameter(parameters, 7, 100004);
    // The count must match the stores above, whose indices and codes mirror those in
    // pe_hotine_azimuth_valid.
    return 6;
}

int pe_rso_parameters(pe_parameter** parameters)
{
    pe_hotine_azimuth_parameters(parameters);
    pe_store_parameter(parameters, 14, 100039);
    // The six azimuth parameters plus the rotation. The total is written out, so a change to the
    // azimuth list must be repeated here.
    return 7;
}

int pe_hotine_two_point_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 5, 100003);
    pe_store_parameter(parameters, 8, 100013);
    pe_store_parameter(parameters, 9, 100014);
    pe_store_parameter(parameters, 3, 100023);
    pe_store_parameter(parameters, 4, 100024);
    pe_store_parameter(parameters, 11, 100022);
    return 8;
}
