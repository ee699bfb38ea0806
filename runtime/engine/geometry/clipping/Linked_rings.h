#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/topology/User_index_table.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// The rings of one polygon of x and y alone as linked vertex records in
// plain arrays, with the Edit_shape operations the boundary repair uses,
// under the same names and with the same effects on links, rings and
// counts: the repair of a flat clip runs on it (Boundary_repair) without the
// shape's record pools, user index tables and attribute store. Handles are
// indices; the one geometry is 0; removed vertices and rings are left
// unused.
class Linked_rings
{
public:
    // Ring flag bits, as the Edit_shape's.
    static constexpr int closed_path = 1;
    static constexpr int area_valid = 4;

    // Closed rings given back to back: ring r is points[ends[r - 1], ends[r]).
    void assign(const std::vector<Point_2D>& points, const std::vector<int>& ends);
    // The rings in order, each from its first vertex, as assign takes them;
    // rings without vertices left out, as Edit_shape::get_geometry does.
    void get_rings(std::vector<Point_2D>& points, std::vector<int>& ends) const;

    int get_first_path(int /*geometry*/) const { return first_ring_; }
    int get_next_path(int ring) const { return rings_[std::size_t(ring)].next; }
    int get_path_size(int ring) const { return rings_[std::size_t(ring)].size; }
    int get_first_vertex(int ring) const { return rings_[std::size_t(ring)].first; }
    int get_path_flags(int ring) const { return rings_[std::size_t(ring)].flags; }
    void set_first_vertex(int ring, int vertex) { rings_[std::size_t(ring)].first = vertex; }
    // The repair never reads a ring's last vertex back: none is kept.
    void set_last_vertex(int /*ring*/, int /*vertex*/) { }
    void set_path_size(int ring, int size) { rings_[std::size_t(ring)].size = size; }
    void set_path_flags(int ring, int flags) { rings_[std::size_t(ring)].flags = flags; }
    // The rings are read back by walking their list: no count is kept.
    void set_path_count(int /*geometry*/, int /*count*/) { }
    void set_point_count(int /*geometry*/, int count) { vertex_count_ = count; }

    int get_next_vertex(int vertex) const { return vertices_[std::size_t(vertex)].next; }
    int get_prev_vertex(int vertex) const { return vertices_[std::size_t(vertex)].prev; }
    void set_next_vertex(int vertex, int next) { vertices_[std::size_t(vertex)].next = next; }
    void set_prev_vertex(int vertex, int prev) { vertices_[std::size_t(vertex)].prev = prev; }
    int get_path_from_vertex(int vertex) const { return vertices_[std::size_t(vertex)].ring; }
    void set_path_to_vertex(int vertex, int ring) { vertices_[std::size_t(vertex)].ring = ring; }
    Point_2D get_xy(int vertex) const { return xy_[std::size_t(vertex)]; }
    void set_xy(int vertex, double x, double y) { xy_[std::size_t(vertex)] = Point_2D(x, y); }
    void set_xy(int vertex, const Point_2D& xy) { xy_[std::size_t(vertex)] = xy; }

    // A vertex at each parameter strictly between 0 and 1 of the vertex's
    // edge, in order, on the straight line between its ends; returns how
    // many were inserted.
    int split_segment_at_parameters(int vertex, const double* parameters, int count);
    // Takes the vertex out of its cycle, its ring's records untouched.
    void detach_vertex(int vertex, bool keep_previous_segment);
    // Removes the ring and the vertices its record counts; returns the next
    // ring.
    int remove_path(int ring);
    // Takes the ring off the list, leaving its vertices.
    void unlink_path(int ring);
    // A closed ring made of the cycle through ring_vertex, appended to the
    // list; it starts at preferred_first when that lies on the cycle.
    int insert_path(int geometry, int ring_vertex, int preferred_first, bool* found_preferred);

    int create_user_index() { return indices_.create(); }
    void remove_user_index(int index) { indices_.remove(index); }
    int get_user_index(int vertex, int index) const { return indices_.read(index, vertex); }
    void set_user_index(int vertex, int index, int value) { indices_.write(index, vertex, value, int(xy_.size())); }

private:
    struct Vertex
    {
        int prev;
        int next;
        int ring;
    };
    struct Ring
    {
        int first;
        int size;
        int flags;
        int prev;
        int next;
    };
    int new_ring();
    void unlink_ring(int ring);

    std::vector<Point_2D> xy_;
    std::vector<Vertex> vertices_;
    std::vector<Ring> rings_;
    User_index_table indices_;
    int first_ring_ = -1;
    int last_ring_ = -1;
    int vertex_count_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
