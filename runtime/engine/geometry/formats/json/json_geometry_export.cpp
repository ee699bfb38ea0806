/*
 * Writes geometries as JSON members into a caller's writer. export_json_geometry opens the object,
 * picks the element writer by geometry type, adds the spatial reference and closes the object; the
 * element writers write members only, so they need an open object. Each of them first builds a
 * Json_number_form from the flags and the geometry, which settles the digits and whether Z and M
 * are written, and the rest of its output follows that. An empty geometry still writes its
 * members, with an empty array or nulls.
 */
#include "geometry/formats/json/json_geometry_export.h"

#include "common/json/JSON_writer.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/json/json_spatial_reference_export.h"
#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/formats/json/Vertex_attribute_reader.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"

namespace Vexa_runtimecore::Geometry {

using Common::JSON_writer;

namespace {

// What one call writes of each coordinate.
struct Json_number_form
{
    // Flags 0x4002 give n = 2, so 15 digits, with Z dropped even if the geometry has it. n runs
    // from 0 to 7, so precision stays within 10 to 17.
    Json_number_form(int export_flags, const Geometry& geometry)
        : precision(17 - ((export_flags >> 13) & 7))
        , z(geometry.has_attribute(Semantics::z) && !(export_flags & Operator_export_to_JSON::drop_z))
        , m(geometry.has_attribute(Semantics::m) && !(export_flags & Operator_export_to_JSON::drop_m))
    { }

    int precision;
    bool z;
    bool m;
};

// Equal, or both NaN.
bool same_value(double a, double b)
{
    // NaN is unequal to itself, so plain == would take two NaN ordinates for different and close a
    // ring a second time.
    return a == b || (a != a && b != b);
}

// The vertices of a multi-vertex geometry with the attributes written.
class Json_vertices
{
public:
    // Keeps references to impl and form; both must outlive this object. The attribute readers are
    // made even for an attribute that is absent, as form_ decides whether they are asked.
    Json_vertices(const Multi_vertex_geometry_impl& impl, const Json_number_form& form)
        : impl_(impl)
        , form_(form)
        , z_(impl, Semantics::z)
        , m_(impl, Semantics::m)
    { }

    void write(int v, JSON_writer& writer) const
    {
        const Point_2D& xy = impl_.get_xy_unchecked(v);
        writer.start_array();
        writer.add_double(xy.x, form_.precision);
        writer.add_double(xy.y, form_.precision);
        // Without Z, M moves up to third place: the "hasZ" and "hasM" written before the array
        // tell a reader which number it is.
        if (form_.z)
            writer.add_double(z_[v], form_.precision);
        if (form_.m)
            writer.add_double(m_[v], form_.precision);
        writer.end_array();
    }

    // As far as written: x, y and the attributes that are.
    bool same(int a, int b) const
    {
        // Dropped attributes do not count: a ring whose ends differ in Z alone counts as closed
        // under drop_z, and gets a closing vertex when Z is written.
        const Point_2D& p = impl_.get_xy_unchecked(a);
        const Point_2D& q = impl_.get_xy_unchecked(b);
        return same_value(p.x, q.x) && same_value(p.y, q.y) && (!form_.z || same_value(z_[a], z_[b]))
            && (!form_.m || same_value(m_[a], m_[b]));
    }

    void write_all(JSON_writer& writer) const
    {
        for (int v = 0; v < impl_.get_point_count(); ++v)
            write(v, writer);
    }

private:
    const Multi_vertex_geometry_impl& impl_;
    const Json_number_form& form_;
    Vertex_attribute_reader z_;
    Vertex_attribute_reader m_;
};

// Written only when true; an absent member means false to the import.
void write_has_z_and_m(const Json_number_form& form, JSON_writer& writer)
{
    if (form.z)
        writer.add_member("hasZ", true);
    if (form.m)
        writer.add_member("hasM", true);
}

void write_number_member(const char* name, double value, int precision, JSON_writer& writer)
{
    writer.add_field_name(name);
    writer.add_double(value, precision);
}

} // namespace

void export_json_geometry(
    int export_flags, const Geometry* geometry, const Spatial_reference* spatial_reference, JSON_writer& writer)
{
    writer.start_object();
    if (geometry) {
        switch (geometry->get_type()) {
        case Geometry_type::Point:
            export_json_point(export_flags, static_cast<const Point&>(*geometry), writer);
            break;
        case Geometry_type::Envelope:
            export_json_envelope(export_flags, static_cast<const Envelope&>(*geometry), writer);
            break;
        case Geometry_type::Multi_point:
            export_json_multi_point(export_flags, static_cast<const Multi_point&>(*geometry), writer);
            break;
        case Geometry_type::Polyline:
        case Geometry_type::Polygon:
            export_json_multi_path(export_flags, static_cast<const Multi_path&>(*geometry), writer);
            break;
        default:
            throw_internal_error();
        }
    }
    if (spatial_reference) {
        writer.add_field_name("spatialReference");
        export_json_spatial_reference(export_flags, *spatial_reference, writer);
    }
    writer.end_object();
}

void export_json_multi_path(int export_flags, const Multi_path& multi_path, JSON_writer& writer)
{
    const Json_number_form form(export_flags, multi_path);
    write_has_z_and_m(form, writer);
    // An empty geometry still gets its name and an empty array, so its type and its Z and M
    // survive an import.
    writer.add_field_name(multi_path.get_type() == Geometry_type::Polygon ? "rings" : "paths");
    writer.start_array();
    if (!multi_path.is_empty()) {
        const auto& impl = static_cast<const Multi_path_impl&>(*multi_path.get_impl());
        const Json_vertices vertices(impl, form);
        for (int p = 0; p < impl.get_path_count(); ++p) {
            const int start = impl.get_path_start(p);
            // end is one past the last vertex. A ring stored as vertices 0, 1, 2 is written 0, 1,
            // 2, 0; one whose last vertex already equals the first, or with a single vertex, gets
            // nothing added.
            const int end = impl.get_path_end(p);
            writer.start_array();
            for (int v = start; v < end; ++v)
                vertices.write(v, writer);
            // The format closes a ring by repeating its first vertex.
            if (end > start && impl.has_closed_flag(p) && !vertices.same(end - 1, start))
                vertices.write(start, writer);
            writer.end_array();
        }
    }
    writer.end_array();
}

void export_json_multi_point(int export_flags, const Multi_point& multi_point, JSON_writer& writer)
{
    const Json_number_form form(export_flags, multi_point);
    write_has_z_and_m(form, writer);
    writer.add_field_name("points");
    writer.start_array();
    if (!multi_point.is_empty())
        Json_vertices(*multi_point.get_impl(), form).write_all(writer);
    writer.end_array();
}

void export_json_point(int export_flags, const Point& point, JSON_writer& writer)
{
    const Json_number_form form(export_flags, point);
    // Null coordinates are how an empty point is written; read_json_number turns them back into
    // NaN. A point has no "hasZ" or "hasM", so the presence of "z" and "m" alone marks the
    // attributes.
    if (point.is_empty()) {
        writer.add_member_null("x");
        writer.add_member_null("y");
        if (form.z)
            writer.add_member_null("z");
        if (form.m)
            writer.add_member_null("m");
        return;
    }
    write_number_member("x", point.get_x(), form.precision, writer);
    write_number_member("y", point.get_y(), form.precision, writer);
    if (form.z)
        write_number_member("z", point.get_z(), form.precision, writer);
    if (form.m)
        write_number_member("m", point.get_m(), form.precision, writer);
}

void export_json_envelope(int export_flags, const Envelope& envelope, JSON_writer& writer)
{
    const Json_number_form form(export_flags, envelope);
    // The order here is both the order in the text and the index into values: 0 to 3 position, 4
    // and 5 Z, 6 and 7 M.
    static constexpr const char* names[] = { "xmin", "ymin", "xmax", "ymax", "zmin", "zmax", "mmin", "mmax" };
    // Filled only for what is written; the loop below skips the slots left unset or writes null in
    // their place.
    double values[8];
    if (!envelope.is_empty()) {
        const Envelope_1D x = envelope.query_interval(Semantics::position, 0);
        const Envelope_1D y = envelope.query_interval(Semantics::position, 1);
        values[0] = x.vmin;
        values[1] = y.vmin;
        values[2] = x.vmax;
        values[3] = y.vmax;
        if (form.z) {
            const Envelope_1D z = envelope.query_interval(Semantics::z, 0);
            values[4] = z.vmin;
            values[5] = z.vmax;
        }
        if (form.m) {
            const Envelope_1D m = envelope.query_interval(Semantics::m, 0);
            values[6] = m.vmin;
            values[7] = m.vmax;
        }
    }
    for (int i = 0; i < 8; ++i) {
        if ((i >= 4 && i < 6 && !form.z) || (i >= 6 && !form.m))
            continue;
        if (envelope.is_empty())
            writer.add_member_null(names[i]);
        else
            write_number_member(names[i], values[i], form.precision, writer);
    }
}

} // namespace Vexa_runtimecore::Geometry
