/*
 * Carries two conic maps through one set of helpers, with a bool that selects between them; the
 * exported functions near the end mostly just fix that bool. Constants are computed into a block
 * and read back by the converter, and both classify the parallels the same way, because in the
 * polar and symmetric cases the block holds another projection's layout. Projected outlines are
 * made as longitude/latitude rings and passed through the forward conversion. The last three
 * functions handle validity, equality and parameter slots for conics in general.
 */
#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/math/pe_numeric.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_cone_case.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <vector>

// Lambert's conformal conic and Ney's modified conic share the cone; both
// standard parallels at one pole make them a polar stereographic, parallels
// symmetric about the equator make Lambert a Mercator (Ney refuses them),
// and one parallel at a pole is refused. The case is decided in every slot
// from the two parallels.

namespace {

// Two full turns of width, from -2π to 2π, so the geographic envelopes set no effective limit on
// longitude near the central meridian.
constexpr double seam_longitude = 6.283185507179586;
// A quarter of a degree in radians; 1439 of these steps span 359.75 degrees.
constexpr double lambert_conformal_conic_step = 0.004363323129985824;
// The conformal series starts after the three scalars n, the radius factor and the origin's
// radius.
constexpr int lambert_conformal_conic_at_conformal = 3;

using Cone = Pe_cone_case;

// The limit of the horizon on the far side of the cone's apex.
double far_latitude(const double* values)
{
    // The reach from the middle parallel grows from 89° at the equator to 135° at a pole. For
    // parallels 30° and 60° on a northern cone the middle is 45°, the reach 89 + 23 = 112°, and
    // the limit -67°. Southern cones mirror this.
    const double middle = (values[3] + values[4]) / 2.0;
    const double r = 1.5533430342749532 + std::fabs(middle) * 0.8028514559173916 / 1.5707963267948966;
    return middle - pe_cone_side(values) * r;
}

// A larger scale factor gives a smaller cap: k0 = 1 yields 135°. The clamp keeps the result
// between 1° and 179°, so k0 = 4, which would yield 0, still leaves a cap.
double lambert_conformal_conic_cap_radius(const double* values)
{
    return std::fmin(std::fmax(PE_PI - values[5] * PE_PI / 4.0, 0.017453292519943295), 3.12413936106985);
}

const pe_projection_def* lambert_conformal_conic_stereographic()
{
    return pe_projlist_entry_by_code(43026);
}

const pe_projection_def* mercator()
{
    return pe_projlist_entry_by_code(43004);
}

// The values Stereographic reads: its origin latitude is the pole parallel.
void stereographic_values(const double* values, double* out)
{
    // A full copy is taken because the caller still needs its own origin latitude afterwards, to
    // work out the shift in y.
    for (int i = 0; i < PE_PARM_MAX; ++i)
        out[i] = values[i];
    out[6] = values[3];
}

// Falls from large values near the south pole through 1 at the equator to 0 at the north pole; 30°
// on the sphere gives 0.577. The record is read only on the ellipsoid, so on the sphere it need
// not exist.
double t_of(double e2, double lat, const double* record)
{
    const double chi = pe_is_sphere(e2) ? lat : pe_conformal_latitude(e2, lat, record);
    return std::tan(PE_PI / 4.0 - chi / 2.0);
}

// Radius of the parallel divided by the semi-major axis; with e2 = 0 it is just the cosine.
double m_of(double e2, double lat)
{
    const double s = std::sin(lat);
    return std::cos(lat) / std::sqrt(1.0 - e2 * s * s);
}

double cone_constant(double e2, double lat1, double lat2, double t1, double t2)
{
    // With equal parallels both logarithm differences vanish, and 0/0 would result; sin(lat1) is
    // the limit. For 30° and 60° on the sphere the quotient is 0.5493 / 0.7677, about 0.716.
    if (pe_near_equal(lat1, lat2))
        return std::sin(lat1);
    return (std::log(m_of(e2, lat1)) - std::log(m_of(e2, lat2))) / (std::log(t1) - std::log(t2));
}

// n without a block, as the properties need it.
double cone_constant_direct(double e2, const double* values)
{
    auto t = [e2](double lat) {
        // The variant that takes only e2 is used because no series record exists at this point.
        const double chi = pe_is_sphere(e2) ? lat : pe_conformal_latitude_e2(e2, lat);
        return std::tan(PE_PI / 4.0 - chi / 2.0);
    };
    return cone_constant(e2, values[3], values[4], t(values[3]), t(values[4]));
}

// Returns the number of doubles installed or -1 when the case is refused or the block fails. For
// the polar and symmetric cases the other projection fills the block in its own layout, which only
// its own hooks can read.
int cone_constants(pe_coef_block* block, const double* spheroid, const double* values, bool lambert)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    double scratch[PE_PARM_MAX];
    switch (pe_cone_case(values)) {
    case Cone::polar:
        stereographic_values(values, scratch);
        return lambert_conformal_conic_stereographic()->constants(block, spheroid, scratch);
    case Cone::symmetric:
        return lambert ? mercator()->constants(block, spheroid, values) : -1;
    case Cone::pole_parallel:
        return -1;
    case Cone::general:
        break;
    }
    const bool sphere = pe_is_sphere(e2);
    const int count = sphere ? 3 : 21;
    double* d = pe_install_constants(block, count);
    if (d == nullptr)
        return -1;
    // The pointer is formed for the sphere too, but t_of leaves it unread there. On the ellipsoid
    // the series must be filled before the first t_of call.
    const double* record = d + lambert_conformal_conic_at_conformal;
    if (!sphere)
        pe_conformal_series(d + lambert_conformal_conic_at_conformal, 0, e2);
    // Rounding at a pole could leave a tiny negative tangent, and pow returns NaN for a negative
    // base with a fractional exponent.
    const double t0 = std::fabs(t_of(e2, values[6], record));
    const double t1 = t_of(e2, values[3], record);
    const double t2 = t_of(e2, values[4], record);
    // The sphere test may accept an e2 that is not exactly zero, so zero is passed explicitly to
    // keep m a plain cosine, in step with t, which uses the latitude unchanged.
    const double n = cone_constant(sphere ? 0.0 : e2, values[3], values[4], t1, t2);
    d[0] = n;
    // Chosen so that the radius at the first parallel is a·m/n. A southern cone has n below zero,
    // which makes this factor and the radii derived from it negative.
    d[1] = a * m_of(sphere ? 0.0 : e2, values[3]) / (n * std::pow(t1, n));
    d[2] = d[1] * std::pow(t0, n);
    return count;
}

void shift_y(int count, double* points, double dy)
{
    for (int i = 0; i < count; ++i)
        points[2 * i + 1] += dy;
}

// The y of the origin (λ0, φ0) through a delegate's forward.
double origin_y(
    pe_point_hook forward, const double* spheroid, const double* values, double lat0, int* ints, double* doubles)
{
    // The hook converts in place, so after the call this array holds the projected origin instead
    // of the longitude and latitude.
    double origin[] = { values[2], lat0 };
    forward(spheroid, values, 1, origin, ints, doubles);
    return origin[1];
}

// Converts in place in either direction. An empty batch, a refused case or a block that isn't ok
// gives 0.
int cone_convert(bool forward, bool lambert, const double* spheroid, const double* values, int count, double* points,
    int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, lambert ? pe_lambert_constants : pe_ney_constants, spheroid, values);
    if (!block.ok())
        return 0;
    double* d = block.doubles();
    const double lat0 = values[6];
    switch (pe_cone_case(values)) {
    case Cone::polar: {
        double scratch[PE_PARM_MAX];
        stereographic_values(values, scratch);
        const pe_projection_def* kernel = lambert_conformal_conic_stereographic();
        // The delegate counts y from the pole, while this map counts it from the origin latitude.
        // Forward subtracts the difference after projecting; inverse must add it back before
        // calling the delegate.
        const bool shifted = !pe_near_equal(lat0, values[3]);
        const double dy = shifted ? origin_y(kernel->forward, spheroid, scratch, lat0, ints, d) : 0.0;
        if (forward) {
            const int converted = kernel->forward(spheroid, scratch, count, points, ints, d);
            if (shifted)
                shift_y(count, points, -dy);
            return converted;
        }
        if (shifted)
            shift_y(count, points, dy);
        return kernel->inverse(spheroid, scratch, count, points, ints, d);
    }
    case Cone::symmetric: {
        if (!lambert)
            return 0;
        const pe_projection_def* kernel = mercator();
        // Here the scale is applied outside the delegate, unlike the polar case, where it travels
        // along in the copied values.
        const double k0 = values[5];
        const double dy = lat0 != 0.0 ? origin_y(kernel->forward, spheroid, values, lat0, ints, d) : 0.0;
        if (forward) {
            const int converted = kernel->forward(spheroid, values, count, points, ints, d);
            for (int i = 0; i < count; ++i) {
                points[2 * i] *= k0;
                // Shift first, then scale; the inverse runs the steps backwards. With dy = 100 and
                // k0 = 0.5, y = 300 becomes 100, and 100 / 0.5 + 100 gives 300 again.
                points[2 * i + 1] = (points[2 * i + 1] - dy) * k0;
            }
            return converted;
        }
        for (int i = 0; i < count; ++i) {
            points[2 * i] /= k0;
            points[2 * i + 1] = points[2 * i + 1] / k0 + dy;
        }
        return kernel->inverse(spheroid, values, count, points, ints, d);
    }
    case Cone::pole_parallel:
        return 0;
    case Cone::general:
        break;
    }
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double* record = d + lambert_conformal_conic_at_conformal;
    const double n = d[0];
    const double af = d[1];
    const double rho0 = d[2];
    const double k0 = values[5];
    const double lon0 = values[2];
    const double side = n >= 0.0 ? 1.0 : -1.0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        if (forward) {
            const double dlon = pe_normalize_angle(p[0] - lon0);
            // The latitude is clamped near the poles because t reaches zero or grows without bound
            // there, which would give an infinite radius at the pole away from the apex.
            const double rho = af * std::pow(t_of(e2, pe_clamp_pole(p[1]), record), n);
            if (lambert) {
                // Lambert shrinks angles by n: with n = 0.716 a longitude difference of 180°
                // becomes about 129°, leaving a gap in the fan.
                const double theta = n * dlon;
                p[0] = k0 * rho * std::sin(theta);
                p[1] = k0 * (rho0 - rho * std::cos(theta));
            } else {
                // Ney keeps the full longitude difference and changes only its sign on southern
                // cones, so parallels close into complete circles.
                const double theta = side * dlon;
                p[0] = k0 * rho * pe_sin_exact(theta);
                p[1] = k0 * (rho0 - rho * pe_cos_exact(theta));
            }
            continue;
        }
        const double x = p[0] / k0;
        // Measured from the apex of the cone instead of from the origin, which is what the polar
        // formulas below expect.
        const double y = rho0 - p[1] / k0;
        double rho = pe_hypot(x, y);
        // The radius factor is negative on southern cones, so rho takes the same sign to keep the
        // base of pow below non-negative.
        if (n < 0.0)
            rho = -rho;
        // On a southern cone the forward step multiplied sine and cosine by a negative radius;
        // negating both arguments recovers the angle.
        const double theta = n > 0.0 ? std::atan2(x, y) : std::atan2(-x, -y);
        // Undoes rho = af·t^n. At the apex rho is 0, and the sign of 1/n then sends t to zero on a
        // northern cone or to infinity on a southern one, which the next step turns into +90° or
        // -90°.
        const double t = std::pow(rho / af, 1.0 / n);
        const double chi = PE_PI2 - 2.0 * std::atan(t);
        double dlon = lambert ? theta / n : theta / side;
        // Rounding can carry a seam point barely past ±π; snapping it back keeps it on its own
        // side when the angle is normalized.
        if (lon0 == 0.0 && std::fabs(dlon) > PE_PI && std::fabs(dlon) < PE_PI + 1e-15)
            dlon = dlon < 0.0 ? -PE_PI : PE_PI;
        p[0] = pe_normalize_angle(dlon + lon0);
        p[1] = sphere ? chi : pe_conformal_latitude_inverse(e2, chi, record);
    }
    return pe_count_finite(count, points);
}

// Returns null for the cases that have no map. Corners are given as the lower longitude and
// latitude followed by the upper pair.
pe_horizon* cone_horizon_gcs(const double* spheroid, double* values, bool lambert)
{
    switch (pe_cone_case(values)) {
    case Cone::polar: {
        // With k0 = 1 the cap is 135°, so a northern map covers latitudes from -45° to 90° and a
        // southern one from -90° to 45°.
        const double c = lambert_conformal_conic_cap_radius(values);
        const bool north = values[3] > 0.0;
        const double corners[]
            = { -seam_longitude, north ? PE_PI2 - c : -PE_PI2, seam_longitude, north ? PE_PI2 : c - PE_PI2 };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
    }
    case Cone::symmetric:
        return lambert ? pe_mercator_horizon_gcs(spheroid, values) : nullptr;
    case Cone::pole_parallel:
        return nullptr;
    case Cone::general:
        break;
    }
    const bool north = pe_cone_side(values) > 0.0;
    const double limit = far_latitude(values);
    const double south = north ? limit : -PE_PI2;
    const double top = north ? PE_PI2 : limit;
    if (!lambert) {
        const double corners[] = { -seam_longitude, south, seam_longitude, top };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
    }
    pe_horizon* horizon = pe_horizon_world(spheroid, values);
    if (horizon != nullptr) {
        // Only the latitudes of the two world corners are replaced; their longitudes stay as the
        // builder set them.
        horizon[0].points[1] = south;
        horizon[0].points[3] = top;
    }
    return horizon;
}

pe_horizon* cone_horizon_pcs(const double* spheroid, double* values, bool lambert)
{
    pe_horizon* horizon = nullptr;
    switch (pe_cone_case(values)) {
    case Cone::polar:
        horizon = pe_horizon_circle(spheroid[0], 0.0, values[3], lambert_conformal_conic_cap_radius(values), 0.25);
        break;
    case Cone::symmetric: {
        // A first parallel at a pole gets no outline here even for Lambert, because the cone has
        // no usable cylinder to fall back on.
        if (!lambert || pe_at_pole(values[3]))
            return nullptr;
        const double corners[] = { -3.1415926535895933, -89.0 * PE_DEGREE, 3.1415926535895933, 89.0 * PE_DEGREE };
        horizon = pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
        break;
    }
    case Cone::pole_parallel:
        return nullptr;
    case Cone::general: {
        const double s = pe_cone_side(values);
        const double beta = far_latitude(values);
        // Lambert's ring starts and ends just inside the seam, so the two ends stay on opposite
        // edges of the fan instead of falling together at ±180°.
        const double inner = PE_PI - 2e-13;
        std::vector<double> ring;
        ring.insert(ring.end(), { lambert ? s * inner : s * PE_PI, beta });
        // Steps from 179.75° to -179.75° along the far parallel, mirrored on southern cones so
        // that the ring starts at the side given by s.
        for (int k = 1; k <= 1439; ++k)
            ring.insert(ring.end(), { s * (PE_PI - k * lambert_conformal_conic_step), beta });
        // The fan has two straight edges meeting at the apex, so the ring reaches the other side
        // of the seam and then goes through the pole. Ney's outline is a closed circle and needs
        // neither point.
        if (lambert)
            ring.insert(ring.end(), { -s * inner, beta, 0.0, s * PE_PI2 });
        // Polygon rings repeat their first point: Lambert's has 1443 points, Ney's 1441.
        ring.insert(ring.end(), { ring[0], ring[1] });
        horizon = pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), static_cast<int>(ring.size() / 2));
        break;
    }
    }
    if (horizon != nullptr) {
        // The ring's longitudes are relative to the central meridian, so that meridian must be
        // zero before projecting. This overwrites the caller's array.
        values[2] = 0.0;
        cone_convert(true, lambert, spheroid, values, horizon[0].npoints, horizon[0].points, nullptr, nullptr);
    }
    return horizon;
}

// Returns 0 on success and -1 for a refused case, in which the record is left unwritten.
int cone_properties(pe_proj_properties* record, const double* spheroid, double unit, const double* values, bool lambert)
{
    const bool north = pe_cone_side(values) > 0.0;
    unsigned flags = 0;
    switch (pe_cone_case(values)) {
    case Cone::polar:
        flags = values[3] > 0.0 ? 0x1206 : 0x1260;
        break;
    case Cone::symmetric:
        if (!lambert)
            return -1;
        flags = 0x1200;
        break;
    case Cone::pole_parallel:
        return -1;
    case Cone::general:
        if (!lambert) {
            flags = north ? 0x1A06 : 0x1A60;
        } else {
            // The fan opens |n|·180° to each side of the central meridian. Above 0.5 that passes a
            // right angle, which changes the flags; the extent switches its sample points at the
            // same value.
            const double n = std::fabs(cone_constant_direct(spheroid[1], values));
            flags = n > 0.5 ? (north ? 0x1805 : 0x1850) : (north ? 0x1A05 : 0x1A50);
        }
        break;
    }
    record->value = values[2] / unit;
    record->flags = flags;
    return 0;
}

// Projects a few sample points that hold the map's extremes and takes their envelope, using a copy
// whose central meridian is zero.
int cone_extent(const pe_projcs* projcs, double* min, double* max, bool lambert)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    double values[PE_PARM_MAX];
    pe_projcs_parameter_values(copy, values);
    const double s = pe_cone_side(values);
    std::vector<double> points;
    switch (pe_cone_case(values)) {
    case Cone::polar: {
        // Latitude of the cap's edge: with k0 = 1 it is 90 - 135 = -45° for a northern pole and
        // +45° for a southern one.
        const double w = (PE_PI2 - lambert_conformal_conic_cap_radius(values)) * (values[3] >= 0.0 ? 1.0 : -1.0);
        points = { 0.0, w, PE_PI2, w, -PE_PI2, w, PE_PI, w };
        break;
    }
    case Cone::symmetric:
        if (lambert)
            points = { -PE_PI, -89.0 * PE_DEGREE, PE_PI, 89.0 * PE_DEGREE };
        break;
    case Cone::pole_parallel:
        break;
    case Cone::general: {
        const double beta = far_latitude(values);
        if (!lambert) {
            points = { 0.0, beta, PE_PI2, beta, -PE_PI2, beta, PE_PI, beta };
            break;
        }
        // The cone constant comes from the block that the setup computes, so the setup must
        // succeed before the block is asked for. Failure leaves the list empty and leads to 0
        // below.
        const pe_coef_block* block = pe_projcs_setup(copy) != 0 ? pe_projcs_coef_block(copy) : nullptr;
        if (block == nullptr || block->third == nullptr)
            break;
        const double n = std::fabs(static_cast<const double*>(block->third)[0]);
        const double pole = s * (n < 0.5 ? PE_POLE_CLAMP : PE_PI2);
        double east = PE_PI;
        // x is largest where the fan angle n·dlon reaches 90°, at a longitude of 90/n rounded to
        // quarter degrees: n = 0.716 gives 125.7°, hence 125.75°. For n up to 0.5 that angle isn't
        // passed, and the seam is the widest point.
        if (n > 0.5)
            east = std::floor(90.0 / n / 0.25 + 0.5) * 0.25 * PE_DEGREE;
        for (double lat : { pole, beta })
            for (double lon : { -PE_PI, -east, 0.0, east, PE_PI }) {
                const bool at_seam_pole
                    = n < 0.5 && pe_near_equal(std::fabs(lat), PE_POLE_CLAMP) && pe_near_equal(std::fabs(lon), PE_PI);
                points.insert(points.end(), { at_seam_pole ? 0.0 : lon, lat });
            }
        break;
    }
    }
    // Without points the copy isn't handed to the envelope helper, so it has to be freed here.
    if (points.empty()) {
        pe_projcs_free(copy);
        return 0;
    }
    return pe_projcs_copy_envelope(copy, static_cast<int>(points.size() / 2), points.data(), min, max);
}

// False origin, central meridian and origin latitude; Lambert's origin
// latitude may stand for both parallels, the other conics' may not.
int cone_valid(pe_parameter* const* parameters, const char* name, pe_err* err, bool origin_suffices)
{
    // Only the central meridian's result decides the return value; the false origin and origin
    // latitude are checked at warning severity and don't reject the projection by themselves.
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 6, 100021, PE_ERR_SEVERITY_WARNING, name, err);
    // One parallel is enough to pass; the error is raised only when both are absent and the origin
    // latitude can't stand in.
    const bool parallels = parameters[3] != nullptr || parameters[4] != nullptr;
    if (!parallels && !(origin_suffices && parameters[6] != nullptr)) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 347, name != nullptr ? name : "", 's',
            "Standard_Parallel_1/Standard_Parallel_2");
        return 0;
    }
    return meridian;
}

} // namespace

int pe_lambert_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    return cone_constants(block, spheroid, values, true);
}

int pe_lambert_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return cone_convert(true, true, spheroid, values, count, points, ints, doubles);
}

int pe_lambert_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return cone_convert(false, true, spheroid, values, count, points, ints, doubles);
}

int pe_lambert_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return cone_valid(parameters, name, err, true);
}

// Completes what pe_lambert_valid allows: when only the origin latitude is given, it becomes the
// first parallel. Slot 4 is left as it was.
void pe_lambert_adjust(pe_parameter* const* parameters, double* values)
{
    if (parameters[3] == nullptr && parameters[4] == nullptr && parameters[6] != nullptr)
        values[3] = values[6];
}

pe_horizon* pe_lambert_horizon_gcs(const double* spheroid, double* values)
{
    return cone_horizon_gcs(spheroid, values, true);
}

pe_horizon* pe_lambert_horizon_pcs(const double* spheroid, double* values)
{
    return cone_horizon_pcs(spheroid, values, true);
}

int pe_lambert_properties(
    pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    return cone_properties(record, spheroid, unit, values, true);
}

int pe_lambert_extent(const pe_projcs* projcs, double* min, double* max)
{
    return cone_extent(projcs, min, max, true);
}

int pe_ney_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    return cone_constants(block, spheroid, values, false);
}

int pe_ney_forward(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return cone_convert(true, false, spheroid, values, count, points, ints, doubles);
}

int pe_ney_inverse(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    return cone_convert(false, false, spheroid, values, count, points, ints, doubles);
}

pe_horizon* pe_ney_horizon_gcs(const double* spheroid, double* values)
{
    return cone_horizon_gcs(spheroid, values, false);
}

pe_horizon* pe_ney_horizon_pcs(const double* spheroid, double* values)
{
    return cone_horizon_pcs(spheroid, values, false);
}

int pe_ney_properties(pe_proj_properties* record, const pe_projcs*, const double* spheroid, double unit, double* values)
{
    return cone_properties(record, spheroid, unit, values, false);
}

int pe_ney_extent(const pe_projcs* projcs, double* min, double* max)
{
    return cone_extent(projcs, min, max, false);
}

int pe_conic_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return cone_valid(parameters, name, err, false);
}

// Compares exactly, with no tolerance. The order of the parallels doesn't matter, so 30°/60°
// equals 60°/30° if the other five slots agree.
int pe_conic_equal(const double* a, const double* b)
{
    for (int i : { 0, 1, 2, 5, 6 })
        if (!(a[i] == b[i]))
            return 0;
    const bool same = a[3] == b[3] && a[4] == b[4];
    const bool swapped = a[3] == b[4] && a[4] == b[3];
    return same || swapped ? 1 : 0;
}

// Fixes the slots the other functions index by number: 2 central meridian, 3 and 4 parallels, 5
// scale factor, 6 origin latitude. Returns how many parameters were stored.
int pe_conic_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 5, 100003);
    pe_store_parameter(parameters, 2, 100010);
    pe_store_parameter(parameters, 6, 100021);
    pe_store_parameter(parameters, 3, 100025);
    pe_store_parameter(parameters, 4, 100026);
    return 7;
}
