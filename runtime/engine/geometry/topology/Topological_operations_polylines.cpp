/*
 * Turns the accepted edges of the graph into polyline paths. Each unused accepted half-edge seeds
 * a chain that grows backwards and then forwards until it meets a dead end, an ambiguous branch,
 * an edge not accepted or one already used. While the chain grows, signed weights are summed to
 * decide its final direction, and path_start_ carries from the weighing to the chain where an
 * input path began. The finished chain is written out cluster by cluster, and with points wanted
 * too, the clusters it touches are marked so that the points can be added after all the lines.
 */
#include "geometry/topology/Topological_operations.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"

#include <cmath>
#include <deque>

namespace Vexa_runtimecore::Geometry {

int Topological_operations::extract_polyline(int vertex_source)
{
    const int polyline = shape().create_geometry(Geometry_type::Polyline);
    const int marks = graph_->create_half_edge_user_index();
    try {
        // The mark is read again for each half-edge, because a path extracted earlier in this loop
        // may have used up half-edges further down the list.
        for (const int h : all_half_edges())
            if (graph_->get_half_edge_user_index(h, marks) != 1 && accepted(polyline_mask(h)))
                extract_polyline_path(h, polyline, vertex_source, marks, -1);
    } catch (...) {
        graph_->delete_half_edge_user_index(marks);
        throw;
    }
    graph_->delete_half_edge_user_index(marks);
    return polyline;
}

std::vector<int> Topological_operations::extract_lines_and_points(int vertex_source)
{
    Edit_shape& s = shape();
    const int polyline = s.create_geometry(Geometry_type::Polyline);
    const int multipoint = s.create_geometry(Geometry_type::Multi_point);
    const int marks = graph_->create_half_edge_user_index();
    const int cluster_marks = graph_->create_cluster_user_index();
    try {
        for (const int h : all_half_edges())
            if (graph_->get_half_edge_user_index(h, marks) != 1 && accepted(polyline_mask(h)))
                extract_polyline_path(h, polyline, vertex_source, marks, cluster_marks);
        // This has to follow the loop above, since the cluster marks are complete only when every
        // line has been written.
        add_unmarked_points(multipoint, vertex_source, cluster_marks);
    } catch (...) {
        // The temporary indices are columns in the graph, so they are given back on a throw as
        // well as on the normal way out.
        graph_->delete_half_edge_user_index(marks);
        graph_->delete_cluster_user_index(cluster_marks);
        throw;
    }
    graph_->delete_half_edge_user_index(marks);
    graph_->delete_cluster_user_index(cluster_marks);
    return { multipoint, polyline };
}

// Gives the edge's length times the net number of input segments running along it, positive when
// they run with the half-edge. It also sets path_start_ as a side effect, so it must be called for
// edges as they join the chain.
double Topological_operations::weigh(int half_edge)
{
    const Edit_shape& s = shape();
    const int from = graph_->get_half_edge_origin(half_edge);
    const int to = graph_->get_half_edge_to(half_edge);
    int all = 0;
    int own = 0;
    const auto is_path_start = [&](int v) { return s.get_first_vertex(s.get_path_from_vertex(v)) == v; };
    for (int node = graph_->get_cluster_vertex_list(from); node != -1; node = graph_->get_next_vertex_list_node(node)) {
        const int v = graph_->get_vertex_of_list_node(node);
        const bool mine = accepted(geometry_mask_of_vertex(v));
        const int w = s.get_next_vertex(v);
        const int u = s.get_prev_vertex(v);
        int along = 0;
        int other = -1;
        // A vertex of the origin cluster counts when its next or previous vertex lies in the
        // destination cluster: the next one means the input runs with the half-edge, the previous
        // one against it.
        if (w != -1 && graph_->get_cluster_from_vertex(w) == to) {
            along = 1;
            other = w;
        } else if (u != -1 && graph_->get_cluster_from_vertex(u) == to) {
            along = -1;
            other = u;
        }
        if (along == 0)
            continue;
        all += along;
        if (mine)
            own += along;
        // A closed loop comes out starting where an input path started.
        if (is_path_start(v))
            path_start_ = half_edge;
        // Here the input path begins at the far end of the edge, so a loop starting there starts
        // with the edge that follows.
        if (mine && is_path_start(other))
            path_start_ = graph_->get_half_edge_next(half_edge);
    }
    const Point_2D a = graph_->get_cluster_xy(from);
    const Point_2D b = graph_->get_cluster_xy(to);
    // Accepted geometries decide the direction, and the others count only when those cancel out or
    // are absent. For a length of 5 with two segments along and one against, all accepted, the
    // weight is 5 * (2 - 1) = 5; if only the one against is accepted, it is -5.
    return std::hypot(b.x - a.x, b.y - a.y) * (own != 0 ? own : all);
}

void Topological_operations::extract_polyline_path(
    int half_edge, int polyline, int vertex_source, int marks, int cluster_marks)
{
    // Both directions are marked, otherwise the twin would later seed a second path over the same
    // edge.
    const auto consume = [&](int h) {
        graph_->set_half_edge_user_index(h, marks, 1);
        graph_->set_half_edge_user_index(graph_->get_half_edge_twin(h), marks, 1);
    };
    consume(half_edge);
    double weight = weigh(half_edge);
    path_start_ = -1;
    bool passed_branch = false; // a cluster with further edges was passed
    bool stopped_at_branch = false;
    bool loop = false;
    // The edges of the path in order, each ending where the next begins.
    std::deque<int> chain { half_edge };

    // The edge continuing the path through a cluster: the only other one
    // there, or at a cluster with further edges the only accepted one.
    // `arriving` enters the cluster; -1 when the path ends there.
    const auto continuation = [&](int cluster, int leaving_except, bool& branch) {
        branch = false;
        const int n = degree(cluster);
        if (n == 1)
            return -1;
        const int g = unique_accepted_leaving(cluster, leaving_except);
        if (n > 2)
            branch = true;
        return g;
    };

    // Backwards through the origins.
    for (int current = half_edge;;) {
        const int cluster = graph_->get_half_edge_origin(current);
        bool branch;
        int previous;
        if (degree(cluster) == 2) {
            previous = graph_->get_half_edge_prev(current);
            branch = false;
        } else {
            const int leaving = continuation(cluster, current, branch);
            if (leaving == -1)
                break;
            // The half-edge found leaves the cluster, while the chain needs the one arriving
            // there, which is its twin.
            previous = graph_->get_half_edge_twin(leaving);
        }
        // Having come back to the seed, the walk has used the whole loop, and there is nothing
        // left to follow forwards.
        if (previous == half_edge) {
            loop = true;
            passed_branch = passed_branch || branch;
            break;
        }
        // At a cluster of degree 2 the neighbour was taken without a look at its mask, so it is
        // tested here. The mark keeps the chain from running into an edge already used.
        if (!accepted(polyline_mask(previous)) || graph_->get_half_edge_user_index(previous, marks) == 1)
            break;
        passed_branch = passed_branch || branch;
        consume(previous);
        weight += weigh(previous);
        chain.push_front(previous);
        current = previous;
    }
    // Forwards through the destinations.
    if (!loop) {
        for (int current = half_edge;;) {
            const int cluster = graph_->get_half_edge_to(current);
            const int n = degree(cluster);
            if (n == 1)
                break;
            int next;
            if (n == 2) {
                next = graph_->get_half_edge_next(current);
            } else {
                // The twin of the current edge leads straight back and is excluded from the
                // candidates.
                next = unique_accepted_leaving(cluster, graph_->get_half_edge_twin(current));
                if (next == -1) {
                    stopped_at_branch = true;
                    break;
                }
            }
            if (!accepted(polyline_mask(next)) || graph_->get_half_edge_user_index(next, marks) == 1)
                break;
            passed_branch = passed_branch || n > 2;
            consume(next);
            weight += weigh(next);
            chain.push_back(next);
            current = next;
        }
    }

    if (loop) {
        // The chain runs from the edge after the first one round to it;
        // where an input path started on the loop, the loop starts there.
        std::size_t start = 0;
        // With path_start_ at -1, or at a half-edge outside the chain, start stays 0 and the order
        // is unchanged.
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i] == path_start_)
                start = i;
        // For a chain a, b, c, d with path_start_ at c, this gives c, d, a, b.
        std::deque<int> rotated(chain.begin() + std::ptrdiff_t(start), chain.end());
        rotated.insert(rotated.end(), chain.begin(), chain.begin() + std::ptrdiff_t(start));
        chain.swap(rotated);
    }
    if (!(weight >= 0.0)) {
        // The majority of the input ran the other way (or the weight is NaN).
        std::deque<int> reversed;
        // Order and direction are both turned, so a, b becomes the twin of b followed by the twin
        // of a, and each edge still ends where the next begins. A weight of exactly 0 keeps the
        // direction of the walk.
        for (const int h : chain)
            reversed.push_front(graph_->get_half_edge_twin(h));
        chain.swap(reversed);
    }

    Edit_shape& s = shape();
    int out = s.add_path(polyline);
    const auto add_cluster = [&](int cluster) {
        const int v = output_vertex(cluster, vertex_source);
        add_vertex_copy(out, v);
        if (cluster_marks != -1)
            graph_->set_cluster_user_index(cluster, cluster_marks, 1);
        return v;
    };
    const int n = int(chain.size());
    // This also holds for a chain that was not walked as a loop but whose two ends stopped at the
    // same cluster.
    const bool closes = graph_->get_half_edge_origin(chain.front()) == graph_->get_half_edge_to(chain.back());
    // The first path takes the larger half: 5 edges split into 3 and 2. A single edge gives 1,
    // which the test i + 1 < n below keeps from opening an empty second path.
    const int split_after = closes && (passed_branch || stopped_at_branch) ? (n + 1) / 2 : -1;
    // A chain of n edges writes n + 1 vertices, so an unsplit loop ends with a second copy at its
    // first cluster and is not flagged as closed.
    add_cluster(graph_->get_half_edge_origin(chain.front()));
    for (int i = 0; i < n; ++i) {
        const int v = add_cluster(graph_->get_half_edge_to(chain[std::size_t(i)]));
        if (i + 1 == split_after && i + 1 < n) {
            // A loop through a cluster with other edges comes out as two
            // paths meeting there.
            out = s.add_path(polyline);
            // The second path begins with a copy of the same vertex that ended the first, so the
            // two meet exactly.
            add_vertex_copy(out, v);
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
