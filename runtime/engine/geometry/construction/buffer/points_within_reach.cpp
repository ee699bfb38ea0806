/*
 * Groups points by chaining: two points within the reach end up in one set, and the sets are read
 * out as lists of indices. A square grid keeps the work down, since points sharing a cell are
 * joined with no distance test and the rest are compared just with points of cells close by. The
 * indices are sorted by cell and cut into runs, the runs are found again by binary search, and a
 * union-find forest gathers what was joined.
 */
#include "geometry/construction/buffer/points_within_reach.h"

#include "geometry/base/Envelope_2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace Vexa_runtimecore::Geometry {

namespace {

// More cells than this along a side: one group for all.
constexpr double max_cells_per_side = 1 << 26;

// A forest over the indices 0 to count - 1: each element holds its parent, a root holds itself,
// and two elements are in one set when find gives the same root for both.
struct Disjoint_sets
{
    explicit Disjoint_sets(int count)
        : parent(static_cast<std::size_t>(count))
    {
        std::iota(parent.begin(), parent.end(), 0);
    }
    int find(int i)
    {
        // Points each visited element at its grandparent while climbing, which halves the path for
        // later searches without changing any root.
        while (parent[std::size_t(i)] != i) {
            parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
            i = parent[std::size_t(i)];
        }
        return i;
    }
    void join(int a, int b) { parent[std::size_t(find(a))] = find(b); }
    std::vector<int> parent;
};

} // namespace

std::vector<std::vector<int>> group_points_within_reach(const std::vector<Point_2D>& points, double reach)
{
    const int count = int(points.size());
    std::vector<std::vector<int>> groups;
    if (count == 0)
        return groups;
    Envelope_2D extent;
    extent.set_empty();
    for (const Point_2D& p : points)
        extent.merge(p);
    // Cells whose diagonal is the reach: the points of one cell all reach
    // one another, and a point reaches no cell more than two away.
    const double cell = reach / std::sqrt(2.0);
    const double columns = std::floor(extent.get_width() / cell) + 1.0;
    const double rows = std::floor(extent.get_height() / cell) + 1.0;
    // The negated tests also catch a NaN in the extent or the reach, and a zero reach fails the
    // first. Past this point the column and row numbers are small enough for the integer casts in
    // cell_of.
    if (!(cell > 0.0) || !(columns < max_cells_per_side) || !(rows < max_cells_per_side)) {
        groups.emplace_back(std::size_t(count));
        std::iota(groups.back().begin(), groups.back().end(), 0);
        return groups;
    }
    const auto cell_of = [&](const Point_2D& p) {
        const auto column = std::int64_t(std::floor((p.x - extent.xmin) / cell));
        const auto row = std::int64_t(std::floor((p.y - extent.ymin) / cell));
        return std::pair<std::int64_t, std::int64_t>(column, row);
    };
    // The points sorted by cell, column first.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::pair<std::int64_t, std::int64_t>> cells(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        cells[std::size_t(i)] = cell_of(points[std::size_t(i)]);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return cells[std::size_t(a)] < cells[std::size_t(b)]
            || (cells[std::size_t(a)] == cells[std::size_t(b)] && a < b);
    });
    // Runs of `order` sharing a cell.
    struct Run
    {
        std::pair<std::int64_t, std::int64_t> cell;
        int begin;
        int end;
    };
    std::vector<Run> runs;
    for (int k = 0; k < count;) {
        const auto c = cells[std::size_t(order[std::size_t(k)])];
        int end = k + 1;
        while (end < count && cells[std::size_t(order[std::size_t(end)])] == c)
            ++end;
        // The runs come out in increasing cell order, which the binary search in run_at needs.
        runs.push_back({ c, k, end });
        k = end;
    }
    Disjoint_sets sets(count);
    for (const Run& run : runs)
        for (int k = run.begin + 1; k < run.end; ++k)
            sets.join(order[std::size_t(run.begin)], order[std::size_t(k)]);
    const double reach2 = reach * reach;
    const auto run_at = [&](const std::pair<std::int64_t, std::int64_t>& c) -> const Run* {
        const auto it = std::lower_bound(runs.begin(), runs.end(), c,
            [](const Run& r, const std::pair<std::int64_t, std::int64_t>& x) { return r.cell < x; });
        return it != runs.end() && it->cell == c ? &*it : nullptr;
    };
    // Each pair of neighbouring cells once: the later cells of the 5 x 5
    // block around a cell, in the sort order.
    for (const Run& run : runs) {
        // With a reach of 10 a cell is about 7.07 wide: points two columns apart may be just over
        // 7.07 from each other, but three columns apart they are more than 14.14.
        for (std::int64_t dx = 0; dx <= 2; ++dx) {
            for (std::int64_t dy = -2; dy <= 2; ++dy) {
                if (dx == 0 && dy <= 0)
                    continue;
                const Run* other = run_at({ run.cell.first + dx, run.cell.second + dy });
                if (!other)
                    continue;
                const int a0 = order[std::size_t(run.begin)];
                const int b0 = order[std::size_t(other->begin)];
                // Each run already lies wholly in one set, so a single pair within reach joins two
                // runs entirely, and runs joined through others need no distance tests.
                if (sets.find(a0) == sets.find(b0))
                    continue;
                bool joined = false;
                for (int i = run.begin; i < run.end && !joined; ++i) {
                    const Point_2D& p = points[std::size_t(order[std::size_t(i)])];
                    for (int j = other->begin; j < other->end; ++j) {
                        const Point_2D& q = points[std::size_t(order[std::size_t(j)])];
                        const double ex = p.x - q.x;
                        const double ey = p.y - q.y;
                        if (ex * ex + ey * ey <= reach2) {
                            sets.join(a0, b0);
                            joined = true;
                            break;
                        }
                    }
                }
            }
        }
    }
    std::vector<int> group_of(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        // The slot at a set's root holds its group number. Walking i upwards opens the groups by
        // their lowest index and fills each in increasing order.
        int& g = group_of[std::size_t(sets.find(i))];
        if (g == -1) {
            g = int(groups.size());
            groups.emplace_back();
        }
        groups[std::size_t(g)].push_back(i);
    }
    return groups;
}

} // namespace Vexa_runtimecore::Geometry
