#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"

#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Q holds the clusters by position once the sweep is over, and each cluster
// holds its vertices, those the sweep made included: read in that order,
// with the few vertices of one cluster put in path order, they are the
// vertices sorted the way the topology graph takes them, at a fraction of a
// sort's cost. The order is checked against the shape as it is read, so a
// sweep that left Q or the clusters out of step costs only the sort.
bool Plane_sweep_cracker_helper::get_sorted_vertices(std::vector<int>& vertices) const
{
    vertices.clear();
    const int total = shape_.get_total_point_count();
    vertices.reserve(std::size_t(total));
    const int tree = q_.get_default_tree();
    for (int node = tree == -1 ? -1 : q_.get_first(tree); node != -1; node = q_.get_next(node))
        for_each_vertex(q_.get_element(node), [&](int v) { vertices.push_back(v); });
    // Vertices dropped after the sweep are still listed: a count that differs
    // says so before any of them is read.
    if (int(vertices.size()) != total)
        return false;

    Point_2D previous;
    int previous_path = -1;
    std::size_t begin = 0;
    while (begin < vertices.size()) {
        // The cluster's run: its vertices share a position.
        const Point_2D xy = shape_.get_xy(vertices[begin]);
        std::size_t end = begin + 1;
        while (end < vertices.size() && shape_.get_xy(vertices[end]) == xy)
            ++end;
        // By path within the run; insertion, as runs are short.
        for (std::size_t i = begin + 1; i < end; ++i) {
            const int v = vertices[i];
            const int path = shape_.get_path_from_vertex(v);
            std::size_t j = i;
            for (; j > begin && shape_.get_path_from_vertex(vertices[j - 1]) > path; --j)
                vertices[j] = vertices[j - 1];
            vertices[j] = v;
        }
        // Strictly ascending by y, x and path: the sort's key, on which two
        // vertices of one path at one position would tie.
        for (std::size_t i = begin; i < end; ++i) {
            const int path = shape_.get_path_from_vertex(vertices[i]);
            if (i == begin && begin > 0) {
                if (xy.y != previous.y ? !(xy.y > previous.y) : !(xy.x > previous.x))
                    return false;
            } else if (i > begin && !(path > previous_path)) {
                return false;
            }
            previous_path = path;
        }
        previous = xy;
        begin = end;
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
