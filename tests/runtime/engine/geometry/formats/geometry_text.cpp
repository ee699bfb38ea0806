/*
 * Writes geometries as text and decides whether two polygons differ only in the direction of their
 * rings. Vertices go through shared helpers that append to the caller's string, so a whole
 * geometry and a single ring spell their vertices alike and can be compared as strings. The
 * comparison tries the full texts first and goes ring by ring only when they differ. Since text
 * decides, 0 and -0 are different while one NaN equals another.
 */
#include "geometry/formats/geometry_text.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <charconv>
#include <cmath>

namespace geometry_text {

using namespace Vexa_runtimecore::Geometry;

// NaN is handled before to_chars, which may add a sign or a payload and so make two NaN values
// look different.
void number(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so the conversion cannot run out of room. to_chars writes no terminator; the returned
    // pointer marks the end of the text.
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

namespace {

// Which optional ordinates to write, settled once per geometry so that its vertices all have the
// same shape.
struct Ordinates
{
    bool z;
    bool m;
};

void vertex(std::string& out, Ordinates o, double x, double y, double z, double m)
{
    number(out, x);
    out += ' ';
    number(out, y);
    if (o.z) {
        out += ' ';
        number(out, z);
    }
    if (o.m) {
        out += ' ';
        number(out, m);
    }
}

// An attribute is asked for only when the geometry has it; the 0 passed otherwise is never
// written.
void vertex(std::string& out, Ordinates o, const Multi_vertex_geometry_impl& g, int i)
{
    const Point_2D xy = g.get_xy(i);
    vertex(out, o, xy.x, xy.y, o.z ? g.get_attribute_as_dbl(Semantics::z, i, 0) : 0,
        o.m ? g.get_attribute_as_dbl(Semantics::m, i, 0) : 0);
}

// The range is half open, so from == to gives "()".
void vertices(std::string& out, Ordinates o, const Multi_vertex_geometry_impl& g, int from, int to)
{
    out += '(';
    for (int i = from; i < to; ++i) {
        if (i > from)
            out += ", ";
        vertex(out, o, g, i);
    }
    out += ')';
}

// The first vertex, then the others from the last back to the second.
std::string reversed_ring(Ordinates o, const Multi_path_impl& mp, int p)
{
    // A ring stored as A B C D gives "(A, D, C, B)". The path end is one past the last vertex,
    // hence the - 1, and the loop stops before start because that vertex is already written.
    const int start = mp.get_path_start(p);
    std::string out = "(";
    vertex(out, o, mp, start);
    for (int i = mp.get_path_end(p) - 1; i > start; --i) {
        out += ", ";
        vertex(out, o, mp, i);
    }
    return out + ')';
}

std::string ring(Ordinates o, const Multi_path_impl& mp, int p)
{
    std::string out;
    vertices(out, o, mp, mp.get_path_start(p), mp.get_path_end(p));
    return out;
}

} // namespace

std::string describe(const Geometry* g)
{
    if (!g)
        return "null";
    const Ordinates o { g->has_attribute(Semantics::z), g->has_attribute(Semantics::m) };
    std::string out;
    switch (g->get_type()) {
    case Geometry_type::Point:
        out = "Point";
        break;
    case Geometry_type::Multi_point:
        out = "Multi_point";
        break;
    case Geometry_type::Polyline:
        out = "Polyline";
        break;
    case Geometry_type::Polygon:
        out = "Polygon";
        break;
    // Other types are told apart by their number alone; attributes and coordinates are left out.
    default:
        return "type " + std::to_string(g->get_type());
    }
    if (o.z || o.m)
        out += o.z && o.m ? " ZM" : (o.z ? " Z" : " M");
    if (g->is_empty())
        return out + " empty";
    out += ' ';
    if (g->get_type() == Geometry_type::Point) {
        const auto& p = static_cast<const Point&>(*g);
        out += '(';
        vertex(out, o, p.get_x(), p.get_y(), o.z ? p.get_z() : 0, o.m ? p.get_m() : 0);
        out += ')';
        return out;
    }
    // Nulls, unlisted types, empty geometries and points have returned by now, so what remains is
    // a multipoint, polyline or polygon.
    const Multi_vertex_geometry_impl& impl = *g->get_impl();
    if (g->get_type() == Geometry_type::Multi_point) {
        vertices(out, o, impl, 0, impl.get_point_count());
        return out;
    }
    const auto& mp = static_cast<const Multi_path_impl&>(impl);
    const auto flags = mp.get_path_flags_stream_ref();
    for (int p = 0; p < mp.get_path_count(); ++p) {
        if (p > 0)
            out += ' ';
        // The flags are part of the text, so paths with equal vertices but different flags do not
        // compare equal.
        out += '[' + std::to_string(flags->read(p)) + ']';
        vertices(out, o, mp, mp.get_path_start(p), mp.get_path_end(p));
    }
    return out;
}

// Equal texts settle the matter for every type, two null pointers included. Only polygons get a
// second chance.
bool same_up_to_ring_direction(const Geometry* a, const Geometry* b)
{
    if (describe(a) == describe(b))
        return true;
    // Past this test both polygons have the same vertex description, which is why the Ordinates
    // taken from a below serve b as well.
    if (!a || !b || a->get_type() != Geometry_type::Polygon || b->get_type() != Geometry_type::Polygon
        || a->get_description() != b->get_description() || a->is_empty() || b->is_empty())
        return false;
    const auto& pa = static_cast<const Multi_path_impl&>(*a->get_impl());
    const auto& pb = static_cast<const Multi_path_impl&>(*b->get_impl());
    const Ordinates o { a->has_attribute(Semantics::z), a->has_attribute(Semantics::m) };
    if (pa.get_path_count() != pb.get_path_count())
        return false;
    // Rings are matched by index, and each may run either way independently of the others. Rings
    // in another order, or the same ring begun at another vertex, count as different. Reversing
    // b's ring alone is enough, since this reversal undoes itself.
    for (int p = 0; p < pa.get_path_count(); ++p) {
        if (pa.get_path_flags_stream_ref()->read(p) != pb.get_path_flags_stream_ref()->read(p))
            return false;
        const std::string ring_a = ring(o, pa, p);
        if (ring_a != ring(o, pb, p) && ring_a != reversed_ring(o, pb, p))
            return false;
    }
    return true;
}

} // namespace geometry_text
