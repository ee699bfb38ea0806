#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Vertex_sort_buckets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Q holds the clusters by position once the sweep is over, and each cluster
// holds its vertices, those the sweep made included: read in that order,
// with the few vertices of one cluster put in path order, they are the
// vertices sorted the way the topology graph takes them, at a fraction of a
// sort's cost. The order is checked against the clusters' positions as it
// is read, so a sweep that left Q out of step costs only the sort.
//
// Two vertices of one path at one position (every crossing of a path with
// itself) tie on the sort's key, and the sort leaves such keys in the order
// of its input, the graph's walk of each path from its first vertex, only
// where its bucket holds at most Vertex_sort_buckets::largest_ordered_bucket
// keys. Ties are put in walk order there, and refused everywhere else.
bool Plane_sweep_cracker_helper::get_sorted_vertices(std::vector<int>& vertices) const
{
    const int total = shape_.get_total_point_count();
    vertices.resize(std::size_t(total));
    int* const out = vertices.data();
    const std::size_t count = vertices.size();
    // Written before it is read, as are the ranks below: no fill.
    const std::unique_ptr<int[]> tied_runs(new int[count / 2 + 1]);
    int tied_run_count = 0;

    // Q read in one walk. Every vertex of a cluster stands at the
    // cluster's position, the sweep moving them together (bit for bit but
    // for the sign of a zero, which no comparison of the sort's sees), so
    // the positions are read by cluster: strictly ascending by y and x is
    // the sort's key, and a cluster at its predecessor's position is left
    // to the sort. The vertices of a cluster are put in path order by
    // insertion as they are listed, and a cluster where a path comes twice
    // is noted (in room made beforehand, so that the walk calls nothing)
    // for its ties to be ordered afterwards. No vertex's position is read
    // here, nor a vertex of a lone cluster: vertices dropped after the
    // sweep are still listed, and more of them than the shape holds says
    // so before any of them is. The sort refuses a position that is not
    // finite: with the heights ascending, every height is finite when the
    // first and the last are, and x * 0 is 0 for every finite x and NaN for
    // any other.
    int n = 0;
    Point_2D previous { 0.0, 0.0 };
    double min_y = 0.0;
    double not_finite = 0.0;
    const int tree = q_.get_default_tree();
    for (int node = tree == -1 ? -1 : q_.get_first(tree); node != -1; node = q_.get_next(node)) {
        const int cluster = q_.get_element(node);
        const int first = clusters_.get_field(cluster, cluster_first_vertex);
        if (first == -1)
            continue;
        const int list = clusters_.get_field(cluster, cluster_vertices);
        const Point_2D xy = position(cluster);
        not_finite += xy.x * 0.0;
        if (n == 0)
            min_y = xy.y;
        else if (!(xy.y > previous.y || (xy.y == previous.y && xy.x > previous.x)))
            return false;
        previous = xy;
        if (n == total)
            return false;
        const int run_begin = n;
        out[n++] = first;
        if (list == -1)
            continue;
        int last_path = shape_.get_path_from_vertex(first);
        bool tied = false;
        for (int e = vertex_lists_.get_first_element(list); e != -1; e = vertex_lists_.get_next_element(e)) {
            if (n == total)
                return false;
            const int v = vertex_lists_.get_element_value(e);
            const int i = n++;
            out[i] = v;
            const int path = shape_.get_path_from_vertex(v);
            if (path > last_path) {
                last_path = path;
                continue;
            }
            int j = i;
            for (; j > run_begin && shape_.get_path_from_vertex(out[j - 1]) > path; --j)
                out[j] = out[j - 1];
            out[j] = v;
            tied = tied || (j > run_begin && shape_.get_path_from_vertex(out[j - 1]) == path);
        }
        if (tied)
            tied_runs[tied_run_count++] = run_begin;
    }
    if (n != total)
        return false;
    if (n == 0)
        return true;
    const double max_y = previous.y;
    if (!(not_finite == 0.0) || !std::isfinite(min_y) || !std::isfinite(max_y))
        return false;

    // The ties of each noted run: its stretches of one path.
    const auto path_of = [this](int v) { return shape_.get_path_from_vertex(v); };
    std::vector<std::pair<std::size_t, std::size_t>> ties;
    for (int k = 0; k < tied_run_count; ++k) {
        const std::size_t begin = std::size_t(tied_runs[k]);
        const Point_2D xy = shape_.get_xy(out[begin]);
        std::size_t end = begin + 2;
        while (end < count && shape_.get_xy(out[end]) == xy)
            ++end;
        for (std::size_t i = begin + 1; i < end; ++i) {
            const int path = path_of(vertices[i]);
            if (path != path_of(vertices[i - 1]))
                continue;
            const std::size_t tie = i - 1;
            while (i + 1 < end && path_of(vertices[i + 1]) == path)
                ++i;
            ties.emplace_back(tie, i + 1);
        }
    }
    if (ties.empty())
        return true;

    // The bucket of a tie holds its keys together in the sorted order: its
    // size is a count of the neighbours in it, up to one more than an
    // ordered bucket holds.
    const Vertex_sort_buckets buckets(min_y, max_y, total);
    if (!buckets.used())
        return false;
    const std::size_t most = std::size_t(Vertex_sort_buckets::largest_ordered_bucket);
    for (const auto& [first, end] : ties) {
        const int bucket = buckets.of(shape_.get_xy(vertices[first]).y);
        std::size_t low = first;
        std::size_t high = end;
        while (high - low <= most && low > 0 && buckets.of(shape_.get_xy(vertices[low - 1]).y) == bucket)
            --low;
        while (high - low <= most && high < count && buckets.of(shape_.get_xy(vertices[high]).y) == bucket)
            ++high;
        if (high - low > most)
            return false;
    }

    // A vertex's place in the graph's walk of its path: that of the
    // nearest vertex at or before it that the build walked, then the steps
    // back to it. The sweep only inserts vertices into paths, so the
    // places of the built ones keep their order, and a few steps back from
    // a split point reach one; a path whose first vertex is not the one
    // the build walked first is left to the sort.
    const int* const build_place = build_places_.data();
    const std::size_t built_slots = build_places_.size();
    const auto built_place_of = [&](int v) {
        const std::size_t slot = std::size_t(shape_.get_vertex_index(v));
        return slot < built_slots ? build_place[slot] : -1;
    };
    std::vector<std::pair<std::pair<int, int>, int>> placed;
    for (const auto& [first, end] : ties) {
        if (built_place_of(shape_.get_first_vertex(path_of(vertices[first]))) != 0)
            return false;
        placed.clear();
        for (std::size_t i = first; i < end; ++i) {
            int steps = 0;
            int u = vertices[i];
            for (; built_place_of(u) == -1; u = shape_.get_prev_vertex(u))
                ++steps;
            placed.push_back({ { built_place_of(u), steps }, vertices[i] });
        }
        // A few vertices: by insertion.
        for (std::size_t k = 1; k < placed.size(); ++k)
            for (std::size_t m = k; m > 0 && placed[m - 1].first > placed[m].first; --m)
                std::swap(placed[m - 1], placed[m]);
        for (std::size_t k = 0; k < placed.size(); ++k)
            vertices[first + k] = placed[k].second;
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
