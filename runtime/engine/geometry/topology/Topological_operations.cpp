#include "geometry/topology/Topological_operations.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/topology/Coincident_vertex_resolver.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"
#include "geometry/topology/crack_and_cluster.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

// Dimension by the low four bits of a type code.
constexpr int dimension_by_type[16] = { 0, 0, 1, 1, 1, 2, 0, 1, 2, 2, 0, 0, 0, 0, 0, 0 };

thread_local std::uint32_t walk_seed = 0;

} // namespace

void Topological_operations::set_walk_seed_for_testing(std::uint32_t seed)
{
    walk_seed = seed;
}

Topological_operations::Topological_operations() = default;
Topological_operations::~Topological_operations() = default;

void Topological_operations::prepare(Progress_tracker* progress, const std::shared_ptr<Edit_shape>& shape,
    Topological_operations& operations, double tolerance)
{
    std::vector<int> merged;
    crack_and_cluster(*shape, progress, tolerance, &merged);
    if (!merged.empty() && prepare_presorted(progress, shape, operations, std::move(merged)))
        return;
    // The resolver sorts each polygon's vertices as the graph would sort
    // them all; where every geometry is a polygon it kept unchanged, the
    // graph takes them merged instead of sorting again.
    merged.clear();
    std::vector<int> sorted;
    std::vector<int> both;
    bool all_sorted = true;
    for (int g = shape->get_first_geometry(); g != -1; g = shape->get_next_geometry(g)) {
        if (shape->get_geometry_type(g) != Geometry_type::Polygon) {
            all_sorted = false;
            continue;
        }
        Coincident_vertex_resolver::execute(*shape, g, operations.fix_self_tangency_, sorted);
        if (!all_sorted)
            continue;
        if (int(sorted.size()) != shape->get_point_count(g) || !merge_by_key(*shape, merged, sorted, both))
            all_sorted = false;
        merged.swap(both);
    }
    if (all_sorted)
        operations.set_edit_shape(progress, shape, std::move(merged));
    else
        operations.set_edit_shape(progress, shape);
}

bool Topological_operations::prepare_presorted(Progress_tracker* progress, const std::shared_ptr<Edit_shape>& shape,
    Topological_operations& operations, std::vector<int>&& sorted)
{
    // Polygons of rings of three or more, none holding a position twice:
    // the resolver has no bunch to resolve and no spike to remove, so it
    // moves no vertex and only orients the rings, reading each polygon's
    // vertices in the order given. The clustering's sort of them all, with
    // the vertices at one position put in path order, is the vertex sort's
    // (y, x, then the path), so it gives each polygon's own vertices in
    // their order and the graph's list.
    std::vector<int> geometries;
    for (int g = shape->get_first_geometry(); g != -1; g = shape->get_next_geometry(g)) {
        if (shape->get_geometry_type(g) != Geometry_type::Polygon)
            return false;
        for (int path = shape->get_first_path(g); path != -1; path = shape->get_next_path(path))
            if (shape->get_path_size(path) < 3)
                return false;
        geometries.push_back(g);
    }
    const auto path_of = [&](int v) { return shape->get_path_from_vertex(v); };
    for (std::size_t i = 0; i < sorted.size();) {
        const Point_2D xy = shape->get_xy(sorted[i]);
        std::size_t j = i + 1;
        while (j < sorted.size() && shape->get_xy(sorted[j]) == xy)
            ++j;
        if (j - i > 1) {
            const auto run = sorted.begin() + std::ptrdiff_t(i);
            const auto end = sorted.begin() + std::ptrdiff_t(j);
            std::sort(run, end, [&](int u, int v) { return path_of(u) < path_of(v); });
            for (auto v = run; v + 1 != end; ++v)
                for (auto w = v + 1; w != end; ++w)
                    if (shape->get_geometry_from_vertex(*v) == shape->get_geometry_from_vertex(*w))
                        return false;
        }
        i = j;
    }
    std::vector<std::vector<int>> by_geometry(geometries.size());
    for (std::size_t i = 0; i < geometries.size(); ++i)
        by_geometry[i].reserve(std::size_t(shape->get_point_count(geometries[i])));
    for (const int v : sorted) {
        const int g = shape->get_geometry_from_vertex(v);
        const std::size_t i = std::size_t(std::find(geometries.begin(), geometries.end(), g) - geometries.begin());
        by_geometry[i].push_back(v);
    }
    for (std::size_t i = 0; i < geometries.size(); ++i)
        Coincident_vertex_resolver::execute_presorted(
            *shape, geometries[i], operations.fix_self_tangency_, std::move(by_geometry[i]));
    operations.set_edit_shape(progress, shape, std::move(sorted));
    return true;
}

bool Topological_operations::merge_by_key(
    const Edit_shape& shape, const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out)
{
    // Edit_shape::sort_vertices_by_y's key: y, then x, then the path. With
    // no two vertices at one key the sorted order is the only one, so the
    // merge gives what one sort over both would.
    const auto compare = [&](int u, int v) {
        const Point_2D p = shape.get_xy(u);
        const Point_2D q = shape.get_xy(v);
        if (p.y != q.y)
            return p.y < q.y ? -1 : q.y < p.y ? 1 : 0;
        if (p.x != q.x)
            return p.x < q.x ? -1 : q.x < p.x ? 1 : 0;
        const int pu = shape.get_path_from_vertex(u);
        const int pv = shape.get_path_from_vertex(v);
        return pu < pv ? -1 : pv < pu ? 1 : 0;
    };
    out.clear();
    out.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const int order = compare(a[i], b[j]);
        if (order == 0)
            return false;
        out.push_back(order < 0 ? a[i++] : b[j++]);
    }
    out.insert(out.end(), a.begin() + std::ptrdiff_t(i), a.end());
    out.insert(out.end(), b.begin() + std::ptrdiff_t(j), b.end());
    return true;
}

void Topological_operations::set_edit_shape(Progress_tracker* progress, std::shared_ptr<Edit_shape> shape)
{
    if (!graph_)
        graph_ = std::make_unique<Topo_graph>();
    graph_->set_edit_shape(progress, true, std::move(shape));
    face_rings_ = true;
}

void Topological_operations::set_edit_shape(
    Progress_tracker* progress, std::shared_ptr<Edit_shape> shape, std::vector<int> sorted_vertices)
{
    if (!graph_)
        graph_ = std::make_unique<Topo_graph>();
    graph_->set_edit_shape(progress, true, std::move(shape), std::move(sorted_vertices));
    face_rings_ = true;
}

void Topological_operations::reset_selection(int n)
{
    selection_.assign(std::size_t(n), false);
}

Edit_shape& Topological_operations::shape() const
{
    return *graph_->get_shape();
}

int Topological_operations::dimension_of(int geometry) const
{
    return dimension_by_type[shape().get_geometry_type(geometry) & 15];
}

void Topological_operations::select_kernel_masks(int a, int b, bool both_bits, bool each_bit, bool only_a)
{
    const int ma = graph_->get_geometry_id(a);
    const int mb = graph_->get_geometry_id(b);
    reset_selection((ma | mb) + 1);
    if (both_bits)
        selection_[std::size_t(ma | mb)] = true;
    if (each_bit) {
        selection_[std::size_t(ma)] = true;
        selection_[std::size_t(mb)] = true;
    }
    if (only_a)
        selection_[std::size_t(ma)] = true;
}

int Topological_operations::vertex_source_for_intersection(int a) const
{
    // With attributes beyond x and y the result keeps a's values wherever a
    // has a vertex.
    return shape().get_vertex_description()->get_attribute_count() > 1 ? a : -1;
}

int Topological_operations::difference(int a, int b)
{
    select_kernel_masks(a, b, false, false, true);
    const int da = dimension_of(a);
    const int db = dimension_of(b);
    if (db < da)
        return a;
    if (da == 2)
        return extract_polygon(a, b, -1);
    if (da == 1)
        return extract_polyline(-1);
    return extract_points();
}

int Topological_operations::intersection(int a, int b)
{
    select_kernel_masks(a, b, true, false, false);
    const int da = dimension_of(a);
    const int db = dimension_of(b);
    const int source = vertex_source_for_intersection(a);
    if (da == 2 && db == 2)
        return extract_polygon(a, b, source);
    if ((da == 1 && db > 0) || (db == 1 && da > 0))
        return extract_polyline(source);
    return extract_points();
}

int Topological_operations::symmetric_difference(int a, int b)
{
    select_kernel_masks(a, b, false, true, false);
    const int da = dimension_of(a);
    const int db = dimension_of(b);
    if (da != db)
        throw_internal_error();
    if (da == 2)
        return extract_polygon(a, b, -1);
    if (da == 1)
        return extract_polyline(-1);
    return extract_points();
}

std::vector<int> Topological_operations::intersection_by_dimension(int a, int b)
{
    select_kernel_masks(a, b, true, false, false);
    const int da = dimension_of(a);
    const int db = dimension_of(b);
    const int source = vertex_source_for_intersection(a);
    if (da == 2 && db == 2)
        return extract_all_dimensions(a, b, source);
    if ((da == 1 && db > 0) || (db == 1 && da > 0))
        return extract_lines_and_points(source);
    return { extract_points() };
}

// ---------------------------------------------------------------------------
// Reading the graph

template <typename Visit>
void Topological_operations::for_each_half_edge(Visit visit) const
{
    const std::uint32_t seed = walk_seed;
    for (int k = graph_->get_first_cluster(); k != -1; k = graph_->get_next_cluster(k)) {
        int first = graph_->get_cluster_half_edge(k);
        if (first == -1)
            continue;
        if (seed != 0) {
            std::uint32_t pick = (seed ^ std::uint32_t(graph_->get_cluster_index(k))) * 2654435761u;
            for (pick = (pick ^ pick >> 16) % 17; pick != 0; --pick)
                first = graph_->get_half_edge_next(graph_->get_half_edge_twin(first));
        }
        int h = first;
        do {
            visit(h);
            h = graph_->get_half_edge_next(graph_->get_half_edge_twin(h));
        } while (h != first);
    }
}

std::vector<int> Topological_operations::all_half_edges() const
{
    std::vector<int> half_edges;
    for_each_half_edge([&](int h) { half_edges.push_back(h); });
    return half_edges;
}

int Topological_operations::edge_mask(int half_edge) const
{
    return graph_->get_half_edge_parentage(half_edge) & Topo_graph::geometry_bit_mask;
}

int Topological_operations::face_mask(int half_edge) const
{
    return graph_->get_cycle_parentage(graph_->get_half_edge_cycle(half_edge));
}

int Topological_operations::polyline_mask(int half_edge) const
{
    return edge_mask(half_edge) | face_mask(half_edge) | face_mask(graph_->get_half_edge_twin(half_edge));
}

int Topological_operations::degree(int cluster) const
{
    const int first = graph_->get_cluster_half_edge(cluster);
    if (first == -1)
        return 0;
    int n = 0;
    int h = first;
    do {
        ++n;
        h = graph_->get_half_edge_next(graph_->get_half_edge_twin(h));
    } while (h != first);
    return n;
}

int Topological_operations::unique_accepted_leaving(int cluster, int except) const
{
    int found = -1;
    const int first = graph_->get_cluster_half_edge(cluster);
    int h = first;
    do {
        if (h != except && accepted(polyline_mask(h))) {
            if (found != -1)
                return -1;
            found = h;
        }
        h = graph_->get_half_edge_next(graph_->get_half_edge_twin(h));
    } while (h != first);
    return found;
}

int Topological_operations::geometry_mask_of_vertex(int vertex) const
{
    return graph_->get_geometry_id(shape().get_geometry_from_vertex(vertex));
}

int Topological_operations::apply_vertex_source(int vertex, int vertex_source) const
{
    if (vertex_source == -1)
        return vertex;
    const int cluster = graph_->get_cluster_from_vertex(vertex);
    if (cluster == -1)
        return vertex;
    for (int node = graph_->get_cluster_vertex_list(cluster); node != -1;
         node = graph_->get_next_vertex_list_node(node)) {
        const int v = graph_->get_vertex_of_list_node(node);
        if (shape().get_geometry_from_vertex(v) == vertex_source)
            return v;
    }
    return vertex;
}

int Topological_operations::add_vertex_copy(int path, int vertex) const
{
    // Without attributes beyond x and y the copy is the position alone:
    // writing it straight skips the point that a full copy is read into,
    // copied and written back from, which cost most of the extraction.
    Edit_shape& s = shape();
    return s.has_attributes() ? s.add_vertex_copy(path, vertex) : s.add_vertex(path, s.get_xy(vertex));
}

int Topological_operations::output_vertex(int cluster, int vertex_source) const
{
    const int first_node = graph_->get_cluster_vertex_list(cluster);
    int chosen = graph_->get_vertex_of_list_node(first_node);
    for (int node = first_node; node != -1; node = graph_->get_next_vertex_list_node(node)) {
        const int v = graph_->get_vertex_of_list_node(node);
        if (accepted(geometry_mask_of_vertex(v))) {
            chosen = v;
            break;
        }
    }
    return apply_vertex_source(chosen, vertex_source);
}

// ---------------------------------------------------------------------------
// Points

int Topological_operations::extract_points()
{
    Edit_shape& s = shape();
    const int multipoint = s.create_geometry(Geometry_type::Multi_point);
    const int path = s.add_path(multipoint);
    for (int k = graph_->get_first_cluster(); k != -1; k = graph_->get_next_cluster(k))
        if (accepted(graph_->get_cluster_parentage(k)))
            add_vertex_copy(path, output_vertex(k, -1));
    return multipoint;
}

void Topological_operations::add_unmarked_points(int multipoint, int vertex_source, int cluster_marks)
{
    Edit_shape& s = shape();
    int path = s.get_first_path(multipoint);
    if (path == -1)
        path = s.add_path(multipoint);
    for (int k = graph_->get_first_cluster(); k != -1; k = graph_->get_next_cluster(k)) {
        if (graph_->get_cluster_user_index(k, cluster_marks) == 1 || !accepted(graph_->get_cluster_parentage(k)))
            continue;
        const int first = graph_->get_vertex_of_list_node(graph_->get_cluster_vertex_list(k));
        add_vertex_copy(path, apply_vertex_source(first, vertex_source));
    }
}

// ---------------------------------------------------------------------------
// Polygons

void Topological_operations::note_accepted_faces()
{
    // Cycles are made into a fresh table, the exterior one last, and each
    // links back to the one made before it.
    face_accepted_.clear();
    for (int c = graph_->get_exterior_cycle(); c != -1; c = graph_->get_prev_cycle(c)) {
        const std::size_t index = std::size_t(graph_->get_cycle_index(c));
        if (index >= face_accepted_.size())
            face_accepted_.resize(index + 1, 0);
        face_accepted_[index] = accepted(graph_->get_cycle_parentage(c)) ? 1 : 0;
    }
}

bool Topological_operations::face_accepted(int half_edge) const
{
    return face_accepted_[std::size_t(graph_->get_cycle_index(graph_->get_half_edge_cycle(half_edge)))] != 0;
}

bool Topological_operations::interior(int half_edge) const
{
    return face_accepted(half_edge) && face_accepted(graph_->get_half_edge_twin(half_edge));
}

int Topological_operations::next_on_result_face(int half_edge) const
{
    // Deleting an edge links the half-edge arriving along it to the one
    // after it round the star, so past any number of interior edges the
    // next is the first that is not: at the latest the way back, whose face
    // the result does not hold.
    // Every half-edge met lies on a face the result holds: the next one in
    // a cycle is on the same face, and past an interior edge its twin's
    // face is held too. So an edge met is interior where its twin's face is
    // held, the one test made.
    int h = graph_->get_half_edge_next(half_edge);
    for (int twin = graph_->get_half_edge_twin(h); face_accepted(twin); twin = graph_->get_half_edge_twin(h))
        h = graph_->get_half_edge_next(twin);
    return h;
}

int Topological_operations::step_along_ring(int current, bool forward, int reached) const
{
    const Edit_shape& s = shape();
    const int here = graph_->get_cluster_from_vertex(current);
    int v = forward ? s.get_next_vertex(current) : s.get_prev_vertex(current);
    while (v != -1 && v != current && graph_->get_cluster_from_vertex(v) == here)
        v = forward ? s.get_next_vertex(v) : s.get_prev_vertex(v);
    return v != -1 && graph_->get_cluster_from_vertex(v) == reached ? v : -1;
}

void Topological_operations::begin_ring()
{
    ring_cluster_indices_.clear();
    ring_sources_.clear();
}

inline void Topological_operations::add_to_ring(int cluster, int vertex)
{
    if (noting_output_)
        ring_cluster_indices_.push_back(graph_->get_cluster_index(cluster));
    ring_sources_.push_back(vertex);
}

void Topological_operations::write_ring(int polygon)
{
    Edit_shape& s = shape();
    const std::size_t count = ring_sources_.size();
    ring_vertices_.resize(count);
    if (!s.has_attributes()) {
        s.add_closed_path_of_copies(polygon, ring_sources_.data(), int(count), ring_vertices_.data());
    } else {
        const int out = s.add_path(polygon);
        for (std::size_t i = 0; i < count; ++i)
            ring_vertices_[i] = s.add_vertex_copy(out, ring_sources_[i]);
        s.set_closed_path(out, true);
    }
    if (noting_output_)
        note_ring_vertices();
}

void Topological_operations::note_ring_vertices()
{
    // The column was sized for every cluster when the notes began, and no
    // cluster is made since: read through locals, a store into the column
    // makes the compiler read the vectors again for the next vertex.
    const std::size_t count = ring_vertices_.size();
    const int* const clusters = ring_cluster_indices_.data();
    const int* const vertices = ring_vertices_.data();
    int* const noted = output_at_cluster_.data();
    const std::size_t size = output_at_cluster_.size();
    bool shared = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = std::size_t(clusters[i]);
        if (index >= size) {
            for (; i < count; ++i)
                note_output_vertex_at(clusters[i], vertices[i]);
            break;
        }
        if (noted[index] != -1)
            shared = true;
        else
            noted[index] = vertices[i];
    }
    output_shared_ = output_shared_ || shared;
}

void Topological_operations::extract_input_rings(int polygon, int geometry, int vertex_source, int marks)
{
    Edit_shape& s = shape();
    for (int path = s.get_first_path(geometry); path != -1; path = s.get_next_path(path)) {
        const int first_vertex = s.get_first_vertex(path);
        if (first_vertex == -1)
            continue;
        const int start = s.get_user_index(first_vertex, graph_->get_vertex_half_edge_index());
        if (start == -1 || graph_->get_half_edge_user_index(start, marks) != -1 || interior(start))
            continue;
        if (!face_accepted(start)) {
            graph_->set_half_edge_user_index(start, marks, 2);
            continue;
        }
        begin_ring();
        // Follow the input ring while it runs with the cycle, so that an
        // untouched ring comes out vertex for vertex.
        int current = first_vertex;
        bool forward = true;
        int h = start;
        do {
            add_to_ring(graph_->get_half_edge_origin(h), apply_vertex_source(current, vertex_source));
            graph_->set_half_edge_user_index(h, marks, 1);
            const int reached = graph_->get_half_edge_to(h);
            int next = step_along_ring(current, forward, reached);
            if (next == -1) {
                next = step_along_ring(current, !forward, reached);
                if (next != -1)
                    forward = !forward;
                else
                    next = graph_->get_vertex_of_list_node(graph_->get_cluster_vertex_list(reached));
            }
            current = next;
            h = next_on_result_face(h);
        } while (h != start);
        write_ring(polygon);
    }
}

void Topological_operations::extract_remaining_rings(int polygon, int vertex_source, int marks, int cluster_marks)
{
    // The walk visits every half-edge and starts a ring at few of them: the
    // ring's extraction is a call of its own, which keeps the visit's loop
    // small (in a dissolve of many parts into few, the visits are nearly
    // all of the extraction).
    // The faces are tested before the marks: only a half-edge with the
    // result on its right and not on its left is ever marked 1, by the
    // ring it lies on, and marking one the result does not hold 2 again
    // changes nothing, so a mark is read only on the result's boundary,
    // where the faces alone leave it open.
    for_each_half_edge([this, polygon, vertex_source, marks, cluster_marks](int start) {
        if (!face_accepted(start)) {
            if (cluster_marks != -1)
                graph_->set_half_edge_user_index(start, marks, 2);
            return;
        }
        if (!face_accepted(graph_->get_half_edge_twin(start)) && graph_->get_half_edge_user_index(start, marks) == -1)
            extract_ring(start, polygon, vertex_source, marks, cluster_marks);
    });
}

void Topological_operations::extract_ring(int start, int polygon, int vertex_source, int marks, int cluster_marks)
{
    const Edit_shape& s = shape();
    begin_ring();
    int h = start;
    do {
        int vertex;
        const int own = graph_->get_half_edge_vertex_list(h);
        if (own != -1) {
            vertex = graph_->get_vertex_of_list_node(own);
        } else {
            // Only segments drawn the other way run along this edge: the
            // far end of one of them lies here.
            const int against = graph_->get_half_edge_vertex_list(graph_->get_half_edge_twin(h));
            vertex = s.get_next_vertex(graph_->get_vertex_of_list_node(against));
        }
        const int origin = graph_->get_half_edge_origin(h);
        add_to_ring(origin, vertex_source == -1 ? vertex : apply_vertex_source(vertex, vertex_source));
        graph_->set_half_edge_user_index(h, marks, 1);
        if (cluster_marks != -1)
            graph_->set_cluster_user_index(origin, cluster_marks, 1);
        h = next_on_result_face(h);
    } while (h != start);
    write_ring(polygon);
}

void Topological_operations::begin_noting_output_vertices()
{
    // Face rings seldom need the sort at all (Coincident_vertex_resolver).
    if (face_rings_)
        return;
    const int last = graph_->get_last_cluster();
    output_at_cluster_.assign(last == -1 ? 0 : std::size_t(graph_->get_cluster_index(last)) + 1, -1);
    noting_output_ = true;
    output_shared_ = false;
}

void Topological_operations::end_noting_output_vertices()
{
    noting_output_ = false;
    output_at_cluster_.clear();
}

void Topological_operations::note_output_vertex_at(int cluster_index, int vertex)
{
    const std::size_t index = std::size_t(cluster_index);
    if (index >= output_at_cluster_.size())
        output_at_cluster_.resize(index + 1, -1);
    int& noted = output_at_cluster_[index];
    if (noted != -1)
        output_shared_ = true;
    else
        noted = vertex;
}

std::vector<int> Topological_operations::output_vertices_by_cluster(int polygon) const
{
    std::vector<int> vertices;
    if (!noting_output_ || output_shared_)
        return vertices;
    const Edit_shape& s = shape();
    const int count = s.get_point_count(polygon);
    // The walk visits every cluster, the sort only the result's vertices at
    // some tens of steps each: a result on few of the clusters (a union of
    // many overlapping parts) is sorted sooner. Clusters are made in their
    // order, so the last one's index tells about how many there are.
    const int last = graph_->get_last_cluster();
    if (last == -1 || graph_->get_cluster_index(last) >= 4 * count)
        return vertices;
    vertices.reserve(std::size_t(count));
    // Clusters are made in their order into a fresh table and never
    // deleted, so their indices run in that order too; the check below
    // would turn down any other.
    Point_2D previous;
    for (const int v : output_at_cluster_) {
        if (v == -1)
            continue;
        // The sort's key is y, then x: strictly rising, the order is the
        // only one it can give.
        const Point_2D q = s.get_xy(v);
        if (!vertices.empty() && !(previous.y < q.y || (previous.y == q.y && previous.x < q.x))) {
            vertices.clear();
            return vertices;
        }
        vertices.push_back(v);
        previous = q;
    }
    if (int(vertices.size()) != count)
        vertices.clear();
    return vertices;
}

void Topological_operations::resolve_polygon_result(int polygon)
{
    Edit_shape& s = shape();
    if (face_rings_) {
        Coincident_vertex_resolver::execute_on_face_rings(s, polygon, fix_self_tangency_);
        return;
    }
    std::vector<int> sorted = output_vertices_by_cluster(polygon);
    end_noting_output_vertices();
    if (sorted.empty())
        Coincident_vertex_resolver::execute(s, polygon, fix_self_tangency_);
    else
        Coincident_vertex_resolver::execute_presorted(s, polygon, fix_self_tangency_, std::move(sorted));
}

int Topological_operations::extract_polygon(int a, int b, int vertex_source)
{
    note_accepted_faces();
    Edit_shape& s = shape();
    const int polygon = s.create_geometry(Geometry_type::Polygon);
    const int marks = graph_->create_half_edge_user_index();
    const Output_vertex_notes notes(*this);
    try {
        for (const int g : { a, b })
            if (g != -1 && s.get_geometry_type(g) == Geometry_type::Polygon)
                extract_input_rings(polygon, g, vertex_source, marks);
        extract_remaining_rings(polygon, vertex_source, marks, -1);
    } catch (...) {
        graph_->delete_half_edge_user_index(marks);
        throw;
    }
    graph_->delete_half_edge_user_index(marks);
    resolve_polygon_result(polygon);
    return polygon;
}

std::vector<int> Topological_operations::extract_all_dimensions(int a, int b, int vertex_source)
{
    note_accepted_faces();
    Edit_shape& s = shape();
    const int polygon = s.create_geometry(Geometry_type::Polygon);
    const int polyline = s.create_geometry(Geometry_type::Polyline);
    const int multipoint = s.create_geometry(Geometry_type::Multi_point);
    const int marks = graph_->create_half_edge_user_index();
    const int cluster_marks = graph_->create_cluster_user_index();
    const Output_vertex_notes notes(*this);
    try {
        for (const int g : { a, b })
            if (g != -1 && s.get_geometry_type(g) == Geometry_type::Polygon) {
                extract_input_rings(polygon, g, vertex_source, marks);
            }
        // The input rings' clusters are on output rings too.
        for_each_half_edge([&](int h) {
            if (graph_->get_half_edge_user_index(h, marks) == 1)
                graph_->set_cluster_user_index(graph_->get_half_edge_origin(h), cluster_marks, 1);
        });
        extract_remaining_rings(polygon, vertex_source, marks, cluster_marks);
        trace_lines_between_faces(polyline, vertex_source, marks, cluster_marks);
        add_unmarked_points(multipoint, vertex_source, cluster_marks);
    } catch (...) {
        graph_->delete_half_edge_user_index(marks);
        graph_->delete_cluster_user_index(cluster_marks);
        throw;
    }
    graph_->delete_half_edge_user_index(marks);
    graph_->delete_cluster_user_index(cluster_marks);
    resolve_polygon_result(polygon);
    return { multipoint, polyline, polygon };
}

void Topological_operations::trace_lines_between_faces(int polyline, int vertex_source, int marks, int cluster_marks)
{
    Edit_shape& s = shape();
    // The interior edges are still in the graph, unmarked, so none starts a
    // line; nor is one ever next after a half-edge whose face the result
    // does not hold, so the lines follow the graph as they would have with
    // those edges deleted.
    const auto rejected_on_both_sides = [&](int h) {
        return graph_->get_half_edge_user_index(h, marks) == 2
            && graph_->get_half_edge_user_index(graph_->get_half_edge_twin(h), marks) == 2;
    };
    const auto consume = [&](int h) {
        graph_->set_half_edge_user_index(h, marks, 1);
        graph_->set_half_edge_user_index(graph_->get_half_edge_twin(h), marks, 1);
    };
    for (const int start : all_half_edges()) {
        if (!rejected_on_both_sides(start) || !accepted(edge_mask(start)))
            continue;
        const int out = s.add_path(polyline);
        const auto add_cluster = [&](int cluster) {
            add_vertex_copy(out, output_vertex(cluster, vertex_source));
            graph_->set_cluster_user_index(cluster, cluster_marks, 1);
        };
        add_cluster(graph_->get_half_edge_origin(start));
        int h = start;
        for (;;) {
            add_cluster(graph_->get_half_edge_to(h));
            consume(h);
            const int next = graph_->get_half_edge_next(h);
            if (next == start || !rejected_on_both_sides(next))
                break;
            if (!accepted(edge_mask(next))) {
                consume(next);
                break;
            }
            h = next;
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
