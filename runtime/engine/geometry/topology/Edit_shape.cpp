/*
 * Keeps the vertices of several geometries in one shared store, where a vertex record leads to a
 * slot and the slot holds its position, attributes, weight and segment. The first create_geometry
 * makes the store; before that there is no store to write a point to or grow. Growth goes through
 * resize_store, which brings the segment and weight arrays along and ends in refresh_store, since
 * raw pointers into the position stream are cached for fast access. Geometries, paths and vertices
 * are linked records with -1 as the end mark, and Vertex_iterator walks them in that order.
 */
#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geometry {

Edit_shape::Edit_shape() = default;
Edit_shape::~Edit_shape() = default;

// ---------------------------------------------------------------------------
// Records and the store

void Edit_shape::grow_store_for(int vertex, int slot)
{
    // The record exists before its slot does. If growth throws, the record is given back;
    // vertex_count_ is not lowered here, as it is in free_vertex, so it must not have been raised
    // yet.
    try {
        grow_store(slot);
    } catch (...) {
        vertices_.delete_element(vertex);
        throw;
    }
}

int Edit_shape::new_vertex(const Point* point)
{
    const int vertex = new_vertex();
    const int slot = get_vertex_index(vertex);
    // Resetting comes first, as it would otherwise wipe the point just stored. Without a point the
    // slot stays as the reset leaves it.
    reset_slot(slot);
    if (point)
        store_point(slot, *point);
    return vertex;
}

void Edit_shape::store_point(int slot, const Point& point)
{
    const Vertex_description* description = point.get_description();
    // Must be worked out before set_point, which may widen the store's description and so hide the
    // difference. With a store mask of 001 and a point mask of 101, 101 & ~001 leaves 100: a new
    // attribute.
    const bool brings_attributes = (description->get_mask() & ~store_impl_->get_description()->get_mask()) != 0;
    store_impl_->set_point(slot, point);
    // Only a point with attributes the store lacks changes its streams;
    // rereading them for every vertex cost more than writing the vertex.
    if (brings_attributes)
        refresh_store();
}

// Gives back the record only: neighbours' links and path sizes are not touched, so the vertex has
// to be out of its path already.
void Edit_shape::free_vertex(int vertex)
{
    vertices_.delete_element(vertex);
    --vertex_count_;
}

void Edit_shape::grow_store(int slot)
{
    // A store outgrown one slot at a time has been loaded and is being
    // added to: cracking's split points, then the result's rings, copies of
    // up to every vertex. Doubling takes both in one growth where half again
    // took two, each copying the whole store, and ends no larger.
    resize_store(slot > 15 ? int(std::min<std::int64_t>(std::int64_t(slot) * 2, std::numeric_limits<int>::max())) : 16);
}

// Does nothing when the store is large enough. From 100 slots, a request for 110 gives 150 and one
// for 400 gives exactly 400.
void Edit_shape::reserve_store(int slot_count)
{
    // By half again at the least: a shape loaded geometry by geometry would
    // otherwise copy its store at each.
    if (slot_count > store_size_)
        resize_store(std::max(slot_count, store_size_ > 15 ? int(std::int64_t(store_size_) * 3 / 2) : 16));
}

void Edit_shape::resize_store(int size)
{
    store_impl_->reserve(size, false);
    store_impl_->set_point_count(size);
    // An empty segment array means that no vertex has a segment of its own, so it stays empty;
    // otherwise it needs an entry for every slot.
    if (!segments_.empty())
        segments_.resize(std::size_t(size));
    if (weights_)
        weights_->resize(size, 1.0);
    // Set only once every array has grown, and before refresh_store, which takes a size of 0 to
    // mean that there are no positions.
    store_size_ = size;
    refresh_store();
}

// Has to run after anything that may replace the streams, or the cached block pointers would
// dangle. Needs store_impl_ to be set.
void Edit_shape::refresh_store()
{
    // The streams may be new objects after growth or a description change.
    positions_ = store_size_ == 0
        ? nullptr
        : static_cast<Attribute_stream_of_dbl*>(store_impl_->get_attribute_stream(Semantics::position).get());
    position_blocks_.clear();
    if (positions_) {
        const Block_array<double>& values = positions_->get_block_array();
        position_shift_ = values.shift();
        position_mask_ = values.mask();
        const auto& blocks = values.blocks();
        // The stream is the shape's own; only its accessor is const.
        for (int b = 0; b < blocks.size(); ++b)
            position_blocks_.push_back(const_cast<double*>(blocks[b].data()));
    }
    // Position counts as one attribute, so more than one means there is something besides x and y
    // to carry.
    has_attributes_ = store_impl_->get_description()->get_attribute_count() > 1;
}

const Vertex_description* Edit_shape::get_vertex_description() const
{
    return store_impl_ ? store_impl_->get_description() : get_default_vertex_description();
}

void Edit_shape::get_point(int vertex, Point& point) const
{
    store_impl_->get_point(get_vertex_index(vertex), point);
}

// One point is reused between calls: the next call returns the same object, still holding its last
// values when the description has not changed.
Point& Edit_shape::scratch_point()
{
    if (!scratch_point_)
        scratch_point_ = std::make_unique<Point>(get_vertex_description());
    else if (scratch_point_->get_description() != get_vertex_description())
        scratch_point_->assign_vertex_description(get_vertex_description());
    return *scratch_point_;
}

// Covers vertex positions only, so a curve bulging beyond its end points is not accounted for.
// Without vertices the envelope stays empty.
Envelope_2D Edit_shape::get_envelope_2D() const
{
    Envelope_2D envelope;
    envelope.set_empty();
    Vertex_iterator vertices = query_vertex_iterator();
    for (int v = vertices.next(); v != -1; v = vertices.next())
        envelope.merge(get_xy(v));
    return envelope;
}

// ---------------------------------------------------------------------------
// Vertex iteration

Edit_shape::Vertex_iterator::Vertex_iterator(const Edit_shape& shape)
    : shape_(&shape)
{
    const int g = shape.get_first_geometry();
    enter(g, g == -1 ? -1 : shape.get_first_path(g));
}

// Settles on the first non-empty path from the given one onwards, passing over empty paths and
// geometries. The path's size is noted along with its first vertex because the next links of a
// ring run round and never give -1.
void Edit_shape::Vertex_iterator::enter(int geometry, int path)
{
    while (geometry != -1) {
        for (; path != -1; path = shape_->get_next_path(path)) {
            if (shape_->get_path_size(path) > 0) {
                geometry_ = geometry;
                path_ = path;
                vertex_ = shape_->get_first_vertex(path);
                left_in_path_ = shape_->get_path_size(path);
                return;
            }
        }
        geometry = shape_->get_next_geometry(geometry);
        if (geometry != -1)
            path = shape_->get_first_path(geometry);
    }
    vertex_ = -1;
}

// ---------------------------------------------------------------------------
// Segments

std::shared_ptr<Segment> Edit_shape::get_segment(int vertex) const
{
    if (segments_.empty())
        return nullptr;
    return segments_[std::size_t(get_vertex_index(vertex))];
}

// Takes a slot, where get_segment takes a vertex. The array is made at the first real segment, so
// clearing one in a shape that has none costs nothing.
void Edit_shape::set_segment(int slot, std::shared_ptr<Segment> segment)
{
    if (segments_.empty()) {
        if (!segment)
            return;
        segments_.resize(std::size_t(store_size_));
    }
    segments_[std::size_t(slot)] = std::move(segment);
}

// Gives the straight line to the next vertex even where a segment is stored. At the end of an open
// path it returns false and leaves the line alone.
bool Edit_shape::query_line(int vertex, Line& line) const
{
    const int next = get_next_vertex(vertex);
    if (next == -1)
        return false;
    if (has_attributes_) {
        Point point;
        get_point(vertex, point);
        line.set_endpoint(0, point);
        get_point(next, point);
        line.set_endpoint(1, point);
    } else {
        const Point_2D start = get_xy(vertex);
        const Point_2D end = get_xy(next);
        line.set_start_xy(start.x, start.y);
        line.set_end_xy(end.x, end.y);
    }
    return true;
}

// Call after the new position is written, as it is read back from the store. When B moves in
// A-B-C, the segment kept at B gets a new start and the one kept at A a new end.
void Edit_shape::move_segment_ends(int vertex)
{
    if (segments_.empty())
        return;
    const Point_2D xy = get_xy(vertex);
    if (const auto& own = segments_[std::size_t(get_vertex_index(vertex))])
        own->set_start_xy(xy.x, xy.y);
    const int prev = get_prev_vertex(vertex);
    if (prev != -1)
        if (const auto& previous = segments_[std::size_t(get_vertex_index(prev))])
            previous->set_end_xy(xy.x, xy.y);
}

// ---------------------------------------------------------------------------
// Geometry records

int Edit_shape::create_geometry(int type, const Vertex_description* description)
{
    if (!description)
        description = get_default_vertex_description();
    if (!store_) {
        store_ = std::make_shared<Multi_point>(description);
        store_impl_ = store_->get_impl();
    } else if ((description->get_mask() & ~store_impl_->get_description()->get_mask()) != 0) {
        // The shared description only ever widens, so vertices of earlier geometries gain the new
        // attributes too.
        store_impl_->merge_vertex_description(description);
    }
    refresh_store();
    const int geometry = geometries_.new_element();
    set_field_of_geometry(geometry, geometry_type, type);
    set_field_of_geometry(geometry, geometry_vertex_count, 0);
    set_field_of_geometry(geometry, geometry_path_count, 0);
    set_field_of_geometry(geometry, geometry_index, geometries_.get_index(geometry));
    set_field_of_geometry(geometry, geometry_prev, last_geometry_);
    // Appends to the end of the list, so geometries are visited in the order they were created.
    if (last_geometry_ != -1)
        set_field_of_geometry(last_geometry_, geometry_next, geometry);
    else
        first_geometry_ = geometry;
    last_geometry_ = geometry;
    return geometry;
}

} // namespace Vexa_runtimecore::Geometry
