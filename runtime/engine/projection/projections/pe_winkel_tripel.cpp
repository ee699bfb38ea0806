#include "projection/core/pe_memory.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_plane_geometry.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <limits>

// Winkel_Tripel's inverse. It has no closed form: a table of the projected
// graticule of the first quadrant (every 20° of λ′ and 10° of φ, in units of
// 1e-5·a/2) gives a start inside one of its triangles, which alternating
// Newton solutions for the latitude and the longitude then refine. The
// table lives in the integer array of the block: 244 ints, the header
// {244, 2} and 121 pairs (X, Y), pair 11·r + c for row r (φ = 10°·r) and
// column c (λ′ = 20°·c); row 10 and column 10 are sentinels just beyond the
// pole line and the bounding meridian. Doubles: 0 cos φ1, 1 a/2.

namespace {

constexpr int side = 11;
constexpr int grid_ints = 2 + 2 * side * side;
constexpr double units = 100000.0;
constexpr int passes = 100;
constexpr int newton_steps = 100;

struct Grid
{
    const int* pairs;
    int x(int r, int c) const { return pairs[2 * (side * r + c)]; }
    int y(int r, int c) const { return pairs[2 * (side * r + c) + 1]; }
};

int rounded(double v)
{
    return static_cast<int>(v + 0.5);
}

// The 121 pairs into `pairs` (242 ints).
void build_grid(const double* spheroid, const double* values, int* pairs)
{
    const double m = spheroid[0] / 2.0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            double p[2] = { pe_normalize_angle(values[2] + c * 20.0 * PE_DEGREE), r * 10.0 * PE_DEGREE };
            pe_winkel_tripel_forward(spheroid, values, 1, p, nullptr, nullptr);
            int* pair = pairs + 2 * (side * r + c);
            pair[0] = rounded(std::fabs(p[0]) / m * units);
            pair[1] = rounded(std::fabs(p[1]) / m * units);
        }
    }
    auto at = [pairs](int r, int c) { return pairs + 2 * (side * r + c); };
    for (int c = 0; c < side - 1; ++c) {
        at(side - 1, c)[0] = at(side - 2, c)[0];
        at(side - 1, c)[1] = at(side - 2, c)[1] + 1;
    }
    at(side - 1, side - 1)[1] = at(side - 1, side - 2)[1];
    for (int r = 0; r < side - 1; ++r) {
        at(r, side - 1)[0] = at(r, side - 2)[0] + at(r, side - 2)[0] / 36;
        at(r, side - 1)[1] = at(r, side - 2)[1];
    }
    at(side - 1, side - 1)[0] = at(side - 2, side - 1)[0];
}

// Solves M = w·θ + V·sin(N·θ) for θ by Newton's method from θ, V held
// fixed; for |M| > 1 the equation divided by M in ψ = N·θ. `coefficient`
// receives w as the last equation solved has it (w, or w/(N·M)). False when
// a step runs away or 100 steps do not settle.
bool solve(double m, double w, double v, double n, double& theta, double& coefficient)
{
    double lead = w;
    double amplitude = v;
    double rate = n;
    double target = m;
    double unknown = theta;
    const bool scaled = std::fabs(m) > 1.0;
    if (scaled) {
        lead = w / (n * m);
        amplitude = v / m;
        rate = 1.0;
        target = 1.0;
        unknown = n * theta;
    }
    coefficient = lead;
    for (int step = 0; step < newton_steps; ++step) {
        const double f = target - lead * unknown - amplitude * std::sin(rate * unknown);
        const double slope = -lead - rate * amplitude * std::cos(rate * unknown);
        const double delta = f / slope;
        if (std::fabs(delta) > 1e12)
            return false;
        unknown -= delta;
        if (std::fabs(f) <= 1e-12) {
            theta = scaled ? unknown / n : unknown;
            return true;
        }
    }
    return false;
}

// α/sin α of the Aitoff part at (λ, φ): 1 below α = 1e-10.
double aitoff_ratio(double lon, double lat)
{
    const double cos_alpha = std::cos(lon / 2.0) * std::cos(lat);
    const double alpha = std::atan2(std::sqrt(1.0 - cos_alpha * cos_alpha), cos_alpha);
    return alpha < 1e-10 ? 1.0 : alpha / std::sin(alpha);
}

// The start from the grid: the corner values of the triangle holding the
// point, interpolated. False outside every cell or for a flat triangle.
bool grid_start(const Grid& g, double u, double v, double& lon, double& lat)
{
    const int xi = rounded(units * u);
    const int yi = rounded(units * v);
    const double qx = units * u;
    const double qy = units * v;
    for (int r = 0; r < side - 1; ++r) {
        for (int c = 0; c < side - 1; ++c) {
            if (!(g.x(r + 1, c) <= xi && xi <= g.x(r, c + 1) && g.y(r, c) <= yi && yi <= g.y(r + 1, c + 1)))
                continue;
            const int corners[2][3][2]
                = { { { r, c }, { r, c + 1 }, { r + 1, c + 1 } }, { { r, c }, { r + 1, c + 1 }, { r + 1, c } } };
            for (const auto& t : corners) {
                const double x0 = g.x(t[0][0], t[0][1]), y0 = g.y(t[0][0], t[0][1]);
                const double x1 = g.x(t[1][0], t[1][1]), y1 = g.y(t[1][0], t[1][1]);
                const double x2 = g.x(t[2][0], t[2][1]), y2 = g.y(t[2][0], t[2][1]);
                if (pe_point_in_triangle(x0, y0, x1, y1, x2, y2, qx, qy) == 0)
                    continue;
                const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
                if (pe_near_zero(area))
                    return false;
                const double w1 = ((qx - x0) * (y2 - y0) - (x2 - x0) * (qy - y0)) / area;
                const double w2 = ((x1 - x0) * (qy - y0) - (qx - x0) * (y1 - y0)) / area;
                const double w0 = 1.0 - w1 - w2;
                lon = (w0 * t[0][1] + w1 * t[1][1] + w2 * t[2][1]) * 20.0 * PE_DEGREE;
                lat = (w0 * t[0][0] + w1 * t[1][0] + w2 * t[2][0]) * 10.0 * PE_DEGREE;
                return std::fabs(lon) <= 1e10 && std::fabs(lat) <= 1e10;
            }
        }
    }
    return false;
}

// Whether (λ′, φ) lies on the map (λ′ within the snap of ±π) and projects
// within 1e-9·a of (x, y).
bool projects_back(double x, double y, double lon, double lat, double cos_lat1, double m)
{
    if (!(std::fabs(lon) - PE_PI < 2e-7 && std::fabs(lat) <= PE_PI2))
        return false;
    const double cos_lat = std::cos(lat);
    const double alpha = std::acos(cos_lat * std::cos(lon / 2.0));
    const double ratio = pe_near_zero(alpha) ? 1.0 : alpha / std::sin(alpha);
    const double px = m * (2.0 * ratio * cos_lat * std::sin(lon / 2.0) + lon * cos_lat1);
    const double py = m * (ratio * std::sin(lat) + lat);
    return std::hypot(px - x, py - y) <= 2e-9 * m;
}

// One point (x, y) to (λ, φ) in place; false when it cannot be inverted.
bool invert(const Grid& g, double cos_lat1, double m, double lon0, double* p)
{
    const double x = p[0];
    const double y = p[1];
    const double u = std::fabs(x) / m;
    const double v = std::fabs(y) / m;
    double lon = 0.0;
    double lat = 0.0;
    if (!grid_start(g, u, v, lon, lat))
        return false;
    double change = 1.0;
    // The state one and two passes back. From the third pass on every pass
    // applies the same map to (λ, φ), so once a state repeats the passes
    // left only repeat too: a fixed point ends them at once, and a cycle of
    // two ends them at the state the last pass would reach. Near the
    // solution the passes mostly settle within an ulp of it without the
    // change reaching 1e-16, which would otherwise run all hundred.
    double lon1 = lon, lat1 = lat, change1 = change;
    double lon2 = NAN, lat2 = NAN;
    for (int j = 0; j < passes; ++j) {
        double new_lat = lat;
        double coefficient = 0.0;
        if (!solve(v, 1.0, aitoff_ratio(lon, lat), 1.0, new_lat, coefficient))
            return false;
        double new_lon = lon;
        if (!solve(u, cos_lat1, 2.0 * std::cos(new_lat) * aitoff_ratio(lon, new_lat), 0.5, new_lon, coefficient))
            return false;
        const double east = std::cos(new_lat / 2.0) * (new_lon - lon);
        change = std::sqrt(east * east + (new_lat - lat) * (new_lat - lat));
        // The change is weighed by the longitude's coefficient; with the
        // standard parallel at a pole that is 0, which would end the passes
        // at the table's start, hundreds of kilometres out: there the change
        // is taken as it is.
        if (!pe_near_zero(coefficient))
            change *= coefficient;
        // Averaging from the third pass damps the alternation between the
        // two equations where they pull apart.
        if (j >= 2) {
            lon = (lon + new_lon) / 2.0;
            lat = (lat + new_lat) / 2.0;
        } else {
            lon = new_lon;
            lat = new_lat;
        }
        if (change <= 1e-16)
            break;
        if (j >= 2 && lon == lon1 && lat == lat1)
            break;
        if (j >= 3 && lon == lon2 && lat == lat2) {
            if ((passes - 1 - j) % 2 == 1) {
                lon = lon1;
                lat = lat1;
                change = change1;
            }
            break;
        }
        lon2 = lon1;
        lat2 = lat1;
        lon1 = lon;
        lat1 = lat;
        change1 = change;
    }
    if (!pe_near_zero(change))
        return false;
    if (x < 0.0)
        lon = -lon;
    if (y < 0.0)
        lat = -lat;
    // With the Aitoff factor held at the previous pass's value, the
    // alternation can settle on a root of the wrong equations where the
    // standard parallel nears a pole and the point nears the bounding
    // meridian: a point that does not project back onto its input is not
    // converted rather than given as a wrong place.
    if (!projects_back(x, y, lon, lat, cos_lat1, m))
        return false;
    // The right edge of a map about Greenwich comes back as +180°, not as
    // the −180° it would wrap to.
    if (lon0 == 0.0 && std::fabs(lon) > PE_PI && std::fabs(lon) - PE_PI < 2e-7)
        lon = std::copysign(PE_PI, lon);
    else
        lon = pe_normalize_angle(lon + lon0);
    p[0] = lon;
    p[1] = lat;
    return true;
}

} // namespace

int pe_winkel_tripel_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    auto* ints = static_cast<int*>(pe_allocate(grid_ints * sizeof(int)));
    auto* doubles = static_cast<double*>(pe_allocate(2 * sizeof(double)));
    if (ints == nullptr || doubles == nullptr) {
        pe_deallocate(ints);
        pe_deallocate(doubles);
        return -1;
    }
    ints[0] = grid_ints;
    ints[1] = 2;
    build_grid(spheroid, values, ints + 2);
    doubles[0] = std::cos(values[3]);
    doubles[1] = spheroid[0] / 2.0;
    pe_coef_block_set_first(block, ints);
    pe_coef_block_set_third(block, doubles);
    return 2;
}

int pe_winkel_tripel_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    int own[grid_ints];
    double cos_lat1;
    double m;
    const int* pairs;
    if (ints != nullptr && doubles != nullptr) {
        pairs = ints + 2;
        cos_lat1 = doubles[0];
        m = doubles[1];
    } else {
        build_grid(spheroid, values, own + 2);
        pairs = own + 2;
        cos_lat1 = std::cos(values[3]);
        m = spheroid[0] / 2.0;
    }
    const Grid grid { pairs };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        if (std::isfinite(p[0]) && std::isfinite(p[1]) && invert(grid, cos_lat1, m, values[2], p)) {
            ++converted;
        } else {
            p[0] = nan;
            p[1] = nan;
        }
    }
    return converted;
}
