/*
 * Shifts batches of points in place with an NTv2 grid, forward in one step and in reverse by
 * iteration. Each point goes from radians to degrees, then choose picks the deepest sub-grid
 * holding it and its place there, and ntv2_shift_shifts_at blends the nodes around it into a
 * longitude and a latitude shift in arc-seconds. The place decides which nodes are read, so both
 * calls must get the same lon and lat. A point without a sub-grid, or with a failed read, stays as
 * it was and is left out of the returned count.
 */
#include "projection/grids/pe_grid_handle.h"
#include "projection/grids/pe_ntv2_grid.h"
#include "projection/lists/pe_method_slots.h"
#include "projection/math/pe_angles.h"

#include <cmath>

// Shifting points with a loaded NTv2 grid: the sub-grid and the kind of
// place a point has in it, the bilinear shift there, and both directions.

namespace {

constexpr double ntv2_shift_to_degrees = 57.29577951308232;
constexpr double ntv2_shift_to_radians = 0.017453292519943295;
constexpr double ntv2_shift_tiny = 3.552713678800501e-15; // 2^-48
// A reverse whose last correction is larger has not found its point.
constexpr double ntv2_shift_converged = 1e-9;

// Inside a cell, on the northern edge, on the western edge, on the
// north-western corner, in the one-cell margin outside a top-level grid.
enum Place { none = 0, cell = 1, north_edge = 2, west_edge = 3, corner = 4, margin = 5 };

// An index into grid.grids and the place that goes with it; while place is none, grid is -1 and
// must not be used as an index.
struct Choice
{
    int grid = -1;
    Place place = none;
};

Choice choose(const pe_ntv2_grid& grid, double lon, double lat)
{
    Choice found;
    int best_score = 0;
    for (int t = grid.first_top; t >= 0; t = grid.grids[t].next) {
        const pe_ntv2_subgrid& g = grid.grids[t];
        const bool across = g.west < lon && lon <= g.east;
        // A point strictly inside ends the search; one on an edge looks on, since another
        // top-level grid may hold it better.
        if (across && g.south < lat && lat < g.north) {
            found = { t, cell };
            best_score = 0;
            break;
        }
        if (across && lat == g.north) {
            // The enumerators' order is the ranking: a northern edge replaces a corner or a
            // margin, but not the northern edge of an earlier grid.
            if (found.place == none || found.place > north_edge)
                found = { t, north_edge };
        } else if (lon == g.west && lat == g.north) {
            if (found.place == none || found.place > corner)
                found = { t, corner };
        } else if (g.west - g.lon_spacing < lon && lon < g.east + g.lon_spacing && g.south - g.lat_spacing < lat
            && lat < g.north + g.lat_spacing) {
            // Scores 3 on the southern or western edge itself, 2 beyond one side and 1 diagonally
            // off a corner; on equal scores the later grid wins.
            const int score = 1 + (g.west <= lon && lon <= g.east ? 1 : 0) + (g.south <= lat && lat <= g.north ? 1 : 0);
            if ((found.place == none || found.place == margin) && score >= best_score) {
                found = { t, margin };
                best_score = score;
            }
        }
    }
    // Margin points stay with the top-level grid: its children are not searched for them.
    if (found.place == none || found.place == margin)
        return found;
    // Down the tree: a point on a child's edge belongs to the child.
    for (;;) {
        Choice child;
        for (int c = grid.grids[found.grid].first_child; c >= 0; c = grid.grids[c].next) {
            const pe_ntv2_subgrid& g = grid.grids[c];
            const bool across = g.west < lon && lon <= g.east;
            const bool between = g.south <= lat && lat < g.north;
            Place place = none;
            if (across && between)
                place = cell;
            else if (across && lat == g.north)
                place = north_edge;
            else if (lon == g.west && between)
                place = west_edge;
            else if (lon == g.west && lat == g.north)
                place = corner;
            // Siblings can share an edge. The lowest enumerator wins, so a point on one child's
            // northern edge goes to the sibling whose southern edge it is, where it counts as
            // cell.
            if (place != none && (child.place == none || place < child.place))
                child = { c, place };
            if (place == cell)
                break;
        }
        if (child.place == none)
            return found;
        found = child;
    }
}

void same(double* node, const double* as)
{
    node[0] = as[0];
    node[1] = as[1];
}

// Both shifts (arc-seconds) at the point; false when a node could not be
// read.
bool ntv2_shift_shifts_at(const pe_ntv2_grid& grid, const Choice& choice, double lon, double lat, double* shifts)
{
    const pe_ntv2_subgrid& g = grid.grids[choice.grid];
    // Columns run westward from the eastern limit: with east 10, spacing 0.5 and lon 9.2, dx is
    // 1.6, so i is 1 and fx 0.6.
    const double dx = (g.east - lon) / g.lon_spacing;
    const double dy = (lat - g.south) / g.lat_spacing;
    // A cast truncates toward zero, so -0.3 would land in column 0; the explicit -1 makes fx 0.7.
    int i = choice.place == margin && dx < 0.0 ? -1 : static_cast<int>(dx);
    int j = choice.place == margin && dy < 0.0 ? -1 : static_cast<int>(dy);
    const double fx = dx - i;
    const double fy = dy - j;
    int column_flag = 0;
    int row_flag = 0;
    if (choice.place == margin) {
        // fx and fy already come from the unclamped indices. Here i and j only move back to the
        // nearest cell whose four nodes exist, and the flags remember which side the point left
        // by.
        column_flag = i < 0 ? 1 : i > g.columns - 2 ? -1 : 0;
        row_flag = j < 0 ? -1 : j > g.rows - 2 ? 1 : 0;
        i = i < 0 ? 0 : i > g.columns - 2 ? g.columns - 2 : i;
        j = j < 0 ? 0 : j > g.rows - 2 ? g.rows - 2 : j;
    }
    // Each node's two components come in one read.
    double n00[2], n10[2], n01[2], n11[2];
    if (!pe_ntv2_node(grid, g, i, j, n00))
        return false;
    switch (choice.place) {
    case cell:
    case margin:
        if (!pe_ntv2_node(grid, g, i + 1, j, n10) || !pe_ntv2_node(grid, g, i, j + 1, n01)
            || !pe_ntv2_node(grid, g, i + 1, j + 1, n11))
            return false;
        break;
    case north_edge:
        if (!pe_ntv2_node(grid, g, i + 1, j, n10))
            return false;
        // There is no row north of this edge to read; with the edge's own nodes copied there,
        // every term in fy cancels.
        same(n01, n00);
        same(n11, n10);
        break;
    case west_edge:
        if (!pe_ntv2_node(grid, g, i, j + 1, n01))
            return false;
        same(n10, n00);
        same(n11, n01);
        break;
    default:
        same(n10, n00);
        same(n01, n00);
        same(n11, n00);
        break;
    }
    for (int component = 0; component < 2; ++component) {
        double a00 = n00[component], a10 = n10[component], a01 = n01[component], a11 = n11[component];
        // Outside a top-level grid the shift fades to nothing across a cell.
        if (column_flag == 1) {
            // East of the grid the edge column becomes the far one and zero the near one. At 0.3
            // of a cell outside, fx is 0.7, so 0.7 of the edge's shift is left; off a corner both
            // fades multiply, 0.7 × 0.7 = 0.49.
            a10 = a00;
            a11 = a01;
            a00 = a01 = 0.0;
        } else if (column_flag == -1) {
            a00 = a10;
            a01 = a11;
            a10 = a11 = 0.0;
        }
        if (row_flag == -1) {
            a01 = a00;
            a11 = a10;
            a00 = a10 = 0.0;
        } else if (row_flag == 1) {
            a00 = a01;
            a10 = a11;
            a01 = a11 = 0.0;
        }
        shifts[component] = a00 + (a10 - a00) * fx + (a01 - a00) * fy + (a11 - a10 - a01 + a00) * fx * fy;
    }
    return true;
}

} // namespace

// points holds count pairs {longitude, latitude} in radians. A return below count says that some
// points were not shifted, not which ones.
int pe_ntv2_forward(
    const pe_geogtran* transformation, const double*, const double*, const double*, int count, double* points, double*)
{
    const auto* grid = static_cast<const pe_ntv2_grid*>(pe_geogtran_grid(transformation));
    if (grid == nullptr || points == nullptr || count <= 0)
        return 0;
    int converted = 0;
    for (int k = 0; k < count; ++k) {
        double* point = points + 2 * k;
        const double lon = point[0] * ntv2_shift_to_degrees;
        const double lat = point[1] * ntv2_shift_to_degrees;
        const Choice choice = choose(*grid, lon, lat);
        double shifts[2];
        if (choice.place == none || !ntv2_shift_shifts_at(*grid, choice, lon, lat, shifts))
            continue;
        // NTv2 longitude shifts count positive west, so they are subtracted while latitude shifts
        // are added: 3.6 arc-seconds turn a longitude of 10° into 9.999°.
        point[0] = pe_normalize_angle((lon - shifts[0] / 3600.0) * ntv2_shift_to_radians);
        point[1] = (lat + shifts[1] / 3600.0) * ntv2_shift_to_radians;
        ++converted;
    }
    return converted;
}

// Looks for the place whose forward shift lands on the given point: starting from that point, each
// pass shifts the guess forward and takes the miss (x, y) off it. The point is written only once
// the search has succeeded.
int pe_ntv2_inverse(
    const pe_geogtran* transformation, const double*, const double*, const double*, int count, double* points, double*)
{
    const auto* grid = static_cast<const pe_ntv2_grid*>(pe_geogtran_grid(transformation));
    if (grid == nullptr || points == nullptr || count <= 0)
        return 0;
    int converted = 0;
    for (int k = 0; k < count; ++k) {
        double* point = points + 2 * k;
        const double target_lon = point[0] * ntv2_shift_to_degrees;
        const double target_lat = point[1] * ntv2_shift_to_degrees;
        double lon = target_lon;
        double lat = target_lat;
        Choice choice = choose(*grid, lon, lat);
        bool found = false;
        // Ends without a result when a guess leaves every grid and its margin.
        for (int n = 0; choice.place != none; ++n) {
            double shifts[2];
            if (!ntv2_shift_shifts_at(*grid, choice, lon, lat, shifts))
                break;
            const double x = lon - shifts[0] / 3600.0 - target_lon;
            const double y = lat + shifts[1] / 3600.0 - target_lat;
            if (std::fabs(x) <= ntv2_shift_tiny && std::fabs(y) <= ntv2_shift_tiny) {
                found = true;
                break;
            }
            // At most 50 corrections are made; the 51st evaluation only judges the last one. The
            // 1e-9° allowed then is about 0.1 mm on the ground.
            if (n + 1 > 50) {
                // 2^-48 of a degree is below a double's step beyond 32°:
                // a last correction this small has found the point.
                found = std::fabs(x) <= ntv2_shift_converged && std::fabs(y) <= ntv2_shift_converged;
                break;
            }
            lon -= x;
            lat -= y;
            // The corrected guess may lie in another sub-grid, so the choice is made anew before
            // its shifts are read.
            choice = choose(*grid, lon, lat);
        }
        if (!found)
            continue;
        point[0] = pe_normalize_angle(lon * ntv2_shift_to_radians);
        point[1] = lat * ntv2_shift_to_radians;
        ++converted;
    }
    return converted;
}
