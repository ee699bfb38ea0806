#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"
#include "geometry/topology/Xy_run_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace Vexa_runtimecore::Geometry {

namespace {

bool is_multi_path(int type)
{
    return (type & Geometry_kind::multi_path) != 0;
}

// A block at a time, by the exponent bits, all set only for infinities and
// NaNs: adding one to the lowest of them carries into the sign bit exactly
// then. The loop has no exit and only integer and, add and or, which the
// compiler vectorises; testing each vertex cost a sixth of loading it.
bool has_non_finite_xy(const Block_array<double>& positions, int point_count)
{
    constexpr std::uint64_t exponent = 0x7ff0000000000000u;
    constexpr std::uint64_t lowest_exponent_bit = std::uint64_t(1) << 52;
    std::uint64_t carries = 0;
    std::int64_t left = 2 * std::int64_t(point_count);
    const auto& blocks = positions.blocks();
    for (int b = 0; left > 0 && b < blocks.size(); ++b) {
        const double* values = blocks[b].data();
        const int n = int(std::min<std::int64_t>(left, blocks[b].size()));
        for (int k = 0; k < n; ++k) {
            std::uint64_t bits;
            std::memcpy(&bits, values + k, sizeof bits);
            carries |= (bits & exponent) + lowest_exponent_bit;
        }
        left -= n;
    }
    return (carries >> 63) != 0;
}

// An envelope as the polygon of its four corners.
std::unique_ptr<Polygon> envelope_as_polygon(const Envelope& envelope)
{
    auto polygon = std::make_unique<Polygon>(envelope.get_description());
    polygon->add_envelope(envelope, false);
    return polygon;
}

} // namespace

const Block_array<double>& Edit_shape::source_positions(const Multi_vertex_geometry_impl& impl)
{
    return static_cast<const Attribute_stream_of_dbl&>(*impl.get_attribute_stream(Semantics::position))
        .get_block_array();
}

// Everything that can refuse a geometry is checked before the shape changes.
void Edit_shape::check_addable(const Geometry& geometry) const
{
    const int type = geometry.get_type();
    if (type == Geometry_type::Envelope) {
        Envelope_2D bounds;
        geometry.query_envelope_2D(bounds);
        if (!bounds.is_empty()
            && !(std::isfinite(bounds.xmin) && std::isfinite(bounds.ymin) && std::isfinite(bounds.xmax)
                && std::isfinite(bounds.ymax)))
            throw_invalid_argument();
        return;
    }
    if (type != Geometry_type::Multi_point && !is_multi_path(type))
        throw_invalid_argument();
    const Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    // A NaN or infinite coordinate would break the strict order of every
    // later sort and sweep.
    if (impl.get_point_count() > 0 && has_non_finite_xy(source_positions(impl), impl.get_point_count()))
        throw_invalid_argument();
    // Without a segment store curves could only be kept as chords.
    if (is_multi_path(type) && segments_.empty() && static_cast<const Multi_path_impl&>(impl).get_curve_count() > 0)
        throw_not_implemented();
}

int Edit_shape::add_geometry(const Geometry& geometry)
{
    check_addable(geometry);
    const int type = geometry.get_type();
    if (type == Geometry_type::Envelope) {
        const auto polygon = envelope_as_polygon(static_cast<const Envelope&>(geometry));
        const int g = create_geometry(Geometry_type::Polygon, polygon->get_description());
        copy_multi_path(g, *polygon);
        return g;
    }
    const int g = create_geometry(type, geometry.get_description());
    if (type == Geometry_type::Multi_point)
        copy_multi_point(g, static_cast<const Multi_point&>(geometry));
    else
        copy_multi_path(g, geometry);
    return g;
}

int Edit_shape::add_path_as_polygon(const Multi_path& multipath, int path)
{
    Polygon polygon(multipath.get_description());
    static_cast<Multi_path_impl&>(*polygon.get_impl())
        .add_path(static_cast<const Multi_path_impl&>(*multipath.get_impl()), path, true);
    check_addable(polygon);
    const int g = create_geometry(Geometry_type::Polygon, polygon.get_description());
    copy_multi_path(g, polygon);
    const int p = get_first_path(g);
    if (p != -1)
        set_closed_path(p, true);
    return g;
}

void Edit_shape::append_multi_path(int geometry, const Geometry& multipath)
{
    if (!is_multi_path(multipath.get_type()))
        throw_invalid_argument();
    check_addable(multipath);
    copy_multi_path(geometry, multipath);
}

void Edit_shape::append_multi_point(int geometry, const Multi_point& multipoint)
{
    check_addable(multipoint);
    copy_multi_point(geometry, multipoint);
}

void Edit_shape::copy_multi_path(int geometry, const Geometry& multipath)
{
    const auto& source = static_cast<const Multi_path_impl&>(*multipath.get_impl());
    // The streams are taken again only when the source brings attributes the
    // store lacks: a shape loaded geometry by geometry, like a grid's cells,
    // paid for it at every one.
    const Vertex_description* description = source.get_description();
    if ((description->get_mask() & ~store_impl_->get_description()->get_mask()) != 0) {
        store_impl_->merge_vertex_description(description);
        refresh_store();
    }
    vertices_.reserve(vertex_count_ + source.get_point_count());
    // A new vertex takes a freed slot, below the store's size already, or
    // the next one above every slot taken: none reaches the live count plus
    // the new ones.
    reserve_store(vertex_count_ + source.get_point_count());
    paths_.reserve(path_count_ + source.get_path_count());
    // The buffer curves are copied through, made only when there are any:
    // making one builds a segment of every kind.
    std::optional<Segment_buffer> curves;
    if (!segments_.empty() && source.get_curve_count() > 0)
        curves.emplace();
    if (source.get_point_count() == 0)
        return;
    for (int sp = 0, paths = source.get_path_count(); sp < paths; ++sp) {
        const int start = source.get_path_start(sp);
        const int size = source.get_path_size(sp);
        if (size < 2)
            continue;
        const int path = add_path(geometry);
        if (source.is_closed_path(sp))
            set_field_of_path(path, path_flags, closed_path);
        append_source_path(path, source, start, size, curves ? &*curves : nullptr);
    }
}

void Edit_shape::append_source_path(
    int path, const Multi_path_impl& source, int start, int size, Segment_buffer* curves)
{
    // The new path is empty: its vertices are chained here as they are made
    // and the path's ends and counts set once, the same links and slots
    // that adding them one by one gives, without the per-vertex bookkeeping.
    const Block_array<double>& positions = source_positions(source);
    // Without attributes, a segment store or weights a new vertex is its
    // position alone, and the positions are written after the records,
    // block run by block run where the slots follow one another, as they do
    // in a pool with no freed record.
    const bool plain = !has_attributes_ && segments_.empty() && !weights_;
    int first = -1;
    int last = -1;
    int made = 0;
    int first_slot = -1;
    bool consecutive = true;
    const auto finish = [&] {
        if (made == 0)
            return;
        if (plain)
            copy_source_positions(first, first_slot, consecutive, positions, start, made);
        const bool closed = is_closed_path(path);
        vertices_.set_field(first, vertex_prev, closed ? last : -1);
        vertices_.set_field(last, vertex_next, closed ? first : -1);
        set_field_of_path(path, path_first, first);
        set_field_of_path(path, path_last, last);
        add_to_counts(path, made);
        vertex_count_ += made;
    };
    if (plain && store_size_ - vertices_.size() >= size && vertices_.capacity() - vertices_.size() >= size) {
        // Room for every record and slot: the records are made in a row by
        // the pool's appender, which keeps its bump position in registers,
        // each written once and its predecessor linked on to it through the
        // record itself. Neither the pool nor the store grows, so nothing
        // here can throw. A new record's slot is its index, and an index
        // stays below the live count plus the new ones, as in
        // new_chained_vertex. The loop's state lives in locals, copied out
        // at its end: the variables finish reads stay in memory, read again
        // after every record store.
        Index_pool::Appender<4> appender(vertices_);
        std::int32_t* last_record = nullptr;
        int chain_first = -1;
        int chain_last = -1;
        int slot_first = -1;
        bool in_a_row = true;
        for (int k = 0; k < size; ++k) {
            std::int32_t* record;
            int slot;
            const int vertex = appender.new_element(record, slot);
            record[vertex_slot] = slot;
            record[vertex_prev] = chain_last;
            record[vertex_next] = -1;
            record[vertex_path] = path;
            if (last_record) {
                last_record[vertex_next] = vertex;
            } else {
                chain_first = vertex;
                slot_first = slot;
            }
            in_a_row = in_a_row && slot == slot_first + k;
            last_record = record;
            chain_last = vertex;
        }
        first = chain_first;
        last = chain_last;
        first_slot = slot_first;
        consecutive = in_a_row;
        made = size;
    }
    if (made == size) {
        finish();
        return;
    }
    // Each record store may alias any member, so the store's size is read
    // into a local once and again only after the store grows.
    int store_size = store_size_;
    try {
        for (int i = start; i < start + size; ++i) {
            // The first vertex's previous one is set by finish.
            int slot;
            const int vertex = new_chained_vertex(path, last, slot, store_size);
            if (last == -1) {
                first = vertex;
                first_slot = slot;
            }
            last = vertex;
            consecutive = consecutive && slot == first_slot + made;
            ++made;
            if (!plain) {
                copy_vertex_data(vertex, source, positions, i);
                if (curves)
                    set_source_segment(vertex, source, i, true, *curves);
                else
                    reset_slot(slot);
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void Edit_shape::copy_source_positions(
    int first, int first_slot, bool consecutive, const Block_array<double>& positions, int start, int count)
{
    if (!consecutive) {
        Xy_run_reader reader(positions, start);
        for (int v = first, k = 0; k < count; ++k, v = get_next_vertex(v)) {
            const double* from = reader.next();
            double* to = slot_xy(get_vertex_index(v));
            to[0] = from[0];
            to[1] = from[1];
        }
        return;
    }
    // Runs that end where a block of either array does, each copied by a
    // plain loop, which the compiler vectorises: the library copy gains
    // nothing at these lengths, and the instruction counts the benches are
    // judged by count its string move byte by byte.
    int from = 2 * start;
    int to = 2 * first_slot;
    for (int left = 2 * count; left > 0;) {
        const int from_room = positions.block_size() - (from & positions.mask());
        const int to_room = position_mask_ + 1 - (to & position_mask_);
        const int n = std::min(left, std::min(from_room, to_room));
        const double* values = &positions[from];
        double* target = position_blocks_[std::size_t(to >> position_shift_)] + (to & position_mask_);
        for (int k = 0; k < n; ++k)
            target[k] = values[k];
        from += n;
        to += n;
        left -= n;
    }
}

void Edit_shape::append_source_vertex(
    int path, const Multi_path_impl& source, int i, bool copy_curve, Segment_buffer& buffer)
{
    const int vertex = new_vertex();
    copy_vertex_data(vertex, source, source_positions(source), i);
    link_vertex(path, vertex, -1);
    set_source_segment(vertex, source, i, copy_curve, buffer);
}

void Edit_shape::set_source_segment(
    int vertex, const Multi_path_impl& source, int i, bool copy_curve, Segment_buffer& buffer)
{
    const int slot = get_vertex_index(vertex);
    reset_slot(slot);
    if (copy_curve && source.is_curve_segment(i)) {
        source.get_segment_with_attributes(i, buffer);
        std::unique_ptr<Geometry> copy = buffer.get()->clone();
        segments_[std::size_t(slot)].reset(static_cast<Segment*>(copy.release()));
    }
}

void Edit_shape::copy_multi_point(int geometry, const Multi_point& multipoint)
{
    const Multi_vertex_geometry_impl& source = *multipoint.get_impl();
    store_impl_->merge_vertex_description(source.get_description());
    refresh_store();
    vertices_.reserve(vertex_count_ + source.get_point_count());
    reserve_store(vertex_count_ + source.get_point_count()); // as copy_multi_path
    const int path = add_path(geometry);
    const int n = source.get_point_count();
    if (n == 0)
        return;
    const Block_array<double>& xy = source_positions(source);
    for (int i = 0; i < n; ++i) {
        const int vertex = new_vertex(nullptr);
        copy_vertex_data(vertex, source, xy, i);
        link_vertex(path, vertex, -1);
    }
}

void Edit_shape::copy_vertex_data(
    int vertex, const Multi_vertex_geometry_impl& source, const Block_array<double>& xy, int i)
{
    const int slot = get_vertex_index(vertex);
    double* to = slot_xy(slot);
    to[0] = xy[2 * i];
    to[1] = xy[2 * i + 1];
    if (!has_attributes_)
        return;
    const Vertex_description& store = *store_impl_->get_description();
    const Vertex_description& from = *source.get_description();
    for (int a = 1; a < store.get_attribute_count(); ++a) {
        const int semantics = store.get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        Attribute_stream_base& target = *store_impl_->get_attribute_stream(semantics);
        if (from.has_attribute(semantics)) {
            const Attribute_stream_base& values = *source.get_attribute_stream(semantics);
            for (int c = 0; c < k; ++c)
                target.write_as_dbl(slot * k + c, values.read_as_dbl(i * k + c));
        } else {
            for (int c = 0; c < k; ++c)
                target.write_as_dbl(slot * k + c, Vertex_description::get_default_value(semantics));
        }
    }
}

// ---------------------------------------------------------------------------
// Reading back

std::unique_ptr<Geometry> Edit_shape::get_geometry(int geometry) const
{
    const int type = get_geometry_type(geometry);
    const Vertex_description* description = get_vertex_description();
    std::unique_ptr<Geometry> result;
    if (type == Geometry_type::Multi_point)
        result = std::make_unique<Multi_point>(description);
    else if (type == Geometry_type::Polygon)
        result = std::make_unique<Polygon>(description);
    else
        result = std::make_unique<Polyline>(description);
    const int total = get_point_count(geometry);
    if (total == 0)
        return result;

    // Paths without vertices (a filter may have emptied one) are left out,
    // so that no path of the result is empty.
    const bool multi_point = type == Geometry_type::Multi_point;
    std::vector<int> kept;
    for (int p = get_first_path(geometry); p != -1; p = get_next_path(p)) {
        if (get_path_size(p) > 0)
            kept.push_back(p);
        if (multi_point)
            break; // a multipoint has one path
    }
    int count = 0;
    for (const int p : kept)
        count += get_path_size(p);

    Multi_vertex_geometry_impl& impl = *result->get_impl();
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        std::shared_ptr<Attribute_stream_base> stream = Attribute_stream_base::create_default_stream(semantics, count);
        if (semantics == Semantics::position) {
            // The bulk of the copy: gathered into a local run and written a
            // run at a time, not value by value through the stream's
            // block look-ups.
            auto& positions = static_cast<Attribute_stream_of_dbl&>(*stream);
            constexpr int run_values = 512;
            double run[run_values];
            int filled = 0;
            int written = 0;
            for (const int p : kept) {
                int v = get_first_vertex(p);
                for (int j = 0, n = get_path_size(p); j < n; ++j, v = get_next_vertex(v)) {
                    const Point_2D xy = get_xy(v);
                    run[filled] = xy.x;
                    run[filled + 1] = xy.y;
                    filled += 2;
                    if (filled == run_values) {
                        positions.write_range_from_buffer(written, filled, run);
                        written += filled;
                        filled = 0;
                    }
                }
            }
            if (filled > 0)
                positions.write_range_from_buffer(written, filled, run);
            impl.set_attribute_stream(semantics, stream);
            continue;
        }
        const Attribute_stream_base& from = *store_impl_->get_attribute_stream(semantics);
        int i = 0;
        for (const int p : kept) {
            int v = get_first_vertex(p);
            for (int j = 0, n = get_path_size(p); j < n; ++j, ++i, v = get_next_vertex(v)) {
                const int slot = get_vertex_index(v);
                for (int c = 0; c < k; ++c)
                    stream->write_as_dbl(i * k + c, from.read_as_dbl(slot * k + c));
            }
        }
        impl.set_attribute_stream(semantics, stream);
    }
    if (multi_point) {
        impl.set_point_count(count);
    } else {
        auto starts = std::make_shared<Attribute_stream_of_int32>(int(kept.size()) + 1, 0);
        auto flags = std::make_shared<Attribute_stream_of_int_8>(int(kept.size()) + 1, std::int8_t(0));
        int start = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            starts->write(int(i), start);
            const int f = get_path_flags(kept[i]);
            flags->write(int(i), std::int8_t(((f & closed_path) ? 1 : 0) | ((f & ring_path) ? 2 : 0)));
            start += get_path_size(kept[i]);
        }
        starts->write(int(kept.size()), start);
        auto& multipath = static_cast<Multi_path_impl&>(impl);
        multipath.set_paths_stream(starts);
        multipath.set_path_flags_stream(flags);
    }
    impl.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    return result;
}

} // namespace Vexa_runtimecore::Geometry
