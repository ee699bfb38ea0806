#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The sphere unfolded onto the net of a cube: four belt faces along the
// equator (equirectangular) and a cap face above belt face N and below belt
// face S, the caps folded quadrant by quadrant so that the pole lands on the
// face centre; or, for the polar layouts 901 and 902, the whole sphere folded
// round one pole. All in units of a; spherical.

namespace {

constexpr double quarter = PE_PI / 4.0;
constexpr double cube_seam = 2e-7;
constexpr int north_layout = 901;
constexpr int south_layout = 902;

// The option is a parameter of coordinate-system text: it is brought into
// range before it becomes an int (NaN counts as negative).
int layout_code(double option)
{
    const double c = std::trunc(option + 0.001);
    if (!(c >= 0))
        return 0;
    if (c >= 16 && c != north_layout && c != south_layout)
        return 15;
    return static_cast<int>(c);
}

// The quadrant of a longitude and its centre longitude.
struct Quadrant
{
    int h;
    double l;
};

Quadrant quadrant_of(double lon)
{
    if (lon >= 0.0 && lon <= PE_PI2)
        return { 1, quarter };
    if (lon >= -PE_PI2 && lon < 0.0)
        return { 3, -quarter };
    if (lon > PE_PI2)
        return { 2, 3.0 * quarter };
    return { 4, -3.0 * quarter };
}

double face_centre(int k)
{
    return k * PE_PI2 - 3.0 * quarter;
}

void forward_net(int code, double lon, double lat, double* p)
{
    if (std::fabs(lat) <= quarter) {
        p[0] = lon;
        p[1] = lat;
        return;
    }
    const double m = lat >= 0.0 ? 1.0 : -1.0;
    const int k = m > 0.0 ? code / 4 : code % 4;
    const Quadrant q = quadrant_of(lon);
    const double u = (PE_PI2 - std::fabs(lat)) / quarter * (lon - q.l);
    const double v = m * (std::fabs(lat) - PE_PI2);
    double a = u;
    double b = v;
    if (q.h == 2) {
        a = -m * v;
        b = m * u;
    } else if (q.h == 3) {
        a = m * v;
        b = -m * u;
    } else if (q.h == 4) {
        a = -u;
        b = -v;
    }
    double x = a;
    double y = b;
    if (k == 0) {
        x = -a;
        y = -b;
    } else if (k == 1) {
        x = -m * b;
        y = m * a;
    } else if (k == 3) {
        x = m * b;
        y = -m * a;
    }
    p[0] = x + face_centre(k);
    p[1] = m * PE_PI2 + y;
}

void forward_polar(int code, double lon, double lat, double* p)
{
    const bool north = code == north_layout;
    const double e = north ? 1.0 : -1.0;
    const double d = north ? -3.0 * quarter : -quarter;
    const double pole = north ? PE_PI2 : -PE_PI2;
    const Quadrant q = quadrant_of(lon);
    const double u = std::fabs(pole - lat) / quarter * (lon - q.l);
    const double w = lat - pole;
    double pp = u;
    double qq = w;
    if (q.h == 2) {
        pp = -e * w;
        qq = e * u;
    } else if (q.h == 3) {
        pp = e * w;
        qq = -e * u;
    } else if (q.h == 4) {
        pp = -u;
        qq = -w;
    }
    if (north) {
        p[0] = -pp + d;
        p[1] = pole - qq;
    } else {
        p[0] = qq + d;
        p[1] = pole - pp;
    }
}

// The longitude and latitude of a point of a folded face from its offset
// (dx, dy) to the pole's image, the fold's turn `shift` and hemisphere m.
void unfold(double dx, double dy, double m, double shift, double lon0, double* lon, double* lat)
{
    const double theta = std::atan2(dy, dx);
    const double psi = pe_normalize_angle(theta * m - quarter + shift);
    double l;
    if (psi >= 0.0 && psi <= PE_PI2)
        l = quarter;
    else if (psi > PE_PI2)
        l = 3.0 * quarter;
    else if (psi >= -PE_PI2)
        l = -quarter;
    else
        l = -3.0 * quarter;
    double beta = std::fabs(std::fmod(theta, PE_PI2));
    if (beta > quarter)
        beta -= PE_PI2;
    const double rho = std::sqrt(dx * dx + dy * dy);
    *lat = m * (PE_PI2 - rho * std::cos(beta));
    double t = std::fabs(std::tan(beta)) * quarter;
    if (psi - l < 0.0)
        t = -t;
    *lon = l + t;
    // Every pole point gets the longitude 180°.
    if (pe_at_pole(*lat))
        *lon = PE_PI - lon0;
}

bool inside(double x, double low, double high)
{
    return (x > low && x < high) || pe_near_equal(x, low) || pe_near_equal(x, high);
}

// Unfolds one point of the net; false when it lies outside the column of
// its cap face.
bool inverse_net(int code, double lon0, double x, double y, double* lon, double* lat)
{
    if (std::fabs(y) <= quarter || pe_near_equal(std::fabs(y), quarter)) {
        *lat = y;
        *lon = x;
        if (std::fabs(x) > PE_PI && pe_near_equal(std::fabs(x), PE_PI))
            *lon = std::copysign(PE_PI, x);
        return true;
    }
    const double m = y >= 0.0 ? 1.0 : -1.0;
    const int k = y > 0.0 ? code / 4 : code % 4;
    const double r = k * PE_PI2;
    const double t0 = r - PE_PI;
    const double t1 = t0 + PE_PI2;
    if (!inside(x, t0, t1))
        return false;
    unfold(x - (t0 + quarter), y - m * PE_PI2, m, r, lon0, lon, lat);
    return true;
}

bool inverse_polar(int code, double lon0, double x, double y, double* lon, double* lat)
{
    const bool north = code == north_layout;
    const double e = north ? 1.0 : -1.0;
    const double f = north ? 0.0 : 1.0;
    const double xc = f * PE_PI2 - 3.0 * quarter;
    if (!inside(x, xc - PE_PI + cube_seam, xc + PE_PI - cube_seam))
        return false;
    unfold(x - xc, y - e * PE_PI2, e, f * PE_PI2, lon0, lon, lat);
    return true;
}

pe_horizon* line_record(pe_horizon* record, double x0, double y0, double x1, double y1, int replicate)
{
    if (!pe_horizon_set_points(record, 2))
        return nullptr;
    record->kind = PE_HORIZON_LINE;
    record->inclusive = 1;
    record->edges = replicate;
    const double p[4] = { x0, y0, x1, y1 };
    for (int i = 0; i < 4; ++i)
        record->points[i] = p[i];
    return record;
}

bool polygon_record(pe_horizon* record, const std::vector<double>& points, int inclusive, int replicate)
{
    const int n = static_cast<int>(points.size() / 2);
    if (!pe_horizon_set_points(record, n))
        return false;
    record->kind = PE_HORIZON_POLYGON;
    record->inclusive = inclusive;
    record->edges = replicate;
    for (std::size_t i = 0; i < points.size(); ++i)
        record->points[i] = points[i];
    return true;
}

int sign_replicate(double lon)
{
    return lon > 0.0 ? 1 : (lon < 0.0 ? 2 : 3);
}

// The envelope (x0, y0)-(x1, y1) scaled by s, and its two diagonals.
pe_horizon* square_with_diagonals(double x0, double y0, double x1, double y1, double s)
{
    pe_horizon* h = pe_horizon_array_new(3);
    if (h == nullptr)
        return nullptr;
    if (!pe_horizon_set_points(&h[0], 2) || line_record(&h[1], x0 * s, y0 * s, x1 * s, y1 * s, 0) == nullptr
        || line_record(&h[2], x0 * s, y1 * s, x1 * s, y0 * s, 0) == nullptr) {
        pe_horizon_array_free(h);
        return nullptr;
    }
    h[0].kind = PE_HORIZON_ENVELOPE;
    h[0].inclusive = 1;
    const double corners[4] = { x0 * s, y0 * s, x1 * s, y1 * s };
    for (int i = 0; i < 4; ++i)
        h[0].points[i] = corners[i];
    return h;
}

// The cuts of the nets in relative longitude, in steps of π/2 from the cut
// meridian λ' = π: a parallel's cut runs from `west` to `east` steps (−3 to 0
// for N = 0, −2 to 1 for N = 1, ...), three steps round the attached quadrant.
struct Bar
{
    int west;
    int east;
};

Bar cut_bar(int face)
{
    return { face - 3, face };
}

// Appends the corner (x, y) to the ring, with points every quarter degree on
// the edge from the previous corner: the cut parallels are long, and a reader
// that joins vertices by geodesics must still follow the parallel.
void put_densified(std::vector<double>& ring, double x, double y)
{
    constexpr double step = PE_PI / 720.0;
    if (!ring.empty()) {
        const double x0 = ring[ring.size() - 2];
        const double y0 = ring.back();
        const int n = static_cast<int>(std::ceil(std::fmax(std::fabs(x - x0), std::fabs(y - y0)) / step));
        for (int i = 1; i < n; ++i) {
            ring.push_back(x0 + (x - x0) * i / n);
            ring.push_back(y0 + (y - y0) * i / n);
        }
    }
    ring.push_back(x);
    ring.push_back(y);
}

// The end of a cut along a parallel: a free end lies at the corner of the
// attached face; an end at the cut meridian reaches across the meridian's
// sliver.
double bar_end(int steps, double side)
{
    return steps == 0 ? PE_PI + side * cube_seam : PE_PI + steps * PE_PI2;
}

// The sliver round the meridian cut λ' = π between ±π/4 and the two parallel
// cuts that meet it (each bar spans the meridian), traced clockwise.
std::vector<double> joined_cut(Bar north, Bar south)
{
    const double hi = quarter + cube_seam;
    const double lo = quarter - cube_seam;
    const double nw = bar_end(north.west, -1.0);
    const double ne = bar_end(north.east, 1.0);
    const double sw = bar_end(south.west, -1.0);
    const double se = bar_end(south.east, 1.0);
    const double right = PE_PI + cube_seam;
    const double left = PE_PI - cube_seam;
    std::vector<double> ring;
    put_densified(ring, nw, hi);
    put_densified(ring, ne, hi);
    if (ne > right) {
        put_densified(ring, ne, lo);
        put_densified(ring, right, lo);
    }
    if (se > right) {
        put_densified(ring, right, -lo);
        put_densified(ring, se, -lo);
    }
    put_densified(ring, se, -hi);
    put_densified(ring, sw, -hi);
    if (sw < left) {
        put_densified(ring, sw, -lo);
        put_densified(ring, left, -lo);
    }
    if (nw < left) {
        put_densified(ring, left, lo);
        put_densified(ring, nw, lo);
    }
    put_densified(ring, nw, hi);
    return ring;
}

// The sliver round a cut along the parallel m·π/4 alone.
std::vector<double> bar_cut(Bar bar, double m)
{
    const double w = PE_PI + bar.west * PE_PI2;
    const double e = PE_PI + bar.east * PE_PI2;
    std::vector<double> ring;
    put_densified(ring, w, m * (quarter + cube_seam));
    put_densified(ring, e, m * (quarter + cube_seam));
    put_densified(ring, e, m * (quarter - cube_seam));
    put_densified(ring, w, m * (quarter - cube_seam));
    put_densified(ring, w, m * (quarter + cube_seam));
    return ring;
}

// Moves a ring of relative longitudes to the central meridian lon0, turned by
// whole turns so that its middle lies in [−π, π]; the replicate side of the
// longitudes it then covers.
int place_ring(std::vector<double>& ring, double lon0)
{
    double west = ring[0];
    double east = ring[0];
    for (std::size_t i = 0; i < ring.size(); i += 2) {
        west = std::fmin(west, ring[i]);
        east = std::fmax(east, ring[i]);
    }
    const double middle = (west + east) / 2.0 + lon0;
    const double shift = lon0 + pe_normalize_angle(middle) - middle;
    for (std::size_t i = 0; i < ring.size(); i += 2)
        ring[i] += shift;
    west += shift;
    east += shift;
    return west >= 0.0 ? 1 : (east <= 0.0 ? 2 : 3);
}

// The excluded cuts of a net: one sliver round the meridian and both
// parallels when the whole cut fits within one turn of longitude, else that
// sliver with the eastern parallel stopped one turn after the western end
// and a second sliver for the rest of it.
std::vector<std::vector<double>> net_cuts(int code)
{
    Bar north = cut_bar(code / 4);
    Bar south = cut_bar(code % 4);
    const int west = std::min(north.west, south.west);
    const int east = std::max(north.east, south.east);
    if (east - west <= 4)
        return { joined_cut(north, south) };
    Bar& longer = north.east == east ? north : south;
    const Bar rest = { west, east - 4 };
    longer.east = west + 4;
    return { joined_cut(north, south), bar_cut(rest, &longer == &north ? 1.0 : -1.0) };
}

// The eight meridians of the caps' diagonals and the two parallels along
// which the caps meet their belt faces.
bool net_lines(pe_horizon* records, int code, double lon0)
{
    for (int j = 0; j < 8; ++j) {
        const double lon = pe_normalize_angle(lon0 + (j % 4) * PE_PI2);
        const double m = j < 4 ? 1.0 : -1.0;
        if (line_record(&records[j], lon, m * quarter, lon, m * PE_PI2, sign_replicate(lon)) == nullptr)
            return false;
    }
    const int faces[2] = { code / 4, code % 4 };
    for (int j = 0; j < 2; ++j) {
        const double m = j == 0 ? 1.0 : -1.0;
        const double west = pe_normalize_angle(lon0 + faces[j] * PE_PI2 - PE_PI);
        const double east = west + PE_PI2;
        const int replicate = west >= 0.0 ? 1 : (east <= 0.0 ? 2 : 3);
        if (line_record(&records[8 + j], west, m * quarter, east, m * quarter, replicate) == nullptr)
            return false;
    }
    return true;
}

pe_horizon* net_horizon(int code, double lon0)
{
    std::vector<std::vector<double>> cuts = net_cuts(code);
    const int n = static_cast<int>(cuts.size());
    pe_horizon* h = pe_horizon_array_new(n + 10);
    if (h == nullptr)
        return nullptr;
    bool ok = true;
    for (int i = 0; ok && i < n; ++i) {
        const int replicate = place_ring(cuts[i], lon0);
        ok = polygon_record(&h[i], cuts[i], 0, replicate);
    }
    if (!ok || !net_lines(h + n, code, lon0)) {
        pe_horizon_array_free(h);
        return nullptr;
    }
    return h;
}

} // namespace

int pe_cube_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double lon0 = values[2];
    const int code = layout_code(values[15]);
    const bool polar = code == north_layout || code == south_layout;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double lon = pe_normalize_angle(p[0] - lon0);
        if (polar)
            forward_polar(code, lon, p[1], p);
        else
            forward_net(code, lon, p[1], p);
        p[0] *= a;
        p[1] *= a;
    }
    return pe_count_finite(count, points);
}

int pe_cube_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const double lon0 = values[2];
    const int code = layout_code(values[15]);
    const bool polar = code == north_layout || code == south_layout;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        double lon;
        double lat;
        const bool ok = polar ? inverse_polar(code, lon0, p[0] / a, p[1] / a, &lon, &lat)
                              : inverse_net(code, lon0, p[0] / a, p[1] / a, &lon, &lat);
        p[0] = ok ? pe_normalize_angle(lon + lon0) : nan;
        p[1] = ok ? lat : nan;
    }
    return pe_count_finite(count, points);
}

int pe_cube_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 15, 100036, PE_ERR_SEVERITY_WARNING, name, err);
    return pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
}

int pe_cube_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 15, 100036);
    pe_store_parameter(parameters, 2, 100010);
    return 4;
}

int pe_cube_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    record->value = values[2] / unit;
    record->flags = ((record->flags & ~0xffu & ~0x1000u) | 0x66u | 0x100u | 0x400u | 0x800u | 0x4000u);
    return 0;
}

int pe_cube_extent(const pe_projcs* projcs, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_copy_with(projcs, 2, 0.0);
    if (copy == nullptr)
        return 0;
    const double option = copy->parameters[15] != nullptr ? pe_parameter_value(copy->parameters[15]) : 0.0;
    const int code = layout_code(option);
    if (code == north_layout || code == south_layout) {
        double points[8] = { -3 * quarter, 0, -quarter, 0, quarter, 0, 3 * quarter, 0 };
        return pe_projcs_copy_envelope(copy, 4, points, min, max);
    }
    pe_projcs_set_value(copy, 15, 0.0);
    // Just inside the caps: π/4 + 2e-10.
    constexpr double cap = 0.7853981635974483;
    double points[8] = { -PE_PI, 0, quarter, cap, PE_PI, 0, quarter, -cap };
    return pe_projcs_copy_envelope(copy, 4, points, min, max);
}

pe_horizon* pe_cube_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const int code = layout_code(values[15]);
    if (code == north_layout)
        return square_with_diagonals(-5 * quarter, 0.0, -quarter, PE_PI, a);
    if (code == south_layout)
        return square_with_diagonals(-3 * quarter, -PE_PI, quarter, 0.0, a);
    const double n0 = (code / 4) * PE_PI2 - PE_PI;
    const double n1 = n0 + PE_PI2;
    const double s0 = (code % 4) * PE_PI2 - PE_PI;
    const double s1 = s0 + PE_PI2;
    const double outline[] = { -PE_PI, quarter, n0, quarter, n0, 3 * quarter, n1, 3 * quarter, n1, quarter, PE_PI,
        quarter, PE_PI, 0.0, PE_PI, -quarter, s1, -quarter, s1, -3 * quarter, s0, -3 * quarter, s0, -quarter, -PE_PI,
        -quarter, -PE_PI, 0.0, -PE_PI, quarter };
    std::vector<double> ring(std::begin(outline), std::end(outline));
    for (double& v : ring)
        v *= a;
    pe_horizon* h = pe_horizon_array_new(5);
    if (h == nullptr)
        return nullptr;
    if (!polygon_record(&h[0], ring, 1, 0)
        || line_record(&h[1], n0 * a, quarter * a, n1 * a, 3 * quarter * a, 0) == nullptr
        || line_record(&h[2], n0 * a, 3 * quarter * a, n1 * a, quarter * a, 0) == nullptr
        || line_record(&h[3], s0 * a, -quarter * a, s1 * a, -3 * quarter * a, 0) == nullptr
        || line_record(&h[4], s0 * a, -3 * quarter * a, s1 * a, -quarter * a, 0) == nullptr) {
        pe_horizon_array_free(h);
        return nullptr;
    }
    return h;
}

pe_horizon* pe_cube_horizon_gcs(const double*, double* values)
{
    const int code = layout_code(values[15]);
    const double lon0 = values[2];
    if (code != north_layout && code != south_layout)
        return net_horizon(code, lon0);
    const double pole = code == north_layout ? PE_PI2 : -PE_PI2;
    pe_horizon* h = pe_horizon_array_new(5);
    if (h == nullptr)
        return nullptr;
    if (!pe_horizon_set_points(&h[0], 2)) {
        pe_horizon_array_free(h);
        return nullptr;
    }
    h[0].kind = PE_HORIZON_ENVELOPE;
    h[0].inclusive = 1;
    const double corners[4] = { -PE_2PI - cube_seam, code == north_layout ? 0.0 : -PE_PI2, PE_2PI + cube_seam,
        code == north_layout ? PE_PI2 : 0.0 };
    for (int i = 0; i < 4; ++i)
        h[0].points[i] = corners[i];
    for (int j = 0; j < 4; ++j) {
        const double lon = pe_normalize_angle(lon0 + (j - 1) * PE_PI2);
        if (line_record(&h[j + 1], lon, 0.0, lon, pole, sign_replicate(lon)) == nullptr) {
            pe_horizon_array_free(h);
            return nullptr;
        }
    }
    return h;
}

pe_horizon* pe_cube_facets_gcs(const double*, double* values)
{
    if (layout_code(values[15]) != 1 || !pe_near_zero(pe_normalize_angle(values[2])))
        return nullptr;
    pe_horizon* h = pe_horizon_array_new(9);
    if (h == nullptr)
        return nullptr;
    auto box = [](double w, double s, double e, double n) {
        return std::vector<double> { w, s, e, s, e, n, w, n, w, s };
    };
    bool ok = polygon_record(&h[0], box(-PE_PI, -quarter, PE_PI, quarter), 1, 3);
    for (int i = 0; ok && i < 8; ++i) {
        const double west = (i % 4) * PE_PI2 - PE_PI;
        const bool north = i < 4;
        ok = polygon_record(&h[i + 1], box(west, north ? quarter : -PE_PI2, west + PE_PI2, north ? PE_PI2 : -quarter),
            1, west < 0.0 ? 2 : 1);
    }
    if (!ok) {
        pe_horizon_array_free(h);
        return nullptr;
    }
    return h;
}

pe_horizon* pe_cube_facets_pcs(const double* spheroid, double* values)
{
    if (layout_code(values[15]) != 1 || !pe_near_zero(pe_normalize_angle(values[2])))
        return nullptr;
    const double a = spheroid[0];
    const double fe = values[0];
    const double fn = values[1];
    pe_horizon* h = pe_horizon_array_new(9);
    if (h == nullptr)
        return nullptr;
    auto at = [&](std::vector<double> p) {
        for (std::size_t i = 0; i < p.size(); i += 2) {
            p[i] = p[i] * a + fe;
            p[i + 1] = p[i + 1] * a + fn;
        }
        return p;
    };
    bool ok = polygon_record(
        &h[0], at({ -PE_PI, -quarter, PE_PI, -quarter, PE_PI, quarter, -PE_PI, quarter, -PE_PI, -quarter }), 1, 0);
    // The north face over belt face 0 and the south face under belt face 1,
    // each cut by its diagonals into four triangles round its centre.
    const double faces[2][4] = { { -PE_PI, quarter, -PE_PI2, 3 * quarter }, { -PE_PI2, -3 * quarter, 0.0, -quarter } };
    for (int f = 0; ok && f < 2; ++f) {
        const double w = faces[f][0];
        const double s = faces[f][1];
        const double e = faces[f][2];
        const double n = faces[f][3];
        const double cx = (w + e) / 2.0;
        const double cy = (s + n) / 2.0;
        const double corners[5][2] = { { w, s }, { e, s }, { e, n }, { w, n }, { w, s } };
        for (int side = 0; ok && side < 4; ++side) {
            ok = polygon_record(&h[1 + 4 * f + side],
                at({ cx, cy, corners[side][0], corners[side][1], corners[side + 1][0], corners[side + 1][1], cx, cy }),
                1, 0);
        }
    }
    if (!ok) {
        pe_horizon_array_free(h);
        return nullptr;
    }
    return h;
}
