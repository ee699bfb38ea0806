/*
 * Finds the gaps a polyline closes off in one walk over the graph's cycles, starting at the
 * exterior one. A mark per cycle separates those still to be judged from those already used as a
 * face or as an island of one. A cycle that passes the parentage, border and area tests becomes a
 * polygon, and the cursor returned hands these out.
 */
#include "geometry/topology/Topological_operations.h"

#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Simple_geometry_cursor> Topological_operations::auto_complete(
    const std::shared_ptr<Edit_shape>& shape, int polyline, Progress_tracker* progress, double tolerance)
{
    prepare(progress, shape, *this, tolerance);
    const int polyline_mask = graph_->get_geometry_id(polyline);
    const int visited = graph_->create_cycle_user_index();
    const auto visit_with_children = [&](int cycle) {
        graph_->set_cycle_user_index(cycle, visited, 1);
        for (int child = graph_->get_cycle_first_child(cycle); child != -1; child = graph_->get_cycle_next_sibling(child))
            graph_->set_cycle_user_index(child, visited, 1);
    };
    Simple_geometry_cursor::Geometry_vector faces;
    // Marked before the walk, the unbounded face and the outlines directly inside it cannot be
    // taken for gaps.
    visit_with_children(graph_->get_exterior_cycle());
    for (int cycle = graph_->get_exterior_cycle(); cycle != -1; cycle = graph_->get_prev_cycle(cycle)) {
        if (graph_->get_cycle_user_index(cycle, visited) == 1)
            continue;
        // The children are marked even when the cycle is then rejected, so an island is not judged
        // as a face of its own. This counts on the walk reaching a parent before its children.
        visit_with_children(cycle);
        // Only a face no polygon covers can be a gap.
        if (graph_->get_cycle_parentage(cycle) != 0)
            continue;
        const int first = graph_->get_cycle_half_edge(cycle);
        if (first == -1)
            continue;
        int h = first;
        do {
            // A bridge or dangle inside the face bounds nothing.
            const bool inner = graph_->get_half_edge_cycle(graph_->get_half_edge_twin(h)) == cycle;
            if (!inner && (edge_mask(h) & polyline_mask) != 0) {
                // One bordering edge of the polyline settles the cycle, so the walk ends here
                // whether or not the area lets it through.
                if (graph_->get_cycle_area(cycle) != 0.0)
                    faces.push_back(graph_->cycle_to_polygon(cycle));
                break;
            }
            h = graph_->get_half_edge_next(h);
        } while (h != first);
    }
    graph_->delete_cycle_user_index(visited);
    return std::make_shared<Simple_geometry_cursor>(std::move(faces));
}

} // namespace Vexa_runtimecore::Geometry
