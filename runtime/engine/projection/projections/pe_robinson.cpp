#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Robinson's table projection on the sphere of equal area, and the BRINDLE
// variant with its own parallel lengths on the semi-major axis. Both
// interpolate a table given every 5° with a quadratic through three nodes
// and invert the vertical coordinate by bisection. Robinson's block: 0 R,
// 1 the horizontal factor c1, 2 the vertical factor c2.

namespace {

constexpr int node_count = 20;

// Latitudes −5°, 0°, 5°, …, 90°: the −5° row mirrors the 5° row, so that the
// first interval has a node on either side.
constexpr double nodes[node_count] = { -5 * PE_DEGREE, 0 * PE_DEGREE, 5 * PE_DEGREE, 10 * PE_DEGREE, 15 * PE_DEGREE,
    20 * PE_DEGREE, 25 * PE_DEGREE, 30 * PE_DEGREE, 35 * PE_DEGREE, 40 * PE_DEGREE, 45 * PE_DEGREE, 50 * PE_DEGREE,
    55 * PE_DEGREE, 60 * PE_DEGREE, 65 * PE_DEGREE, 70 * PE_DEGREE, 75 * PE_DEGREE, 80 * PE_DEGREE, 85 * PE_DEGREE,
    90 * PE_DEGREE };
constexpr double robinson_x[node_count] = { 0.9986, 1.0, 0.9986, 0.9954, 0.99, 0.9822, 0.973, 0.96, 0.9427, 0.9216,
    0.8962, 0.8679, 0.835, 0.7986, 0.7597, 0.7186, 0.6732, 0.6213, 0.5722, 0.5322 };
constexpr double brindle_x[node_count] = { 0.9844, 0.9858, 0.9844, 0.9813, 0.9759, 0.9682, 0.9591, 0.9463, 0.9293,
    0.9085, 0.8835, 0.8556, 0.8231, 0.7872, 0.7489, 0.7084, 0.6636, 0.6125, 0.5641, 0.5246 };
constexpr double shared_y[node_count] = { -0.062, 0, 0.062, 0.124, 0.186, 0.248, 0.31, 0.372, 0.434, 0.4958, 0.5571,
    0.6176, 0.6769, 0.7346, 0.7903, 0.8435, 0.8936, 0.9394, 0.9761, 1.0 };

// The first node j ≥ 2 at or above u ≥ 0, or node_count beyond 90°. The
// 5° spacing gives it at once; the stored nodes then set it right, so that
// a u at a node falls into the same interval as in a search from the start.
int node_above(double u)
{
    constexpr double nodes_per_radian = 1.0 / (5 * PE_DEGREE);
    if (!(u <= nodes[node_count - 1]))
        return node_count;
    int j = std::clamp(static_cast<int>(u * nodes_per_radian) + 1, 2, node_count - 1);
    while (j > 2 && nodes[j - 1] >= u)
        --j;
    while (nodes[j] < u)
        ++j;
    return j;
}

// The quadratic through the nodes j − 2, j − 1 and j at u.
double quadratic(const double* table, int j, double u)
{
    const double h = (u - nodes[j - 1]) / (nodes[j] - nodes[j - 1]);
    return ((h - 1.0) * h / 2.0) * table[j - 2] + (1.0 - h) * (1.0 + h) * table[j - 1]
        + ((h + 1.0) * h / 2.0) * table[j];
}

// The table at u ≥ 0 by the quadratic around it; beyond 90° the last node's
// value.
double table_value(const double* table, double u)
{
    const int j = node_above(u);
    return j == node_count ? table[node_count - 1] : quadratic(table, j, u);
}

// The factors of one method: x = Δλ·horizontal·X(|φ|), y = vertical·Y(|φ|).
struct Scales
{
    const double* x_table;
    double horizontal;
    double vertical;
};

int forward_points(const Scales& s, double lon0, int count, double* points)
{
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double phi = p[1];
        const double u = std::fabs(phi);
        const double y = s.vertical * table_value(shared_y, u);
        p[0] = pe_normalize_angle(p[0] - lon0) * s.horizontal * table_value(s.x_table, u);
        p[1] = phi < 0.0 ? -y : y;
    }
    return pe_count_finite(count, points);
}

// The latitude whose table distance is |y|/V, by halving [0, π/2] until the
// difference or the interval vanishes within the engine tolerance.
double bisect_latitude(double target)
{
    double lo = 0.0;
    double hi = PE_PI2;
    int j = node_count - 1;
    for (;;) {
        const double m = (lo + hi) / 2.0;
        // Soon the bracket lies within one interval of the table: its node
        // is looked up again only when m leaves it.
        if (!(m <= nodes[j] && (j == 2 || nodes[j - 1] < m)))
            j = node_above(m);
        const double f = quadratic(shared_y, j, m) - target;
        if (pe_near_equal(f, 0.0) || pe_near_equal(lo, hi))
            return m;
        if (f < 0.0)
            lo = m;
        else
            hi = m;
    }
}

int inverse_points(const Scales& s, double lon0, int count, double* points)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            p[0] = nan;
            p[1] = nan;
            continue;
        }
        const double m = bisect_latitude(std::fabs(y) / s.vertical);
        double dlon = x / (table_value(s.x_table, m) * s.horizontal);
        // The map's side edges come back as ±180° rather than folded over to
        // the other edge; only for a central meridian of exactly 0, where the
        // edges are the antimeridian itself.
        if (lon0 == 0.0 && std::fabs(dlon) > PE_PI && std::fabs(dlon) - PE_PI < 1e-15)
            dlon = std::copysign(PE_PI, dlon);
        p[0] = pe_normalize_angle(dlon + lon0);
        p[1] = y < 0.0 ? -m : m;
    }
    return pe_count_finite(count, points);
}

Scales brindle_scales(const double* spheroid)
{
    const double a = spheroid[0];
    return { brindle_x, a, a * PE_PI2 };
}

// The flat-pole world outline about central meridian 0, through forward.
pe_horizon* projected_outline(pe_point_hook forward, const double* spheroid, double* values)
{
    values[2] = 0.0;
    pe_horizon* outline = pe_horizon_world_banded(0.25, 0.1, 89.0, 2e-13);
    if (outline == nullptr)
        return nullptr;
    if (forward(spheroid, values, outline[0].npoints, outline[0].points, nullptr, nullptr) <= 0) {
        pe_horizon_array_free(outline);
        return nullptr;
    }
    return outline;
}

} // namespace

int pe_robinson_constants(pe_coef_block* block, const double* spheroid, const double*)
{
    double* d = pe_install_constants(block, 3);
    if (d == nullptr)
        return -1;
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    double r = a;
    if (!pe_is_sphere(e2)) {
        const double e = std::sqrt(e2);
        r = a * std::sqrt(0.5 * (1.0 - ((1.0 - e2) / (2.0 * e)) * std::log((1.0 - e) / (1.0 + e))));
    }
    d[0] = r;
    d[1] = 0.8487 * r;
    d[2] = d[1] * 0.5072 * PE_PI;
    return 3;
}

int pe_robinson_forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_robinson_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return forward_points({ robinson_x, d[1], d[2] }, values[2], count, points);
}

int pe_robinson_inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (count <= 0)
        return 0;
    const Pe_call_block block(doubles, pe_robinson_constants, spheroid, values);
    if (!block.ok())
        return 0;
    const double* d = block.doubles();
    return inverse_points({ robinson_x, d[1], d[2] }, values[2], count, points);
}

pe_horizon* pe_robinson_horizon_pcs(const double* spheroid, double* values)
{
    return projected_outline(pe_robinson_forward, spheroid, values);
}

int pe_robinson_brindle_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    return forward_points(brindle_scales(spheroid), values[2], count, points);
}

int pe_robinson_brindle_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    return inverse_points(brindle_scales(spheroid), values[2], count, points);
}

pe_horizon* pe_robinson_brindle_horizon_pcs(const double* spheroid, double* values)
{
    return projected_outline(pe_robinson_brindle_forward, spheroid, values);
}
