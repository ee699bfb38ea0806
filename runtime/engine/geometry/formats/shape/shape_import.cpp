#include "geometry/formats/shape/shape_import.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/shape/Shape_cursor.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/formats/shape/shape_import_streams.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

enum class Record_kind { point, multi_point, polyline, polygon };

// The record's kind and sections from its type word; false for the null
// shape. The basic codes carry Z and M by their number and nothing else; the
// general codes carry the four modifier flags.
bool decode_type(std::int32_t word, Record_kind& kind, Shape_modifiers& modifiers)
{
    struct Basic
    {
        int code;
        Record_kind kind;
        bool z;
        bool m;
    };
    static constexpr Basic basic[] = {
        { Shape_layout::point, Record_kind::point, false, false },
        { Shape_layout::polyline, Record_kind::polyline, false, false },
        { Shape_layout::polygon, Record_kind::polygon, false, false },
        { Shape_layout::multi_point, Record_kind::multi_point, false, false },
        { Shape_layout::point_z, Record_kind::point, true, false },
        { Shape_layout::polyline_z, Record_kind::polyline, true, false },
        { Shape_layout::point_zm, Record_kind::point, true, true },
        { Shape_layout::polyline_zm, Record_kind::polyline, true, true },
        { Shape_layout::polygon_zm, Record_kind::polygon, true, true },
        { Shape_layout::multi_point_zm, Record_kind::multi_point, true, true },
        { Shape_layout::polygon_z, Record_kind::polygon, true, false },
        { Shape_layout::multi_point_z, Record_kind::multi_point, true, false },
        { Shape_layout::point_m, Record_kind::point, false, true },
        { Shape_layout::polyline_m, Record_kind::polyline, false, true },
        { Shape_layout::polygon_m, Record_kind::polygon, false, true },
        { Shape_layout::multi_point_m, Record_kind::multi_point, false, true },
    };
    const int code = word & 0xFF;
    if (code == Shape_layout::null_shape)
        return false;
    for (const Basic& b : basic)
        if (b.code == code) {
            kind = b.kind;
            modifiers = { b.z, b.m, false, false };
            return true;
        }
    switch (code) {
    case Shape_layout::general_polyline:
        kind = Record_kind::polyline;
        break;
    case Shape_layout::general_polygon:
        kind = Record_kind::polygon;
        break;
    case Shape_layout::general_point:
        kind = Record_kind::point;
        break;
    case Shape_layout::general_multi_point:
        kind = Record_kind::multi_point;
        break;
    default:
        throw_invalid_argument("invalid shape type");
    }
    const auto flags = std::uint32_t(word);
    modifiers = { (flags & Shape_layout::has_z_flag) != 0, (flags & Shape_layout::has_m_flag) != 0,
        (flags & Shape_layout::has_ids_flag) != 0, (flags & Shape_layout::has_curves_flag) != 0 };
    return true;
}

// The requests each kind can answer; a polyline refuses the others with
// Invalid_shapetype, every other kind with "invalid shape type".
void check_request(Record_kind kind, int geometry_type)
{
    if (geometry_type == 0 || geometry_type == Geometry_type::Envelope)
        return;
    switch (kind) {
    case Record_kind::point:
        if (geometry_type == Geometry_type::Point || geometry_type == Geometry_type::Multi_point)
            return;
        break;
    case Record_kind::multi_point:
        if (geometry_type == Geometry_type::Multi_point)
            return;
        break;
    case Record_kind::polyline:
        if (geometry_type == Geometry_type::Polyline)
            return;
        throw_invalid_shapetype();
    case Record_kind::polygon:
        if (geometry_type == Geometry_type::Polygon)
            return;
        break;
    }
    throw_invalid_argument("invalid shape type");
}

// The buffer's byte-order flag, set little-endian for the read unless the
// caller keeps the buffer's own, and given back however the read ends.
class Import_byte_order_scope
{
public:
    Import_byte_order_scope(Byte_buffer& buffer, int import_flags)
        : buffer_(buffer)
        , saved_(buffer.little_endian)
    {
        if ((import_flags & shape_import_keep_byte_order) == 0)
            buffer.little_endian = true;
    }
    ~Import_byte_order_scope() { buffer_.little_endian = saved_; }
    Import_byte_order_scope(const Import_byte_order_scope&) = delete;
    Import_byte_order_scope& operator=(const Import_byte_order_scope&) = delete;

private:
    Byte_buffer& buffer_;
    bool saved_;
};

// A basic Z code carries an M section after its Z section, but the format
// lets a writer leave it out (OGR does, for its 2.5D layers): a record that
// ends exactly after its Z values has no M.
void drop_missing_m(std::int32_t word, Record_kind kind, Shape_modifiers& modifiers, const Byte_buffer& buffer)
{
    const int code = word & 0xFF;
    if (!modifiers.z || !modifiers.m || code >= Shape_layout::general_polyline)
        return;
    std::int64_t z_end = 0;
    if (kind == Record_kind::point) {
        z_end = Shape_layout::point_size + 8;
    } else {
        const bool multi_point = kind == Record_kind::multi_point;
        const std::int64_t header = multi_point ? Shape_layout::multi_point_header : Shape_layout::multi_path_header;
        if (buffer.size < header)
            return;
        Shape_cursor counts(buffer, 36);
        const std::int64_t parts = multi_point ? 0 : counts.int32_unchecked();
        const std::int64_t n = counts.int32_unchecked();
        z_end = header + 4 * parts + 16 * n + Shape_layout::range_size + 8 * n;
    }
    if (z_end == buffer.size)
        modifiers.m = false;
}

bool differs_from_default(double value, int semantics)
{
    const double fallback = Vertex_description::get_default_value(semantics);
    return std::memcmp(&value, &fallback, sizeof value) != 0;
}

} // namespace

std::shared_ptr<Geometry> read_shape(int import_flags, int geometry_type, Byte_buffer& buffer)
{
    Import_byte_order_scope scope(buffer, import_flags);
    Shape_cursor cursor(buffer, 0);
    Record_kind kind;
    Shape_modifiers modifiers;
    const std::int32_t word = cursor.int32();
    if (!decode_type(word, kind, modifiers))
        return nullptr;
    check_request(kind, geometry_type);
    drop_missing_m(word, kind, modifiers, buffer);
    switch (kind) {
    case Record_kind::point:
        return read_point_shape(geometry_type, modifiers, buffer);
    case Record_kind::multi_point:
        return read_multi_point_shape(geometry_type, modifiers, buffer);
    case Record_kind::polyline:
        return read_multi_path_shape(geometry_type, modifiers, false, import_flags, buffer);
    default:
        return read_multi_path_shape(geometry_type, modifiers, true, import_flags, buffer);
    }
}

std::shared_ptr<Geometry> read_point_shape(int geometry_type, Shape_modifiers modifiers, const Byte_buffer& buffer)
{
    Shape_cursor cursor(buffer, 4);
    cursor.need(16 + (modifiers.z ? 8 : 0) + (modifiers.m ? 8 : 0) + (modifiers.ids ? 4 : 0));
    const double x = cursor.number_unchecked();
    const double y = cursor.number_unchecked();
    const double z = modifiers.z ? cursor.value_unchecked() : 0.0;
    const double m = modifiers.m ? cursor.value_unchecked() : nan;
    const std::int32_t id = modifiers.ids ? cursor.int32_unchecked() : 0;
    const bool empty = std::isnan(x);
    const Description_reference description = shape_description(modifiers);

    if (geometry_type == Geometry_type::Multi_point) {
        auto multi_point = std::make_shared<Multi_point>(description.get());
        if (empty)
            return multi_point;
        auto& impl = *multi_point->get_impl();
        auto position = std::make_shared<Attribute_stream_of_dbl>(2);
        position->write(0, x);
        position->write(1, y);
        impl.set_attribute_stream(Semantics::position, position);
        if (modifiers.z && differs_from_default(z, Semantics::z))
            impl.set_attribute_stream(Semantics::z, std::make_shared<Attribute_stream_of_dbl>(1, z));
        if (modifiers.m && differs_from_default(m, Semantics::m))
            impl.set_attribute_stream(Semantics::m, std::make_shared<Attribute_stream_of_dbl>(1, m));
        if (modifiers.ids && id != 0)
            impl.set_attribute_stream(Semantics::id, std::make_shared<Attribute_stream_of_int32>(1, id));
        impl.set_point_count(1);
        return multi_point;
    }

    if (geometry_type == Geometry_type::Envelope) {
        auto envelope = std::make_shared<Envelope>(description.get());
        if (std::isnan(x) || std::isnan(y))
            return envelope;
        envelope->set_coords(x, y, x, y);
        if (modifiers.z)
            envelope->set_interval(Semantics::z, 0, z, z);
        if (modifiers.m)
            envelope->set_interval(Semantics::m, 0, m, m);
        if (modifiers.ids)
            envelope->set_interval(Semantics::id, 0, double(id), double(id));
        return envelope;
    }

    auto point = std::make_shared<Point>(description.get());
    if (empty)
        return point;
    point->set_xy(Shape_cursor::from_record(x), Shape_cursor::from_record(y));
    // A point whose y is missing is empty and carries nothing else.
    if (point->is_empty())
        return point;
    if (modifiers.z)
        point->set_z(z);
    if (modifiers.m)
        point->set_m(m);
    if (modifiers.ids)
        point->set_id(id);
    return point;
}

std::shared_ptr<Geometry> read_multi_point_shape(
    int geometry_type, Shape_modifiers modifiers, const Byte_buffer& buffer)
{
    Shape_cursor cursor(buffer, 4);
    cursor.need(36);
    const double xmin = cursor.number_unchecked();
    const double ymin = cursor.number_unchecked();
    const double xmax = cursor.number_unchecked();
    const double ymax = cursor.number_unchecked();
    const std::int32_t n = cursor.count();
    const Description_reference description = shape_description(modifiers);
    const bool as_envelope = geometry_type == Geometry_type::Envelope;
    Envelope envelope(description.get());
    if (n == 0) {
        if (as_envelope)
            return std::make_shared<Envelope>(envelope);
        return std::make_shared<Multi_point>(description.get());
    }
    // A reversed range is swapped; a NaN bound leaves the box empty.
    envelope.set_coords(std::min(xmin, xmax), std::min(ymin, ymax), std::max(xmin, xmax), std::max(ymin, ymax));
    if (std::isnan(xmin) || std::isnan(xmax) || std::isnan(ymin) || std::isnan(ymax))
        envelope.set_coords(xmin, ymin, xmax, ymax);

    cursor.need(16 * std::int64_t(n));
    std::shared_ptr<Attribute_stream_of_dbl> position;
    if (as_envelope) {
        cursor.skip(16 * std::int64_t(n));
    } else {
        position = std::make_shared<Attribute_stream_of_dbl>(2 * n);
        for (int i = 0; i < 2 * n; ++i)
            position->write(i, cursor.number_unchecked());
    }
    // A Z or M section: its range becomes the envelope's interval, its values
    // the stream unless every one is the default.
    auto section = [&](int semantics) -> std::shared_ptr<Attribute_stream_of_dbl> {
        cursor.need(16);
        const double low = cursor.value_unchecked();
        const double high = cursor.value_unchecked();
        envelope.set_interval(semantics, 0, low, high);
        if (as_envelope) {
            cursor.skip(8 * std::int64_t(n));
            return nullptr;
        }
        cursor.need(8 * std::int64_t(n));
        auto stream = std::make_shared<Attribute_stream_of_dbl>(n);
        for (int i = 0; i < n; ++i)
            stream->write(i, cursor.value_unchecked());
        if (all_default(*stream, n, Vertex_description::get_default_value(semantics)))
            return nullptr;
        return stream;
    };
    const auto z = modifiers.z ? section(Semantics::z) : nullptr;
    const auto m = modifiers.m ? section(Semantics::m) : nullptr;
    std::shared_ptr<Attribute_stream_of_int32> ids;
    if (modifiers.ids) {
        cursor.need(4 * std::int64_t(n));
        ids = std::make_shared<Attribute_stream_of_int32>(n);
        Envelope_1D range;
        for (int i = 0; i < n; ++i) {
            const std::int32_t id = cursor.int32_unchecked();
            ids->write(i, id);
            range.merge(double(id));
        }
        envelope.set_interval(Semantics::id, 0, range);
        if (all_zero(*ids, n))
            ids.reset();
    }
    if (as_envelope)
        return std::make_shared<Envelope>(envelope);

    auto multi_point = std::make_shared<Multi_point>(description.get());
    auto& impl = *multi_point->get_impl();
    impl.set_attribute_stream(Semantics::position, position);
    if (z)
        impl.set_attribute_stream(Semantics::z, z);
    if (m)
        impl.set_attribute_stream(Semantics::m, m);
    if (ids)
        impl.set_attribute_stream(Semantics::id, ids);
    impl.set_point_count(n);
    impl.notify_modified(Multi_vertex_geometry_impl::everything);
    // The record's box and ranges stand, unless the box is no box.
    if (is_stored_box(xmin, ymin, xmax, ymax))
        impl.set_cached_envelope(envelope);
    return multi_point;
}

} // namespace Vexa_runtimecore::Geometry
