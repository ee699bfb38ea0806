/*
 * Shifts heights in place by a value taken from a grid at the point's longitude and latitude. The
 * four entry functions differ only in the template arguments they give convert, which set the
 * direction and the value finder. For each point, position gives grid degrees, then general_value
 * or spline_value picks the nodes and bilinear, smooth or lagrange blends them. A point that fails
 * at either step keeps its height and is not counted.
 */
#include "projection/grids/pe_grid_handle.h"
#include "projection/grids/pe_vertical_grid.h"
#include "projection/lists/pe_method_slots.h"

#include <algorithm>
#include <cmath>

// Heights changed by a grid value interpolated at each point: the general
// path of the vertical grid methods and the EGM96 spline path, whose node
// spacing depends on the region.

namespace {

constexpr double vertical_interpolation_to_degrees = 57.29577951308232;
constexpr double vertical_interpolation_to_radians = 0.017453292519943295;
constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

// The tolerance grows with the values but does not vanish near zero: about 3.6e-15 there and 361 ×
// 3.55e-15, about 1.3e-12, around 360.
bool vertical_interpolation_near(double a, double b)
{
    return a == b || std::fabs(a - b) <= ((std::fabs(a) + std::fabs(b)) / 2.0 + 1.0) * 3.552713678800501e-15;
}

// The point in the grid's degrees, within pi of its central longitude and
// snapped to its limits; false outside the grid.
bool position(const pe_vertical_grid& grid, double factor, const double* point, double* lon, double* lat)
{
    const double c = grid.central_longitude * vertical_interpolation_to_radians;
    // The remainder lies within -pi and pi, so whole turns drop out. With the centre at 180, a
    // point at -90 is -270 away, which becomes +90 and gives 270.
    const double r = std::remainder(factor * point[0] - c, two_pi);
    double lambda = c + r;
    if (std::fabs(r) > pi)
        lambda = r < 0.0 ? c + r + two_pi : c + r - two_pi;
    double x = lambda * vertical_interpolation_to_degrees;
    double y = factor * point[1] * vertical_interpolation_to_degrees;
    // Conversion through radians can leave an edge point a rounding error outside, and the range
    // test below would then refuse it.
    if (vertical_interpolation_near(x, grid.west))
        x = grid.west;
    else if (vertical_interpolation_near(x, grid.east))
        x = grid.east;
    if (vertical_interpolation_near(y, grid.south))
        y = grid.south;
    else if (vertical_interpolation_near(y, grid.north))
        y = grid.north;
    *lon = x;
    *lat = y;
    return grid.west <= x && x <= grid.east && grid.south <= y && y <= grid.north;
}

// w[1] is one step in x from w[0], w[2] one step in y, w[3] both. For 10, 12, 14, 20 and x = y =
// 0.5 the differences are 2, 4, 4 and the value is 10 + 1 + 2 + 1 = 14.
double bilinear(const float* w, double x, double y)
{
    const float d1 = w[1] - w[0];
    const float d2 = w[2] - w[0];
    const float d3 = w[3] - w[1] - w[2] + w[0];
    return w[0] + d1 * x + d2 * y + d3 * x * y;
}

// Takes its nodes in the order of bilinear, but bends the fractions so that the slope is zero at
// both cell edges and neighbouring cells meet without a kink: 0.25 becomes 0.0625 × 2.5 = 0.15625.
double smooth(const float* w, double x, double y)
{
    const double sx = x * x * (3.0 - 2.0 * x);
    const double sy = y * y * (3.0 - 2.0 * y);
    return w[0] * (1.0 - sx) * (1.0 - sy) + w[1] * sx * (1.0 - sy) + w[2] * (1.0 - sx) * sy + w[3] * sx * sy;
}

// The Lagrange polynomial through the n × n window, its nodes at 0, 1/(n-1),
// ..., 1 in both window coordinates: a quadratic (n = 3) or cubic (n = 4)
// surface is reproduced and every node is met.
double lagrange(const float* w, int n, double x, double y)
{
    double bx[4];
    double by[4];
    for (int k = 0; k < n; ++k) {
        bx[k] = by[k] = 1.0;
        const double tk = static_cast<double>(k) / (n - 1);
        for (int m = 0; m < n; ++m) {
            if (m == k)
                continue;
            const double tm = static_cast<double>(m) / (n - 1);
            // Makes the weight 0 at node m and leaves it 1 at node k. For n = 3 and x = 0.25 the
            // weights are 0.375, 0.75 and -0.125, so a result can pass beyond the node values.
            bx[k] *= (x - tm) / (tk - tm);
            by[k] *= (y - tm) / (tk - tm);
        }
    }
    double value = 0.0;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            value += w[row * n + column] * bx[column] * by[row];
    return value;
}

// The general path; false when no value can be had.
bool general_value(const pe_vertical_grid& grid, double lon, double lat, double* value)
{
    const double gx = (lon - grid.west) / grid.column_spacing;
    const double gy = (lat - grid.south) / grid.row_spacing;
    // Held on the grid's last node: the limits may sit a little beyond it.
    const int i = std::min(static_cast<int>(gx), grid.columns - 1);
    const int j = std::min(static_cast<int>(gy), grid.rows - 1);
    int type = grid.interpolation;
    // Runs at most twice: a gap in a wider window switches to type 2, whose 2 × 2 window either
    // gives a value or fails.
    for (;;) {
        int n = 2;
        int c = i;
        int r = j;
        if (type == 2 || type == 12) {
            // The last column has no right-hand neighbour, so the cell moves back by one and x
            // comes out near 1 instead of 0.
            c = c == grid.columns - 1 ? grid.columns - 2 : c;
            r = r == grid.rows - 1 ? grid.rows - 2 : r;
        } else if (type == 3 || type == 4) {
            n = type;
            // The window starts one node before the point's cell and is pushed inward at the
            // edges: with 10 columns and n = 4, i = 0 starts at 0, i = 5 at 4 and i = 9 at 6.
            c = i - 1 < 0 ? 0 : i - 1 > grid.columns - n ? grid.columns - n : i - 1;
            r = j - 1 < 0 ? 0 : j - 1 > grid.rows - n ? grid.rows - n : j - 1;
            if (c < 0 || r < 0)
                return false; // a grid too small for the window
        } else {
            return false;
        }
        float w[16];
        if (!pe_vertical_grid_window(grid, c, r, n, w))
            return false;
        bool gap = false;
        for (int k = 0; k < n * n; ++k)
            gap = gap || w[k] == grid.no_data;
        if (gap) {
            if (n == 2)
                return false;
            type = 2;
            continue;
        }
        const int step = n - 1;
        // The fraction spans the whole window, not one cell: gx = 5.5, c = 4 and n = 4 give 1.5 /
        // 3 = 0.5. Rounding to float affects the last digits of the result.
        const auto x = static_cast<double>(static_cast<float>((gx - c) / step));
        const auto y = static_cast<double>(static_cast<float>((gy - r) / step));
        *value = type == 2 ? bilinear(w, x, y) : type == 12 ? smooth(w, x, y) : lagrange(w, n, x, y);
        return true;
    }
}

// Bounds in degrees, longitudes from 0 to 360. The search in spline_value counts the south and
// west edges as inside, the north and east edges as outside.
struct Region
{
    double south, north, west, east;
};

// Where the standard quarter-degree EGM96 grid keeps every second node.
constexpr Region dense_regions[] = {
    { 74.5, 75.5, 273.5, 280.0 },
    { 66.5, 67.5, 293.5, 295.0 },
    { 62.5, 64.0, 133.0, 136.5 },
    { 60.5, 61.5, 208.5, 210.0 },
    { 60.5, 61.0, 219.0, 220.5 },
    { 51.0, 53.0, 172.0, 174.5 },
    { 52.0, 53.0, 192.5, 194.0 },
    { 51.0, 52.0, 188.5, 191.0 },
    { 50.0, 52.0, 178.0, 182.5 },
    { 43.0, 46.0, 148.0, 153.5 },
    { 43.0, 45.0, 84.0, 89.5 },
    { 40.0, 41.0, 70.5, 72.0 },
    { 36.5, 37.0, 78.5, 79.0 },
    { 36.0, 37.0, 348.0, 349.5 },
    { 35.0, 36.0, 171.0, 172.5 },
    { 34.0, 35.0, 140.5, 142.0 },
    { 29.5, 31.0, 78.5, 81.0 },
    { 28.5, 30.0, 81.5, 83.0 },
    { 26.5, 30.0, 142.0, 143.5 },
    { 26.0, 29.0, 91.5, 96.0 },
    { 27.5, 29.0, 84.0, 86.5 },
    { 28.0, 29.0, 342.5, 344.0 },
    { 26.5, 28.0, 88.5, 90.0 },
    { 25.0, 26.0, 189.0, 190.5 },
    { 23.0, 24.0, 195.0, 196.5 },
    { 21.0, 21.5, 204.0, 204.5 },
    { 20.0, 21.0, 283.5, 288.0 },
    { 18.5, 20.5, 204.0, 205.5 },
    { 18.0, 20.0, 291.0, 296.5 },
    { 17.0, 18.0, 298.0, 299.5 },
    { 15.0, 16.0, 122.0, 123.5 },
    { 12.0, 14.0, 144.5, 147.0 },
    { 11.0, 12.0, 141.5, 144.0 },
    { 9.5, 11.5, 125.0, 127.5 },
    { 10.0, 11.0, 286.0, 287.5 },
    { 6.0, 9.5, 287.0, 289.5 },
    { 5.0, 7.0, 124.0, 128.5 },
    { -1.0, 1.0, 125.0, 128.5 },
    { -3.0, -1.5, 281.0, 282.5 },
    { -7.0, -5.0, 150.5, 155.0 },
    { -8.0, -7.0, 107.0, 108.5 },
    { -9.0, -7.0, 147.0, 149.5 },
    { -11.0, -10.0, 161.5, 163.0 },
    { -14.5, -13.5, 166.0, 167.5 },
    { -18.5, -17.0, 186.5, 188.0 },
    { -20.5, -20.0, 168.0, 169.5 },
    { -23.0, -20.0, 184.5, 187.0 },
    { -27.0, -24.0, 288.0, 290.5 },
    { -53.0, -52.0, 312.0, 313.5 },
    { -56.0, -55.0, 333.0, 334.5 },
    { -61.5, -60.0, 312.5, 317.0 },
    { -61.5, -60.5, 300.5, 303.0 },
    { -73.0, -72.0, 24.5, 26.0 },
};

bool standard_grid(const pe_vertical_grid& grid)
{
    return grid.south == -90.0 && grid.north == 90.0 && grid.west == 0.0 && grid.east == 360.0
        && grid.column_spacing == 0.25 && grid.row_spacing == 0.25;
}

// The EGM96 spline path; false when a node cannot be read.
bool spline_value(const pe_vertical_grid& grid, double lon, double lat, double* value)
{
    int sx = 1;
    int sy = 1;
    if (grid.interpolation == 12) {
        if (standard_grid(grid)) {
            // At four nodes to the degree, a step of 4 is one degree, 8 is two degrees and the 2
            // of a dense region is half a degree.
            sx = lat >= -60.0 && lat < 60.0 ? 4 : 8;
            for (const Region& region : dense_regions)
                if (region.south <= lat && lat < region.north && region.west <= lon && lon < region.east) {
                    sx = 2;
                    break;
                }
            sy = sx;
        } else {
            // The nodes in a quarter degree, rounded: a spacing of 0.125 gives 2. A spacing of 1
            // gives 0, which is raised to 1 because the step is a divisor below.
            sx = static_cast<int>(0.25 / grid.column_spacing + 0.5);
            sy = static_cast<int>(0.25 / grid.row_spacing + 0.5);
            sx = sx < 1 ? 1 : sx;
            sy = sy < 1 ? 1 : sy;
        }
    } else if (grid.interpolation != 2) {
        return false;
    }
    const double gx = (lon - grid.west) / grid.column_spacing;
    const double gy = (lat - grid.south) / grid.row_spacing;
    // Integer division finds the cell's lower corner: gx = 13.5 and sx = 4 give c = 12 and x = 1.5
    // / 4 = 0.375.
    const int c = sx * (static_cast<int>(gx) / sx);
    const int r = sy * (static_cast<int>(gy) / sy);
    const double x = (gx - c) / sx;
    const double y = (gy - r) / sy;
    // Columns wrap round: of 1440 columns at a step of 4, column 1436 pairs with column 0.
    const int c2 = (c + sx) % grid.columns;
    // Rows do not wrap; past the last one the same row serves twice and y has no effect.
    const int r2 = r + sy < grid.rows ? r + sy : r;
    float w[4];
    if (!pe_vertical_grid_node(grid, c, r, &w[0]) || !pe_vertical_grid_node(grid, c2, r, &w[1])
        || !pe_vertical_grid_node(grid, c, r2, &w[2]) || !pe_vertical_grid_node(grid, c2, r2, &w[3]))
        return false;
    *value = grid.interpolation == 12 ? smooth(w, x, y) : bilinear(w, x, y);
    return true;
}

using Value_finder = bool (*)(const pe_vertical_grid& grid, double lon, double lat, double* value);

// Points are longitude and latitude pairs, with one height for each. The result is the number of
// heights changed, and does not tell which points were skipped.
template <Value_finder Find, bool Forward>
int convert(const pe_verttran* transformation, double factor, double u1, double u2, int count, const double* points,
    double* heights)
{
    const auto* grid = static_cast<const pe_vertical_grid*>(pe_verttran_grid(transformation));
    if (grid == nullptr || points == nullptr || heights == nullptr || count <= 0)
        return 0;
    if (grid->direction != 1 && grid->direction != 2)
        return 0;
    const double sign = grid->direction == 1 ? -1.0 : 1.0;
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double lon = 0.0;
        double lat = 0.0;
        double n = 0.0;
        if (!position(*grid, factor, points + 2 * i, &lon, &lat) || !Find(*grid, lon, lat, &n))
            continue;
        // The grid value enters between the two unit factors. With direction 1, both factors 1 and
        // n = 30, forward turns 100 into 70 and inverse turns 70 into 100. A repeated call shifts
        // the height again.
        heights[i] = Forward ? (heights[i] * u1 + sign * n) * u2 : (heights[i] * u2 - sign * n) * u1;
        ++converted;
    }
    return converted;
}

} // namespace

int pe_vertical_grid_forward(const pe_verttran* transformation, const double*, double angular_factor, double, double u1,
    double u2, const double*, int count, const double* points, double* heights)
{
    return convert<general_value, true>(transformation, angular_factor, u1, u2, count, points, heights);
}

int pe_vertical_grid_inverse(const pe_verttran* transformation, const double*, double angular_factor, double, double u1,
    double u2, const double*, int count, const double* points, double* heights)
{
    return convert<general_value, false>(transformation, angular_factor, u1, u2, count, points, heights);
}

int pe_egm96_spline_forward(const pe_verttran* transformation, const double*, double angular_factor, double, double u1,
    double u2, const double*, int count, const double* points, double* heights)
{
    return convert<spline_value, true>(transformation, angular_factor, u1, u2, count, points, heights);
}

int pe_egm96_spline_inverse(const pe_verttran* transformation, const double*, double angular_factor, double, double u1,
    double u2, const double*, int count, const double* points, double* heights)
{
    return convert<spline_value, false>(transformation, angular_factor, u1, u2, count, points, heights);
}
