/*
 * Writes a geometry as one shape record, or only measures it when no buffer is given. write_shape
 * picks a writer by geometry type; the point, multi-point and envelope writers compute the size,
 * return it if there is no buffer, then check the room and send the fields to a Shape_sink in
 * record order. The sink does no checking, so each size formula must match the sink calls below it
 * byte for byte. Envelopes become a polygon with one ring, and single segments travel as a
 * polyline.
 */
#include "geometry/formats/shape/shape_export.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/shape/Shape_attributes.h"
#include "geometry/formats/shape/Shape_sink.h"
#include "geometry/formats/shape/Shape_vertex_values.h"
#include "geometry/formats/shape/shape_record_size.h"
#include "geometry/math/math_constants.h"
#include "geometry/math/numeric_conversion.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// The order plain, Z, M, ZM is the index type_word computes, 1 for Z plus 2 for M, so an M-only
// point takes entry 2. The two tables below follow the same order.
constexpr int point_codes[4]
    = { Shape_layout::point, Shape_layout::point_z, Shape_layout::point_m, Shape_layout::point_zm };
constexpr int multi_point_codes[4] = { Shape_layout::multi_point, Shape_layout::multi_point_z,
    Shape_layout::multi_point_m, Shape_layout::multi_point_zm };
constexpr int polygon_codes[4]
    = { Shape_layout::polygon, Shape_layout::polygon_z, Shape_layout::polygon_m, Shape_layout::polygon_zm };

bool keeps_nans(int export_flags)
{
    return (export_flags & shape_export_keep_nans) != 0;
}

// The minimum and maximum of a Z or M section.
void write_range(Shape_sink& sink, const Envelope_1D& range)
{
    // Written under the no-data rule, so the NaN ends of an empty range become the no-data value
    // unless NaNs are kept.
    sink.value(range.vmin);
    sink.value(range.vmax);
}

} // namespace

int write_shape(int export_flags, const Geometry* geometry, Byte_buffer* buffer)
{
    // A null geometry is valid input and gives the null-shape record. The sink's NaN setting does
    // not matter here, as only an integer is written.
    if (!geometry) {
        if (buffer) {
            check_room(*buffer, Shape_layout::null_size);
            Shape_sink(*buffer, false).int32(Shape_layout::null_shape);
        }
        return Shape_layout::null_size;
    }
    switch (geometry->get_type()) {
    case Geometry_type::Point:
        return write_point_shape(export_flags, static_cast<const Point&>(*geometry), buffer);
    case Geometry_type::Multi_point:
        return write_multi_point_shape(export_flags, *geometry->get_impl(), buffer);
    case Geometry_type::Polyline:
    case Geometry_type::Polygon:
        // Polylines and polygons share one writer, and the bool tells it which of the two it has.
        return write_multi_path_shape(export_flags, static_cast<const Multi_path_impl&>(*geometry->get_impl()),
            geometry->get_type() == Geometry_type::Polygon, buffer);
    case Geometry_type::Envelope:
        return write_envelope_shape(export_flags, static_cast<const Envelope&>(*geometry), buffer);
    case Geometry_type::Line:
    case Geometry_type::Cubic_bezier:
    case Geometry_type::Elliptic_arc:
        return write_segment_shape(export_flags, static_cast<const Segment&>(*geometry), buffer);
    default:
        throw_invalid_argument("Not a feature geometry");
    }
}

int write_point_shape(int export_flags, const Point& point, Byte_buffer* buffer)
{
    const auto attributes = Shape_attributes::written(export_flags, point);
    const std::int32_t size = checked_record_size(
        Shape_layout::point_size + (attributes.z ? 8 : 0) + (attributes.m ? 8 : 0) + (attributes.ids ? 4 : 0));
    if (!buffer)
        return size;
    check_room(*buffer, size);
    Shape_sink sink(*buffer, keeps_nans(export_flags));
    sink.int32(attributes.type_word(point_codes, Shape_layout::general_point, false));
    // An empty point still writes a record of full size: NaN in each double, put through the
    // no-data rule, and 0 for the ID.
    const bool empty = point.is_empty();
    sink.value(empty ? nan : point.get_x());
    sink.value(empty ? nan : point.get_y());
    if (attributes.z)
        sink.value(empty ? nan : point.get_z());
    if (attributes.m)
        sink.value(empty ? nan : point.get_m());
    if (attributes.ids)
        sink.int32(empty ? 0 : point.get_id());
    return size;
}

int write_multi_point_shape(int export_flags, const Multi_vertex_geometry_impl& multi_point, Byte_buffer* buffer)
{
    const auto attributes = Shape_attributes::written(export_flags, multi_point);
    const int n = multi_point.get_point_count();
    // The count is widened before multiplying: 200 million points need 3.2 billion bytes for x and
    // y alone, beyond a 32-bit int. Three points with Z add 48 bytes of coordinates and 16 + 24 of
    // Z to the header.
    const std::int32_t size
        = checked_record_size(Shape_layout::multi_point_header + 16 * std::int64_t(n) + attributes.section_bytes(n));
    if (!buffer)
        return size;
    check_room(*buffer, size);
    Shape_sink sink(*buffer, keeps_nans(export_flags));
    sink.int32(attributes.type_word(multi_point_codes, Shape_layout::general_multi_point, false));
    Envelope_2D box;
    multi_point.query_envelope_2D(box);
    // The box and the coordinates are written as they are, outside the no-data rule, so a NaN here
    // stays NaN; a single point's x and y do go through that rule.
    sink.number(box.xmin);
    sink.number(box.ymin);
    sink.number(box.xmax);
    sink.number(box.ymax);
    sink.int32(n);
    if (n == 0) {
        // An empty record keeps its ranges, NaN, but has no values.
        if (attributes.z)
            write_range(sink, Envelope_1D());
        if (attributes.m)
            write_range(sink, Envelope_1D());
        return size;
    }
    // Must stay after the return for no points, since it binds to the position stream at once and
    // needs a geometry that has vertices.
    const Shape_vertex_values values(multi_point);
    for (int i = 0; i < n; ++i) {
        sink.number(values.x(i));
        sink.number(values.y(i));
    }
    if (attributes.z) {
        write_range(sink, box.is_empty() ? values.range(Semantics::z, n) : multi_point.query_interval(Semantics::z, 0));
        for (int i = 0; i < n; ++i)
            sink.value(values.z(i));
    }
    if (attributes.m) {
        write_range(sink, box.is_empty() ? values.range(Semantics::m, n) : multi_point.query_interval(Semantics::m, 0));
        for (int i = 0; i < n; ++i)
            sink.value(values.m(i));
    }
    // IDs have no range in front, which agrees with the plain 4 bytes per point in section_bytes.
    if (attributes.ids)
        for (int i = 0; i < n; ++i)
            sink.int32(values.id(i));
    return size;
}

int write_envelope_shape(int export_flags, const Envelope& envelope, Byte_buffer* buffer)
{
    const auto attributes = Shape_attributes::written(export_flags, envelope);
    const bool empty = envelope.is_empty();
    // An empty section is just its range, two doubles. Otherwise five corner values follow: 16 + 5
    // * 8 = 56.
    const std::int64_t range_section = empty ? 16 : 56;
    // The 44 bytes are the type word, four box doubles and two counts (4 + 32 + 8). A ring adds
    // its start index and five x, y pairs: 44 + 4 + 80 = 128. With Z the record takes 184 bytes,
    // and IDs add five integers.
    const std::int32_t size = checked_record_size((empty ? 44 : 128) + (attributes.z ? range_section : 0)
        + (attributes.m ? range_section : 0) + (attributes.ids && !empty ? 20 : 0));
    if (!buffer)
        return size;
    check_room(*buffer, size);
    Shape_sink sink(*buffer, keeps_nans(export_flags));
    sink.int32(attributes.type_word(polygon_codes, Shape_layout::general_polygon, false));
    Envelope_2D box;
    envelope.query_envelope_2D(box);
    sink.number(box.xmin);
    sink.number(box.ymin);
    sink.number(box.xmax);
    sink.number(box.ymax);
    sink.int32(empty ? 0 : 1);
    sink.int32(empty ? 0 : 5);
    if (!empty) {
        sink.int32(0);
        // The ring runs clockwise from the lower left corner, up the left side first, and repeats
        // that corner to close.
        const double ring[10]
            = { box.xmin, box.ymin, box.xmin, box.ymax, box.xmax, box.ymax, box.xmax, box.ymin, box.xmin, box.ymin };
        for (double coordinate : ring)
            sink.number(coordinate);
    }
    // The corners take the interval's ends in turn: minimum, maximum,
    // minimum, maximum, and the closing minimum.
    auto section = [&](int semantics) {
        // An empty envelope has no interval to ask for: its range is NaN.
        const Envelope_1D range = empty ? Envelope_1D() : envelope.query_interval(semantics, 0);
        // For an interval from 2 to 7 the section reads 2, 7 and then 2, 7, 2, 7, 2.
        write_range(sink, range);
        if (!empty)
            for (int corner = 0; corner < 5; ++corner)
                sink.value(corner % 2 == 0 ? range.vmin : range.vmax);
    };
    if (attributes.z)
        section(Semantics::z);
    if (attributes.m)
        section(Semantics::m);
    // An empty envelope has no ID section at all, matching the size above. The interval's ends are
    // doubles and are cut to integers.
    if (attributes.ids && !empty) {
        const Envelope_1D range = envelope.query_interval(Semantics::id, 0);
        for (int corner = 0; corner < 5; ++corner)
            sink.int32(truncate_to_int(corner % 2 == 0 ? range.vmin : range.vmax));
    }
    return size;
}

int write_segment_shape(int export_flags, const Segment& segment, Byte_buffer* buffer)
{
    // The temporary polyline takes over the segment's description, so the export flags find the
    // same Z, M and IDs to keep or drop. It lives until the record is written.
    Polyline polyline(segment.get_description());
    static_cast<Multi_path_impl&>(*polyline.get_impl()).add_segment(segment, true);
    return write_multi_path_shape(
        export_flags, static_cast<const Multi_path_impl&>(*polyline.get_impl()), false, buffer);
}

} // namespace Vexa_runtimecore::Geometry
