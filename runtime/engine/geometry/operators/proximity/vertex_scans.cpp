#include "geometry/operators/proximity/vertex_scans.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

const Block_array<double>& positions_of(const Multi_vertex_geometry_impl& vertices)
{
    return static_cast<const Attribute_stream_of_dbl&>(*vertices.get_attribute_stream(Semantics::position))
        .get_block_array();
}

// Calls f(i, squared distance) for every vertex i in index order, over the
// plain memory of each block of the position stream.
template <typename F>
void for_each_squared_distance(const Multi_vertex_geometry_impl& vertices, const Point_2D& point, F f)
{
    const Block_array<double>& xy = positions_of(vertices);
    const int end = 2 * vertices.get_point_count();
    for (int b = 0, start = 0; start < end; ++b, start += xy.block_size()) {
        const double* p = xy.blocks()[b].data();
        const int n = std::min(xy.block_size(), end - start);
        for (int k = 0; k < n; k += 2) {
            const double dx = p[k] - point.x;
            const double dy = p[k + 1] - point.y;
            f((start + k) / 2, dx * dx + dy * dy);
        }
    }
}

struct Candidate
{
    double squared_distance;
    int index;

    // Farther first; among equally far ones the higher index, so that the
    // heap gives up the later vertex.
    bool operator<(const Candidate& other) const
    {
        return squared_distance < other.squared_distance
            || (squared_distance == other.squared_distance && index < other.index);
    }
};

} // namespace

Proximity_2D_result nearest_vertex(const Multi_vertex_geometry_impl& vertices, const Point_2D& point)
{
    double best = std::numeric_limits<double>::max();
    int best_index = -1;
    for_each_squared_distance(vertices, point, [&](int i, double d2) {
        if (d2 < best) {
            best = d2;
            best_index = i;
        }
    });
    if (best_index < 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return { { nan, nan }, -1, std::sqrt(best) };
    }
    return { vertices.get_xy(best_index), best_index, std::sqrt(best) };
}

std::vector<Proximity_2D_result> vertices_within_radius(
    const Multi_vertex_geometry_impl& vertices, const Point_2D& point, double radius, int max_count)
{
    const std::size_t count = std::size_t(max_count);
    // The list never holds more than the vertices, whatever the count asked.
    std::vector<Candidate> kept;
    kept.reserve(std::min(count, std::size_t(vertices.get_point_count())) + 1);
    const double squared_radius = radius * radius;
    // Vertices farther than this cannot enter: the radius, and once the list
    // is full its farthest entry too.
    double limit = squared_radius;
    for_each_squared_distance(vertices, point, [&](int i, double d2) {
        if (!(d2 <= limit))
            return;
        const Candidate candidate { d2, i };
        if (kept.size() < count) {
            kept.push_back(candidate);
            if (kept.size() == count) {
                std::make_heap(kept.begin(), kept.end());
                limit = std::min(limit, kept.front().squared_distance);
            }
            return;
        }
        if (!(candidate < kept.front()))
            return;
        std::pop_heap(kept.begin(), kept.end());
        kept.back() = candidate;
        std::push_heap(kept.begin(), kept.end());
        limit = std::min(squared_radius, kept.front().squared_distance);
    });
    if (kept.size() == count)
        std::sort_heap(kept.begin(), kept.end());
    else
        std::sort(kept.begin(), kept.end());
    std::vector<Proximity_2D_result> results;
    results.reserve(kept.size());
    for (const Candidate& c : kept)
        results.emplace_back(vertices.get_xy(c.index), c.index, std::sqrt(c.squared_distance));
    return results;
}

} // namespace Vexa_runtimecore::Geometry
