#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The cracker's graph of clusters and edges: built from the shape's vertices
// and segments, and walked through the edge rings around each cluster.

// Graph building

void Plane_sweep_cracker_helper::build_graph()
{
    const int n = shape_.get_total_point_count();
    edges_.reserve(n + 32);
    clusters_.reserve(n + 32);
    // The paths' sizes, counted once, are the keys' room.
    int total = 0;
    for (int g = shape_.get_first_geometry(); g != -1; g = shape_.get_next_geometry(g))
        for (int path = shape_.get_first_path(g); path != -1; path = shape_.get_next_path(path))
            total += shape_.get_path_size(path);
    // A slot per cluster index, so that making a cluster never grows it.
    const std::size_t slots = std::size_t(std::max(n, clusters_.index_bound() + total)) + 32;
    if (positions_.size() < slots)
        positions_.resize(slots);
    // Every key, and every record of the sorted copy, is written before it
    // is read: no value-initialised arrays.
    const std::unique_ptr<Cluster_key[]> keys(new Cluster_key[std::size_t(total)]);
    build_places_.assign(std::size_t(shape_.get_slot_count()), -1);
    Graph_build build { keys.get(), 0, shape_.get_user_index_column(cluster_index_), build_places_.data(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (int g = shape_.get_first_geometry(); g != -1; g = shape_.get_next_geometry(g)) {
        const bool multipath = (shape_.get_geometry_type(g) & Geometry_kind::multi_path) != 0;
        for (int path = shape_.get_first_path(g); path != -1; path = shape_.get_next_path(path))
            build_path(path, multipath, build);
    }
    const int count = build.count;
    std::unique_ptr<Cluster_key[]> sorted(new Cluster_key[std::size_t(count)]);
    if (!sort_cluster_keys(keys.get(), count, build.min_y, build.max_y, bucket_starts_, sorted.get())) {
        // The shape's sort decides ties by its own algorithm: give it the
        // vertices in the walk's order, as they were always given.
        std::vector<int> vertices(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            vertices[std::size_t(i)] = clusters_.get_field(keys[std::size_t(i)].cluster, cluster_first_vertex);
        queue_vertex_clusters(vertices);
        return;
    }
    // As queue_vertex_clusters, on the keys: every cluster is new, so none
    // is in Q yet.
    // The clusters go into room made once: a vector's push_back read its
    // end back from memory after every store.
    const std::unique_ptr<int[]> queued(new int[std::size_t(count)]);
    int queued_count = 0;
    for (int i = 0; i < count; ++i) {
        const Cluster_key& key = sorted[std::size_t(i)];
        if (i > 0 && key.y == sorted[std::size_t(i - 1)].y && key.x == sorted[std::size_t(i - 1)].x)
            merge_clusters(key.cluster, queued[std::size_t(queued_count - 1)]);
        else
            queued[std::size_t(queued_count++)] = key.cluster;
    }
    add_to_queue(queued.get(), queued_count);
}

void Plane_sweep_cracker_helper::build_path(int path, bool multipath, Graph_build& build)
{
    const int size = shape_.get_path_size(path);
    if (size == 0)
        return;
    Cluster_key* const keys = build.keys + build.count;
    build.count += size;
    // The edge from a vertex to the next is made with the next vertex's
    // cluster: it follows the previous edge in the ring of the cluster
    // between them, and is the new cluster's first edge.
    const bool with_edges = multipath && size > 1;
    // The walk makes its records in runs the pools have room for, each
    // run's loop holding no call and no check; only where a run ends is a
    // record made the pools' own way. Everything a run's loop keeps is a
    // local of it: the records are int, as are members, so every store
    // could alias those, and a call makes the compiler reload them all.
    double low = build.min_y;
    double high = build.max_y;
    Point_2D* const positions = positions_.data();
    std::int32_t* const cluster_of_slot = build.cluster_of_slot;
    int* const place_of_slot = build.place_of_slot;
    using Clusters = Index_pool::Appender<cluster_first_vertex + 1>;
    using Edges = Index_pool::Appender<edge_first_origin + 1>;
    Clusters clusters(clusters_);
    Edges edges(edges_);
    int v = shape_.get_first_vertex(path);
    int previous_vertex = -1;
    int previous_cluster = -1;
    int previous_edge = -1;
    std::int32_t* previous_edge_fields = nullptr;
    std::int32_t* first_edge_fields = nullptr;
    std::int32_t* first_cluster_fields = nullptr;
    // The vertex's cluster, with no list or queue entry, and its key; the
    // cluster's first edge is the caller's. The key's fields are stored one
    // by one: a key made whole went through the stack. Gives the height.
    const auto write_cluster
        = [&, path](Cluster_key& key, std::int32_t* fields, int cluster, int index, int vertex, int edge, int place) {
              const Point_2D xy = shape_.get_xy(vertex);
              fields[cluster_vertices] = -1;
              fields[cluster_first_edge] = edge;
              fields[cluster_queue_element] = -1;
              fields[cluster_first_vertex] = vertex;
              const int slot = shape_.get_vertex_index(vertex);
              cluster_of_slot[slot] = cluster;
              place_of_slot[slot] = place;
              positions[index] = xy;
              key.y = xy.y;
              key.x = xy.x;
              key.path = path;
              key.cluster = cluster;
              return xy.y;
          };
    // The edge into the cluster from the one before.
    const auto write_edge = [](std::int32_t* fields, int cluster_0, int cluster_1, int origin, int previous) {
        fields[edge_cluster_0] = cluster_0;
        fields[edge_cluster_1] = cluster_1;
        fields[edge_origins] = -1;
        fields[edge_next_0] = previous;
        fields[edge_prev_0] = previous;
        fields[edge_next_1] = -1;
        fields[edge_prev_1] = -1;
        fields[edge_sweep_element] = -1;
        fields[edge_first_origin] = origin;
    };
    // Vertex i the pools' own way.
    const auto make_one = [&](int i) {
        std::int32_t* fields;
        int index;
        const int cluster = clusters.new_element(fields, index);
        int edge = -1;
        if (with_edges && i > 0) {
            std::int32_t* edge_fields;
            int edge_index;
            edge = edges.new_element(edge_fields, edge_index);
            write_edge(edge_fields, previous_cluster, cluster, previous_vertex, previous_edge);
            if (previous_edge_fields == nullptr) {
                first_edge_fields = edge_fields;
                first_cluster_fields[cluster_first_edge] = edge;
            } else {
                previous_edge_fields[edge_next_1] = edge;
                previous_edge_fields[edge_prev_1] = edge;
            }
            previous_edge = edge;
            previous_edge_fields = edge_fields;
        }
        if (i == 0)
            first_cluster_fields = fields;
        const double y = write_cluster(keys[i], fields, cluster, index, v, edge, i);
        low = std::min(low, y);
        high = std::max(high, y);
        previous_vertex = v;
        previous_cluster = cluster;
    };
    // Vertices [from, from + count) in runs, after the first one or two
    // made the pools' way: every edge has one before it.
    const auto make_run = [&](int from, int count, auto edges_made) {
        constexpr bool make_edges = decltype(edges_made)::value;
        const Clusters::Run cluster_run = clusters.take_run(count);
        const auto edge_run = [&] {
            if constexpr (make_edges)
                return edges.take_run(count);
            else
                return 0;
        }();
        double run_low = low;
        double run_high = high;
        int vertex = v;
        int prior_vertex = previous_vertex;
        int prior_cluster = previous_cluster;
        int prior_edge = previous_edge;
        std::int32_t* prior_edge_fields = previous_edge_fields;
        for (int k = 0;;) {
            std::int32_t* fields;
            int index;
            const int cluster = cluster_run.record(k, fields, index);
            int edge = -1;
            if constexpr (make_edges) {
                std::int32_t* edge_fields;
                int edge_index;
                edge = edge_run.record(k, edge_fields, edge_index);
                write_edge(edge_fields, prior_cluster, cluster, prior_vertex, prior_edge);
                prior_edge_fields[edge_next_1] = edge;
                prior_edge_fields[edge_prev_1] = edge;
                prior_edge = edge;
                prior_edge_fields = edge_fields;
            }
            const double y = write_cluster(keys[from + k], fields, cluster, index, vertex, edge, from + k);
            run_low = std::min(run_low, y);
            run_high = std::max(run_high, y);
            prior_vertex = vertex;
            prior_cluster = cluster;
            if (++k == count)
                break;
            vertex = shape_.get_next_vertex(vertex);
        }
        low = run_low;
        high = run_high;
        v = vertex;
        previous_vertex = prior_vertex;
        previous_cluster = prior_cluster;
        previous_edge = prior_edge;
        previous_edge_fields = prior_edge_fields;
    };
    const int made_alone = with_edges ? 2 : 1;
    for (int i = 0;;) {
        const int room = with_edges ? std::min(clusters.room(), edges.room()) : clusters.room();
        const int run = i < made_alone ? 0 : std::min(size - i, room);
        if (run == 0) {
            make_one(i);
            ++i;
        } else {
            if (with_edges)
                make_run(i, run, std::true_type());
            else
                make_run(i, run, std::false_type());
            i += run;
        }
        if (i == size)
            break;
        v = shape_.get_next_vertex(v);
    }
    build.min_y = low;
    build.max_y = high;
    if (!with_edges)
        return;
    // The vertex after the last: the first one of a closed path, whose
    // closing edge comes before the first in its ring.
    const int last_vertex = v;
    const int after_last = shape_.get_next_vertex(last_vertex);
    if (after_last != -1 && after_last != last_vertex) {
        std::int32_t* fields;
        int index;
        const int edge = edges.new_element(fields, index);
        const int first_edge = first_cluster_fields[cluster_first_edge];
        write_edge(fields, previous_cluster, keys[0].cluster, last_vertex, previous_edge);
        fields[edge_next_1] = first_edge;
        fields[edge_prev_1] = first_edge;
        previous_edge_fields[edge_next_1] = edge;
        previous_edge_fields[edge_prev_1] = edge;
        first_edge_fields[edge_next_0] = edge;
        first_edge_fields[edge_prev_0] = edge;
        return;
    }
    // An open path's end clusters hold one edge each, alone in its ring.
    const int first_edge = first_cluster_fields[cluster_first_edge];
    first_edge_fields[edge_next_0] = first_edge;
    first_edge_fields[edge_prev_0] = first_edge;
    previous_edge_fields[edge_next_1] = previous_edge;
    previous_edge_fields[edge_prev_1] = previous_edge;
}

// The keys' order is that of Edit_shape::sort_vertices_by_y wherever no two
// keys tie: the order is then the only one. Buckets over the y range, as
// there, most of them holding one key or none.
bool Plane_sweep_cracker_helper::sort_cluster_keys(
    const Cluster_key* keys, int count, double min_y, double max_y, std::vector<int>& starts, Cluster_key* sorted)
{
    constexpr int small_bucket = 16;
    const double scale = count / (max_y - min_y);
    if (count < 2 || !(scale > 0.0) || !std::isfinite(scale))
        return false;
    // Monotone in y, so the buckets in turn, each sorted, are all sorted.
    const auto bucket = [&](double y) { return std::min(int((y - min_y) * scale), count - 1); };
    starts.assign(std::size_t(count) + 1, 0);
    // Through a local pointer: the vector's own is read again after every
    // store otherwise.
    int* const counts = starts.data();
    // Each key's bucket, kept for the second pass: finding it again cost
    // more than reading it back. Written before it is read: no fill.
    const std::unique_ptr<int[]> bucket_of(new int[std::size_t(count)]);
    for (int i = 0; i < count; ++i) {
        const Cluster_key& key = keys[i];
        // A NaN would make the bucket and the order meaningless.
        if (!(key.y >= min_y && key.y <= max_y) || key.x != key.x)
            return false;
        const int b = bucket(key.y);
        bucket_of[std::size_t(i)] = b;
        ++counts[b + 1];
    }
    int largest = 0;
    for (int b = 0; b < count; ++b) {
        largest = std::max(largest, counts[b + 1]);
        counts[b + 1] += counts[b];
    }
    for (int i = 0; i < count; ++i)
        sorted[counts[bucket_of[std::size_t(i)]]++] = keys[i];
    // counts[b] is now the end of bucket b.
    const auto less = [](const Cluster_key& a, const Cluster_key& b) {
        if (a.y != b.y)
            return a.y < b.y;
        if (a.x != b.x)
            return a.x < b.x;
        return a.path < b.path;
    };
    if (largest <= small_bucket) {
        // Insertion over all the keys in one pass, as bucket by bucket: a
        // key never moves past its bucket's start, every key of an earlier
        // bucket having a smaller y, and most keys stand above the one
        // before them already, which one comparison of y shows. A key
        // that stops beside an equal one is a tie.
        for (int i = 1; i < count; ++i) {
            if (sorted[i].y > sorted[i - 1].y)
                continue;
            const Cluster_key key = sorted[i];
            int j = i;
            for (; j > 0 && less(key, sorted[j - 1]); --j)
                sorted[j] = sorted[j - 1];
            if (j > 0 && !less(sorted[j - 1], key))
                return false;
            sorted[j] = key;
        }
        return true;
    }
    int begin = 0;
    for (int b = 0; b < count; ++b) {
        const int end = counts[b];
        if (end - begin > small_bucket) {
            std::sort(sorted + begin, sorted + end, less);
            for (int i = begin + 1; i < end; ++i)
                if (!less(sorted[i - 1], sorted[i]))
                    return false;
        } else {
            // Insertion in place: a call to std::sort costs more than the
            // few keys of most crowded buckets. A key that stops beside an
            // equal one is a tie.
            for (int i = begin + 1; i < end; ++i) {
                const Cluster_key key = sorted[i];
                int j = i;
                for (; j > begin && less(key, sorted[j - 1]); --j)
                    sorted[j] = sorted[j - 1];
                if (j > begin && !less(sorted[j - 1], key))
                    return false;
                sorted[j] = key;
            }
        }
        begin = end;
    }
    return true;
}

void Plane_sweep_cracker_helper::queue_clusters()
{
    std::vector<int> vertices;
    vertices.reserve(std::size_t(shape_.get_total_point_count()));
    auto it = shape_.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next())
        if (shape_.get_user_index(v, cluster_index_) != -1)
            vertices.push_back(v);
    queue_vertex_clusters(vertices);
}

// The sort is by position, then path and vertex: a total order, so the
// order the vertices come in does not matter.
void Plane_sweep_cracker_helper::queue_vertex_clusters(std::vector<int>& vertices)
{
    shape_.sort_vertices_by_y(vertices.data(), int(vertices.size()));
    // The clusters go into Q in one go once the merges are done: a merged
    // cluster was never queued (its vertices stand at one position, where
    // another came first), so Q is the same as when each is appended as met.
    std::vector<int> queued;
    queued.reserve(vertices.size());
    int previous = -1;
    Point_2D previous_xy;
    for (const int v : vertices) {
        const int cluster = shape_.get_user_index(v, cluster_index_);
        const Point_2D xy = shape_.get_xy(v);
        if (previous != -1 && xy == previous_xy) {
            if (cluster != previous)
                merge_clusters(cluster, previous);
            continue;
        }
        if (clusters_.get_field(cluster, cluster_queue_element) == -1)
            queued.push_back(cluster);
        previous = cluster;
        previous_xy = xy;
    }
    add_to_queue(queued.data(), int(queued.size()));
}

void Plane_sweep_cracker_helper::add_to_queue(const int* queued, int count)
{
    // Written by the treap before it is read.
    const std::unique_ptr<int[]> nodes(new int[std::size_t(count)]);
    q_.add_biggest_elements(queued, count, nodes.get());
    for (int i = 0; i < count; ++i)
        clusters_.set_field(queued[i], cluster_queue_element, nodes[std::size_t(i)]);
}

int Plane_sweep_cracker_helper::new_cluster(int vertex)
{
    // The vertex is the cluster's first, with no list, edge or queue entry.
    std::size_t index;
    const int cluster = clusters_.new_element_with([&](int i) {
        index = std::size_t(i);
        return std::array<std::int32_t, cluster_first_vertex + 1> { -1, -1, -1, vertex };
    });
    shape_.set_user_index(vertex, cluster_index_, cluster);
    if (index >= positions_.size())
        positions_.resize(std::max(index + 1, positions_.size() + positions_.size() / 2));
    positions_[index] = shape_.get_xy(vertex);
    return cluster;
}

void Plane_sweep_cracker_helper::join_cluster(int cluster, int vertex)
{
    append_values(clusters_, cluster, cluster_first_vertex, cluster_vertices, vertex_lists_, vertex, -1);
    shape_.set_user_index(vertex, cluster_index_, cluster);
}

void Plane_sweep_cracker_helper::append_values(Index_pool& records, int record, int first_field, int list_field,
    Index_forward_list_set& lists, int first, int list)
{
    if (first == -1)
        return;
    if (records.get_field(record, first_field) == -1) {
        records.set_field(record, first_field, first);
        if (list != -1)
            records.set_field(record, list_field, list);
        return;
    }
    int own = records.get_field(record, list_field);
    if (own == -1) {
        own = lists.create_list();
        records.set_field(record, list_field, own);
    }
    lists.add_element(own, first);
    if (list != -1)
        lists.concatenate(own, list);
}

int Plane_sweep_cracker_helper::new_edge(int cluster_0, int cluster_1)
{
    const int edge = edges_.new_element();
    edges_.set_field(edge, edge_cluster_0, cluster_0);
    edges_.set_field(edge, edge_cluster_1, cluster_1);
    link_to_ring(edge, 0);
    link_to_ring(edge, 1);
    return edge;
}

void Plane_sweep_cracker_helper::add_origin(int edge, int vertex)
{
    append_values(edges_, edge, edge_first_origin, edge_origins, origin_lists_, vertex, -1);
}

// Graph access

void Plane_sweep_cracker_helper::link_to_ring(int edge, int end)
{
    const int cluster = edges_.get_field(edge, end == 0 ? edge_cluster_0 : edge_cluster_1);
    const int next_field = end == 0 ? edge_next_0 : edge_next_1;
    const int prev_field = end == 0 ? edge_prev_0 : edge_prev_1;
    const int first = clusters_.get_field(cluster, cluster_first_edge);
    if (first == -1) {
        edges_.set_field(edge, next_field, edge);
        edges_.set_field(edge, prev_field, edge);
        clusters_.set_field(cluster, cluster_first_edge, edge);
        return;
    }
    const int first_end = end_of(first, cluster);
    const int after = edges_.get_field(first, first_end == 0 ? edge_next_0 : edge_next_1);
    edges_.set_field(edge, next_field, after);
    edges_.set_field(edge, prev_field, first);
    edges_.set_field(first, first_end == 0 ? edge_next_0 : edge_next_1, edge);
    edges_.set_field(after, end_of(after, cluster) == 0 ? edge_prev_0 : edge_prev_1, edge);
}

void Plane_sweep_cracker_helper::unlink_from_ring(int edge, int end)
{
    const int cluster = edges_.get_field(edge, end == 0 ? edge_cluster_0 : edge_cluster_1);
    const int next_field = end == 0 ? edge_next_0 : edge_next_1;
    const int prev_field = end == 0 ? edge_prev_0 : edge_prev_1;
    const int next = edges_.get_field(edge, next_field);
    const int prev = edges_.get_field(edge, prev_field);
    if (next == edge) {
        clusters_.set_field(cluster, cluster_first_edge, -1);
    } else {
        edges_.set_field(prev, end_of(prev, cluster) == 0 ? edge_next_0 : edge_next_1, next);
        edges_.set_field(next, end_of(next, cluster) == 0 ? edge_prev_0 : edge_prev_1, prev);
        if (clusters_.get_field(cluster, cluster_first_edge) == edge)
            clusters_.set_field(cluster, cluster_first_edge, next);
    }
    edges_.set_field(edge, next_field, -1);
    edges_.set_field(edge, prev_field, -1);
}

} // namespace Vexa_runtimecore::Geometry
