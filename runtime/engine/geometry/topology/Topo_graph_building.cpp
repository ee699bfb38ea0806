#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/Compensated_sum.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// The type and parentage bit of the geometry owning a vertex, kept for the
// path last asked about: the build reads them for every vertex, and
// vertices of one path mostly follow each other even in y order, while
// each look-up from scratch goes vertex to path to geometry to its type and
// its user index, a record apart each.
class Path_owner
{
public:
    struct Owner
    {
        int type;
        int bit;
    };

    // With a geometry given, every vertex is taken to be its own: a
    // single-geometry build takes no other, and its vertices need no look-up.
    Path_owner(const Edit_shape& shape, int geometry_id_index, int only_geometry)
        : shape_(shape)
        , geometry_id_index_(geometry_id_index)
        , fixed_(only_geometry != -1)
    {
        if (fixed_)
            owner_ = { shape_.get_geometry_type(only_geometry),
                shape_.get_geometry_user_index(only_geometry, geometry_id_index_) };
    }

    const Owner& of(int vertex)
    {
        if (fixed_)
            return owner_;
        const int path = shape_.get_path_from_vertex(vertex);
        if (path != path_) {
            const int geometry = shape_.get_geometry_from_path(path);
            owner_
                = { shape_.get_geometry_type(geometry), shape_.get_geometry_user_index(geometry, geometry_id_index_) };
            path_ = path;
        }
        return owner_;
    }

private:
    const Edit_shape& shape_;
    int geometry_id_index_;
    bool fixed_;
    int path_ = -1;
    Owner owner_ { 0, 0 };
};

} // namespace

void Topo_graph::set_edit_shape(Progress_tracker* progress, bool build_cycle_tree, std::shared_ptr<Edit_shape> shape)
{
    build(Mode::plain, -1, build_cycle_tree, progress, std::move(shape));
}

void Topo_graph::set_edit_shape(Progress_tracker* progress, bool build_cycle_tree, std::shared_ptr<Edit_shape> shape,
    std::vector<int> sorted_vertices)
{
    build(Mode::plain, -1, build_cycle_tree, progress, std::move(shape), &sorted_vertices);
}

void Topo_graph::set_edit_shape_for_geometry(
    int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape)
{
    const bool polygon = shape->get_geometry_type(geometry) == Geometry_type::Polygon;
    build(Mode::even_odd, geometry, polygon, progress, std::move(shape));
}

void Topo_graph::set_edit_shape_for_area(int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape)
{
    build(Mode::winding, geometry, true, progress, std::move(shape));
}

void Topo_graph::set_edit_shape_for_geometry(
    int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape, std::vector<int> sorted_vertices)
{
    const bool polygon = shape->get_geometry_type(geometry) == Geometry_type::Polygon;
    build(Mode::even_odd, geometry, polygon, progress, std::move(shape), &sorted_vertices);
}

void Topo_graph::set_edit_shape_for_area(
    int geometry, Progress_tracker* progress, std::shared_ptr<Edit_shape> shape, std::vector<int> sorted_vertices)
{
    build(Mode::winding, geometry, true, progress, std::move(shape), &sorted_vertices);
}

void Topo_graph::build(Mode mode, int single_geometry, bool with_cycle_tree, Progress_tracker* progress,
    std::shared_ptr<Edit_shape> shape, std::vector<int>* sorted_vertices)
{
    // A 32nd bit would land on the polygon-edge bit and a 33rd shift out of
    // the mask: refuse before the graph or the shape changes.
    if (single_geometry == -1 && shape->get_geometry_count() > max_geometry_count)
        throw_invalid_argument();
    remove_shape();
    shape_ = std::move(shape);
    single_geometry_ = single_geometry;
    build_cycle_tree_ = with_cycle_tree;
    mode_ = mode;
    Edit_shape& s = *shape_;

    geometry_id_index_ = s.create_geometry_user_index();
    std::vector<int> vertices;
    if (sorted_vertices)
        vertices.swap(*sorted_vertices);
    else
        vertices.reserve(
            std::size_t(single_geometry == -1 ? s.get_total_point_count() : s.get_point_count(single_geometry)));
    int path_total = 0;
    int bit = 1;
    const auto take = [&](int geometry) {
        s.set_geometry_user_index(geometry, geometry_id_index_, bit);
        bit <<= 1;
        for (int path = s.get_first_path(geometry); path != -1 && !sorted_vertices; path = s.get_next_path(path)) {
            int v = s.get_first_vertex(path);
            for (int i = 0, n = s.get_path_size(path); i < n; ++i, v = s.get_next_vertex(v))
                vertices.push_back(v);
        }
        if ((s.get_geometry_type(geometry) & Geometry_kind::point_like) == 0)
            path_total += s.get_path_count(geometry);
    };
    if (single_geometry != -1) {
        take(single_geometry);
    } else {
        for (int g = s.get_first_geometry(); g != -1; g = s.get_next_geometry(g))
            take(g);
    }
    next_free_bit_ = bit;
    // The single-geometry fills mark the inside with the bit the geometry
    // was given here, whatever its place in the shape.
    inside_bit_ = single_geometry == -1 ? 0 : s.get_geometry_user_index(single_geometry, geometry_id_index_);
    const int vertex_count = int(vertices.size());

    if (!sorted_vertices)
        s.sort_vertices_by_y(vertices.data(), vertex_count);
    // A node for every vertex in its cluster's list and one for every
    // segment in its half-edge's.
    vertex_nodes_.reserve(2 * vertex_count);
    report_progress(progress);
    clusters_.reserve(vertex_count + 10);
    cluster_xy_.reserve(std::size_t(vertex_count));
    half_edges_.reserve(2 * vertex_count + 32);
    cycles_.reserve(std::max(path_total, 32));

    if (single_geometry != -1)
        make_clusters<true>(vertices, progress);
    else
        make_clusters<false>(vertices, progress);
    // Only the plain build reads a face parentage off its half-edges: the
    // single-geometry fills give the faces theirs in the cycle-tree sweep.
    if (mode == Mode::plain)
        face_parentage_index_ = create_half_edge_user_index();
    else if (mode == Mode::even_odd)
        multiplicity_index_ = create_half_edge_user_index();
    else if (mode == Mode::winding)
        winding_index_ = create_half_edge_user_index();
    make_half_edges(vertices);
    sort_stars();
    make_cycles();
    if (face_parentage_index_ != -1)
        delete_half_edge_user_index(face_parentage_index_);
    face_parentage_index_ = -1;
    if (build_cycle_tree_)
        build_cycle_tree(progress);
}

template <bool single>
void Topo_graph::make_clusters(const std::vector<int>& sorted, Progress_tracker* progress)
{
    Edit_shape& s = *shape_;
    Path_owner owner(s, geometry_id_index_, single_geometry_);
    // One geometry's vertices all carry its bit, and so does each cluster.
    const int single_bit = single ? owner.of(-1).bit : 0;
    vertex_cluster_index_ = s.create_user_index();
    std::int32_t* const vertex_clusters = s.get_user_index_column(vertex_cluster_index_);
    // A cluster is a run of equal positions in the sorted vertices. Its
    // record is written whole once its run is read, with the run's vertex
    // list, the slot of its last vertex and the OR of its owners' bits,
    // instead of three field stores for every vertex. Clusters and the
    // nodes go on the ends of their tables in order, so each has its
    // handle before it is written: a cluster links to its neighbours by
    // handle.
    const std::size_t n = sorted.size();
    const int* const order = sorted.data();
    const int first_node = vertex_nodes_.extend(int(n));
    Graph_record_table<2>::Record* const nodes = vertex_nodes_.records();
    const int first_cluster = clusters_.extend(int(n));
    Graph_record_table<8>::Record* const records = clusters_.records();
    // The positions take the same room, index and handle agreeing, and
    // are written in step through it: a push at every cluster checked the
    // vector's room and stored its end each time.
    cluster_xy_.resize(std::size_t(first_cluster) + n);
    Point_2D* const positions = cluster_xy_.data();
    int cluster = first_cluster;
    std::size_t i = 0;
    // The slot and position of the vertex at i, each read once: the one
    // that ends a run starts the next.
    int slot = n != 0 ? s.get_vertex_index(order[0]) : -1;
    Point_2D xy = n != 0 ? s.get_xy(order[0]) : Point_2D {};
    while (i < n) {
        const Point_2D position = xy;
        int list = -1;
        int last_slot;
        int parentage = 0;
        do {
            const int v = order[i];
            vertex_clusters[std::size_t(slot)] = cluster;
            const int node = first_node + int(i);
            nodes[node] = { v, list };
            list = node;
            if constexpr (!single)
                parentage |= owner.of(v).bit;
            last_slot = slot;
            if (++i == n)
                break;
            slot = s.get_vertex_index(order[i]);
            xy = s.get_xy(order[i]);
        } while (xy == position); // a NaN position makes a cluster of its own
        if constexpr (single)
            parentage = single_bit;
        records[cluster] = { -1, parentage, -1, cluster - 1, cluster + 1, last_slot, -1, list };
        positions[cluster] = position;
        ++cluster;
    }
    if (cluster != first_cluster) {
        records[first_cluster][cluster_prev] = last_cluster_;
        if (last_cluster_ != -1)
            set_cluster(last_cluster_, cluster_next, first_cluster);
        else
            first_cluster_ = first_cluster;
        records[cluster - 1][cluster_next] = -1;
        last_cluster_ = cluster - 1;
    }
    clusters_.truncate(cluster);
    cluster_xy_.resize(std::size_t(cluster));
    report_progress(progress);
}

void Topo_graph::make_half_edges(const std::vector<int>& sorted)
{
    vertex_half_edge_index_ = shape_->create_user_index();
    // Room for a segment at every vertex: the loop writes its records in
    // place and gives back the rest.
    const int n = int(sorted.size());
    const int first_node = vertex_nodes_.extend(n);
    const int first_half_edge = half_edges_.extend(2 * n);
    // Every half-edge made gets a value in the mode's column, which takes
    // the table's size once instead of checking its growth at every write.
    const int mode_index = mode_ == Mode::plain ? face_parentage_index_
        : mode_ == Mode::even_odd               ? multiplicity_index_
                                                : winding_index_;
    std::int32_t* const mode_values = half_edge_indices_.sized_values(mode_index, half_edges_.capacity());
    // One loop per mode: the values a mode gives are chosen once, not for
    // every segment.
    int end_node = first_node;
    int end_half_edge = first_half_edge;
    switch (mode_) {
    case Mode::plain:
        make_mode_half_edges<Mode::plain>(sorted, end_node, end_half_edge, mode_values);
        break;
    case Mode::even_odd:
        make_mode_half_edges<Mode::even_odd>(sorted, end_node, end_half_edge, mode_values);
        break;
    case Mode::winding:
        make_mode_half_edges<Mode::winding>(sorted, end_node, end_half_edge, mode_values);
        break;
    }
    vertex_nodes_.truncate(end_node);
    half_edges_.truncate(end_half_edge);
}

template <Topo_graph::Mode mode>
void Topo_graph::make_mode_half_edges(
    const std::vector<int>& sorted, int& end_node, int& end_half_edge, std::int32_t* mode_values)
{
    Edit_shape& s = *shape_;
    Path_owner owner(s, geometry_id_index_, single_geometry_);
    // The fills take one geometry, the plain build every one. The one
    // geometry's type and bit are copied out of the owner for the loop:
    // read from it, they were read again after every store of a record.
    constexpr bool single = mode != Mode::plain;
    const Path_owner::Owner only = single ? owner.of(-1) : Path_owner::Owner { 0, 0 };
    const std::int32_t* const vertex_clusters = s.get_user_index_column(vertex_cluster_index_);
    Graph_record_table<2>::Record* const nodes = vertex_nodes_.records();
    Graph_record_table<8>::Record* const edges = half_edges_.records();
    Graph_record_table<8>::Record* const clusters = clusters_.records();
    // Puts `leaving` (made, not yet written; its twin `arriving`; going to
    // cluster `end`) into the star of `cluster`, relinking the star's
    // neighbours, and gives the links of the two new records.
    // A new half-edge goes in just before the star's first, so in a star
    // of two the first stays first unless the angles of the two say
    // otherwise. The star state notes which stars are of two, with what
    // sort_stars needs to compare them, while the records are at hand: it
    // then walks no star of two, nearly every star of a cracked outline.
    const auto join_star = [&](int cluster, int leaving, int arriving, int end, int& leaving_prev, int& arriving_next) {
        std::int32_t* const record = clusters[cluster].data();
        const int t = record[cluster_half_edge];
        if (t == -1) {
            record[cluster_half_edge] = leaving;
            record[cluster_star_state] = star_one_edge;
            record[cluster_cycle] = end;
            leaving_prev = arriving;
            arriving_next = leaving;
            return;
        }
        // Two half-edges to one end merge in sort_star.
        record[cluster_star_state]
            = record[cluster_star_state] == star_one_edge && record[cluster_cycle] != end ? leaving : star_unsorted;
        leaving_prev = edges[t][half_edge_prev];
        arriving_next = t;
        edges[t][half_edge_prev] = arriving;
        edges[leaving_prev][half_edge_next] = leaving;
    };
    int node = end_node;
    int f = end_half_edge;
    // Points make no segments: the fills' one geometry is tested once.
    if (single && (only.type & Geometry_kind::multi_path) == 0)
        return;
    const auto parentage_of = [](bool polygon, int bit) { return polygon ? (bit | polygon_edge_bit) : bit; };
    const int only_parentage = parentage_of(only.type == Geometry_type::Polygon, only.bit);
    for (const int v : sorted) {
        const Path_owner::Owner geometry = single ? only : owner.of(v);
        const int type = geometry.type;
        if (!single && (type & Geometry_kind::multi_path) == 0)
            continue;
        const int w = s.get_next_vertex(v);
        if (w == -1)
            continue;
        const int from = vertex_clusters[std::size_t(s.get_vertex_index(v))];
        const int to = vertex_clusters[std::size_t(s.get_vertex_index(w))];
        const bool polygon = type == Geometry_type::Polygon;
        const int bit = geometry.bit;
        const int parentage = single ? only_parentage : parentage_of(polygon, bit);
        const int g = f + 1;
        nodes[node] = { v, -1 };
        if (from != to) {
            // The pair's handles are known before it is written: each star
            // is joined by relinking its neighbours, and the pair is written
            // whole with its links, once. The two stars are apart, so
            // neither insertion reads what the other writes.
            int f_prev;
            int g_next;
            int g_prev;
            int f_next;
            join_star(from, f, g, to, f_prev, g_next);
            join_star(to, g, f, from, g_prev, f_next);
            edges[f] = { -1, from, -1, parentage, g, f_prev, f_next, node };
            edges[g] = { -1, to, -1, parentage, f, g_prev, g_next, -1 };
        } else {
            // A segment from a cluster to itself (a shape not cleaned) joins
            // the one star twice, the second insertion reading the first.
            edges[f] = { -1, from, -1, parentage, g, -1, -1, node };
            edges[g] = { -1, to, -1, parentage, f, -1, -1, -1 };
            insert_into_star(f);
            insert_into_star(g);
            clusters[from][cluster_star_state] = star_unsorted;
        }

        int f_value;
        int g_value;
        if constexpr (mode == Mode::plain) {
            f_value = polygon ? bit : 0;
            g_value = 0;
        } else if constexpr (mode == Mode::even_odd) {
            f_value = 1;
            g_value = 1;
        } else {
            // +1 over the edge for a segment drawn upward, -1 downward.
            // Clusters were made in ascending y then x, so the lower end is
            // the one of smaller handle.
            const bool upward = from < to;
            f_value = upward ? 1 : 0;
            g_value = upward ? 0 : -1;
        }
        mode_values[std::size_t(half_edges_.get_index(f))] = f_value;
        mode_values[std::size_t(half_edges_.get_index(g))] = g_value;
        ++node;
        f += 2;
    }
    end_node = node;
    end_half_edge = f;
}

int Topo_graph::new_cycle()
{
    const int cycle = cycles_.new_element();
    set_cycle(cycle, cycle_parentage, 0);
    const std::size_t index = std::size_t(get_cycle_index(cycle));
    // The measures grow by doubling: a resize for every cycle made cost
    // more than the cycle's record.
    if (index >= cycle_areas_.size()) {
        const std::size_t size = std::max(index + 1, 2 * cycle_areas_.size());
        cycle_areas_.resize(size);
        cycle_perimeters_.resize(size);
    }
    cycle_areas_[index] = std::numeric_limits<double>::quiet_NaN();
    cycle_perimeters_[index] = std::numeric_limits<double>::quiet_NaN();
    return cycle;
}

void Topo_graph::make_cycles()
{
    // A half-edge has no cycle (-1) until its cycle is walked: that is the
    // visited mark, with no column of marks to fill and free.
    int last = -1;
    const auto append = [&](int cycle) {
        set_cycle(cycle, cycle_prev, last);
        if (last != -1)
            set_cycle(last, cycle_next, cycle);
        last = cycle;
    };
    const bool face_parentage = face_parentage_index_ != -1;
    // The cycle tree reads the area of every cycle, in its sweep's order:
    // measured here, in the walk that makes the cycle, while its records
    // are at hand, instead of in a second walk of each cycle later.
    const bool measure = build_cycle_tree_;
    // Making cycles adds no half-edge: the records stay where they are.
    const Graph_record_table<8>::Record* const edges = half_edges_.records();
    const Graph_record_table<8>::Record* const clusters = clusters_.records();
    const auto visit = [&](int h) {
        if (edges[h][half_edge_cycle] != -1)
            return;
        const int cycle = new_cycle();
        append(cycle);
        set_cycle(cycle, cycle_half_edge, h);
        int parentage = 0;
        if (measure) {
            parentage = walk_measured_cycle(cycle, h, face_parentage);
        } else {
            int e = h;
            do {
                set_half_edge(e, half_edge_cycle, cycle);
                if (face_parentage)
                    parentage |= get_half_edge_user_index(e, face_parentage_index_);
                e = get_half_edge_next(e);
            } while (e != h);
        }
        set_cycle(cycle, cycle_parentage, parentage);
    };
    for (int cluster = first_cluster_; cluster != -1; cluster = clusters[cluster][cluster_next]) {
        const int first = clusters[cluster][cluster_half_edge];
        if (first == -1)
            continue;
        // A star of one or two half-edges, nearly every star, is read off
        // its state in the order sort_stars left; only the others are
        // walked round.
        const int state = clusters[cluster][cluster_star_state];
        if (state != star_unsorted) {
            visit(first);
            if (state >= 0)
                visit(state);
            continue;
        }
        int h = first;
        do {
            visit(h);
            h = edges[edges[h][half_edge_twin]][half_edge_next];
        } while (h != first);
    }
    exterior_cycle_ = new_cycle();
    append(exterior_cycle_);
    const std::size_t index = std::size_t(get_cycle_index(exterior_cycle_));
    cycle_areas_[index] = std::numeric_limits<double>::infinity();
    cycle_perimeters_[index] = std::numeric_limits<double>::infinity();
}

int Topo_graph::walk_measured_cycle(int cycle, int first, bool face_parentage)
{
    // The terms and their sum are compute_cycle_area's, in its order from
    // the same first half-edge, so the area is the one it would give. An
    // edge with its face on both sides adds none, but that shows only when
    // the walk meets the second half of the pair, the first having been
    // added: such a cycle (never a polygon's clean ring) is measured again
    // once it is whole.
    // An edge starts where the one before it in the cycle ends: each
    // edge's end position is the next one's start, read once.
    Graph_record_table<8>::Record* const edges = half_edges_.records();
    const Point_2D* const positions = cluster_xy_.data();
    const Point_2D origin = positions[edges[first][half_edge_origin]];
    Compensated_sum area;
    bool dangling = false;
    int parentage = 0;
    Point_2D a = origin;
    int e = first;
    do {
        edges[e][half_edge_cycle] = cycle;
        if (face_parentage)
            parentage |= get_half_edge_user_index(e, face_parentage_index_);
        const int twin = edges[e][half_edge_twin];
        const Point_2D b = positions[edges[twin][half_edge_origin]];
        area.add(((a.y - origin.y) + (b.y - origin.y)) * ((b.x - origin.x) - (a.x - origin.x)) * 0.5);
        dangling |= edges[twin][half_edge_cycle] == cycle;
        a = b;
        e = edges[e][half_edge_next];
    } while (e != first);
    if (dangling)
        compute_cycle_area(cycle);
    else
        cycle_areas_[std::size_t(get_cycle_index(cycle))] = area.get();
    return parentage;
}

void Topo_graph::set_cycle_parent(int cycle, int parent)
{
    set_cycle(cycle, cycle_parent, parent);
    set_cycle(cycle, cycle_next_sibling, get_cycle_first_child(parent));
    set_cycle(parent, cycle_first_child, cycle);
}

} // namespace Vexa_runtimecore::Geometry
