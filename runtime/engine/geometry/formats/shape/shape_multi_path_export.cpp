#include "geometry/formats/shape/shape_export.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/shape/Shape_attributes.h"
#include "geometry/formats/shape/Shape_sink.h"
#include "geometry/formats/shape/Shape_vertex_values.h"
#include "geometry/formats/shape/shape_curve_export.h"
#include "geometry/formats/shape/shape_record_size.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Segment_buffer.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int polyline_codes[4]
    = { Shape_layout::polyline, Shape_layout::polyline_z, Shape_layout::polyline_m, Shape_layout::polyline_zm };
constexpr int polygon_codes[4]
    = { Shape_layout::polygon, Shape_layout::polygon_z, Shape_layout::polygon_m, Shape_layout::polygon_zm };

// The layout of a multipath's record: every ring of a polygon and every
// closed path of a polyline is stored with its first vertex repeated at its
// end.
class Stored_paths
{
public:
    Stored_paths(const Multi_path_impl& multi_path, bool polygon)
        : mp_(multi_path)
        , polygon_(polygon)
    {
        for (int p = 0; p < mp_.get_path_count(); ++p)
            closed_paths_ += closed(p) ? 1 : 0;
    }

    bool closed(int p) const { return mp_.get_path_size(p) > 0 && (polygon_ || mp_.has_closed_flag(p)); }
    std::int64_t point_count() const { return std::int64_t(mp_.get_point_count()) + closed_paths_; }

    // Calls f(vertex) for each point of the record in order.
    template <typename F>
    void for_each_point(F f) const
    {
        for (int p = 0; p < mp_.get_path_count(); ++p) {
            const int start = mp_.get_path_start(p);
            const int end = mp_.get_path_end(p);
            for (int v = start; v < end; ++v)
                f(v);
            if (closed(p))
                f(start);
        }
    }

    // Calls f(vertex, index of its point in the record) for each vertex that
    // starts a curve.
    template <typename F>
    void for_each_curve(F f) const
    {
        int closed_before = 0;
        for (int p = 0; p < mp_.get_path_count(); ++p) {
            const int end = mp_.get_path_end(p);
            for (int v = mp_.get_path_start(p); v < end; ++v) {
                const int type = mp_.segment_type(v) & 7;
                if (type == Multi_path_impl::line_segment)
                    continue;
                if (type != Multi_path_impl::bezier_segment && type != Multi_path_impl::arc_segment)
                    throw_internal_error();
                f(v, v + closed_before);
            }
            closed_before += closed(p) ? 1 : 0;
        }
    }

private:
    const Multi_path_impl& mp_;
    bool polygon_;
    int closed_paths_ = 0;
};

} // namespace

int write_multi_path_shape(int export_flags, const Multi_path_impl& multi_path, bool polygon, Byte_buffer* buffer)
{
    const auto attributes = Shape_attributes::written(export_flags, multi_path);
    const Stored_paths stored(multi_path, polygon);
    const std::int64_t n = stored.point_count();
    if (n > std::numeric_limits<std::int32_t>::max())
        throw_invalid_argument("c_geometry_too_big");
    const int parts = multi_path.get_path_count();
    const bool curves = multi_path.get_curve_count() > 0;
    Segment_buffer segment;
    std::int64_t curve_records = 0;
    std::int64_t curve_bytes = 0;
    if (curves) {
        stored.for_each_curve([&](int v, int) {
            multi_path.get_segment(v, segment);
            ++curve_records;
            curve_bytes += curve_record_size(*segment.get());
        });
        if (curve_records > std::numeric_limits<std::int32_t>::max())
            throw_invalid_argument("c_geometry_too_big");
    }
    const std::int32_t size = checked_record_size(Shape_layout::multi_path_header + 4 * std::int64_t(parts) + 16 * n
        + attributes.section_bytes(n) + (curves ? 4 + curve_bytes : 0));
    if (!buffer)
        return size;
    check_room(*buffer, size);
    Shape_sink sink(*buffer, (export_flags & shape_export_keep_nans) != 0);
    sink.int32(attributes.type_word(polygon ? polygon_codes : polyline_codes,
        polygon ? Shape_layout::general_polygon : Shape_layout::general_polyline, curves));
    Envelope_2D box;
    multi_path.query_envelope_2D(box);
    sink.number(box.xmin);
    sink.number(box.ymin);
    sink.number(box.xmax);
    sink.number(box.ymax);
    sink.int32(parts);
    sink.int32(std::int32_t(n));
    for (int p = 0, closed_before = 0; p < parts; ++p) {
        sink.int32(multi_path.get_path_start(p) + closed_before);
        closed_before += stored.closed(p) ? 1 : 0;
    }
    if (n == 0) {
        // Paths without vertices leave only the ranges, NaN, of the sections.
        for (bool section : { attributes.z, attributes.m })
            if (section) {
                sink.value(std::numeric_limits<double>::quiet_NaN());
                sink.value(std::numeric_limits<double>::quiet_NaN());
            }
        if (curves)
            sink.int32(0);
        return size;
    }
    const Shape_vertex_values values(multi_path);
    stored.for_each_point([&](int v) {
        sink.number(values.x(v));
        sink.number(values.y(v));
    });
    if (attributes.z) {
        const Envelope_1D range = box.is_empty() ? values.range(Semantics::z, multi_path.get_point_count())
                                                 : multi_path.query_interval(Semantics::z, 0);
        sink.value(range.vmin);
        sink.value(range.vmax);
        stored.for_each_point([&](int v) { sink.value(values.z(v)); });
    }
    if (attributes.m) {
        const Envelope_1D range = box.is_empty() ? values.range(Semantics::m, multi_path.get_point_count())
                                                 : multi_path.query_interval(Semantics::m, 0);
        sink.value(range.vmin);
        sink.value(range.vmax);
        stored.for_each_point([&](int v) { sink.value(values.m(v)); });
    }
    if (curves) {
        sink.int32(std::int32_t(curve_records));
        stored.for_each_curve([&](int v, int record_index) {
            multi_path.get_segment(v, segment);
            const Segment& curve = *segment.get();
            const int type = curve_record_type(curve);
            sink.int32(record_index);
            sink.int32(type);
            if (type == Shape_layout::bezier_type)
                write_bezier_record(static_cast<const Cubic_bezier&>(curve), sink.here(), sink.little_endian());
            else if (type == Shape_layout::elliptic_arc_type)
                write_elliptic_arc_record(static_cast<const Elliptic_arc&>(curve), sink.here(), sink.little_endian());
            else
                write_circular_arc_record(static_cast<const Elliptic_arc&>(curve), sink.here(), sink.little_endian());
            sink.skip(curve_record_size(curve) - Shape_layout::curve_record_header);
        });
    }
    if (attributes.ids)
        stored.for_each_point([&](int v) { sink.int32(values.id(v)); });
    return size;
}

} // namespace Vexa_runtimecore::Geometry
