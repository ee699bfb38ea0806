/*
 * Converts points in place between longitude and latitude in radians and grid x and y by
 * polynomials. The forward turns the latitude difference into the real part of a complex ζ, with
 * the longitude difference as its imaginary part, and a second series in ζ gives the position. The
 * inverse starts from an approximate reverse series, sharpens ζ with newton_step and then returns
 * to latitude. Both read the origin from values[2] and values[6], and the horizon slots draw a cap
 * or circle around the same origin.
 */
#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_complex.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>

// The New Zealand Map Grid: fixed power series of the published grid, first
// in the latitude difference (in units of 100000 arc-seconds) and then in a
// complex variable. Only the semi-major axis comes from the spheroid.

namespace {

constexpr int new_zealand_map_grid_false_easting = 100001;
constexpr int new_zealand_map_grid_false_northing = 100002;
constexpr int longitude_of_origin = 100011;
constexpr int latitude_of_origin = 100021;

// One degree is 0.0174533·2.06265 = 0.036 units, that is 3600 arc-seconds over 100000.
// from_arc_units is the reciprocal.
constexpr double to_arc_units = 2.0626480624709638;
constexpr double from_arc_units = 0.48481368110953593;
constexpr double radius = 0.3490658503988659; // 20°
constexpr double polar_origin = 1.2217304763960306; // 70°

constexpr double a_terms[10] = { 0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879, -0.0055161,
    0.0026906, -0.001333, 0.00067, -0.00034 };
constexpr pe_complex b_terms[6] = { { 0.7557853228, 0.0 }, { 0.249204646, 0.003371507 }, { -0.001541739, 0.04105856 },
    { -0.10162907, 0.01727609 }, { -0.26623489, -0.36249218 }, { -0.6870983, -1.1651967 } };
constexpr pe_complex c_terms[6] = { { 1.3231270439, 0.0 }, { -0.577245789, -0.007809598 },
    { 0.508307513, -0.112208952 }, { -0.15094762, 0.18200602 }, { 1.01418179, 1.64497696 }, { 1.9660549, 2.5127645 } };
// Reverses a_terms: the leading coefficients, 1.5627 and 0.6399, are reciprocals. c_terms stands
// to b_terms in the same way, so a change to one table calls for a change to its partner.
constexpr double d_terms[9]
    = { 1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594, 0.007317, 0.0122, 0.00394, -0.0013 };

// Σ terms[k−1]·v^k, k = 1 … n.
double real_series(const double* terms, int n, double v)
{
    // There is no constant term, so a difference of 0 gives exactly 0 and the origin maps to the
    // origin.
    double sum = 0.0;
    double power = 1.0;
    for (int k = 0; k < n; ++k) {
        power *= v;
        sum += terms[k] * power;
    }
    return sum;
}

pe_complex complex_series(const pe_complex* terms, pe_complex z)
{
    pe_complex sum { 0.0, 0.0 };
    pe_complex power { 1.0, 0.0 };
    for (int k = 0; k < 6; ++k) {
        power = power * z;
        sum = sum + terms[k] * power;
    }
    return sum;
}

// One Newton–Raphson step on Σ B_k·ζ^k = z.
pe_complex newton_step(pe_complex z, pe_complex zeta)
{
    // The step is written as ζ' = (z + Σ (k−1)·B_k·ζ^k) / Σ k·B_k·ζ^(k−1), which gives the new ζ
    // itself and not a correction to add.
    pe_complex numerator = z;
    pe_complex denominator = b_terms[0];
    pe_complex power = zeta; // ζ^(k−1) for term k
    for (int k = 2; k <= 6; ++k) {
        // The denominator needs ζ^(k−1) and the numerator ζ^k, so the power is raised between the
        // two. For k = 2 the denominator gains 2·B_2·ζ and the numerator 1·B_2·ζ².
        denominator = denominator + static_cast<double>(k) * (b_terms[k - 1] * power);
        power = power * zeta;
        numerator = numerator + static_cast<double>(k - 1) * (b_terms[k - 1] * power);
    }
    return pe_complex_divide(numerator, denominator);
}

} // namespace

int pe_nzmg_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double u = (p[1] - values[6]) * to_arc_units;
        const pe_complex zeta { real_series(a_terms, 10, u), pe_normalize_angle(p[0] - values[2]) };
        const pe_complex z = complex_series(b_terms, zeta);
        // Easting is the imaginary part and northing the real part, because ζ holds latitude in
        // its real part. The inverse builds z in the same swapped order.
        p[0] = a * z.im;
        p[1] = a * z.re;
    }
    // The result is count itself; points are not tested for being finite here.
    return count;
}

// Exactly two Newton steps from the published inverse series: within the
// grid's region that recovers the forward's input to about 1e-9 degrees.
int pe_nzmg_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const pe_complex z { p[1] / a, p[0] / a };
        pe_complex zeta = complex_series(c_terms, z);
        // Each step needs the original z along with the latest ζ.
        zeta = newton_step(z, zeta);
        zeta = newton_step(z, zeta);
        const double dlat = real_series(d_terms, 9, zeta.re);
        p[1] = values[6] + dlat * from_arc_units;
        p[0] = pe_normalize_angle(values[2] + zeta.im);
    }
    return count;
}

int pe_nzmg_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, new_zealand_map_grid_false_easting, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, new_zealand_map_grid_false_northing, PE_ERR_SEVERITY_WARNING, name, err);
    const int longitude = pe_require_parameter(parameters, 2, longitude_of_origin, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 6, latitude_of_origin, PE_ERR_SEVERITY_WARNING, name, err);
    // Only the longitude of origin decides the outcome; the other three, the latitude of origin
    // included, merely warn when absent.
    return longitude;
}

int pe_nzmg_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, new_zealand_map_grid_false_easting);
    pe_store_parameter(parameters, 1, new_zealand_map_grid_false_northing);
    pe_store_parameter(parameters, 2, longitude_of_origin);
    pe_store_parameter(parameters, 6, latitude_of_origin);
    // A count of objects, not a slot bound: the last one is in slot 6.
    return 4;
}

// The cap of 20° around the origin, on the spheroid.
pe_horizon* pe_nzmg_horizon_gcs(const double* spheroid, double* values)
{
    return pe_horizon_cap(spheroid[0], spheroid[1], values[2], values[6], radius, 0.25);
}

pe_horizon* pe_nzmg_horizon_pcs(const double* spheroid, double* values)
{
    // The circle is built about the real origin and values[2] is left alone, so the forward sees
    // small longitude differences. Its points are then overwritten with x and y.
    pe_horizon* circle = pe_horizon_circle(spheroid[0], values[2], values[6], radius, 0.25);
    if (circle != nullptr)
        pe_nzmg_forward(spheroid, values, circle[0].npoints, circle[0].points, nullptr, nullptr);
    return circle;
}

// A pole is an interior point of the map only for an origin within 20° of
// it; otherwise neither pole can be projected.
int pe_nzmg_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double lat0 = values[6];
    record->value = values[2] / unit;
    // The limit is 90° less the 20° radius, and it counts as reached when equal. An origin at 75°
    // (1.309) takes the first word, one at −75° the second, and one at −41° gets 0.
    record->flags = lat0 >= polar_origin ? 0x6u : lat0 <= -polar_origin ? 0x60u : 0u;
    return 0;
}
