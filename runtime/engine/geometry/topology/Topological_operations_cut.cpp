/*
 * Splits a polygon along a polyline by reading faces off the prepared graph. The graph is pruned
 * first, then the cutter's sides are optionally marked on the half-edges, and then each cycle is
 * walked to see whether it makes a piece. Pieces are created as new geometries in the same shape
 * that holds the inputs, and the cut finds them there afterwards by listing the shape's
 * geometries. The side marks live in a temporary half-edge index that must outlast the collecting
 * step.
 */
#include "geometry/topology/Topological_operations.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

// The two sides are separate bits, so a piece that touches the cutter from both sides gets 1 | 2 =
// 3.
constexpr int right_of_cutter = 1;
constexpr int left_of_cutter = 2;

} // namespace

void Topological_operations::cut(int side_index, int cuttee, int cutter, std::vector<int>& pieces)
{
    // Pruning comes before the marking and the walks, so that neither meets an edge that ends
    // inside a face.
    graph_->remove_dangling_edges();
    int half_edge_index = -1;
    if (side_index != -1) {
        half_edge_index = graph_->create_half_edge_user_index();
        mark_cutter_sides(half_edge_index, cutter);
    }
    collect_cut_pieces(half_edge_index, side_index, cuttee, cutter);
    if (half_edge_index != -1)
        graph_->delete_half_edge_user_index(half_edge_index);

    Edit_shape& s = shape();
    const std::size_t first_piece = pieces.size();
    // Whatever is neither input counts as a piece, so the shape must hold only the cuttee and the
    // cutter when the cut begins.
    for (int g = s.get_first_geometry(); g != -1; g = s.get_next_geometry(g))
        if (g != cuttee && g != cutter)
            pieces.push_back(g);
    // Only the handles added by this call are sorted; what the caller already had in the list
    // keeps its place. Comparing first paths is enough because a piece has a single ring.
    std::sort(pieces.begin() + std::ptrdiff_t(first_piece), pieces.end(),
        [&s](int a, int b) { return s.get_path_area(s.get_first_path(a)) < s.get_path_area(s.get_first_path(b)); });
}

void Topological_operations::mark_cutter_sides(int half_edge_index, int cutter)
{
    Edit_shape& s = shape();
    for (int path = s.get_first_path(cutter); path != -1; path = s.get_next_path(path)) {
        int vertex = s.get_first_vertex(path);
        // A path of n vertices is followed over its n - 1 consecutive pairs. Where the cutter runs
        // over an edge twice, the later pass overwrites the marks of the earlier one.
        for (int i = 1, n = s.get_path_size(path); i < n; ++i) {
            const int next = s.get_next_vertex(vertex);
            const int half_edge
                = graph_->find_half_edge(graph_->get_cluster_from_vertex(vertex), graph_->get_cluster_from_vertex(next));
            // A segment may have no edge left in the graph, for instance after the pruning, and is
            // then passed over.
            if (half_edge != -1) {
                graph_->set_half_edge_user_index(half_edge, half_edge_index, right_of_cutter);
                graph_->set_half_edge_user_index(graph_->get_half_edge_twin(half_edge), half_edge_index, left_of_cutter);
            }
            vertex = next;
        }
    }
}

void Topological_operations::collect_cut_pieces(int half_edge_index, int side_index, int cuttee, int cutter)
{
    const int cutter_mask = graph_->get_geometry_id(cutter);
    const int cuttee_mask = graph_->get_geometry_id(cuttee);
    const int visited = graph_->create_half_edge_user_index();
    std::vector<int> ring;
    for (int cluster = graph_->get_first_cluster(); cluster != -1; cluster = graph_->get_next_cluster(cluster)) {
        const int first = graph_->get_cluster_half_edge(cluster);
        if (first == -1)
            continue;
        int around = first;
        do {
            if (graph_->get_half_edge_user_index(around, visited) != 1) {
                // The first cutter edge with the cuttee's inside on this side.
                int start = -1;
                int h = around;
                // The whole cycle is marked as visited even after a start is found, so that it is
                // not collected again from another of its clusters.
                do {
                    graph_->set_half_edge_user_index(h, visited, 1);
                    if (start == -1 && (edge_mask(h) & cutter_mask) != 0 && (face_mask(h) & cuttee_mask) != 0)
                        start = h;
                    h = graph_->get_half_edge_next(h);
                } while (h != around);
                int side = 0;
                if (start != -1) {
                    h = start;
                    do {
                        ring.push_back(
                            graph_->get_vertex_of_list_node(graph_->get_cluster_vertex_list(graph_->get_half_edge_origin(h))));
                        if (half_edge_index != -1 && (edge_mask(h) & cutter_mask) != 0) {
                            const int mark = graph_->get_half_edge_user_index(h, half_edge_index);
                            // An unmarked cutter edge makes the side -1 for good: marks 1, 2 give
                            // 3, while 1, -1, 2 give -1.
                            side = mark == -1 || side == -1 ? -1 : side | mark;
                        }
                        h = graph_->get_half_edge_next(h);
                    } while (h != start);
                }
                // An empty ring means that no start was found, and is tested first because start
                // is then -1 and has no cycle to ask for. The area test leaves out cycles that do
                // not run as the outline of a bounded face.
                if (!ring.empty() && graph_->get_cycle_area(graph_->get_half_edge_cycle(start)) > 0.0) {
                    const int piece = shape().create_geometry(Geometry_type::Polygon);
                    add_ring(piece, ring);
                    if (side_index != -1)
                        shape().set_geometry_user_index(piece, side_index, side);
                }
                ring.clear();
            }
            // The twin arrives at this cluster, so the half-edge after it is the next one leaving
            // the cluster.
            around = graph_->get_half_edge_next(graph_->get_half_edge_twin(around));
        } while (around != first);
    }
    graph_->delete_half_edge_user_index(visited);
}

void Topological_operations::add_ring(int geometry, const std::vector<int>& vertices)
{
    Edit_shape& s = shape();
    const int path = s.add_path(geometry);
    for (const int vertex : vertices)
        add_vertex_copy(path, vertex);
    // The ring lists each half-edge's origin once, so the segment back to the first vertex exists
    // only through this flag.
    s.set_closed_path(path, true);
}

} // namespace Vexa_runtimecore::Geometry
