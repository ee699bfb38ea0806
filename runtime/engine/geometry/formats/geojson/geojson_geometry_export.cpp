/*
 * Serializes one geometry as a GeoJSON object. The entry point at the end settles which forms,
 * attributes and spatial references are acceptable, opens the object, hands over to one writer per
 * geometry class and finishes with the "crs" member. Every position goes through a single
 * Position_writer, which fixes the digits and the presence of z and m for the whole call. Classes
 * with a vertex list put Vertex_positions in front of it to gather a vertex's coordinates and
 * attributes by index.
 */
#include "geometry/formats/geojson/geojson_geometry_export.h"

#include "common/json/JSON_writer.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/json/Vertex_attribute_reader.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>
#include <string>

namespace Vexa_runtimecore::Geometry {

using Common::JSON_writer;

namespace {

// The form flags each class refuses.
int refused_form_flags(int type)
{
    // A class accepts only the single and multi forms of its own dimension, so a polygon may be
    // asked for as Polygon or MultiPolygon but not as a line. Any class not listed throws here,
    // which later code relies on.
    switch (type) {
    case Geometry_type::Point:
    case Geometry_type::Multi_point:
        return as_line_string | as_multi_line_string | as_polygon | as_multi_polygon;
    case Geometry_type::Polyline:
        return as_point | as_multi_point | as_polygon | as_multi_polygon;
    case Geometry_type::Polygon:
    case Geometry_type::Envelope:
        return as_point | as_multi_point | as_line_string | as_multi_line_string;
    default:
        throw_internal_error();
    }
}

// How one call writes positions: the digits and the attributes written.
struct Position_form
{
    int precision;
    bool z;
    bool m;
};

class Position_writer
{
public:
    // Only references are kept, so the form and the writer must outlive this object.
    Position_writer(const Position_form& form, JSON_writer& writer)
        : form_(form)
        , writer_(writer)
    { }

    void write(double x, double y, double z, double m) const
    {
        writer_.start_array();
        writer_.add_double(x, form_.precision);
        writer_.add_double(y, form_.precision);
        // A position has two, three or four numbers. The entry point refuses m without z, so a
        // third number is z and never m.
        if (form_.z)
            writer_.add_double(z, form_.precision);
        if (form_.m)
            writer_.add_double(m, form_.precision);
        writer_.end_array();
    }

private:
    const Position_form& form_;
    JSON_writer& writer_;
};

// The vertices of a multi-vertex geometry as positions.
class Vertex_positions
{
public:
    // The z and m readers are set up once per geometry and then indexed by vertex. The impl and
    // the position writer are held by reference and must outlive this object.
    Vertex_positions(const Multi_vertex_geometry_impl& impl, const Position_writer& positions)
        : impl_(impl)
        , positions_(positions)
        , z_(impl, Semantics::z)
        , m_(impl, Semantics::m)
    { }

    void write(int v) const
    {
        // The index is not checked here, so v must be an existing vertex. z and m are read even
        // when the form leaves them out; the position writer then ignores them.
        const Point_2D& xy = impl_.get_xy_unchecked(v);
        positions_.write(xy.x, xy.y, z_[v], m_[v]);
    }

private:
    const Multi_vertex_geometry_impl& impl_;
    const Position_writer& positions_;
    Vertex_attribute_reader z_;
    Vertex_attribute_reader m_;
};

void write_point(const Point& point, bool as_multi, const Position_writer& positions, JSON_writer& writer)
{
    writer.add_member("type", as_multi ? "MultiPoint" : "Point");
    writer.add_field_name("coordinates");
    // An empty point gives [] in both forms, without the extra nesting of MultiPoint.
    if (point.is_empty()) {
        writer.start_array();
        writer.end_array();
        return;
    }
    // MultiPoint wraps the position once more: [[x, y]] instead of [x, y].
    if (as_multi)
        writer.start_array();
    positions.write(point.get_x(), point.get_y(), point.get_z(), point.get_m());
    if (as_multi)
        writer.end_array();
}

void write_multi_point(
    const Multi_vertex_geometry_impl& impl, bool as_single, const Position_writer& positions, JSON_writer& writer)
{
    // None or one point fits the single form; two or more cannot be written without losing data.
    if (as_single && impl.get_point_count() > 1)
        throw_invalid_argument();
    writer.add_member("type", as_single ? "Point" : "MultiPoint");
    writer.add_field_name("coordinates");
    const Vertex_positions vertices(impl, positions);
    if (as_single) {
        // A single point whose x or y is NaN counts as empty and is written as []. is_empty is
        // asked first so that vertex 0 is read only when there is one.
        const bool empty = impl.is_empty() || std::isnan(impl.get_xy(0).x) || std::isnan(impl.get_xy(0).y);
        if (!empty) {
            vertices.write(0);
            return;
        }
        writer.start_array();
        writer.end_array();
        return;
    }
    writer.start_array();
    for (int v = 0; v < impl.get_point_count(); ++v)
        vertices.write(v);
    writer.end_array();
}

// Writes vertices start to end - 1 in stored order. A closed path repeats its first vertex, so a
// closed path of vertices 0, 1, 2 comes out as 0, 1, 2, 0.
void write_path(const Multi_path_impl& impl, int p, const Vertex_positions& vertices, JSON_writer& writer)
{
    const int start = impl.get_path_start(p);
    const int end = impl.get_path_end(p);
    writer.start_array();
    for (int v = start; v < end; ++v)
        vertices.write(v);
    // The length test keeps an empty path from reading a vertex that is not its own.
    if (end > start && impl.has_closed_flag(p))
        vertices.write(start);
    writer.end_array();
}

// Backwards from the first vertex and closed: exterior rings, clockwise in
// the engine, come out counter-clockwise.
void write_ring(const Multi_path_impl& impl, int p, const Vertex_positions& vertices, JSON_writer& writer)
{
    const int start = impl.get_path_start(p);
    const int end = impl.get_path_end(p);
    writer.start_array();
    if (end > start) {
        // The first vertex stays first while the rest run backwards: a ring with start 4 and end 8
        // is written as 4, 7, 6, 5, 4.
        vertices.write(start);
        for (int v = end - 1; v > start; --v)
            vertices.write(v);
        // Rings are closed without asking the closed flag, unlike the paths of a polyline.
        vertices.write(start);
    }
    writer.end_array();
}

void write_polyline(const Multi_path_impl& impl, bool as_single, const Position_writer& positions, JSON_writer& writer)
{
    if (as_single && impl.get_path_count() > 1)
        throw_invalid_argument();
    writer.add_member("type", as_single ? "LineString" : "MultiLineString");
    writer.add_field_name("coordinates");
    const Vertex_positions vertices(impl, positions);
    // An empty polyline in the single form skips this branch and gets the plain [] below.
    if (as_single && !impl.is_empty()) {
        write_path(impl, 0, vertices, writer); // the path itself is the coordinates
        return;
    }
    writer.start_array();
    if (!as_single) {
        for (int p = 0; p < impl.get_path_count() && !impl.is_empty(); ++p)
            write_path(impl, p, vertices, writer);
    }
    writer.end_array();
}

void write_polygon(const Multi_path_impl& impl, bool as_single, const Position_writer& positions, JSON_writer& writer)
{
    // Only exterior rings count against the single form, so one exterior with several holes still
    // fits a Polygon.
    const int exterior_rings = impl.is_empty() ? 0 : impl.get_exterior_ring_count();
    if (as_single && exterior_rings > 1)
        throw_invalid_argument();
    writer.add_member("type", as_single ? "Polygon" : "MultiPolygon");
    writer.add_field_name("coordinates");
    writer.start_array();
    if (!impl.is_empty()) {
        const Vertex_positions vertices(impl, positions);
        const auto& flags = *impl.get_path_flags_stream_ref();
        // Rings are grouped by order alone: a hole belongs to the last exterior ring before it.
        // Exterior, hole, exterior becomes two polygons, the first with two rings and the second
        // with one. Ring 0 opens a polygon whatever its flag, so that no ring is written outside
        // one.
        for (int p = 0; p < impl.get_path_count(); ++p) {
            // Each exterior ring opens the next polygon of a multipolygon.
            if (!as_single && (p == 0 || (flags.read(p) & Multi_path_impl::exterior_flag))) {
                if (p > 0)
                    writer.end_array();
                writer.start_array();
            }
            write_ring(impl, p, vertices, writer);
        }
        // Closes the last polygon, which the loop leaves open. check_multi_path has already
        // refused a non-empty polygon without an exterior ring, so there is one to close.
        if (!as_single)
            writer.end_array();
    }
    writer.end_array();
}

void write_envelope(const Envelope& envelope, bool as_multi, const Position_writer& positions, JSON_writer& writer)
{
    writer.add_member("type", as_multi ? "MultiPolygon" : "Polygon");
    writer.add_field_name("coordinates");
    writer.start_array();
    if (!envelope.is_empty()) {
        const Envelope_1D x = envelope.query_interval(Semantics::position, 0);
        const Envelope_1D y = envelope.query_interval(Semantics::position, 1);
        const Envelope_1D z = envelope.query_interval(Semantics::z, 0);
        const Envelope_1D m = envelope.query_interval(Semantics::m, 0);
        if (as_multi)
            writer.start_array();
        writer.start_array();
        // The corners run counter-clockwise from the lower left and return to it: x 0 to 2 and y 0
        // to 1 give (0,0), (2,0), (2,1), (0,1), (0,0). z and m have no corner of their own, so
        // their minimum and maximum alternate and both ends of each interval appear in the output.
        positions.write(x.vmin, y.vmin, z.vmin, m.vmin);
        positions.write(x.vmax, y.vmin, z.vmax, m.vmax);
        positions.write(x.vmax, y.vmax, z.vmin, m.vmin);
        positions.write(x.vmin, y.vmax, z.vmax, m.vmax);
        positions.write(x.vmin, y.vmin, z.vmin, m.vmin);
        writer.end_array();
        if (as_multi)
            writer.end_array();
    }
    writer.end_array();
}

// An empty geometry passes whatever the flags, and require_simple is looked at for polygons only.
void check_multi_path(int export_flags, const Multi_path_impl& impl)
{
    if (impl.is_empty())
        return;
    if (impl.get_type() == Geometry_type::Polyline) {
        if (impl.get_path_count() == 0)
            throw_corrupted_geometry();
        return;
    }
    if (export_flags & require_simple) {
        double tolerance = 0.0;
        // Only the strong record, 2, is accepted; a weak record of 1 is refused like none at all.
        if (impl.get_is_known_simple(0.0, tolerance) != 2)
            throw_corrupted_geometry();
    }
    if (impl.get_exterior_ring_count() == 0)
        throw_corrupted_geometry();
}

} // namespace

void export_geojson_geometry(
    int export_flags, const Geometry& geometry, const Spatial_reference* spatial_reference, JSON_writer& writer)
{
    const int type = geometry.get_type();
    if (export_flags & refused_form_flags(type))
        throw_invalid_argument();
    const Position_form form { export_precision(export_flags),
        geometry.has_attribute(Semantics::z) && !(export_flags & drop_z),
        geometry.has_attribute(Semantics::m) && !(export_flags & drop_m) };
    // Dropping z from a geometry that has both z and m ends here too, unless m is dropped with it.
    if (form.m && !form.z)
        throw_invalid_call(); // GeoJSON's third number is always Z
    // Set for polylines and polygons and null for the other classes; the switch below dereferences
    // it only in those two cases.
    const auto* multi_path
        = (type & Geometry_kind::multi_path) != 0 ? static_cast<const Multi_path_impl*>(geometry.get_impl()) : nullptr;
    if (multi_path)
        check_multi_path(export_flags, *multi_path);
    // Only ids of the EPSG range have a "crs" name; checked before anything
    // is written.
    const int crs_wkid = spatial_reference ? spatial_reference->get_latest_wkid() : -1;
    // Both bounds are allowed: 1024 and 32767 pass, while 102100 is refused. No spatial reference
    // at all is fine and skips the test.
    if (spatial_reference && (crs_wkid < 1024 || crs_wkid > 32767))
        throw_not_implemented();

    const Position_writer positions(form, writer);
    writer.start_object();
    switch (type) {
    case Geometry_type::Point:
        write_point(static_cast<const Point&>(geometry), (export_flags & as_multi_point) != 0, positions, writer);
        break;
    case Geometry_type::Multi_point:
        write_multi_point(*geometry.get_impl(), (export_flags & as_point) != 0, positions, writer);
        break;
    case Geometry_type::Polyline:
        write_polyline(*multi_path, (export_flags & as_line_string) != 0, positions, writer);
        break;
    case Geometry_type::Polygon:
        write_polygon(*multi_path, (export_flags & as_polygon) != 0, positions, writer);
        break;
    default:
        // Only an Envelope can arrive here, as refused_form_flags has thrown for every class
        // outside the five.
        write_envelope(
            static_cast<const Envelope&>(geometry), (export_flags & as_multi_polygon) != 0, positions, writer);
        break;
    }
    if (spatial_reference) {
        writer.add_field_name("crs");
        writer.start_object();
        writer.add_member("type", "name");
        writer.add_field_name("properties");
        writer.start_object();
        writer.add_member("name", "EPSG:" + std::to_string(crs_wkid));
        writer.end_object();
        writer.end_object();
    } else {
        // Without a spatial reference the member is still written, as an explicit null.
        writer.add_member_null("crs");
    }
    writer.end_object();
}

} // namespace Vexa_runtimecore::Geometry
