#include "geometry/formats/shape/shape_import.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/formats/shape/Shape_cursor.h"
#include "geometry/formats/shape/shape_curve_import.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/formats/shape/shape_import_streams.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// The parameters a curve record takes in memory, by record type; checks
// that the record is one of the three and that the buffer holds its data.
int record_parameters(int type, Shape_cursor& cursor)
{
    switch (type) {
    case Shape_layout::circular_arc_type:
        cursor.skip(Shape_layout::circular_arc_data);
        return Elliptic_arc::stored_form_size;
    case Shape_layout::bezier_type:
        cursor.skip(Shape_layout::bezier_data);
        return Cubic_bezier::stored_form_size;
    case Shape_layout::elliptic_arc_type:
        cursor.skip(Shape_layout::elliptic_arc_data);
        return Elliptic_arc::stored_form_size;
    default:
        Shape_cursor::corrupted();
    }
}

// The first pass over a curve section at the cursor: every record checked
// and stepped over. Answers the record count and the parameters they need;
// the cursor ends after the section.
struct Curve_section
{
    std::int64_t records_offset = 0;
    int count = 0;
    std::int64_t parameters = 0;
};

Curve_section walk_curve_section(Shape_cursor& cursor)
{
    Curve_section section;
    section.count = cursor.count();
    // A count the bytes left cannot hold is refused before it is walked.
    if (section.count > cursor.remaining() / Shape_layout::smallest_curve_record)
        Shape_cursor::corrupted();
    section.records_offset = cursor.offset();
    for (int i = 0; i < section.count; ++i) {
        cursor.need(Shape_layout::curve_record_header);
        cursor.int32_unchecked();
        section.parameters += record_parameters(cursor.int32_unchecked(), cursor);
    }
    return section;
}

// The record's parts as they become paths: the record index of each kept
// part's first point (empty parts dropped), then n; for a polygon whether
// each ring's closing point repeats its first and is dropped.
class Record_parts
{
public:
    // Part starts must be non-negative, non-decreasing, begin at 0 and stay
    // within the n points: the parts then cover the points exactly.
    Record_parts(Shape_cursor& cursor, int part_count, int n)
    {
        if (part_count == 0)
            Shape_cursor::corrupted();
        starts.reserve(std::size_t(std::min(part_count, n)) + 1);
        int previous = 0;
        for (int i = 0; i < part_count; ++i) {
            const std::int32_t start = cursor.int32_unchecked();
            if ((i == 0 && start != 0) || start < previous || start > n)
                Shape_cursor::corrupted();
            if ((i == 0 || start != previous) && start < n)
                starts.push_back(start);
            previous = start;
        }
        starts.push_back(n);
    }

    int count() const { return int(starts.size()) - 1; }
    int begin(int part) const { return starts[std::size_t(part)]; }
    int end(int part) const { return starts[std::size_t(part) + 1]; }
    // The part holding the record point at index (0 <= index < n).
    int find(int index) const
    {
        return int(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
    }

    std::vector<std::int32_t> starts;
};

class Multi_path_reader
{
public:
    Multi_path_reader(const Byte_buffer& buffer, Shape_modifiers modifiers, bool polygon, int n)
        : buffer_(buffer)
        , modifiers_(modifiers)
        , polygon_(polygon)
        , n_(n)
    { }

    // The paths and attributes into multi_path; the Z, M and ID ranges into
    // envelope.
    void read(Shape_cursor& cursor, int part_count, Multi_path_impl& multi_path, Envelope& envelope)
    {
        const Record_parts parts(cursor, part_count, n_);
        const std::int64_t points_offset = cursor.offset();
        find_closing_points(parts, points_offset);
        const int paths = parts.count();

        auto starts = std::make_shared<Attribute_stream_of_int32>(paths + 1);
        auto path_flags = std::make_shared<Attribute_stream_of_int_8>(paths + 1, std::int8_t(0));
        auto position = std::make_shared<Attribute_stream_of_dbl>(2 * vertices_);
        int v = 0;
        for (int p = 0; p < paths; ++p) {
            starts->write(p, v);
            if (polygon_)
                path_flags->write(p, std::int8_t(Multi_path_impl::closed_flag));
            for (int i = parts.begin(p); i < kept_end(parts, p); ++i, ++v) {
                position->write(2 * v, cursor.number_unchecked());
                position->write(2 * v + 1, cursor.number_unchecked());
            }
            if (dropped(p))
                cursor.skip(16);
        }
        starts->write(paths, v);

        const auto z = modifiers_.z ? value_section(cursor, parts, Semantics::z, envelope) : nullptr;
        const auto m = modifiers_.m ? value_section(cursor, parts, Semantics::m, envelope) : nullptr;
        if (modifiers_.curves)
            read_curves(cursor, parts, *position);
        const auto ids = modifiers_.ids ? id_section(cursor, parts, envelope) : nullptr;

        multi_path.set_attribute_stream(Semantics::position, position);
        if (z)
            multi_path.set_attribute_stream(Semantics::z, z);
        if (m)
            multi_path.set_attribute_stream(Semantics::m, m);
        if (ids)
            multi_path.set_attribute_stream(Semantics::id, ids);
        multi_path.set_paths_stream(starts);
        multi_path.set_path_flags_stream(path_flags);
        if (segment_flags_)
            multi_path.set_segment_streams(parameters_used_, segment_index_, parameters_, segment_flags_);
        multi_path.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    }

private:
    // A polygon ring of more than one point whose last point equals its
    // first in x and y stores that point only to close it: it is dropped.
    // A missing coordinate counts as equal to a missing one: the writer
    // closes a ring that starts without x or y by that same vertex again,
    // which plain equality would keep as one more vertex on every write and
    // read.
    void find_closing_points(const Record_parts& parts, std::int64_t points_offset)
    {
        vertices_ = n_;
        if (!polygon_)
            return;
        dropped_.assign(std::size_t(parts.count()), false);
        dropped_before_.assign(std::size_t(parts.count()), 0);
        int dropped_so_far = 0;
        for (int p = 0; p < parts.count(); ++p) {
            dropped_before_[std::size_t(p)] = dropped_so_far;
            if (parts.end(p) - parts.begin(p) < 2)
                continue;
            const Point_2D first = point_at(points_offset, parts.begin(p));
            const Point_2D last = point_at(points_offset, parts.end(p) - 1);
            if (same_coordinate(first.x, last.x) && same_coordinate(first.y, last.y)) {
                dropped_[std::size_t(p)] = true;
                ++dropped_so_far;
            }
        }
        vertices_ -= dropped_so_far;
    }

    static bool same_coordinate(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

    Point_2D point_at(std::int64_t points_offset, int index) const
    {
        const std::uint8_t* at = buffer_.data + points_offset + 16 * std::int64_t(index);
        return { Shape_layout::read_double(at, buffer_.little_endian),
            Shape_layout::read_double(at + 8, buffer_.little_endian) };
    }

    bool dropped(int part) const { return polygon_ && dropped_[std::size_t(part)]; }
    int kept_end(const Record_parts& parts, int part) const { return parts.end(part) - (dropped(part) ? 1 : 0); }

    // A Z or M section: the record's range becomes the envelope's interval;
    // the values of kept points form the stream unless each is the default.
    std::shared_ptr<Attribute_stream_of_dbl> value_section(
        Shape_cursor& cursor, const Record_parts& parts, int semantics, Envelope& envelope) const
    {
        cursor.need(16 + 8 * std::int64_t(n_));
        const double low = cursor.value_unchecked();
        const double high = cursor.value_unchecked();
        envelope.set_interval(semantics, 0, low, high);
        auto stream = std::make_shared<Attribute_stream_of_dbl>(vertices_);
        int v = 0;
        for (int p = 0; p < parts.count(); ++p) {
            for (int i = parts.begin(p); i < kept_end(parts, p); ++i)
                stream->write(v++, cursor.value_unchecked());
            if (dropped(p))
                cursor.number_unchecked();
        }
        if (all_default(*stream, vertices_, Vertex_description::get_default_value(semantics)))
            return nullptr;
        return stream;
    }

    std::shared_ptr<Attribute_stream_of_int32> id_section(
        Shape_cursor& cursor, const Record_parts& parts, Envelope& envelope) const
    {
        cursor.need(4 * std::int64_t(n_));
        auto stream = std::make_shared<Attribute_stream_of_int32>(vertices_);
        Envelope_1D range;
        int v = 0;
        for (int p = 0; p < parts.count(); ++p) {
            for (int i = parts.begin(p); i < kept_end(parts, p); ++i) {
                const std::int32_t id = cursor.int32_unchecked();
                stream->write(v++, id);
                range.merge(double(id));
            }
            if (dropped(p))
                cursor.int32_unchecked();
        }
        envelope.set_interval(Semantics::id, 0, range);
        if (all_zero(*stream, vertices_))
            return nullptr;
        return stream;
    }

    // The vertex a curve record starts at, and the vertex its segment ends
    // at. The record names a point of the record; it must start a segment:
    // not the last point of an open path, nor a closing point dropped.
    void curve_vertices(const Record_parts& parts, std::int32_t index, int& from, int& to) const
    {
        if (index < 0 || index >= n_)
            Shape_cursor::corrupted();
        const int p = parts.find(index);
        const bool last = index == parts.end(p) - 1;
        if (!polygon_) {
            if (last)
                Shape_cursor::corrupted();
            from = index;
            to = index + 1;
            return;
        }
        if (last && dropped(p))
            Shape_cursor::corrupted();
        const int shift = dropped_before_[std::size_t(p)];
        from = index - shift;
        // The segment from a ring's last vertex closes the ring.
        to = from + 1 < kept_end(parts, p) - shift ? from + 1 : parts.begin(p) - shift;
    }

    void read_curves(Shape_cursor& cursor, const Record_parts& parts, const Attribute_stream_of_dbl& position)
    {
        const Curve_section section = walk_curve_section(cursor);
        if (section.count == 0)
            return;
        segment_flags_
            = std::make_shared<Attribute_stream_of_int_8>(vertices_, std::int8_t(Multi_path_impl::line_segment));
        segment_index_ = std::make_shared<Attribute_stream_of_int32>(vertices_, -1);
        parameters_ = std::make_shared<Attribute_stream_of_dbl>(int(section.parameters));
        Elliptic_arc arc;
        Cubic_bezier bezier;
        Shape_cursor records(buffer_, section.records_offset);
        double numbers[Elliptic_arc::stored_form_size];
        bool any = false;
        for (int r = 0; r < section.count; ++r) {
            const std::int32_t index = records.int32_unchecked();
            const std::int32_t type = records.int32_unchecked();
            int from = 0;
            int to = 0;
            curve_vertices(parts, index, from, to);
            const Point_2D start(position.read(2 * from), position.read(2 * from + 1));
            const Point_2D end(position.read(2 * to), position.read(2 * to + 1));
            const std::int64_t data = records.offset();
            int stored = 0;
            int flag = Multi_path_impl::arc_segment;
            if (type == Shape_layout::bezier_type) {
                read_bezier_record(start, end, buffer_, data, bezier);
                bezier.write_stored_form(numbers);
                stored = Cubic_bezier::stored_form_size;
                flag = Multi_path_impl::bezier_segment;
                records.skip(Shape_layout::bezier_data);
            } else if (type == Shape_layout::circular_arc_type) {
                if (read_circular_arc_record(start, end, buffer_, data, arc)) {
                    arc.write_stored_form(numbers);
                    stored = Elliptic_arc::stored_form_size;
                }
                records.skip(Shape_layout::circular_arc_data);
            } else {
                if (read_elliptic_arc_record(start, end, buffer_, data, arc)) {
                    arc.write_stored_form(numbers);
                    stored = Elliptic_arc::stored_form_size;
                }
                records.skip(Shape_layout::elliptic_arc_data);
            }
            if (stored == 0)
                continue;
            parameters_->write_range_from_buffer(parameters_used_, stored, numbers);
            segment_index_->write(from, parameters_used_);
            segment_flags_->write(from, std::int8_t(flag));
            parameters_used_ += stored;
            any = true;
        }
        if (!any) {
            segment_flags_.reset();
            segment_index_.reset();
            parameters_.reset();
            parameters_used_ = 0;
        }
    }

    const Byte_buffer& buffer_;
    Shape_modifiers modifiers_;
    bool polygon_;
    int n_;
    int vertices_ = 0;
    std::vector<bool> dropped_;
    std::vector<int> dropped_before_;
    std::shared_ptr<Attribute_stream_of_int_8> segment_flags_;
    std::shared_ptr<Attribute_stream_of_int32> segment_index_;
    std::shared_ptr<Attribute_stream_of_dbl> parameters_;
    int parameters_used_ = 0;
};

// The envelope request: the box and the sections' ranges, every section
// stepped over and the curve records walked to reach the IDs.
std::shared_ptr<Geometry> read_envelope(
    Shape_cursor& cursor, Shape_modifiers modifiers, int part_count, int n, Envelope&& envelope)
{
    cursor.skip(4 * std::int64_t(part_count) + 16 * std::int64_t(n));
    for (int semantics : { Semantics::z, Semantics::m }) {
        if (!(semantics == Semantics::z ? modifiers.z : modifiers.m))
            continue;
        cursor.need(16);
        const double low = cursor.value_unchecked();
        const double high = cursor.value_unchecked();
        envelope.set_interval(semantics, 0, low, high);
        cursor.skip(8 * std::int64_t(n));
    }
    if (modifiers.curves)
        walk_curve_section(cursor);
    if (modifiers.ids) {
        cursor.need(4 * std::int64_t(n));
        Envelope_1D range;
        for (int i = 0; i < n; ++i)
            range.merge(double(cursor.int32_unchecked()));
        envelope.set_interval(Semantics::id, 0, range);
    }
    return std::make_shared<Envelope>(envelope);
}

} // namespace

std::shared_ptr<Geometry> read_multi_path_shape(
    int geometry_type, Shape_modifiers modifiers, bool polygon, int import_flags, const Byte_buffer& buffer)
{
    Shape_cursor cursor(buffer, 4);
    cursor.need(40);
    const double xmin = cursor.number_unchecked();
    const double ymin = cursor.number_unchecked();
    const double xmax = cursor.number_unchecked();
    const double ymax = cursor.number_unchecked();
    const std::int32_t part_count = cursor.count();
    const std::int32_t n = cursor.count();
    // In 64 bits: in 32 they wrap on outside counts and pass.
    cursor.need(4 * std::int64_t(part_count) + 16 * std::int64_t(n));
    const Description_reference description = shape_description(modifiers);
    Envelope envelope(description.get());
    if (n > 0)
        envelope.set_coords(xmin, ymin, xmax, ymax);

    if (geometry_type == Geometry_type::Envelope) {
        if (n == 0)
            return std::make_shared<Envelope>(envelope);
        return read_envelope(cursor, modifiers, part_count, n, std::move(envelope));
    }

    std::shared_ptr<Geometry> geometry;
    if (polygon)
        geometry = std::make_shared<Polygon>(description.get());
    else
        geometry = std::make_shared<Polyline>(description.get());
    auto& multi_path = static_cast<Multi_path_impl&>(*geometry->get_impl());
    if (n > 0) {
        Multi_path_reader(buffer, modifiers, polygon, n).read(cursor, part_count, multi_path, envelope);
        // The record's box and ranges stand, unless the box is no box.
        if (is_stored_box(xmin, ymin, xmax, ymax))
            multi_path.set_cached_envelope(envelope);
    }
    if ((import_flags & shape_import_no_simple_mark) == 0)
        multi_path.set_is_known_simple(1, 0.0);
    return geometry;
}

} // namespace Vexa_runtimecore::Geometry
