/*
 * Builds an array of two to four polygons in longitude and latitude. Record 0 is the main region,
 * and the strips along the cut and the fold and the polar cap follow it when they apply. The flow
 * is to place the oblique pole, decide which extra records are needed, allocate them together, and
 * then draw on the sphere and carry latitudes over with Sphere_to_ellipsoid. The number of records
 * is fixed before drawing, so the conditions that count them must be the ones that fill them. The
 * caller owns the result, and a failure frees the array and returns null.
 */
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_horizon_generators.h"

#include <cmath>
#include <cstring>

// Krovak's geographic valid region: the cap round the cone's oblique pole
// that the cone can develop, found on the Gaussian sphere and mapped back to
// the ellipsoid, with thin strips where the cone is cut (the meridian
// opposite the centre) or folds (the central meridian beyond the apex), and
// a tiny polar cap where the apex sits on a geographic pole.

namespace {

constexpr double krovak_region_seam = 2e-7;
// Lies 2e-5 radians, about 0.001°, short of the pole.
constexpr double cap_edge = 1.5707763267948966;
constexpr double quarter_degree_step = 0.25;

bool is_zero(double x)
{
    return pe_near_zero(x);
}

// The angular radius of the region around the oblique pole.
double region_radius(double lat_p)
{
    const double m = std::fabs(lat_p);
    // Must stay equal to the formula behind the property flags in pe_krovak.cpp, or flags and
    // region would disagree about the poles. The result lies between 135° and 179°, so what falls
    // outside is a smaller cap round the antipode.
    return 3.12413936106985 - m + m * 0.8028514559173916 / 1.5707963267948966;
}

// Latitudes of the Gaussian sphere back on the ellipsoid.
struct Sphere_to_ellipsoid
{
    double e2;
    double b;
    double t0;
    bool sphere;
    bool centre_at_pole;

    double operator()(double u) const
    {
        if (sphere)
            return u;
        if (centre_at_pole)
            return pe_conformal_latitude_inverse_e2(e2, u);
        // The tangent below is unbounded at a pole. Returning the pole unchanged also lets
        // cut_over_pole recognise it after the mapping.
        if (pe_at_pole(u))
            return u;
        return pe_conformal_latitude_inverse_e2(
            e2, 2.0 * std::atan(std::pow(std::tan(u / 2.0 + PE_PI / 4.0) / t0, 1.0 / b)) - PE_PI2);
    }
};

// Gives 1 for a range wholly east of zero, 2 for one wholly west, and 3 for one that touches or
// crosses it. A strip centred on -170° gets 2.
int sign_rule(double x0, double x1)
{
    if (x0 > 0.0 && x1 > 0.0)
        return 1;
    if (x0 < 0.0 && x1 < 0.0)
        return 2;
    return 3;
}

// A closed five-vertex box (kind 1, excluded) into a record.
bool set_box(pe_horizon* record, double x0, double y0, double x1, double y1, int replicate)
{
    if (!pe_horizon_set_points(record, 5))
        return false;
    const double points[10] = { x0, y0, x0, y1, x1, y1, x1, y0, x0, y0 };
    std::memcpy(record->points, points, sizeof points);
    record->kind = PE_HORIZON_POLYGON;
    record->inclusive = 0;
    record->edges = replicate;
    return true;
}

bool copy_record(pe_horizon* record, const pe_horizon& from)
{
    if (!pe_horizon_set_points(record, from.npoints))
        return false;
    std::memcpy(record->points, from.points, sizeof(double) * 2 * static_cast<unsigned>(from.npoints));
    record->kind = from.kind;
    record->inclusive = from.inclusive;
    record->edges = from.edges;
    return true;
}

// Moves vertex i onto longitude edge, its latitude taken on the straight
// line to vertex j.
void onto_edge(double* p, int i, int j, double edge)
{
    const double xi = p[2 * i];
    const double xj = p[2 * j];
    // A vertex already in place needs no move, and two vertices on one longitude would divide by
    // zero.
    if (xi == edge || xi == xj)
        return;
    p[2 * i + 1] += (edge - xi) * (p[2 * j + 1] - p[2 * i + 1]) / (xj - xi);
    p[2 * i] = edge;
}

// A circle round a geographic pole, stretched in longitude by 1/B, is cut at
// the antimeridian and closed over the pole.
bool cut_over_pole(pe_horizon* record)
{
    double* p = record->points;
    const int count = record->npoints;
    // The first vertex tells which pole is enclosed, and with it the direction of travel:
    // longitudes fall along a northern ring and rise along a southern one.
    const bool north = p[1] > 0.0 && pe_at_pole(p[1]);
    const double from = north ? PE_PI : -PE_PI;
    const double pole = north ? PE_PI2 : -PE_PI2;
    const auto passes = [north](double x, double next, double edge) {
        return north ? x >= edge && edge > next : x <= edge && edge < next;
    };
    int first = 0;
    for (int i = 1; i < count - 1 && first == 0; ++i)
        if (passes(p[2 * i], p[2 * (i + 1)], from))
            first = i;
    int last = 0;
    // Negating the longitudes lets the same test find the far crossing from the back. In both
    // searches 0 means that no crossing was found.
    for (int h = count - 2; h >= 1 && last == 0; --h)
        if (passes(-p[2 * h], -p[2 * (h - 1)], from))
            last = h;
    if (first != 0)
        onto_edge(p, first, first + 1, from);
    if (last != 0)
        onto_edge(p, last, last - 1, -from);
    if (last < first)
        return true;
    // The kept run has last - first + 1 vertices, and three on the pole line open, end and close
    // it. A run from 10 to 50 has 41, so 44 in all.
    const int n = last - first + 4;
    double* points = static_cast<double*>(pe_allocate(sizeof(double) * 2 * static_cast<unsigned>(n)));
    if (points == nullptr)
        return false;
    points[0] = p[2 * first];
    points[1] = pole;
    std::memcpy(points + 2, p + 2 * first, sizeof(double) * 2 * static_cast<unsigned>(last - first + 1));
    points[2 * (n - 2)] = p[2 * last];
    points[2 * (n - 2) + 1] = pole;
    points[2 * (n - 1)] = p[2 * first];
    points[2 * (n - 1) + 1] = pole;
    // Released after the copy, since the kept vertices come from the old array.
    pe_deallocate(record->points);
    record->points = points;
    record->npoints = n;
    record->edges = 3;
    return true;
}

} // namespace

pe_horizon* pe_krovak_horizon_gcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const bool sphere = pe_is_sphere(e2);
    const double lat_p = values[3];
    const double alpha = pe_normalize_angle(values[7]);
    const double lon_c = values[10];
    const double lat_c = values[11];
    const double m_alpha = std::fabs(alpha);
    const double r = region_radius(lat_p);
    // The oblique pole lies |α| from the geographic pole on the parallel's side. An azimuth of 30°
    // with a northern parallel puts it at 60°.
    const double p_lat = std::sin(lat_p) < 0.0 ? -(PE_PI2 - m_alpha) : PE_PI2 - m_alpha;
    // A negative azimuth moves the oblique pole to the meridian opposite the centre.
    const double lon_o = alpha < 0.0 ? PE_PI : 0.0;
    const bool centre_at_pole = pe_at_pole(lat_c);
    Sphere_to_ellipsoid to_ellipsoid { e2, 1.0, 1.0, sphere, centre_at_pole };
    double w = krovak_region_seam;
    if (!sphere) {
        const double c = std::cos(lat_c);
        to_ellipsoid.b = std::sqrt(1.0 + e2 * c * c * c * c / (1.0 - e2));
        // Half the width of the gap that the stretch by B leaves at the antimeridian, plus a small
        // margin; the forward refuses the longitudes in that gap.
        w = PE_PI - PE_PI / to_ellipsoid.b + 2e-6;
        if (centre_at_pole) {
            to_ellipsoid.b = 1.0;
        } else if (!is_zero(lat_c)) {
            const double u0 = std::asin(std::sin(lat_c) / to_ellipsoid.b);
            const double chi_c = pe_conformal_latitude_e2(e2, lat_c);
            to_ellipsoid.t0
                = std::tan(u0 / 2.0 + PE_PI / 4.0) / std::pow(std::tan(chi_c / 2.0 + PE_PI / 4.0), to_ellipsoid.b);
        }
    }
    const double b = to_ellipsoid.b;
    const bool no_azimuth = is_zero(alpha);
    const bool seam_wanted = !(!no_azimuth && pe_near_equal(m_alpha, PE_PI) && centre_at_pole);
    const bool meridian_wanted = !no_azimuth;
    const double up = lat_p >= 0.0 ? 1.0 : -1.0;
    double cap = 0.0;
    if (!no_azimuth) {
        // The value doubles as a switch and a sign: 0 for no cap, 1 for north and -1 for south.
        if (b != 1.0 && pe_at_pole(lat_p))
            cap = m_alpha <= r ? up : 0.0;
        else if (!pe_at_pole(lat_p) && ((alpha > 0.0 && m_alpha <= r) || (alpha < 0.0 && m_alpha >= PE_PI - r)))
            cap = alpha * lat_p >= 0.0 ? 1.0 : -1.0;
    }
    const int count = 1 + (seam_wanted ? 1 : 0) + (meridian_wanted ? 1 : 0) + (cap != 0.0 ? 1 : 0);
    pe_horizon* horizon = pe_horizon_array_new(count);
    if (horizon == nullptr)
        return nullptr;
    const auto fail = [horizon]() {
        pe_horizon_array_free(horizon);
        return nullptr;
    };

    // The main record: the cap round the oblique pole.
    pe_horizon* main = &horizon[0];
    if (pe_at_pole(p_lat)) {
        // This box is what lies outside the cap. For a northern pole and r = 157° it runs from
        // -90° up to -67°.
        const double y0 = p_lat > 0.0 ? -PE_PI2 : r - PE_PI2;
        const double y1 = p_lat > 0.0 ? PE_PI2 - r : PE_PI2;
        if (!set_box(main, -PE_2PI, to_ellipsoid(y0), PE_2PI, to_ellipsoid(y1), 0))
            return fail();
    } else {
        // On the ellipsoid the circle is drawn relative to the centre, because longitudes must
        // shrink by 1/B about the centre before lon_c is added.
        const double centre_lon = sphere ? (alpha >= 0.0 ? lon_c : pe_normalize_angle(lon_c + PE_PI)) : lon_o;
        pe_horizon* circle = pe_horizon_cap(a, 0.0, centre_lon, p_lat, r, quarter_degree_step);
        if (circle == nullptr)
            return fail();
        const bool copied = copy_record(main, circle[0]);
        pe_horizon_array_free(circle);
        if (!copied)
            return fail();
        if (!sphere) {
            double* q = main->points;
            const int n = main->npoints;
            for (int i = 0; i < n; ++i)
                q[2 * i + 1] = to_ellipsoid(q[2 * i + 1]);
            const double m = lon_o == 0.0 ? PE_PI : 0.0;
            // True when the smaller cap round the antipode clears both geographic poles, so its
            // rim is a plain closed ring.
            const bool off_poles = std::fabs(p_lat) <= std::fabs(PE_PI2 - r);
            // Takes off a turn so that the ring's centre stays within 180°. For lon_c = 15° the
            // centre is 180° + 15° - 360° = -165°.
            const double g = off_poles && pe_near_equal(m, PE_PI) && lon_c > 0.0 ? PE_2PI : 0.0;
            for (int i = 0; i < n; ++i) {
                const double x = q[2 * i];
                const double h = pe_normalize_angle(x);
                // Shrinks the reduced longitude and puts whole turns back unscaled, so the ring
                // stays continuous.
                q[2 * i] = h / b + (x - h) + lon_c - g;
            }
            if (off_poles) {
                const double centre = m + lon_c - g;
                main->edges = std::fabs(centre) < PE_PI2 ? 3 : (centre < 0.0 ? 2 : 1);
            } else if (!cut_over_pole(main)) {
                return fail();
            }
        }
    }

    int next = 1;
    const double lat_bound = PE_PI2 - m_alpha;
    if (seam_wanted) {
        const double l = pe_normalize_angle(lon_c + PE_PI);
        double y0 = -PE_PI2;
        double y1 = PE_PI2;
        // The cut runs from the oblique pole to its antipode. With a centre at the pole and the
        // oblique pole at 60° on the central meridian, the opposite meridian is cut from -60°
        // upward; the rest of it stays usable.
        if (centre_at_pole && alpha * lat_p > 0.0)
            y0 = to_ellipsoid(-lat_bound);
        else if (centre_at_pole)
            y1 = to_ellipsoid(lat_bound);
        if (!set_box(&horizon[next++], l - w, y0, l + w, y1, sign_rule(l - w, l + w)))
            return fail();
    }
    if (meridian_wanted) {
        // The rest of the cut lies on the central meridian, beyond the apex or beyond its
        // antipode. In the same example it runs from 60° to the north pole.
        const bool above = alpha * lat_p > 0.0;
        const double y0 = above ? to_ellipsoid(lat_bound) : -PE_PI2;
        const double y1 = above ? PE_PI2 : to_ellipsoid(-lat_bound);
        const double x0 = lon_c - krovak_region_seam;
        const double x1 = lon_c + krovak_region_seam;
        if (!set_box(&horizon[next++], x0, y0, x1, y1, sign_rule(x0, x1)))
            return fail();
    }
    // A southern cap negates both axes, which is a half turn and so keeps the ring's winding.
    if (cap != 0.0 && !set_box(&horizon[next], -PE_2PI * cap, cap_edge * cap, PE_2PI * cap, PE_PI2 * cap, 0))
        return fail();
    return horizon;
}
