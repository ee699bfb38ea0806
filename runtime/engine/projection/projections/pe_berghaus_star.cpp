/*
 * Converts points between longitude/latitude and the star's plane, and supplies the matching
 * parameter checks, properties, extent and horizons. Going forward, a point becomes a relative
 * longitude δ and a latitude ψ on the working sphere, moves into a north-polar frame as the aspect
 * demands, and is placed by star_point. The inverse undoes the same steps in reverse order,
 * starting with star_angles. The plane outline is listed in the polar frame and sent through the
 * forward projection, so its seams depend on how arm_of assigns edges. Points are overwritten in
 * place, and values is read by slot: 2 for lon0, 6 for lat0, 14 for ω.
 */
#include "projection/core/pe_errors.h"
#include "projection/curves/geodesic.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_berghaus_oblique_region.h"
#include "projection/projections/pe_berghaus_sphere.h"
#include "projection/projections/pe_cut_sliver.h"
#include "projection/projections/pe_method_support.h"
#include "projection/projections/pe_point_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The Berghaus star: the hemisphere of the aspect pole as an azimuthal
// equidistant disc, the other hemisphere as five triangular arms, the whole
// turned by the XY-plane rotation. The oblique aspect rotates the sphere so
// that its origin becomes the north pole; on an ellipsoid everything runs on
// the rectifying sphere.

namespace {

constexpr double quarter_degree = 0.25 * PE_DEGREE;
// Radians by which each side of a cut stands off it, so that arm_of gives the two sides to
// different arms.
constexpr double berghaus_star_seam = 2e-7;
constexpr double arm_edge = 0.6283185307179586; // 36°
constexpr double far_arm_edge = 1.8849555921538759; // 108°
constexpr double berghaus_star_arm_step = 1.2566370614359172; // 72°
constexpr double berghaus_star_far_arm = 2.5132741228718345; // 144°

enum class Aspect { north, south, oblique };

// A latitude of origin that pe_at_pole accepts takes a polar branch, whose cuts follow meridians;
// its sign then tells the poles apart.
Aspect aspect_of(double lat0)
{
    if (pe_at_pole(lat0))
        return lat0 > 0.0 ? Aspect::north : Aspect::south;
    return Aspect::oblique;
}

// The centre direction of the arm that holds the relative longitude δ.
double arm_of(double delta)
{
    const double m = std::fabs(delta);
    // An edge belongs to the arm nearer δ = 0: 36° gives 0°, 40° gives 72°, −108° gives −72° and
    // 180° gives 144°.
    const double tau = m <= arm_edge ? 0.0 : (m <= far_arm_edge ? berghaus_star_arm_step : berghaus_star_far_arm);
    return delta < 0.0 ? -tau : tau;
}

// The plane point of (δ, ψ) in the north-polar frame, turned by ω.
void star_point(double r, double delta, double psi, double cos_w, double sin_w, double* p)
{
    const double rho_angle = PE_PI2 - psi;
    const double rho = r * rho_angle;
    double x;
    double y;
    // The equator itself takes the disc formula. δ = 0 points straight down the page and positive
    // δ turns towards +x.
    if (psi >= 0.0) {
        x = rho * pe_sin_exact(delta);
        y = -rho * pe_cos_exact(delta);
    } else {
        // On the straight edge from the equator point in direction δ to the
        // tip of the arm, at the distance ρ from the centre.
        const double tau = arm_of(delta);
        // (l, j) is the vector from the arm's tip to the equator point, in units of R·π/2.
        const double j = 2.0 * pe_cos_exact(tau) - pe_cos_exact(delta);
        const double k = pe_sin_exact(tau);
        const double l = pe_sin_exact(delta) - 2.0 * pe_sin_exact(tau);
        const double g = pe_sin_exact(delta - tau);
        // Squared length of the edge in the same units, by the cosine rule with the tip at 2 and
        // the equator point at 1 from the centre. With δ within 36° of τ it runs from 1 to about
        // 1.76, so dividing by it is always possible.
        const double f = 5.0 - 4.0 * pe_cos_exact(delta - tau);
        // The root picks the point where the circle of radius ρ meets the edge; rounding may push
        // its argument just below zero.
        const double i = std::sqrt(std::fmax(0.0, rho_angle * rho_angle * f - (PE_PI * g) * (PE_PI * g)));
        y = (-PE_PI * l * g - i * j) * r / f;
        if (pe_near_equal(j, 0.0))
            x = k >= 0.0 ? rho : -rho;
        else
            x = (r * PE_PI * g + l * y) / j;
    }
    // The rotation comes last because the arms are defined in the unturned frame; star_angles
    // takes it off before it looks for an arm.
    p[0] = x * cos_w - y * sin_w;
    p[1] = x * sin_w + y * cos_w;
}

// (δ, ψ) of a plane point of the north-polar frame. The arguments of the
// square root and the arc cosines are clamped to their domains: the arm's
// geometry keeps them there, and rounding must not turn an edge point into
// NaN.
void star_angles(double r, double x, double y, double omega, double* delta, double* psi)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double big = std::max(ax, ay);
    const double small = std::min(ax, ay);
    // Tested before the division by the larger coordinate, which would be 0/0 at the centre. The
    // longitude is arbitrary there and is set to 0.
    if (ax + ay == 0.0) {
        *delta = 0.0;
        *psi = PE_PI2;
        return;
    }
    // Squaring the ratio, which is at most 1, rather than the coordinates avoids overflow.
    const double rho = big * std::sqrt(1.0 + (small / big) * (small / big));
    if (pe_near_equal(rho, 0.0)) {
        *delta = 0.0;
        *psi = PE_PI2;
        return;
    }
    double x1 = x;
    double y1 = y;
    if (!pe_near_zero(omega)) {
        const double c = pe_cos_exact(omega);
        const double s = pe_sin_exact(omega);
        y1 = y * c - x * s;
        x1 = y * s + x * c;
    }
    *psi = (1.0 - rho / (r * PE_PI2)) * PE_PI2;
    // In the disc this direction is δ itself. Beyond the equator it only identifies the arm,
    // because lines of constant δ bend there towards the tip.
    double d = std::atan2(x1, -y1);
    if (*psi < 0.0) {
        const double tau = arm_of(d);
        const double ct = pe_cos_exact(tau);
        const double st = pe_sin_exact(tau);
        // Horizontal gap from the point to the tip. Within the star it vanishes only at a tip or
        // on the axis of the arm at 0°, where the direction already found can stand as δ.
        const double w = r * PE_PI * st - x1;
        if (!pe_near_zero(w)) {
            // The line from the tip through the point is extended to the equator circle, scaled to
            // radius 1; δ is the direction of the crossing.
            const double slope = (-r * PE_PI * ct - y1) / w;
            const double p = -2.0 * ct - 2.0 * st * slope;
            // The product is p² − slope² in factored form, so g is the square root of 1 + slope² −
            // p².
            const double g = std::sqrt(
                std::fmax(0.0, 1.0 - ((2.0 * st - 1.0) * slope + 2.0 * ct) * (2.0 * ct + slope + 2.0 * st * slope)));
            const double denominator = slope * slope + 1.0;
            // Each value is the arc cosine of a crossing's height, which equals π − |δ|.
            const double q1 = std::acos(std::clamp((g * slope + p) / denominator, -1.0, 1.0));
            const double q2 = std::acos(std::clamp((p - g * slope) / denominator, -1.0, 1.0));
            // Takes the crossing nearer the tip: q1 belongs to the right-hand one, q2 to the
            // left-hand one. The other would place the point across the disc.
            const double m = ((pe_near_zero(tau) && slope < 0.0) || (!pe_near_zero(tau) && tau > 0.0)) ? q1 : q2;
            // m is never negative, so the sign of x1 decides: m = 150° gives 30° on the right, and
            // 330°, normalised to −30°, on the left.
            d = pe_normalize_angle(((m < 0.0) != (x1 < 0.0)) ? m + PE_PI : PE_PI - m);
        }
    }
    *delta = d;
}

void set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// Longitude and latitude of a point turned about the y axis by the angle.
void turn(double r, double angle, double* lon, double* lat)
{
    const double x = r * std::cos(*lat) * std::cos(*lon);
    const double y = r * std::cos(*lat) * std::sin(*lon);
    const double z = r * std::sin(*lat);
    // With the angle π/2 − lat0 the origin lands on the north pole, and points just south of it on
    // its meridian get δ = 0, so they are drawn below the centre. The inverse passes the negated
    // angle.
    const double xt = x * std::cos(angle) - z * std::sin(angle);
    const double zt = x * std::sin(angle) + z * std::cos(angle);
    pe_geocentric_to_geodetic(r, 0.0, xt, y, zt, lat, lon, nullptr);
}

} // namespace

int pe_berghaus_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const Pe_berghaus_sphere s(spheroid);
    const double r = s.radius();
    const double lon0 = values[2];
    const double lat0 = values[6];
    const double omega = pe_normalize_angle(values[14]);
    const double cos_w = pe_cos_exact(omega);
    const double sin_w = pe_sin_exact(omega);
    const Aspect aspect = aspect_of(lat0);
    const double h0 = PE_PI2 - s.to_sphere(lat0);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double delta = pe_normalize_angle(p[0] - lon0);
        double psi = s.to_sphere(p[1]);
        // Seen from the south pole longitudes run the other way round, so π − δ mirrors them and
        // puts the central meridian at the top. The step is its own inverse, 30° to 150° and back,
        // which is why the inverse repeats it unchanged.
        if (aspect == Aspect::south) {
            delta = pe_normalize_angle(PE_PI - delta);
            psi = -psi;
        } else if (aspect == Aspect::oblique) {
            turn(r, h0, &delta, &psi);
        }
        star_point(r, delta, psi, cos_w, sin_w, p);
    }
    return pe_count_finite(count, points);
}

int pe_berghaus_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const Pe_berghaus_sphere s(spheroid);
    const double r = s.radius();
    const double lon0 = values[2];
    const double lat0 = values[6];
    const double omega = pe_normalize_angle(values[14]);
    const Aspect aspect = aspect_of(lat0);
    const double h0 = PE_PI2 - s.to_sphere(lat0);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // One bad coordinate invalidates both, so no half-finite point comes out.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
            set_nan(p);
            continue;
        }
        double delta;
        double psi;
        star_angles(r, p[0], p[1], omega, &delta, &psi);
        if (aspect == Aspect::south)
            delta = pe_normalize_angle(PE_PI - delta);
        else if (aspect == Aspect::oblique)
            turn(r, -h0, &delta, &psi);
        p[0] = pe_normalize_angle(delta + lon0);
        p[1] = aspect == Aspect::south ? -s.from_sphere(psi) : s.from_sphere(psi);
    }
    return pe_count_finite(count, points);
}

int pe_berghaus_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 6, 100021, PE_ERR_SEVERITY_WARNING, name, err);
    const int rotation = pe_require_parameter(parameters, 14, 100039, PE_ERR_SEVERITY_ERROR, name, err);
    // Only the two error-level parameters decide the result. Both checks have run by now, so a
    // failed meridian does not suppress the check of the rotation.
    return meridian & rotation;
}

int pe_berghaus_parameters(pe_parameter** parameters)
{
    pe_parameters_three(parameters);
    pe_store_parameter(parameters, 6, 100021);
    pe_store_parameter(parameters, 14, 100039);
    return 5;
}

int pe_berghaus_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const double lat0 = values[6];
    const unsigned north_kind = lat0 > 0.0 ? 2u : (lat0 == 0.0 ? 1u : 0u);
    const unsigned north_shape = lat0 >= 0.0 ? 1u : 0u;
    const unsigned south_kind = pe_near_equal(lat0, PE_PI2) ? 1u : 2u;
    record->value = values[2] / unit;
    // Bits 0–1 take north_kind, bit 2 north_shape and bits 4–5 south_kind, while bits above 7
    // already in the record survive. The bits written are 0x1556 for lat0 = π/2 and 0x1565 for
    // lat0 = 0.
    record->flags = (record->flags & ~0xb0u & ~0xfu) | north_kind | (north_shape << 2) | ((south_kind | 0x154u) << 4);
    return 0;
}

int pe_berghaus_extent(const pe_projcs* projcs, double* min, double* max)
{
    // The star's outline does not depend on lon0 or lat0, so a north-polar copy serves for each
    // aspect; the rotation does matter and is left alone.
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    pe_projcs_set_value(copy, 6, PE_PI2 / pe_projcs_angular_factor(copy));
    double tips[10];
    // The tips lie π·R from the centre and span a pentagon that contains the disc of radius π·R/2,
    // so their envelope is that of the whole star at any rotation.
    for (int k = 0; k < 5; ++k) {
        tips[2 * k] = (k - 2) * berghaus_star_arm_step;
        tips[2 * k + 1] = -PE_PI2;
    }
    return pe_projcs_copy_envelope(copy, 5, tips, min, max);
}

pe_horizon* pe_berghaus_horizon_gcs(const double* spheroid, double* values)
{
    const double lon0 = values[2];
    const Aspect aspect = aspect_of(values[6]);
    if (aspect == Aspect::oblique)
        return pe_berghaus_oblique_horizon(spheroid, lon0, values[6]);
    const double north_cuts[5] = { arm_edge, -arm_edge, far_arm_edge, -far_arm_edge, PE_PI };
    // Under π − δ these become the north cuts: 0° goes to 180°, 72° to 108° and 144° to 36°.
    const double south_cuts[5]
        = { 0.0, berghaus_star_arm_step, -berghaus_star_arm_step, berghaus_star_far_arm, -berghaus_star_far_arm };
    const double* cuts = aspect == Aspect::north ? north_cuts : south_cuts;
    pe_horizon* horizon = pe_horizon_array_new(5);
    if (horizon == nullptr)
        return nullptr;
    for (int k = 0; k < 5; ++k) {
        if (!pe_horizon_set_points(&horizon[k], PE_CUT_SLIVER_SIZE)) {
            pe_horizon_array_free(horizon);
            return nullptr;
        }
        pe_cut_sliver(&horizon[k], pe_normalize_angle(lon0 + cuts[k]), aspect == Aspect::north ? -1 : 1);
    }
    return horizon;
}

namespace {

// The star's outline in the north-polar frame, arm by arm: the tip, up one
// side of the following cut to the equator and down its other side to the
// next tip.
bool polar_outline(Pe_point_buffer& ring)
{
    // Both lists run westwards in step: cuts[i] separates centres[i] from the next centre, and the
    // last cut leads back to the first.
    const double centres[5]
        = { 0.0, -berghaus_star_arm_step, -berghaus_star_far_arm, berghaus_star_far_arm, berghaus_star_arm_step };
    const double cuts[5] = { -arm_edge, -far_arm_edge, -PE_PI, far_arm_edge, arm_edge };
    // Five arms of 720 points, and one more for the closing point that pe_berghaus_horizon_pcs
    // adds.
    if (!ring.reserve(3601))
        return false;
    for (int arm = 0; arm < 5; ++arm) {
        const double c = cuts[arm];
        ring.push(centres[arm], -PE_PI2);
        for (int k = 1; k <= 359; ++k)
            ring.push(pe_normalize_angle(c + berghaus_star_seam), -PE_PI2 + k * quarter_degree);
        ring.push(c, 0.0);
        // At the cut at −180° this side wraps to just under +180°, which joins it to the arm at
        // 144° that follows.
        for (int k = 1; k <= 359; ++k)
            ring.push(pe_normalize_angle(c - berghaus_star_seam), -k * quarter_degree);
    }
    return true;
}

// The same star drawn from points offset by 1e-5·R east of the meridian
// between the south pole and the equator.
bool oblique_outline(Pe_point_buffer& ring, const Pe_berghaus_sphere& s, double lat0)
{
    const double r = s.radius();
    // In degrees: the finer step applies when the origin is more than 85° from the equator, giving
    // 3601 points a side instead of 901.
    const double step = std::fabs(lat0) > 1.4835298641951802 ? 0.025 : 0.1;
    const int n = static_cast<int>(90.0 / step + 0.5) + 1;
    const double offset = r * 1e-5;
    Pe_point_buffer side;
    // Each cut adds 2n − 2 points and the caller closes the ring, which makes 9001 for n = 901.
    if (!side.reserve(n) || !ring.reserve(10 * n - 9))
        return false;
    for (int i = 0; i < n; ++i) {
        const double meridian_lat = -PE_PI2 + i * (PE_PI2 / (n - 1));
        double lon = 0.0;
        double lat = 0.0;
        // A fixed distance, unlike a fixed angle, widens the longitude offset towards the pole:
        // 1e-5 rad at the equator, about 0.0057 rad at 0.1° from the pole.
        Vexa_runtimecore::Geometry::geodesic_direct(r, 0.0, 0.0, meridian_lat, offset, PE_PI2, &lon, &lat);
        side.push(lon, s.from_sphere(lat));
    }
    const double cuts[5] = { PE_PI, far_arm_edge, arm_edge, -arm_edge, -far_arm_edge };
    for (const double c : cuts) {
        ring.push(pe_normalize_angle(c + arm_edge), -PE_PI2);
        for (int i = 1; i < n - 1; ++i)
            ring.push(c + side.x(i), side.y(i));
        ring.push(c, 0.0);
        for (int i = n - 2; i >= 1; --i)
            ring.push(c - side.x(i), side.y(i));
    }
    return true;
}

} // namespace

pe_horizon* pe_berghaus_horizon_pcs(const double* spheroid, double* values)
{
    const Pe_berghaus_sphere s(spheroid);
    Pe_point_buffer ring;
    const bool built
        = aspect_of(values[6]) == Aspect::oblique ? oblique_outline(ring, s, values[6]) : polar_outline(ring);
    if (!built || !ring.push(ring.x(0), ring.y(0)))
        return nullptr;
    pe_horizon* horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), ring.size());
    if (horizon == nullptr)
        return nullptr;
    // The ring is already in the north-polar frame, so the caller's lon0 and lat0 are overwritten;
    // the aspect has to be read before this. Slot 14 stays and turns the outline.
    values[2] = 0.0;
    values[6] = PE_PI2;
    if (pe_berghaus_forward(spheroid, values, ring.size(), horizon[0].points, nullptr, nullptr) <= 0) {
        pe_horizon_array_free(horizon);
        return nullptr;
    }
    return horizon;
}
