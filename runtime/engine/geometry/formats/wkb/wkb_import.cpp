#include "geometry/formats/wkb/wkb_import.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/imported_rings.h"
#include "geometry/formats/wkb/wkb_layout.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

[[noreturn]] void corrupted()
{
    throw_invalid_argument("c_corrupted_shape");
}

bool same_ordinate(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The byte-order flag follows the WKB for the call, and is given back however
// the call ends.
class Byte_order_scope
{
public:
    explicit Byte_order_scope(Byte_buffer& buffer)
        : buffer_(buffer)
        , saved_(buffer.little_endian)
    { }
    ~Byte_order_scope() { buffer_.little_endian = saved_; }
    Byte_order_scope(const Byte_order_scope&) = delete;
    Byte_order_scope& operator=(const Byte_order_scope&) = delete;

private:
    Byte_buffer& buffer_;
    bool saved_;
};

// A read position in the buffer. Every read is checked against the end, and
// a run of points against the bytes left before any of them is read.
class Cursor
{
public:
    explicit Cursor(const Byte_buffer& buffer)
        : data_(buffer.data)
        , size_(buffer.size)
    { }

    std::int64_t offset() const { return offset_; }
    void seek(std::int64_t offset) { offset_ = offset; }
    bool little_endian() const { return little_; }

    // A header: the byte order, which every later value follows until the
    // next header, and the type code.
    std::uint32_t header()
    {
        need(Wkb_layout::header_size);
        little_ = data_[offset_] == Wkb_layout::little_endian_mark;
        ++offset_;
        return uint32();
    }

    std::uint32_t peek_uint32() const
    {
        need(4);
        return Wkb_layout::read_uint32(data_ + offset_, little_);
    }

    std::uint32_t uint32()
    {
        need(4);
        const std::uint32_t value = Wkb_layout::read_uint32(data_ + offset_, little_);
        offset_ += 4;
        return value;
    }

    // The room for count points of the given size, checked in 64 bits.
    void need_points(std::uint32_t count, int point_size) { need(std::int64_t(count) * point_size); }

    // Unchecked: the caller asked need_points first.
    double number()
    {
        const double value = Wkb_layout::read_double(data_ + offset_, little_);
        offset_ += 8;
        return value;
    }

    // Unchecked, as number(): count numbers in a row.
    void numbers(double* out, std::int64_t count)
    {
        if (little_) {
            std::memcpy(out, data_ + offset_, std::size_t(count) * 8);
            offset_ += count * 8;
            return;
        }
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = number();
    }

    void skip(std::int64_t bytes) { offset_ += bytes; }

private:
    void need(std::int64_t bytes) const
    {
        if (bytes > std::int64_t(size_) - offset_)
            corrupted();
    }

    const std::uint8_t* data_;
    std::int32_t size_;
    std::int64_t offset_ = 0;
    bool little_ = true;
};

struct Dimensions
{
    bool z;
    bool m;
    int point_size() const { return 16 + (z ? 8 : 0) + (m ? 8 : 0); }
};

// One vertex as read; z and m only where the type has them.
struct Vertex
{
    double x;
    double y;
    double z;
    double m;
};

// The buffer the rings of polygons pass through on their way to the
// streams. A thread keeps it from one polygon to the next, so that reading
// row after row allocates none for it; one grown for a large ring is let go
// when its reader ends.
std::vector<double>& ring_buffer()
{
    thread_local std::vector<double> buffer;
    return buffer;
}

constexpr std::size_t kept_ring_buffer_size = 16 * 1024;

class Reader
{
public:
    Reader(const Byte_buffer& buffer, Dimensions dimensions, std::uint32_t outer_type)
        : cursor(buffer)
        , dims(dimensions)
        , outer(outer_type)
        , description(get_vertex_description(
              1 << Semantics::position | (dims.z ? 1 << Semantics::z : 0) | (dims.m ? 1 << Semantics::m : 0)))
    { }
    ~Reader()
    {
        if (ring_buffer().size() > kept_ring_buffer_size)
            std::vector<double>().swap(ring_buffer());
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::shared_ptr<Geometry> read_point()
    {
        cursor.header();
        cursor.need_points(1, dims.point_size());
        const Vertex v = vertex();
        auto point = std::make_shared<Point>(description.get());
        if (std::isnan(v.x))
            return point;
        point->set_xy(v.x, v.y);
        if (dims.z)
            point->set_z(v.z);
        if (dims.m)
            point->set_m(v.m);
        return point;
    }

    std::shared_ptr<Geometry> read_multi_point()
    {
        cursor.header();
        const std::uint32_t count = cursor.uint32();
        // Each element: its header and one point.
        cursor.need_points(count, Wkb_layout::header_size + dims.point_size());
        const std::int64_t start = cursor.offset();
        for (std::uint32_t i = 0; i < count; ++i) {
            element_header(Wkb_layout::point);
            cursor.skip(dims.point_size());
        }
        cursor.seek(start);
        auto multi_point = std::make_shared<Multi_point>(description.get());
        if (count == 0)
            return multi_point;
        allocate(int(count));
        for (std::uint32_t i = 0; i < count; ++i) {
            cursor.header();
            store(vertex());
        }
        auto& impl = *multi_point->get_impl();
        attach(impl);
        impl.set_point_count(int(count));
        return multi_point;
    }

    // A LineString, or a MultiLineString of them.
    std::shared_ptr<Geometry> read_polyline(bool multi)
    {
        const std::int64_t start = cursor.offset();
        std::int64_t vertices = 0;
        int paths = 0;
        for_each_part(multi, Wkb_layout::line_string, [&] {
            const std::uint32_t count = points_ahead();
            vertices += count == 1 ? 2 : count;
            paths += count > 0 ? 1 : 0;
            cursor.skip(std::int64_t(count) * dims.point_size());
        });
        auto polyline = std::make_shared<Polyline>(description.get());
        if (vertices == 0)
            return polyline;
        cursor.seek(start);
        allocate(int(vertices), paths);
        for_each_part(multi, Wkb_layout::line_string, [&] {
            const std::uint32_t count = cursor.uint32();
            if (count == 0)
                return;
            for (std::uint32_t i = 0; i < count; ++i)
                store(vertex());
            if (count == 1)
                store_again(written - 1);
            end_path(0);
        });
        attach_paths(static_cast<Multi_path_impl&>(*polyline->get_impl()));
        return polyline;
    }

    // A Polygon, or a MultiPolygon of them.
    std::shared_ptr<Geometry> read_polygon(bool multi, int import_flags)
    {
        const std::int64_t start = cursor.offset();
        std::int64_t vertices = 0;
        int paths = 0;
        for_each_part(multi, Wkb_layout::polygon, [&] {
            const std::uint32_t rings = cursor.uint32();
            for (std::uint32_t r = 0; r < rings; ++r) {
                const std::uint32_t count = points_ahead();
                vertices += stored_ring_size(count);
                paths += count > 0 ? 1 : 0;
                cursor.skip(std::int64_t(count) * dims.point_size());
            }
        });
        auto polygon = std::make_shared<Polygon>(description.get());
        auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
        if (vertices > 0) {
            cursor.seek(start);
            allocate(int(vertices), paths);
            for_each_part(multi, Wkb_layout::polygon, [&] {
                const std::uint32_t rings = cursor.uint32();
                // The first ring that holds points is the exterior one.
                bool exterior = true;
                for (std::uint32_t r = 0; r < rings; ++r) {
                    const std::uint32_t count = cursor.uint32();
                    if (count == 0)
                        continue;
                    if (!read_ring(count, exterior))
                        unoriented.push_back(path_count);
                    end_path(Multi_path_impl::closed_flag | (exterior ? Multi_path_impl::exterior_flag : 0));
                    exterior = false;
                }
            });
            attach_paths(impl);
            for (int path : unoriented)
                orient_imported_ring(impl, path);
        }
        record_imported_polygon(impl, import_flags);
        return polygon;
    }

private:
    // Runs part() at the body of the single part, or at the body of each
    // element of the multi form, after checking the element's header: its
    // own byte order, and the element kind of the outer type with the same
    // Z and M.
    template <typename Part>
    void for_each_part(bool multi, std::uint32_t element_kind, Part part)
    {
        cursor.header();
        if (!multi) {
            part();
            return;
        }
        const std::uint32_t count = cursor.uint32();
        for (std::uint32_t i = 0; i < count; ++i) {
            element_header(element_kind);
            part();
        }
    }

    void element_header(std::uint32_t element_kind)
    {
        const std::uint32_t type = cursor.header();
        if (type == outer - Wkb_layout::kind(outer) + element_kind)
            return;
        // An empty LineString or Polygon holds no ordinates, so its own Z
        // and M do not matter (GEOS writes empty elements without them).
        if (Wkb_layout::is_known_type(type) && Wkb_layout::kind(type) == element_kind
            && element_kind != Wkb_layout::point && cursor.peek_uint32() == 0)
            return;
        throw_invalid_shapetype();
    }

    // A point count whose points the buffer holds, left unread.
    std::uint32_t points_ahead()
    {
        const std::uint32_t count = cursor.uint32();
        cursor.need_points(count, dims.point_size());
        return count;
    }

    // The vertices a ring of count points keeps: two for one or two points,
    // one less than given when the last repeats the first.
    int stored_ring_size(std::uint32_t count)
    {
        if (count == 0)
            return 0;
        if (count <= 2)
            return 2;
        const std::int64_t at = cursor.offset();
        const Vertex first = vertex();
        cursor.seek(at + std::int64_t(count - 1) * dims.point_size());
        const Vertex last = vertex();
        cursor.seek(at);
        return int(count) - (same(first, last) ? 1 : 0);
    }

    bool same(const Vertex& a, const Vertex& b) const
    {
        return same_ordinate(a.x, b.x) && same_ordinate(a.y, b.y) && (!dims.z || same_ordinate(a.z, b.z))
            && (!dims.m || same_ordinate(a.m, b.m));
    }

    // As stored_ring_size counted it, in the engine's orientation (exterior
    // rings clockwise, holes counter-clockwise) where the turn at the ring's
    // top vertex tells it: the ring is gathered and turned here rather than
    // reversed in its polygon. False for a ring left as read, whose area
    // decides once it is in the polygon.
    bool read_ring(std::uint32_t count, bool exterior)
    {
        // Positions alone are gathered in the polygon's own stream where the
        // ring lies in one of its blocks, and turned there; z and m pass
        // through the buffer.
        const int size = count <= 2 ? 2 : int(count);
        // The last ring's closing point, when it repeats the first, has no
        // room left in the stream: the room asked for stops at its end.
        const int room = std::min(size, position->get_size() / 2 - written);
        double* in_place = dims.z || dims.m ? nullptr : position->contiguous_range(2 * written, 2 * room);
        if (in_place) {
            ring_xy = in_place;
        } else {
            std::vector<double>& buffer = ring_buffer();
            if (buffer.size() < 4 * std::size_t(size))
                buffer.resize(4 * std::size_t(size));
            ring_xy = buffer.data();
            ring_z = ring_xy + 2 * size;
            ring_m = ring_z + size;
        }
        int n = 0;
        if (count <= 2) {
            gather(n++, vertex());
            if (count == 1)
                copy_gathered(0, n++);
            else
                gather(n++, vertex());
        } else if (!dims.z && !dims.m) {
            // The last point is read apart: the room holds it only where it
            // does not repeat the first.
            cursor.numbers(ring_xy, 2 * (std::int64_t(count) - 1));
            n = int(count) - 1;
            const Vertex last = vertex();
            if (!same(last, gathered(0)))
                gather(n++, last);
        } else {
            for (std::uint32_t i = 1; i < count; ++i)
                gather(n++, vertex());
            const Vertex last = vertex();
            if (!same(last, gathered(0)))
                gather(n++, last);
        }
        const int turn = imported_ring_turn(ring_xy, n);
        if (turn != 0 && exterior != (turn < 0))
            reverse_gathered(n);
        if (!in_place)
            position->write_range_from_buffer(2 * written, 2 * n, ring_xy);
        if (z)
            z->write_range_from_buffer(written, n, ring_z);
        if (m)
            m->write_range_from_buffer(written, n, ring_m);
        written += n;
        return turn != 0;
    }

    void gather(int i, const Vertex& v)
    {
        ring_xy[2 * i] = v.x;
        ring_xy[2 * i + 1] = v.y;
        if (dims.z)
            ring_z[i] = v.z;
        if (dims.m)
            ring_m[i] = v.m;
    }

    Vertex gathered(int i) const
    {
        return { ring_xy[2 * i], ring_xy[2 * i + 1], dims.z ? ring_z[i] : 0.0, dims.m ? ring_m[i] : 0.0 };
    }

    void copy_gathered(int from, int to) { gather(to, gathered(from)); }

    // As Multi_path_impl::reverse_path turns a ring: its first vertex stays.
    void reverse_gathered(int n)
    {
        if (!dims.z && !dims.m) {
            // Whole points at a time.
            for (int i = 1, j = n - 1; i < j; ++i, --j) {
                double a[2];
                std::memcpy(a, ring_xy + 2 * i, sizeof a);
                std::memcpy(ring_xy + 2 * i, ring_xy + 2 * j, sizeof a);
                std::memcpy(ring_xy + 2 * j, a, sizeof a);
            }
            return;
        }
        for (int i = 1, j = n - 1; i < j; ++i, --j) {
            std::swap(ring_xy[2 * i], ring_xy[2 * j]);
            std::swap(ring_xy[2 * i + 1], ring_xy[2 * j + 1]);
            if (dims.z)
                std::swap(ring_z[i], ring_z[j]);
            if (dims.m)
                std::swap(ring_m[i], ring_m[j]);
        }
    }

    Vertex stored(int i) const
    {
        return { position->read(2 * i), position->read(2 * i + 1), z ? z->read(i) : 0.0, m ? m->read(i) : 0.0 };
    }

    Vertex vertex()
    {
        Vertex v;
        v.x = cursor.number();
        v.y = cursor.number();
        v.z = dims.z ? cursor.number() : 0.0;
        v.m = dims.m ? cursor.number() : 0.0;
        return v;
    }

    void allocate(int vertices, int paths = -1)
    {
        position = std::make_shared<Attribute_stream_of_dbl>(2 * vertices);
        if (dims.z)
            z = std::make_shared<Attribute_stream_of_dbl>(vertices);
        if (dims.m)
            m = std::make_shared<Attribute_stream_of_dbl>(vertices);
        if (paths >= 0) {
            starts = std::make_shared<Attribute_stream_of_int32>(paths + 1);
            starts->write(0, 0);
            flags = std::make_shared<Attribute_stream_of_int_8>(paths + 1, std::int8_t(0));
        }
    }

    void store(const Vertex& v)
    {
        position->write(2 * written, v.x);
        position->write(2 * written + 1, v.y);
        if (z)
            z->write(written, v.z);
        if (m)
            m->write(written, v.m);
        ++written;
    }

    void store_again(int i) { store(stored(i)); }

    void end_path(int path_flags)
    {
        flags->write(path_count, std::int8_t(path_flags));
        starts->write(++path_count, written);
    }

    // A stream whose every value is the attribute's default, bit for bit, is
    // left out: the attribute then reads its default without one.
    void attach_if_not_default(
        Multi_vertex_geometry_impl& g, int semantics, std::shared_ptr<Attribute_stream_of_dbl> stream) const
    {
        const double fallback = Vertex_description::get_default_value(semantics);
        for (int i = 0; i < written; ++i) {
            const double value = stream->read(i);
            if (std::memcmp(&value, &fallback, sizeof value) != 0) {
                g.set_attribute_stream(semantics, std::move(stream));
                return;
            }
        }
    }

    // The streams are handed over, as are the path streams below: the
    // reader is done with them.
    void attach(Multi_vertex_geometry_impl& g)
    {
        g.set_attribute_stream(Semantics::position, std::move(position));
        if (z)
            attach_if_not_default(g, Semantics::z, std::move(z));
        if (m)
            attach_if_not_default(g, Semantics::m, std::move(m));
    }

    void attach_paths(Multi_path_impl& multipath)
    {
        attach(multipath);
        multipath.set_paths_stream(std::move(starts));
        multipath.set_path_flags_stream(std::move(flags));
        multipath.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    }

    Cursor cursor;
    Dimensions dims;
    std::uint32_t outer;
    // The geometry is made with its attributes: added to an empty geometry,
    // they would get streams of spare room that the streams attached later
    // do not replace.
    Description_reference description;
    std::shared_ptr<Attribute_stream_of_dbl> position;
    std::shared_ptr<Attribute_stream_of_dbl> z;
    std::shared_ptr<Attribute_stream_of_dbl> m;
    std::shared_ptr<Attribute_stream_of_int32> starts;
    std::shared_ptr<Attribute_stream_of_int_8> flags;
    int written = 0;
    int path_count = 0;
    // The ring being read, before it goes to the streams: in the buffer of
    // ring_buffer, x and y pairs, then z and m.
    double* ring_xy = nullptr;
    double* ring_z = nullptr;
    double* ring_m = nullptr;
    // The rings read_ring left as read.
    std::vector<int> unoriented;
};

// The engine type a WKB kind reads as.
int engine_type(std::uint32_t kind)
{
    switch (kind) {
    case Wkb_layout::point:
        return Geometry_type::Point;
    case Wkb_layout::multi_point:
        return Geometry_type::Multi_point;
    case Wkb_layout::line_string:
    case Wkb_layout::multi_line_string:
        return Geometry_type::Polyline;
    default:
        return Geometry_type::Polygon;
    }
}

} // namespace

std::shared_ptr<Geometry> import_from_wkb(int import_flags, int geometry_type, Byte_buffer& buffer)
{
    Byte_order_scope scope(buffer);
    if (buffer.size < Wkb_layout::header_size)
        corrupted();
    buffer.little_endian = buffer.data[0] == Wkb_layout::little_endian_mark;
    const std::uint32_t type = Wkb_layout::read_uint32(buffer.data + 1, buffer.little_endian);
    const std::uint32_t kind = Wkb_layout::kind(type);
    if (!Wkb_layout::is_known_type(type) || (geometry_type != 0 && geometry_type != engine_type(kind)))
        throw_invalid_shapetype();
    Reader reader(buffer, { Wkb_layout::has_z(type), Wkb_layout::has_m(type) }, type);
    switch (kind) {
    case Wkb_layout::point:
        return reader.read_point();
    case Wkb_layout::multi_point:
        return reader.read_multi_point();
    case Wkb_layout::line_string:
    case Wkb_layout::multi_line_string:
        return reader.read_polyline(kind == Wkb_layout::multi_line_string);
    default:
        return reader.read_polygon(kind == Wkb_layout::multi_polygon, import_flags);
    }
}

} // namespace Vexa_runtimecore::Geometry
