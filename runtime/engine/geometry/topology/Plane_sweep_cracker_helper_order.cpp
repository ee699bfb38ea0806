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

    // Each vertex's position is read once, and its path only where its
    // run holds more than one vertex: most clusters hold one, and for them
    // the order of positions is the whole check.
    Point_2D previous;
    const std::size_t count = vertices.size();
    Point_2D xy = count == 0 ? Point_2D {} : shape_.get_xy(vertices[0]);
    std::size_t begin = 0;
    while (begin < count) {
        // The cluster's run: its vertices share a position.
        std::size_t end = begin + 1;
        Point_2D next {};
        while (end < count && (next = shape_.get_xy(vertices[end])) == xy)
            ++end;
        // Strictly ascending by y and x from run to run: the sort's key.
        if (begin > 0 && (xy.y != previous.y ? !(xy.y > previous.y) : !(xy.x > previous.x)))
            return false;
        if (end - begin > 1) {
            // By path within the run; insertion, as runs are short.
            int previous_path = shape_.get_path_from_vertex(vertices[begin]);
            for (std::size_t i = begin + 1; i < end; ++i) {
                const int v = vertices[i];
                const int path = shape_.get_path_from_vertex(v);
                if (path > previous_path) {
                    previous_path = path;
                    continue;
                }
                std::size_t j = i;
                for (; j > begin && shape_.get_path_from_vertex(vertices[j - 1]) > path; --j)
                    vertices[j] = vertices[j - 1];
                vertices[j] = v;
            }
            // Two vertices of one path at one position would tie on the
            // sort's key.
            for (std::size_t i = begin + 1; i < end; ++i)
                if (!(shape_.get_path_from_vertex(vertices[i]) > shape_.get_path_from_vertex(vertices[i - 1])))
                    return false;
        }
        previous = xy;
        xy = next;
        begin = end;
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
