/*
 * Edits the shape's linked records in place: paths are chained under a geometry and vertices under
 * a path, by handles in both directions, with -1 for no neighbour. A closed path's last vertex
 * leads on to its first, so a walk has to stop by count or on meeting its start again. The records
 * also hold first, last and counts, of which some helpers update only a part and leave the rest to
 * their callers. Curves are kept apart, under the slot of the vertex they start from, with end
 * points of their own that must follow the vertices.
 */
#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/segments/Segment.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Geometry {

// ---------------------------------------------------------------------------
// Paths

int Edit_shape::new_path(int geometry)
{
    const int path = paths_.new_element();
    const int index = paths_.get_index(path);
    set_field_of_path(path, path_index, index);
    set_field_of_path(path, path_count_field, 0);
    set_field_of_path(path, path_flags, 0);
    set_field_of_path(path, path_geometry, geometry);
    if (index >= int(path_areas_.size())) {
        // Grows by half, so that adding many paths does not resize each time: index 0 gives 16
        // entries, index 16 gives 24. The product is taken in 64 bits because index * 3 could
        // overflow an int.
        const std::size_t size = index > 15 ? std::size_t(std::int64_t(index) * 3 / 2) : 16;
        path_areas_.resize(size);
        path_side_values_.resize(size);
    }
    // Set even when the arrays did not grow, since resizing leaves existing entries as they are.
    path_areas_[std::size_t(index)] = 0.0;
    path_side_values_[std::size_t(index)] = 0.0;
    ++path_count_;
    return path;
}

// Raises the geometry's path count but not its vertex count; a caller linking a path that already
// has vertices, as move_path does, adds those itself.
void Edit_shape::link_path_at_end(int geometry, int path)
{
    const int last = get_last_path(geometry);
    set_field_of_path(path, path_prev, last);
    set_field_of_path(path, path_next, -1);
    if (last != -1)
        set_field_of_path(last, path_next, path);
    else
        set_field_of_geometry(geometry, geometry_first_path, path);
    set_field_of_geometry(geometry, geometry_last_path, path);
    set_field_of_path(path, path_geometry, geometry);
    set_field_of_geometry(geometry, geometry_path_count, get_path_count(geometry) + 1);
}

// Changes links only. The path keeps its path_geometry field, and the counts of the geometry are
// left to the caller.
void Edit_shape::unlink_path_from_geometry(int path)
{
    const int geometry = get_geometry_from_path(path);
    const int prev = get_prev_path(path);
    const int next = get_next_path(path);
    if (prev != -1)
        set_field_of_path(prev, path_next, next);
    else
        set_field_of_geometry(geometry, geometry_first_path, next);
    if (next != -1)
        set_field_of_path(next, path_prev, prev);
    else
        set_field_of_geometry(geometry, geometry_last_path, prev);
    set_field_of_path(path, path_prev, -1);
    set_field_of_path(path, path_next, -1);
}

int Edit_shape::add_path(int geometry)
{
    const int path = new_path(geometry);
    link_path_at_end(geometry, path);
    return path;
}

void Edit_shape::set_ring_path(int path, bool ring)
{
    const int flags = get_path_flags(path);
    set_field_of_path(path, path_flags, ring ? flags | ring_path : flags & ~ring_path);
}

// Makes a path out of vertices that are already linked as a ring. The walk ends only on coming
// back to ring_vertex, so the chain must be closed. The geometry's vertex count is not changed
// here.
int Edit_shape::insert_path(int geometry, int ring_vertex, int preferred_first, bool* found_preferred)
{
    const int path = add_path(geometry);
    bool found = false;
    int count = 0;
    int v = ring_vertex;
    do {
        vertices_.set_field(v, vertex_path, path);
        found = found || v == preferred_first;
        ++count;
        v = get_next_vertex(v);
    } while (v != ring_vertex);
    // preferred_first becomes the first vertex only if the walk met it, otherwise ring_vertex
    // does. In a ring the last vertex is simply the one before the first, whichever was chosen.
    const int first = found ? preferred_first : ring_vertex;
    set_field_of_path(path, path_count_field, count);
    set_field_of_path(path, path_first, first);
    set_field_of_path(path, path_last, get_prev_vertex(first));
    set_field_of_path(path, path_flags, closed_path);
    if (found_preferred)
        *found_preferred = found;
    return path;
}

// Drops the path record alone: unlike remove_path, it neither frees the vertices nor changes the
// geometry's counts.
void Edit_shape::unlink_path(int path)
{
    set_field_of_path(path, path_first, -1);
    set_field_of_path(path, path_last, -1);
    unlink_path_from_geometry(path);
    paths_.delete_element(path);
    --path_count_;
}

int Edit_shape::remove_path(int path)
{
    const int geometry = get_geometry_from_path(path);
    // Read before the record is unlinked and deleted, and returned so that a loop over the paths
    // can go on from there.
    const int next = get_next_path(path);
    remove_path_vertices(path);
    unlink_path_from_geometry(path);
    set_field_of_geometry(geometry, geometry_path_count, get_path_count(geometry) - 1);
    paths_.delete_element(path);
    --path_count_;
    return next;
}

void Edit_shape::remove_path_vertices(int path)
{
    const int n = get_path_size(path);
    int v = get_first_vertex(path);
    // Goes by count because a closed chain never reaches -1. The next handle is read before the
    // vertex holding it is freed.
    for (int i = 0; i < n; ++i) {
        const int next = get_next_vertex(v);
        free_vertex(v);
        v = next;
    }
    const int geometry = get_geometry_from_path(path);
    set_field_of_geometry(geometry, geometry_vertex_count, get_point_count(geometry) - n);
    set_field_of_path(path, path_count_field, 0);
    set_field_of_path(path, path_first, -1);
    set_field_of_path(path, path_last, -1);
}

void Edit_shape::set_closed_path(int path, bool closed)
{
    // Beyond saving work, this keeps the closing curve of a path that is already closed, which the
    // code below would drop.
    if (is_closed_path(path) == closed)
        return;
    const int first = get_first_vertex(path);
    const int last = get_last_vertex(path);
    // An empty path has no links to change and only gets the flag; link_vertex then joins the ends
    // as vertices arrive.
    if (first != -1) {
        vertices_.set_field(last, vertex_next, closed ? first : -1);
        vertices_.set_field(first, vertex_prev, closed ? last : -1);
        // The last vertex's segment is the one that closing adds or opening takes away, so no
        // curve may stay there: a newly closed path gets a straight closing segment.
        set_segment(get_vertex_index(last), nullptr);
    }
    const int flags = get_path_flags(path);
    set_field_of_path(path, path_flags, closed ? flags | closed_path : flags & ~closed_path);
}

// Moves a path with its vertices in front of before, or to the end when before is -1. The path
// before must belong to the target geometry, which is not checked.
void Edit_shape::move_path(int geometry, int before, int path)
{
    if (path == -1)
        throw_invalid_argument();
    if (before == path)
        return;
    const int from = get_geometry_from_path(path);
    const int n = get_path_size(path);
    unlink_path_from_geometry(path);
    // The counts come off the old geometry before they are added to the new one, so a move within
    // one geometry leaves them unchanged.
    set_field_of_geometry(from, geometry_path_count, get_path_count(from) - 1);
    set_field_of_geometry(from, geometry_vertex_count, get_point_count(from) - n);
    if (before == -1) {
        link_path_at_end(geometry, path);
    } else {
        // Must be read after the unlinking: if path stood directly in front of before, an earlier
        // read would give path itself and link it to itself.
        const int prev = get_prev_path(before);
        set_field_of_path(path, path_prev, prev);
        set_field_of_path(path, path_next, before);
        set_field_of_path(before, path_prev, path);
        if (prev != -1)
            set_field_of_path(prev, path_next, path);
        else
            set_field_of_geometry(geometry, geometry_first_path, path);
        set_field_of_path(path, path_geometry, geometry);
        set_field_of_geometry(geometry, geometry_path_count, get_path_count(geometry) + 1);
    }
    set_field_of_geometry(geometry, geometry_vertex_count, get_point_count(geometry) + n);
}

// Swaps the two links of each vertex, so a ring A, B, C runs A, C, B afterwards. On an open chain
// the walk stops at the end, leaving vertices ahead of ring_vertex as they were. The path's first
// and last are not touched.
void Edit_shape::reverse_ring_links(int ring_vertex)
{
    int v = ring_vertex;
    do {
        const int next = get_next_vertex(v);
        vertices_.set_field(v, vertex_next, get_prev_vertex(v));
        vertices_.set_field(v, vertex_prev, next);
        v = next;
    } while (v != ring_vertex && v != -1);
}

// ---------------------------------------------------------------------------
// Vertices

void Edit_shape::add_to_counts(int path, int delta)
{
    set_field_of_path(path, path_count_field, get_path_size(path) + delta);
    const int geometry = get_geometry_from_path(path);
    set_field_of_geometry(geometry, geometry_vertex_count, get_point_count(geometry) + delta);
}

// Puts the vertex in front of before, or at the end when before is -1, and raises the counts of
// both the path and its geometry.
void Edit_shape::link_vertex(int path, int vertex, int before)
{
    const int first = get_first_vertex(path);
    const bool closed = is_closed_path(path);
    vertices_.set_field(vertex, vertex_path, path);
    if (first == -1) {
        // The only vertex: a closed path links it to itself.
        vertices_.set_field(vertex, vertex_prev, closed ? vertex : -1);
        vertices_.set_field(vertex, vertex_next, closed ? vertex : -1);
        set_field_of_path(path, path_first, vertex);
        set_field_of_path(path, path_last, vertex);
    } else {
        // Appending D to a closed path A, B, C gives it next A and prev C; on an open path its
        // next is -1.
        const int next = before == -1 ? (closed ? first : -1) : before;
        const int prev = before == -1 ? get_last_vertex(path) : get_prev_vertex(before);
        vertices_.set_field(vertex, vertex_prev, prev);
        vertices_.set_field(vertex, vertex_next, next);
        if (prev != -1)
            vertices_.set_field(prev, vertex_next, vertex);
        if (next != -1)
            vertices_.set_field(next, vertex_prev, vertex);
        // In a ring, a vertex put before the first has the same neighbours as one put after the
        // last. Only the first and last fields tell the two apart, so just one of them changes.
        if (before == -1)
            set_field_of_path(path, path_last, vertex);
        else if (before == first)
            set_field_of_path(path, path_first, vertex);
    }
    add_to_counts(path, 1);
}

int Edit_shape::add_vertex(int path, const Point* point)
{
    const int vertex = new_vertex(point);
    link_vertex(path, vertex, -1);
    return vertex;
}

// Inline: add_vertex and insert_vertex, the only callers, make the vertices
// of every output ring here, and the call cost a quarter of the vertex.
inline int Edit_shape::new_vertex_at(const Point_2D& xy, int prev, int next, int path)
{
    int slot;
    const int vertex = new_vertex(prev, next, path, slot);
    reset_slot(slot);
    // With attributes the value goes through a whole point, so the others are written too; with
    // positions alone, two direct writes are enough.
    if (has_attributes_) {
        // A slot may be reused: its other attributes go back to defaults.
        Point& point = scratch_point();
        point.reset_attributes_to_default();
        point.set_xy(xy);
        store_impl_->set_point(slot, point);
    } else {
        double* to = slot_xy(slot);
        to[0] = xy.x;
        to[1] = xy.y;
    }
    return vertex;
}

int Edit_shape::add_vertex(int path, const Point_2D& xy)
{
    // The outputs of the topology operations are built vertex by vertex
    // here: linking at the end is written out, not passed through
    // link_vertex's general case.
    const int first = get_first_vertex(path);
    if (first == -1) {
        const int vertex = new_vertex_at(xy);
        link_vertex(path, vertex, -1);
        return vertex;
    }
    const bool closed = is_closed_path(path);
    const int last = get_last_vertex(path);
    // The new record gets its final links and path at once, so only its neighbours and the path's
    // last field remain to be updated.
    const int vertex = new_vertex_at(xy, last, closed ? first : -1, path);
    vertices_.set_field(last, vertex_next, vertex);
    if (closed)
        vertices_.set_field(first, vertex_prev, vertex);
    set_field_of_path(path, path_last, vertex);
    add_to_counts(path, 1);
    return vertex;
}

int Edit_shape::add_vertex_copy(int path, int source_vertex)
{
    Point& point = scratch_point();
    get_point(source_vertex, point);
    // The scratch point is shared with other methods here, so its content is copied before a new
    // vertex is made from it.
    const Point copy(point);
    return add_vertex(path, &copy);
}

int Edit_shape::insert_vertex(int path, int before, const Point* point)
{
    const int vertex = new_vertex(point);
    link_vertex(path, vertex, before);
    return vertex;
}

int Edit_shape::insert_vertex(int path, int before, const Point_2D& xy)
{
    const int vertex = new_vertex_at(xy);
    link_vertex(path, vertex, before);
    return vertex;
}

// Takes a vertex out of its chain and frees it. With update_path false the path's first, last and
// counts stay as they are, for the caller to settle.
void Edit_shape::unlink_vertex(int vertex, bool keep_previous_segment, bool update_path)
{
    const int path = get_path_from_vertex(vertex);
    int prev = get_prev_vertex(vertex);
    int next = get_next_vertex(vertex);
    if (prev == vertex) // the only vertex of a closed path
        prev = next = -1;
    // In a ring of two, prev and next are the same vertex, which these two writes leave linked to
    // itself, as link_vertex does for a single one.
    if (prev != -1)
        vertices_.set_field(prev, vertex_next, next);
    if (next != -1)
        vertices_.set_field(next, vertex_prev, prev);
    if (update_path) {
        // Relies on the count from before the removal, which is why the counts are lowered only
        // further down.
        const bool single = get_path_size(path) < 2;
        if (get_first_vertex(path) == vertex)
            set_field_of_path(path, path_first, single ? -1 : next);
        if (get_last_vertex(path) == vertex)
            set_field_of_path(path, path_last, single ? -1 : prev);
    }
    // Removing B from A, B, C leaves one segment from A to C. It is either A's curve with its end
    // moved to C, or B's curve, now stored under A with its start moved to A. At the end of an
    // open path there is nothing to join.
    if (prev != -1 && next != -1 && !segments_.empty()) {
        const std::size_t prev_slot = std::size_t(get_vertex_index(prev));
        const Point_2D end = get_xy(next);
        if (keep_previous_segment) {
            if (const auto& segment = segments_[prev_slot])
                segment->set_end_xy(end.x, end.y);
        } else {
            // If B's segment was straight, the null pointer moved in clears A's curve, so the
            // joined segment is straight too.
            segments_[prev_slot] = std::move(segments_[std::size_t(get_vertex_index(vertex))]);
            if (const auto& segment = segments_[prev_slot]) {
                const Point_2D start = get_xy(prev);
                segment->set_start_xy(start.x, start.y);
            }
        }
    }
    if (update_path)
        add_to_counts(path, -1);
    // Freed last, since the vertex's slot is still needed above to find its curve.
    free_vertex(vertex);
}

int Edit_shape::remove_vertex(int vertex, bool keep_previous_segment)
{
    // Read before the vertex is freed. A vertex that is its own next was alone in its ring, so -1
    // is returned.
    int next = get_next_vertex(vertex);
    if (next == vertex)
        next = -1;
    unlink_vertex(vertex, keep_previous_segment, true);
    return next;
}

void Edit_shape::detach_vertex(int vertex, bool keep_previous_segment)
{
    unlink_vertex(vertex, keep_previous_segment, false);
}

void Edit_shape::set_point(int vertex, const Point& point)
{
    store_point(get_vertex_index(vertex), point);
    // Curves hold their own end points, so those at this vertex have to move with it.
    move_segment_ends(vertex);
}

void Edit_shape::set_weight(int vertex, double weight)
{
    // Weights below 1 are raised to 1: 0.3 is stored as 1.0.
    weight = std::max(weight, 1.0);
    if (!weights_) {
        // No weight stream means that each vertex weighs 1, so a weight of 1 creates none. Once
        // the stream exists, 1 has to be written, as it may replace a larger value.
        if (weight == 1.0)
            return;
        weights_ = std::make_shared<Attribute_stream_of_dbl>(store_size_, 1.0);
    }
    weights_->write(get_vertex_index(vertex), weight);
}

// The weight replaces the target's and is not added to it. A user index of -1 counts as unset and
// does not overwrite the target's value. Call this before removing from_vertex, as it reads that
// vertex's slot.
void Edit_shape::transfer_vertex_data(int from_vertex, int to_vertex)
{
    if (weights_)
        weights_->write(get_vertex_index(to_vertex), get_weight(from_vertex));
    for (int i = 0; i < vertex_indices_.count(); ++i) {
        if (!vertex_indices_.exists(i))
            continue;
        const int value = get_user_index(from_vertex, i);
        if (value != -1)
            set_user_index(to_vertex, i, value);
    }
}

void Edit_shape::apply_transformation(const Transformation_2D& transformation)
{
    if (!positions_)
        return; // no vertex was ever made
    // Works on the store's slots from 0 to store_size_ and not along the paths, so the links play
    // no part.
    positions_->apply_transformation(transformation, 0, store_size_);
    store_impl_->notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
    // Curves keep coordinates of their own, which the change to the position stream does not
    // reach.
    for (const auto& segment : segments_)
        if (segment)
            segment->apply_transformation(transformation);
}

void Edit_shape::swap_xy() noexcept
{
    if (!positions_)
        return;
    // Through the block addresses get_xy reads by: a slot's x and y share a
    // block, and the stream's own reads and writes cost a call each.
    for (int slot = 0; slot < store_size_; ++slot) {
        double* xy = slot_xy(slot);
        std::swap(xy[0], xy[1]);
    }
    store_impl_->notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
    // As a matrix the exchange gives x' = y and y' = x, so (3, 7) becomes (7, 3), matching what
    // was done to the slots.
    Transformation_2D swap;
    swap.xx = 0.0;
    swap.xy = 1.0;
    swap.yx = 1.0;
    swap.yy = 0.0;
    for (const auto& segment : segments_)
        if (segment)
            segment->apply_transformation(swap);
}

} // namespace Vexa_runtimecore::Geometry
