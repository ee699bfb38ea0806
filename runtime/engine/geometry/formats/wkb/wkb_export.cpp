#include "geometry/formats/wkb/wkb_export.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/wkb/wkb_layout.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int point_refuses = as_line_string | as_multi_line_string | as_polygon | as_multi_polygon;
constexpr int polyline_refuses = as_point | as_multi_point | as_polygon | as_multi_polygon;
constexpr int area_refuses = as_point | as_multi_point | as_line_string | as_multi_line_string;
constexpr std::int64_t largest_wkb = 2147483646;

void refuse(int export_flags, int refused)
{
    if ((export_flags & refused) != 0)
        throw_invalid_argument();
}

// Measures, or writes where it was given bytes to write into: one code path
// for both, so the size computed is the size written. Measuring skips over
// runs of points without visiting them.
class Sink
{
public:
    Sink(std::uint8_t* data, bool little_endian, bool z, bool m)
        : data_(data)
        , little_(little_endian)
        , z_(z)
        , m_(m)
    { }

    bool measuring() const { return data_ == nullptr; }
    std::int64_t size() const { return offset_; }
    bool z() const { return z_; }
    bool m() const { return m_; }
    int point_size() const { return 16 + (z_ ? 8 : 0) + (m_ ? 8 : 0); }

    void header(std::uint32_t kind)
    {
        if (data_) {
            data_[offset_] = little_ ? Wkb_layout::little_endian_mark : 0;
            Wkb_layout::write_uint32(data_ + offset_ + 1, Wkb_layout::type_code(kind, z_, m_), little_);
        }
        offset_ += Wkb_layout::header_size;
    }

    void count(std::int64_t value)
    {
        if (data_)
            Wkb_layout::write_uint32(data_ + offset_, std::uint32_t(value), little_);
        offset_ += 4;
    }

    void skip_points(std::int64_t count) { offset_ += count * point_size(); }
    void skip_headers(std::int64_t count) { offset_ += count * Wkb_layout::header_size; }

    void vertex(double x, double y, double z, double m)
    {
        number(x);
        number(y);
        if (z_)
            number(z);
        if (m_)
            number(m);
    }

    void vertex(const Multi_vertex_geometry_impl& g, int i)
    {
        const Point_2D& xy = g.get_xy_unchecked(i);
        vertex(xy.x, xy.y, z_ ? g.get_attribute_as_dbl(Semantics::z, i, 0) : 0.0,
            m_ ? g.get_attribute_as_dbl(Semantics::m, i, 0) : 0.0);
    }

private:
    void number(double value)
    {
        Wkb_layout::write_double(data_ + offset_, value, little_);
        offset_ += 8;
    }

    std::uint8_t* data_;
    bool little_;
    bool z_;
    bool m_;
    std::int64_t offset_ = 0;
};

// A Point: an empty one with every coordinate NaN.
void point_body(Sink& sink, const Point& point)
{
    sink.header(Wkb_layout::point);
    if (sink.measuring())
        sink.skip_points(1);
    else if (point.is_empty())
        sink.vertex(nan, nan, nan, nan);
    else
        sink.vertex(point.get_x(), point.get_y(), sink.z() ? point.get_attribute_as_dbl(Semantics::z, 0) : 0.0,
            sink.m() ? point.get_attribute_as_dbl(Semantics::m, 0) : 0.0);
}

void write_point(int flags, const Point& point, Sink& sink)
{
    refuse(flags, point_refuses);
    if ((flags & as_multi_point) == 0) {
        point_body(sink, point);
        return;
    }
    sink.header(Wkb_layout::multi_point);
    sink.count(point.is_empty() ? 0 : 1);
    if (!point.is_empty())
        point_body(sink, point);
}

void write_multi_point(int flags, const Multi_vertex_geometry_impl& mp, Sink& sink)
{
    refuse(flags, point_refuses);
    const int count = mp.get_point_count();
    if ((flags & as_point) != 0) {
        if (count > 1)
            throw_invalid_argument();
        sink.header(Wkb_layout::point);
        if (sink.measuring())
            sink.skip_points(1);
        else if (count == 0)
            sink.vertex(nan, nan, nan, nan);
        else
            sink.vertex(mp, 0);
        return;
    }
    sink.header(Wkb_layout::multi_point);
    sink.count(count);
    if (sink.measuring()) {
        sink.skip_headers(count);
        sink.skip_points(count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        sink.header(Wkb_layout::point);
        sink.vertex(mp, i);
    }
}

// A LineString: the path's vertices, closed by its first when flagged.
void line_string(Sink& sink, const Multi_path_impl& mp, int p)
{
    sink.header(Wkb_layout::line_string);
    const int start = mp.get_path_start(p);
    const int end = mp.get_path_end(p);
    const bool closed = end > start && mp.has_closed_flag(p);
    sink.count(end - start + (closed ? 1 : 0));
    if (sink.measuring()) {
        sink.skip_points(end - start + (closed ? 1 : 0));
        return;
    }
    for (int v = start; v < end; ++v)
        sink.vertex(mp, v);
    if (closed)
        sink.vertex(mp, start);
}

void write_polyline(int flags, const Multi_path_impl& mp, Sink& sink)
{
    refuse(flags, polyline_refuses);
    if ((flags & require_simple) != 0) {
        // Only the strong record: readers record polylines weakly at
        // tolerance 0 without testing them.
        double tolerance = 0.0;
        if (mp.get_is_known_simple(0.0, tolerance) != 2)
            throw_corrupted_geometry();
    }
    const int paths = mp.get_path_count();
    if ((flags & as_line_string) != 0) {
        if (paths > 1)
            throw_invalid_argument();
        if (paths == 1) {
            line_string(sink, mp, 0);
        } else {
            sink.header(Wkb_layout::line_string);
            sink.count(0);
        }
        return;
    }
    sink.header(Wkb_layout::multi_line_string);
    sink.count(paths);
    for (int p = 0; p < paths; ++p)
        line_string(sink, mp, p);
}

// A ring backwards from its first vertex, closed: a, d, c, b, a.
void ring(Sink& sink, const Multi_path_impl& mp, int p)
{
    const int start = mp.get_path_start(p);
    const int end = mp.get_path_end(p);
    if (start == end) {
        sink.count(0);
        return;
    }
    sink.count(end - start + 1);
    if (sink.measuring()) {
        sink.skip_points(end - start + 1);
        return;
    }
    sink.vertex(mp, start);
    for (int v = end - 1; v > start; --v)
        sink.vertex(mp, v);
    sink.vertex(mp, start);
}

// Rings [first, last) as one Polygon.
void polygon_body(Sink& sink, const Multi_path_impl& mp, int first, int last)
{
    sink.header(Wkb_layout::polygon);
    sink.count(last - first);
    for (int p = first; p < last; ++p)
        ring(sink, mp, p);
}

void write_polygon(int flags, const Multi_path_impl& mp, Sink& sink)
{
    refuse(flags, area_refuses);
    if ((flags & require_simple) != 0) {
        double tolerance = 0.0;
        if (mp.get_is_known_simple(0.0, tolerance) != 2)
            throw_non_simple_geometry();
    }
    // Brings the exterior flags up to date, which the polygons below follow.
    const int exteriors = mp.get_exterior_ring_count();
    if ((flags & as_polygon) != 0 && exteriors > 1)
        throw_invalid_argument();
    if (!mp.is_empty() && exteriors == 0)
        throw_corrupted_geometry();
    const int rings = mp.get_path_count();
    if ((flags & as_polygon) != 0) {
        polygon_body(sink, mp, 0, rings);
        return;
    }
    sink.header(Wkb_layout::multi_polygon);
    if (rings == 0) {
        sink.count(0);
        return;
    }
    // The first polygon starts at ring 0 and each later exterior ring starts
    // the next, so rings ahead of the first exterior one still belong to one.
    const auto& ring_flags = *mp.get_path_flags_stream_ref();
    auto starts_polygon = [&](int p) { return p == 0 || (ring_flags.read(p) & Multi_path_impl::exterior_flag) != 0; };
    int polygons = 0;
    for (int p = 0; p < rings; ++p)
        polygons += starts_polygon(p) ? 1 : 0;
    sink.count(polygons);
    int first = 0;
    for (int p = 1; p <= rings; ++p) {
        if (p < rings && !starts_polygon(p))
            continue;
        polygon_body(sink, mp, first, p);
        first = p;
    }
}

// One ring of five corners, z and m alternating low and high.
void write_envelope(int flags, const Envelope& envelope, Sink& sink)
{
    refuse(flags, area_refuses);
    if ((flags & as_multi_polygon) != 0) {
        sink.header(Wkb_layout::multi_polygon);
        sink.count(envelope.is_empty() ? 0 : 1);
        if (envelope.is_empty())
            return;
    }
    sink.header(Wkb_layout::polygon);
    sink.count(envelope.is_empty() ? 0 : 1);
    if (envelope.is_empty())
        return;
    sink.count(5);
    if (sink.measuring()) {
        sink.skip_points(5);
        return;
    }
    Envelope_2D xy;
    envelope.query_envelope_2D(xy);
    const Envelope_1D z = sink.z() ? envelope.query_interval(Semantics::z, 0) : Envelope_1D();
    const Envelope_1D m = sink.m() ? envelope.query_interval(Semantics::m, 0) : Envelope_1D();
    sink.vertex(xy.xmin, xy.ymin, z.vmin, m.vmin);
    sink.vertex(xy.xmax, xy.ymin, z.vmax, m.vmax);
    sink.vertex(xy.xmax, xy.ymax, z.vmin, m.vmin);
    sink.vertex(xy.xmin, xy.ymax, z.vmax, m.vmax);
    sink.vertex(xy.xmin, xy.ymin, z.vmin, m.vmin);
}

void write(int flags, const Geometry& geometry, Sink& sink)
{
    switch (geometry.get_type()) {
    case Geometry_type::Point:
        write_point(flags, static_cast<const Point&>(geometry), sink);
        break;
    case Geometry_type::Multi_point:
        write_multi_point(flags, *geometry.get_impl(), sink);
        break;
    case Geometry_type::Polyline:
        write_polyline(flags, static_cast<const Multi_path_impl&>(*geometry.get_impl()), sink);
        break;
    case Geometry_type::Polygon:
        write_polygon(flags, static_cast<const Multi_path_impl&>(*geometry.get_impl()), sink);
        break;
    case Geometry_type::Envelope:
        write_envelope(flags, static_cast<const Envelope&>(geometry), sink);
        break;
    default:
        throw_internal_error();
    }
}

} // namespace

int export_to_wkb(int export_flags, const Geometry& geometry, Byte_buffer* buffer)
{
    const bool z = geometry.has_attribute(Semantics::z) && (export_flags & drop_z) == 0;
    const bool m = geometry.has_attribute(Semantics::m) && (export_flags & drop_m) == 0;
    Sink measure(nullptr, true, z, m);
    write(export_flags, geometry, measure);
    if (measure.size() > largest_wkb)
        throw_invalid_call();
    if (buffer) {
        if (buffer->size < measure.size())
            throw_buffer_is_too_small();
        Sink sink(buffer->data, buffer->little_endian, z, m);
        write(export_flags, geometry, sink);
    }
    return int(measure.size());
}

} // namespace Vexa_runtimecore::Geometry
