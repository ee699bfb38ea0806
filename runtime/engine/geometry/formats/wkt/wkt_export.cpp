/*
 * Writes a geometry as WKT by appending to the caller's string. export_to_wkt builds a Writer,
 * which settles precision and the z and m choice once from flags and attributes, then picks a
 * function by geometry type. Each of those functions first refuses flags and part counts that do
 * not fit, then calls start for the keyword and writes a body only if start answers true. These
 * checks come before the first append, so a refused form leaves the string as it was.
 */
#include "geometry/formats/wkt/wkt_export.h"

#include "common/text/number_text.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/format_flags.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The form flags each class refuses.
constexpr int point_refuses = as_line_string | as_multi_line_string | as_polygon | as_multi_polygon;
// Polylines accept only the two line forms among these flags; if both are set, write_polyline
// tests the single form first and it wins.
constexpr int polyline_refuses = as_point | as_multi_point | as_polygon | as_multi_polygon;
// Shared by polygons and envelopes. With both area forms set, a polygon is written as POLYGON but
// an envelope as MULTIPOLYGON, because each function tests a different flag first.
constexpr int area_refuses = as_point | as_multi_point | as_line_string | as_multi_line_string;

// Holds the settings of one export and a reference to the output, so the string must outlive it. z
// and m govern both the tag and the number of ordinates per vertex, which keeps the two in
// agreement.
class Writer
{
public:
    Writer(int export_flags, const Geometry& geometry, std::string& out_)
        : precision(export_precision(export_flags))
        , z(geometry.has_attribute(Semantics::z) && (export_flags & drop_z) == 0)
        , m(geometry.has_attribute(Semantics::m) && (export_flags & drop_m) == 0)
        , out(out_)
    { }

    // The keyword and the tag; answers whether the body follows (else
    // EMPTY was written).
    bool start(const char* keyword, bool empty)
    {
        out += keyword;
        // The space stays whether a tag, EMPTY or a bracket follows, giving for example "POINT ZM
        // EMPTY" or "POINT (1 2)".
        out += ' ';
        if (z && m)
            out += "ZM ";
        else if (z)
            out += "Z ";
        else if (m)
            out += "M ";
        if (empty)
            out += "EMPTY";
        return !empty;
    }

    void number(double value)
    {
        // Written as a word of its own that the import parser's "nan" test accepts, since it
        // ignores letter case.
        if (std::isnan(value))
            out += "NAN";
        else
            Common::double_to_string(precision, out, value);
    }

    void vertex(double x, double y, double z_value, double m_value)
    {
        number(x);
        out += ' ';
        number(y);
        // The order x, y, z, m is fixed by the format; with M alone the third number is m, and the
        // tag is what tells a reader so.
        if (z) {
            out += ' ';
            number(z_value);
        }
        if (m) {
            out += ' ';
            number(m_value);
        }
    }

    void vertex(const Multi_vertex_geometry_impl& g, int i)
    {
        const Point_2D& xy = g.get_xy_unchecked(i);
        // An attribute is fetched only when it will be written; the 0.0 is a filler that the other
        // overload skips.
        vertex(xy.x, xy.y, z ? g.get_attribute_as_dbl(Semantics::z, i, 0) : 0.0,
            m ? g.get_attribute_as_dbl(Semantics::m, i, 0) : 0.0);
    }

    void vertex(const Point& p)
    {
        vertex(p.get_x(), p.get_y(), z ? p.get_attribute_as_dbl(Semantics::z, 0) : 0.0,
            m ? p.get_attribute_as_dbl(Semantics::m, 0) : 0.0);
    }

    // A path: its vertices in order, closed by its first again when flagged.
    void path(const Multi_path_impl& mp, int p)
    {
        const int start = mp.get_path_start(p);
        const int end = mp.get_path_end(p);
        // A path without vertices becomes EMPTY inside its list, as in "((0 0, 1 1), EMPTY)".
        if (start == end) {
            out += "EMPTY";
            return;
        }
        out += '(';
        for (int v = start; v < end; ++v) {
            if (v > start)
                out += ", ";
            vertex(mp, v);
        }
        // The flag stands for a closing segment that is not stored as a vertex, so a flagged path
        // a, b, c is written a, b, c, a.
        if (mp.has_closed_flag(p)) {
            out += ", ";
            vertex(mp, start);
        }
        out += ')';
    }

    // A ring backwards from its first vertex, closed: a, d, c, b, a.
    void ring(const Multi_path_impl& mp, int p)
    {
        const int start = mp.get_path_start(p);
        const int end = mp.get_path_end(p);
        if (start == end) {
            out += "EMPTY";
            return;
        }
        out += '(';
        vertex(mp, start);
        // Stops above start because the first vertex is already written. With start 0 and end 4
        // the indices written are 0, 3, 2, 1 and then 0 again; a ring of one vertex gives that
        // vertex twice.
        for (int v = end - 1; v > start; --v) {
            out += ", ";
            vertex(mp, v);
        }
        out += ", ";
        vertex(mp, start);
        out += ')';
    }

    // Rings [first, last) as one polygon.
    void polygon(const Multi_path_impl& mp, int first, int last)
    {
        out += '(';
        for (int p = first; p < last; ++p) {
            if (p > first)
                out += ", ";
            ring(mp, p);
        }
        out += ')';
    }

    int precision;
    bool z;
    bool m;
    std::string& out;
};

// One bit in common is enough to throw, whatever other flags are set.
void refuse(int export_flags, int refused)
{
    if ((export_flags & refused) != 0)
        throw_invalid_argument();
}

void write_point(int flags, const Point& point, Writer& w)
{
    refuse(flags, point_refuses);
    if ((flags & as_multi_point) != 0) {
        // An empty point never reaches the vertex call: start has written EMPTY and answered
        // false.
        if (w.start("MULTIPOINT", point.is_empty())) {
            w.out += "((";
            w.vertex(point);
            w.out += "))";
        }
    } else if (w.start("POINT", point.is_empty())) {
        w.out += '(';
        w.vertex(point);
        w.out += ')';
    }
}

void write_multi_point(int flags, const Multi_vertex_geometry_impl& mp, Writer& w)
{
    refuse(flags, point_refuses);
    const int count = mp.get_point_count();
    if ((flags & as_point) != 0) {
        // Only more than one point is refused: none gives "POINT EMPTY" and one is written as a
        // plain point.
        if (count > 1)
            throw_invalid_argument();
        if (w.start("POINT", count == 0)) {
            w.out += '(';
            w.vertex(mp, 0);
            w.out += ')';
        }
        return;
    }
    if (!w.start("MULTIPOINT", count == 0))
        return;
    w.out += '(';
    for (int i = 0; i < count; ++i) {
        // Each point gets its own brackets, as in "((1 2), (3 4))", a form the import parser also
        // reads.
        w.out += i == 0 ? "(" : ", (";
        w.vertex(mp, i);
        w.out += ')';
    }
    w.out += ')';
}

void write_polyline(int flags, const Multi_path_impl& mp, Writer& w)
{
    refuse(flags, polyline_refuses);
    const int paths = mp.get_path_count();
    // Vertices that belong to no path cannot be written, and the single form below would ask for
    // path 0, which would not exist.
    if (!mp.is_empty() && paths == 0)
        throw_corrupted_geometry();
    if ((flags & as_line_string) != 0) {
        if (paths > 1)
            throw_invalid_argument();
        if (w.start("LINESTRING", mp.is_empty()))
            w.path(mp, 0);
        return;
    }
    if (!w.start("MULTILINESTRING", mp.is_empty()))
        return;
    w.out += '(';
    for (int p = 0; p < paths; ++p) {
        if (p > 0)
            w.out += ", ";
        w.path(mp, p);
    }
    w.out += ')';
}

void write_polygon(int flags, const Multi_path_impl& mp, Writer& w)
{
    refuse(flags, area_refuses);
    if ((flags & require_simple) != 0) {
        double tolerance = 0.0;
        // Only the answer 2 passes; the tolerance is a required output argument that is not used
        // afterwards.
        if (mp.get_is_known_simple(0.0, tolerance) != 2)
            throw_corrupted_geometry();
    }
    // Brings the exterior flags up to date, which the polygons below follow.
    const int exteriors = mp.get_exterior_ring_count();
    if (!mp.is_empty() && exteriors == 0)
        throw_corrupted_geometry();
    const int rings = mp.get_path_count();
    if ((flags & as_polygon) != 0) {
        // Counts exterior rings, not rings: one exterior with several holes still fits a single
        // POLYGON.
        if (exteriors > 1)
            throw_invalid_argument();
        if (w.start("POLYGON", mp.is_empty()))
            w.polygon(mp, 0, rings);
        return;
    }
    if (!w.start("MULTIPOLYGON", mp.is_empty()))
        return;
    const auto& ring_flags = *mp.get_path_flags_stream_ref();
    w.out += '(';
    int first = 0;
    // Runs one past the last ring so that the final polygon is written too. With rings exterior,
    // hole, exterior, p = 1 is skipped, p = 2 writes rings 0 to 1, and p = 3 writes ring 2. Ring 0
    // is not tested; it opens the first polygon whatever its flag.
    for (int p = 1; p <= rings; ++p) {
        if (p < rings && (ring_flags.read(p) & Multi_path_impl::exterior_flag) == 0)
            continue;
        // first is 0 only until the first polygon has been written, so it also tells whether a
        // comma is due.
        if (first > 0)
            w.out += ", ";
        w.polygon(mp, first, p);
        first = p;
    }
    w.out += ')';
}

// Five corners, z and m alternating between low and high.
void write_envelope(int flags, const Envelope& envelope, Writer& w)
{
    refuse(flags, area_refuses);
    const bool multi = (flags & as_multi_polygon) != 0;
    if (!w.start(multi ? "MULTIPOLYGON" : "POLYGON", envelope.is_empty()))
        return;
    Envelope_2D xy;
    envelope.query_envelope_2D(xy);
    // An interval is queried only if its ordinate is written; otherwise a default one fills the
    // argument and vertex ignores it.
    const Envelope_1D z = w.z ? envelope.query_interval(Semantics::z, 0) : Envelope_1D();
    const Envelope_1D m = w.m ? envelope.query_interval(Semantics::m, 0) : Envelope_1D();
    w.out += multi ? "(((" : "((";
    // The corners run counter-clockwise from the lower left and end where they began. For z from 1
    // to 5 the five values are 1, 5, 1, 5, 1, so the ring closes in z and m as well.
    w.vertex(xy.xmin, xy.ymin, z.vmin, m.vmin);
    w.out += ", ";
    w.vertex(xy.xmax, xy.ymin, z.vmax, m.vmax);
    w.out += ", ";
    w.vertex(xy.xmax, xy.ymax, z.vmin, m.vmin);
    w.out += ", ";
    w.vertex(xy.xmin, xy.ymax, z.vmax, m.vmax);
    w.out += ", ";
    w.vertex(xy.xmin, xy.ymin, z.vmin, m.vmin);
    w.out += multi ? ")))" : "))";
}

} // namespace

void export_to_wkt(int export_flags, const Geometry& geometry, std::string& out)
{
    Writer w(export_flags, geometry, out);
    // The type code justifies the unchecked casts below; a class must reach only the branch that
    // matches it.
    switch (geometry.get_type()) {
    case Geometry_type::Point:
        write_point(export_flags, static_cast<const Point&>(geometry), w);
        break;
    case Geometry_type::Multi_point:
        write_multi_point(export_flags, *geometry.get_impl(), w);
        break;
    case Geometry_type::Polyline:
        write_polyline(export_flags, static_cast<const Multi_path_impl&>(*geometry.get_impl()), w);
        break;
    case Geometry_type::Polygon:
        write_polygon(export_flags, static_cast<const Multi_path_impl&>(*geometry.get_impl()), w);
        break;
    case Geometry_type::Envelope:
        write_envelope(export_flags, static_cast<const Envelope&>(geometry), w);
        break;
    default:
        throw_internal_error();
    }
}

} // namespace Vexa_runtimecore::Geometry
