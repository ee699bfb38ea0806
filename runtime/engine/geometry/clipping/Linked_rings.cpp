/*
 * Holds rings as circular doubly linked vertex records, themselves grouped by a doubly linked list
 * of ring records, with indices as handles and -1 for none. assign builds both from flat arrays,
 * edits then relink the records, and get_rings walks them back into flat arrays. New records are
 * appended and old ones stay in place, so handles hold until the next assign. Sizes and counts are
 * kept by hand beside the links, so an edit that changes one must keep the others in step.
 */
#include "geometry/clipping/Linked_rings.h"

#include "geometry/errors/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

void Linked_rings::assign(const std::vector<Point_2D>& points, const std::vector<int>& ends)
{
    xy_ = points;
    vertices_.resize(points.size());
    rings_.clear();
    first_ring_ = last_ring_ = -1;
    int begin = 0;
    for (const int end : ends) {
        const int ring = new_ring();
        // Taken after new_ring, whose push_back may move the records.
        Ring& r = rings_[std::size_t(ring)];
        r.first = begin;
        r.size = end - begin;
        // With begin 3 and end 6 the links run 3, 4, 5 and back to 3; a lone vertex links to
        // itself.
        for (int v = begin; v < end; ++v)
            vertices_[std::size_t(v)] = { v == begin ? end - 1 : v - 1, v + 1 == end ? begin : v + 1, ring };
        begin = end;
    }
    vertex_count_ = int(points.size());
}

void Linked_rings::get_rings(std::vector<Point_2D>& points, std::vector<int>& ends) const
{
    points.clear();
    ends.clear();
    if (vertex_count_ == 0)
        return;
    for (int ring = first_ring_; ring != -1; ring = get_next_path(ring)) {
        const int n = get_path_size(ring);
        if (n == 0)
            continue;
        int v = get_first_vertex(ring);
        // The recorded size ends this walk, not the return to the first vertex, so it must match
        // the cycle.
        for (int i = 0; i < n; ++i, v = get_next_vertex(v))
            points.push_back(get_xy(v));
        ends.push_back(int(points.size()));
    }
}

int Linked_rings::new_ring()
{
    const int ring = int(rings_.size());
    rings_.push_back({ -1, 0, closed_path, last_ring_, -1 });
    if (last_ring_ != -1)
        rings_[std::size_t(last_ring_)].next = ring;
    else
        first_ring_ = ring;
    last_ring_ = ring;
    return ring;
}

void Linked_rings::unlink_ring(int ring)
{
    Ring& r = rings_[std::size_t(ring)];
    if (r.prev != -1)
        rings_[std::size_t(r.prev)].next = r.next;
    else
        first_ring_ = r.next;
    if (r.next != -1)
        rings_[std::size_t(r.next)].prev = r.prev;
    else
        last_ring_ = r.prev;
    r.prev = r.next = -1;
}

int Linked_rings::split_segment_at_parameters(int vertex, const double* parameters, int count)
{
    const int end = get_next_vertex(vertex);
    if (end == -1)
        throw_invalid_argument();
    const int ring = get_path_from_vertex(vertex);
    const Point_2D a = get_xy(vertex);
    const Point_2D b = get_xy(end);
    int inserted = 0;
    int current = vertex;
    for (int i = 0; i < count; ++i) {
        const double t = parameters[i];
        // Written as a negation so that NaN is skipped too.
        if (!(t > 0.0 && t < 1.0))
            continue;
        const int added = int(xy_.size());
        // Parameters refer to the whole original edge: on x from 0 to 10, 0.2 and 0.5 give 2 and
        // 5. They must ascend, as each vertex is linked after the one before.
        xy_.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        vertices_.push_back({ current, end, ring });
        vertices_[std::size_t(current)].next = added;
        vertices_[std::size_t(end)].prev = added;
        current = added;
        ++inserted;
    }
    rings_[std::size_t(ring)].size += inserted;
    vertex_count_ += inserted;
    return inserted;
}

void Linked_rings::detach_vertex(int vertex, bool /*keep_previous_segment*/)
{
    int prev = get_prev_vertex(vertex);
    int next = get_next_vertex(vertex);
    // A vertex alone in its cycle has no neighbours to relink.
    if (prev == vertex)
        prev = next = -1;
    if (prev != -1)
        set_next_vertex(prev, next);
    if (next != -1)
        set_prev_vertex(next, prev);
    --vertex_count_;
}

int Linked_rings::remove_path(int ring)
{
    // Read before unlink_ring, which resets the ring's own links to -1.
    const int next = get_next_path(ring);
    Ring& r = rings_[std::size_t(ring)];
    vertex_count_ -= r.size;
    r.size = 0;
    r.first = -1;
    unlink_ring(ring);
    return next;
}

void Linked_rings::unlink_path(int ring)
{
    // Unlike remove_path, this leaves vertex_count_ alone, since the vertices live on.
    rings_[std::size_t(ring)].first = -1;
    unlink_ring(ring);
}

int Linked_rings::insert_path(int /*geometry*/, int ring_vertex, int preferred_first, bool* found_preferred)
{
    const int ring = new_ring();
    bool found = false;
    int count = 0;
    int v = ring_vertex;
    // The links must already lead back to ring_vertex, or the walk does not end properly.
    do {
        set_path_to_vertex(v, ring);
        found = found || v == preferred_first;
        ++count;
        v = get_next_vertex(v);
    } while (v != ring_vertex);
    Ring& r = rings_[std::size_t(ring)];
    r.first = found ? preferred_first : ring_vertex;
    r.size = count;
    if (found_preferred)
        *found_preferred = found;
    return ring;
}

} // namespace Vexa_runtimecore::Geometry
