/*
 * Projects points with an oblique conformal mapping and back, in place, and derives the method's
 * outlines and property flags. The constants function fills the block that the forward and inverse
 * share; the forward goes from ellipsoid to sphere to the complex number H and applies the cubic,
 * and the inverse retraces those steps. The outlines are circles drawn on the conformal sphere,
 * brought back to the ellipsoid by Back_map and, for the plane, sent through the forward. Back_map
 * recomputes B and C by itself, so its formulas must stay equal to those of the constants
 * function.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_complex.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// Laborde's oblique Mercator in the published EPSG form: the ellipsoid
// mapped conformally onto a sphere (exponent B, scale C), a transverse
// Mercator of that sphere about the centre's meridian, and the complex cubic
// correction H + G·H³ with G = sin²α/6 + i·sin α·cos α/6. The inverse solves
// the cubic by Newton's method.
//
// Block: 0 B, 1 C, 2 R (k0 times the sphere's radius), 3 cos φ′c,
// 4 sin φ′c, 5 g1, 6 3·g2, 7 3·g1, 8 g2; the ellipsoid adds the conformal
// record at 9.

namespace {

constexpr int sphere_count = 9;
constexpr int ellipsoid_count = 27;
constexpr int record_at = 9;
constexpr double laborde_oblique_mercator_cap_radius = 1.0471975511965976;
constexpr double cap_step = 0.25;
// A little more than 30° (and a little less for the properties): beyond it
// the 60° cap holds a pole.
constexpr double open_cap_latitude = 0.5235987755982989;
constexpr double polar_properties_latitude = 0.5235987755982988;
// The cubic's Newton steps settle in a handful of rounds; a residual that
// has not settled after these is taken as no solution.
constexpr int newton_rounds = 50;

double sign_of(double x)
{
    return x >= 0.0 ? 1.0 : -1.0;
}

// max·√(1 + (min/max)²) of two magnitudes.
double hypot_of(double p, double q)
{
    // Scaling by the larger value keeps the squares from overflowing: 3 and 4 give 4 · √1.5625 =
    // 5. Both arguments must be non-negative, and two zeros are answered early because their ratio
    // is undefined.
    const double big = std::fmax(p, q);
    const double small = std::fmin(p, q);
    return big == 0.0 ? 0.0 : big * std::sqrt(1.0 + (small / big) * (small / big));
}

void laborde_oblique_mercator_set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// The scale C of the conformal sphere for the centre's latitudes on the
// sphere (sin φ′c) and conformal (sin χc).
double conformal_scale(double b, double sin_c_sphere, double sin_chi_c)
{
    // C makes the centre's conformal latitude land on its latitude on the sphere. The quotients
    // divide by zero at a pole, so the callers use C = 1 there.
    return std::sqrt(
        ((1.0 + sin_c_sphere) / (1.0 - sin_c_sphere)) * std::pow((1.0 - sin_chi_c) / (1.0 + sin_chi_c), b));
}

// The conformal sphere's latitude back on the ellipsoid.
struct Back_map
{
    double e2;
    double b;
    double c;
    double lon_c;

    double latitude(double y) const
    {
        // Must precede the quotient, which divides by 1 - sin y. It also keeps pole-line vertices
        // on the pole.
        if (pe_at_pole(y))
            return y > 0.0 ? PE_PI2 : -PE_PI2;
        if (pe_near_zero(y))
            return 0.0;
        const double s = std::sin(y);
        // Solves the forward mapping for the sine of χ, which is (X - 1)/(X + 1) for the power X.
        // With B = C = 1 and y = 30°, X is 1.5 / 0.5 = 3 and the sine is 1 - 2/4 = 0.5, again 30°.
        const double chi = std::asin(1.0 - 2.0 / (std::pow((1.0 + s) / ((1.0 - s) * c * c), 1.0 / b) + 1.0));
        return pe_conformal_latitude_inverse_e2(e2, chi);
    }
    // The sum is not reduced to one turn, so an outline that crosses the antimeridian stays
    // unbroken.
    double longitude(double x) const { return x / b + lon_c; }
};

// The back-mapping for the ellipsoid's centre, and the centre's latitude on
// the conformal sphere.
Back_map back_map_of(const double* spheroid, const double* values, double* lat_c_sphere, double* chi_c)
{
    // Also hands back the centre's two latitudes, which the outlines need for placing the circle
    // and for choosing its form.
    const double e2 = spheroid[1];
    const double lat_c = values[11];
    const double c2 = std::cos(lat_c) * std::cos(lat_c);
    const double b = std::sqrt(1.0 + e2 * c2 * c2 / (1.0 - e2));
    const double sin_c_sphere = std::sin(lat_c) / b;
    *lat_c_sphere = std::asin(sin_c_sphere);
    *chi_c = pe_conformal_latitude_e2(e2, lat_c);
    double c = 1.0;
    // At a pole the scale's quotients break down, and on the equator C is 1 anyway.
    if (!(pe_at_pole(*chi_c) || pe_near_zero(*chi_c)))
        c = conformal_scale(b, sin_c_sphere, std::sin(*chi_c));
    return { e2, b, c, values[10] };
}

// Answers 3 when the outline, reaching that far to either side, covers longitude zero; otherwise 2
// for a western and 1 for an eastern centre. A reach of 90° gives 3 for a centre at 47° and 1 for
// one at 120°.
int replicate_of(double reach, double lon_c)
{
    if (reach > std::fabs(lon_c))
        return 3;
    return lon_c < 0.0 ? 2 : 1;
}

// The 60° cap of the conformal sphere opened over the pole it holds: its
// vertices within a turn of longitude, joined along the pole line.
pe_horizon* opened_over_pole(const pe_horizon* circle, double pole)
{
    int k = 0;
    int first = -1;
    // Counts the vertices first, because the record has to be sized before it is filled. The loop
    // below must apply the same longitude test.
    for (int i = 0; i < circle[0].npoints; ++i)
        if (std::fabs(circle[0].points[2 * i]) <= PE_PI) {
            first = first < 0 ? i : first;
            ++k;
        }
    if (k == 0)
        return nullptr;
    pe_horizon* opened = pe_horizon_array_new(1);
    // The k kept vertices need three more on the pole: one before them, one after them and one
    // that closes the ring.
    if (opened == nullptr || !pe_horizon_set_points(opened, k + 3)) {
        pe_horizon_array_free(opened);
        return nullptr;
    }
    opened->kind = PE_HORIZON_POLYGON;
    opened->inclusive = 1;
    double* out = opened->points;
    int at = 1;
    double last_x = 0.0;
    for (int i = first; i < circle[0].npoints; ++i) {
        const double x = circle[0].points[2 * i];
        if (std::fabs(x) > PE_PI)
            continue;
        out[2 * at] = x;
        out[2 * at + 1] = circle[0].points[2 * i + 1];
        last_x = x;
        ++at;
    }
    const double first_x = out[2];
    // Slot 0 was left free for this vertex, whose longitude is known once the first kept vertex
    // has been written.
    out[0] = first_x;
    out[1] = pole;
    out[2 * at] = last_x;
    out[2 * at + 1] = pole;
    out[2 * at + 2] = first_x;
    out[2 * at + 3] = pole;
    return opened;
}

// Moves the vertices in place from the sphere to the ellipsoid; longitudes can be left alone for
// outlines already drawn in true longitude.
void back_map_points(const Back_map& map, pe_horizon* horizon, bool longitudes)
{
    for (int r = 0; r < horizon[0].count; ++r)
        for (int i = 0; i < horizon[r].npoints; ++i) {
            double* p = horizon[r].points + 2 * i;
            if (longitudes)
                p[0] = map.longitude(p[0]);
            p[1] = map.latitude(p[1]);
        }
}

// Passes null through, so callers need not test the outline first. The vertices of the first
// record are overwritten with plane coordinates.
pe_horizon* laborde_oblique_mercator_projected(pe_horizon* horizon, const double* spheroid, const double* values)
{
    if (horizon != nullptr)
        pe_laborde_forward(spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    return horizon;
}

} // namespace

// Returns the number of doubles in the block, or -1 when it cannot be installed.
int pe_laborde_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const int n = sphere ? sphere_count : ellipsoid_count;
    double* d = pe_install_constants(block, n);
    if (d == nullptr)
        return -1;
    const double k0 = values[5];
    const double lat_c = values[11];
    if (sphere) {
        d[0] = 1.0;
        d[1] = 1.0;
        d[2] = k0 * a;
        d[3] = std::cos(lat_c);
        d[4] = std::sin(lat_c);
    } else {
        double* record = d + record_at;
        // Has to come before conformal_scale below, whose argument is computed from this record.
        pe_conformal_series(record, 0, e2);
        // The general branch would divide by zero in conformal_scale. The radius is the same
        // expression taken at sin φ = ±1, where it reduces to k0·a / √(1 - e2).
        if (pe_at_pole(lat_c)) {
            d[0] = 1.0;
            d[1] = 1.0;
            d[2] = k0 * a / std::sqrt(1.0 - e2);
            d[3] = 0.0;
            d[4] = sign_of(lat_c);
        } else {
            const double s = std::sin(lat_c);
            const double c2 = std::cos(lat_c) * std::cos(lat_c);
            d[2] = k0 * a * std::sqrt(1.0 - e2) / (1.0 - e2 * s * s);
            d[0] = std::sqrt(1.0 + e2 * c2 * c2 / (1.0 - e2));
            d[4] = s / d[0];
            // The positive root is right because the cosine of a latitude is never negative.
            d[3] = std::sqrt(1.0 - d[4] * d[4]);
            d[1] = conformal_scale(d[0], d[4], std::sin(pe_conformal_latitude(e2, lat_c, record)));
        }
    }
    // With zero azimuth g1 and g2 vanish and the cubic leaves H unchanged, a plain transverse
    // Mercator. At 30° g1 is 0.25 / 6 = 0.0417 and g2 is 0.4330 / 6 = 0.0722.
    const double s = std::sin(values[7]);
    const double c = std::cos(values[7]);
    const double g1 = s * s / 6.0;
    const double g2 = c * s / 6.0;
    d[5] = g1;
    d[6] = 3.0 * g2;
    d[7] = 3.0 * g1;
    d[8] = g2;
    return n;
}

int pe_laborde_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_laborde_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double b = d[0];
    const double c = d[1];
    const double r = d[2];
    const double g1 = d[5];
    const double g2_3 = d[6];
    const double g1_3 = d[7];
    const double g2 = d[8];
    const double infinity = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // The difference is reduced before the stretch by B; reducing afterwards would fold
        // longitudes near the antimeridian to the wrong side.
        const double l = b * pe_normalize_angle(p[0] - values[10]);
        const double chi = sphere ? p[1] : pe_conformal_latitude(e2, p[1], d + record_at);
        // At a pole the quotient below divides by zero, so its sine and cosine are set directly.
        double sin_s = sign_of(chi);
        double cos_s = 0.0;
        if (!pe_at_pole(chi)) {
            const double sin_chi = std::sin(chi);
            const double lat_s
                = sphere ? chi : 2.0 * std::atan(std::pow((1.0 + sin_chi) / (1.0 - sin_chi), b / 2.0) * c) - PE_PI2;
            sin_s = std::sin(lat_s);
            cos_s = std::cos(lat_s);
        }
        const double cos_l = std::cos(l);
        // The point's unit vector is turned so that the centre lies on the q axis: pp points
        // north, w east. At the centre pp and w are 0 and q is 1, so both coordinates come out as
        // 0.
        const double pp = sin_s * d[3] - cos_s * cos_l * d[4];
        const double q = sin_s * d[4] + cos_s * cos_l * d[3];
        const double w = cos_s * std::sin(l);
        const double h = hypot_of(std::fabs(pp), std::fabs(q));
        double t = 0.0;
        // Stands for the points where pp and q both vanish, at which w is ±1 and the logarithm has
        // no finite value.
        double u = w >= 0.0 ? infinity : -infinity;
        if (!(std::fabs(pp) + std::fabs(q) == 0.0 || pe_near_zero(h))) {
            t = std::atan2(pp, q);
            u = std::log((1.0 + w) / (1.0 - w)) / 2.0;
        }
        const double t2 = t * t;
        const double u2 = u * u;
        // The real part of H + G·H³ for H = t + i·u, which is the northing; the line after takes
        // the imaginary part as the easting. The block stores the tripled factors for the cross
        // terms t²u and tu².
        p[1] = r * (t + g1 * t2 * t - g2_3 * t2 * u - g1_3 * t * u2 + g2 * u2 * u);
        p[0] = r * (u + g2 * t2 * t + g1_3 * t2 * u - g2_3 * t * u2 - g1 * u2 * u);
    }
    // 90° from the centre's meridian on the conformal sphere the easting is
    // infinite: such points have no image.
    return pe_count_finite(count, points);
}

// Returns the number of points solved; a point whose cubic does not settle becomes NaN and is left
// out.
int pe_laborde_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_laborde_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double b = d[0];
    const double c = d[1];
    const double r = d[2];
    const pe_complex g { d[5], d[8] };
    const pe_complex one { 1.0, 0.0 };
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // The northing is the real part and the easting the imaginary part, matching the forward.
        const pe_complex z { p[1] / r, p[0] / r };
        // The published first estimate is 0/0 at the origin: the origin is
        // its own solution.
        pe_complex h = pe_complex_divide(z, z + g * z * z * z);
        if (!(std::isfinite(h.re) && std::isfinite(h.im)))
            h = z;
        double m = z.re - (h + g * h * h * h).re;
        int round = 0;
        while (m != 0.0 && std::fabs(m) > PE_EPS && round < newton_rounds) {
            // Newton's step for H + G·H³ - z, rearranged so that H itself is not subtracted. With
            // zero azimuth G is 0 and a single step gives z exactly.
            h = pe_complex_divide(z + 2.0 * (g * h * h * h), one + 3.0 * (g * h * h));
            m = z.re - (h + g * h * h * h).re;
            ++round;
        }
        // Written as a negation so that a NaN residual, which also ends the loop, is rejected too.
        if (!(std::fabs(m) <= PE_EPS)) {
            laborde_oblique_mercator_set_nan(p);
            continue;
        }
        const double t = h.re;
        // This is the hyperbolic tangent of the imaginary part, undoing the forward's logarithm. A
        // large positive argument overflows to infinity in exp and still gives 1.
        const double sin_s = 1.0 - 2.0 / (std::exp(2.0 * h.im) + 1.0);
        const double cos_s = std::sqrt(1.0 - sin_s * sin_s);
        const double a1 = std::cos(t) * cos_s;
        const double a2 = std::sin(t) * cos_s;
        const double q = a1 * d[3] - a2 * d[4];
        double dd = a1 * d[4] + a2 * d[3];
        double l = 0.0;
        const double hq = hypot_of(std::fabs(sin_s), std::fabs(q));
        // Both components vanish at a pole of the sphere, where longitude is undefined. l stays 0,
        // so the centre's longitude is returned, and the sine is snapped to ±1 for the latitude
        // test below.
        if (std::fabs(sin_s) + std::fabs(q) == 0.0 || pe_near_zero(hq))
            dd = sign_of(dd);
        else
            l = std::atan2(sin_s, q);
        p[0] = pe_normalize_angle(l / b + values[10]);
        // Tested before the quotient, which divides by 1 - dd.
        if (pe_near_equal(std::fabs(dd), 1.0)) {
            p[1] = dd >= 0.0 ? PE_PI2 : -PE_PI2;
        } else {
            const double chi = std::asin(1.0 - 2.0 / (std::pow((dd + 1.0) / ((1.0 - dd) * c * c), 1.0 / b) + 1.0));
            p[1] = sphere ? chi : pe_conformal_latitude_inverse(e2, chi, d + record_at);
        }
        ++converted;
    }
    return converted;
}

// Returns an outline that the caller owns, or null on failure. The sphere needs no back-mapping,
// so its cap is drawn directly round the centre.
pe_horizon* pe_laborde_horizon_gcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double lat_c = values[11];
    if (pe_is_sphere(spheroid[1]))
        return pe_horizon_cap(a, 0.0, values[10], lat_c, laborde_oblique_mercator_cap_radius, cap_step);
    double lat_c_sphere = 0.0;
    double chi_c = 0.0;
    const Back_map map = back_map_of(spheroid, values, &lat_c_sphere, &chi_c);
    // With the centre at a pole the cap is bounded by a parallel, so the latitudes alone are
    // mapped.
    if (pe_at_pole(lat_c)) {
        pe_horizon* cap = pe_horizon_cap(a, 0.0, 0.0, lat_c, laborde_oblique_mercator_cap_radius, cap_step);
        if (cap != nullptr)
            back_map_points(map, cap, false);
        return cap;
    }
    pe_horizon* circle = pe_horizon_cap(a, 0.0, 0.0, lat_c_sphere, laborde_oblique_mercator_cap_radius, cap_step);
    if (circle == nullptr)
        return nullptr;
    if (std::fabs(chi_c) <= open_cap_latitude) {
        back_map_points(map, circle, true);
        // A 60° cap centred no further than 30° from the equator reaches at most 90° of longitude
        // to either side.
        circle[0].edges = replicate_of(PE_PI2, values[10]);
        return circle;
    }
    // Must happen before the back-mapping, because the test for one turn works on longitudes
    // relative to the centre and not yet divided by B.
    pe_horizon* opened = opened_over_pole(circle, chi_c >= 0.0 ? PE_PI2 : -PE_PI2);
    pe_horizon_array_free(circle);
    if (opened == nullptr)
        return nullptr;
    back_map_points(map, opened, true);
    opened->edges = replicate_of(PE_PI / map.b, values[10]);
    return opened;
}

// Draws the circle in longitude and latitude and then projects it. At 60° from the centre u is at
// most about 1.317, well short of the 90° where the easting becomes infinite.
pe_horizon* pe_laborde_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    if (pe_is_sphere(spheroid[1]))
        return laborde_oblique_mercator_projected(
            pe_horizon_circle(a, values[10], values[11], laborde_oblique_mercator_cap_radius, cap_step), spheroid,
            values);
    double lat_c_sphere = 0.0;
    double chi_c = 0.0;
    const Back_map map = back_map_of(spheroid, values, &lat_c_sphere, &chi_c);
    pe_horizon* circle = pe_horizon_circle(a, 0.0, lat_c_sphere, laborde_oblique_mercator_cap_radius, cap_step);
    if (circle == nullptr)
        return nullptr;
    // The forward expects ellipsoidal coordinates, so the circle must leave the conformal sphere
    // before it is projected.
    back_map_points(map, circle, true);
    return laborde_oblique_mercator_projected(circle, spheroid, values);
}

// Changes chosen bits of the flags already in the record and keeps the rest, so the record must
// hold valid flags on entry.
int pe_laborde_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double lat_c = values[11];
    unsigned flags = record->flags;
    // The low four bits belong to the north pole and the next four to the south. The masks and
    // values leave that byte at exactly 0x06 for a northern centre, 0x60 for a southern one and 0
    // when neither pole is inside.
    if (std::fabs(lat_c) < polar_properties_latitude)
        flags &= ~0xffu;
    else if (lat_c > 0.0)
        flags = (flags & ~0xf9u) | 0x6u;
    else
        flags = (flags & ~0x9fu) | 0x60u;
    const double alpha = values[7];
    // At these azimuths sin α is zero, so the cubic correction disappears.
    if (pe_near_zero(alpha) || pe_near_equal(std::fabs(alpha), PE_PI))
        flags |= 0x1000u;
    else
        flags &= ~0x1000u;
    record->flags = flags;
    // Converts the central longitude from radians to the caller's angular unit.
    record->value = values[10] / unit;
    return 0;
}
