/*
 * Brings engine and OGR geometries into one neutral Shape, so that they can be compared as text,
 * and makes engine geometries from Shapes. shape_of reads the engine's side and shape_of_ogr walks
 * an OGR geometry tree through collect; engine_form prints the result, with the Shape's z and m
 * flags choosing the ordinates. The rest handles file bytes: Shp_files gathers records and index
 * entries behind 100 reserved bytes, and shp and shx fill in the header on a copy. shp_records
 * walks such a file back into offsets and lengths.
 */
#include "geometry/formats/shape/shape_file_oracle.h"

#include "geometry/formats/geometry_text.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace shape_file_oracle {

using namespace Vexa_runtimecore::Geometry;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

using geometry_text::number;

// The flags of the shape, not the values, decide what is printed: { 1, 2, 3, 4 } with only m set
// gives "1 2 4".
void vertex(std::string& out, const Shape& s, const Vertex& v)
{
    number(out, v.x);
    out += ' ';
    number(out, v.y);
    if (s.z) {
        out += ' ';
        number(out, v.z);
    }
    if (s.m) {
        out += ' ';
        number(out, v.m);
    }
}

std::string part_form(const Shape& s, const std::vector<Vertex>& part)
{
    std::string out = "(";
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (i > 0)
            out += ", ";
        vertex(out, s, part[i]);
    }
    return out + ')';
}

std::int32_t big_endian_int(const std::uint8_t* at)
{
    // Each high byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted
    // by 24 would not fit a signed int. Bytes 00 00 27 0A give 9994.
    return std::int32_t(std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3]);
}

void put_big_endian(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value)
{
    // Shifts of 24, 16, 8 and 0 put the highest byte first on any host. Nothing grows here: the
    // caller must already have made room for four bytes at the position.
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(std::uint32_t(value) >> (24 - 8 * i));
}

void put_little_endian(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value)
{
    std::memcpy(out.data() + at, &value, 4);
}

// The 100-byte header of a .shp or .shx file of the given length.
std::vector<std::uint8_t> with_header(std::vector<std::uint8_t> file, int code)
{
    put_big_endian(file, 0, 9994);
    // The length field counts 16-bit words, header included, so a file without records stores 50.
    // It is worked out here because the size is final only once the records are in.
    put_big_endian(file, 24, std::int32_t(file.size() / 2));
    put_little_endian(file, 28, 1000);
    put_little_endian(file, 32, code);
    return file;
}

// Descends to the geometries without children and appends each as one part, so the rings of
// several polygons end up in one flat list. The ring flag tells a leaf that its parent was a
// polygon.
void collect(OGRGeometryH g, bool ring, std::vector<std::vector<Vertex>>& parts)
{
    const int children = OGR_G_GetGeometryCount(g);
    if (children > 0) {
        // Flattening strips Z and M from the type, so a polygon with either still counts as one.
        const bool rings = wkbFlatten(OGR_G_GetGeometryType(g)) == wkbPolygon;
        for (int i = 0; i < children; ++i)
            collect(OGR_G_GetGeometryRef(g, i), rings, parts);
        return;
    }
    std::vector<Vertex> part;
    for (int i = 0; i < OGR_G_GetPointCount(g); ++i) {
        Vertex v;
        OGR_G_GetPointZM(g, i, &v.x, &v.y, &v.z, &v.m);
        if (v.m < -1e38)
            v.m = nan;
        part.push_back(v);
    }
    // OGR repeats the first point at the end of a ring, while a Shape leaves it out: five points
    // become four. The last point goes without being compared, so the ring must come in closed.
    if (ring && part.size() > 1)
        part.pop_back();
    if (!part.empty())
        parts.push_back(part);
}

} // namespace

int shape_code(const Shape& s)
{
    // Rows follow the order of Kind and columns are plain, M, Z. Z wins over M, so a polygon with
    // M alone is 25 and one with Z is 15, whether or not m is set.
    static const int codes[4][3] = { { 1, 21, 11 }, { 8, 28, 18 }, { 3, 23, 13 }, { 5, 25, 15 } };
    return codes[int(s.kind)][s.z ? 2 : (s.m ? 1 : 0)];
}

std::string engine_form(const Shape& s)
{
    static const char* names[] = { "Point", "Multi_point", "Polyline", "Polygon" };
    std::string out = names[int(s.kind)];
    if (s.z || s.m)
        out += s.z && s.m ? " ZM" : (s.z ? " Z" : " M");
    if (s.parts.empty())
        return out + " empty";
    out += ' ';
    // Points print as one list, taking only the first vertex of each part, so no part may be empty
    // here.
    if (s.kind == Kind::point || s.kind == Kind::multi_point) {
        out += '(';
        for (std::size_t i = 0; i < s.parts.size(); ++i) {
            if (i > 0)
                out += ", ";
            vertex(out, s, s.parts[i][0]);
        }
        return out + ')';
    }
    for (std::size_t p = 0; p < s.parts.size(); ++p) {
        if (p > 0)
            out += ' ';
        // Each ring of a polygon gets the same mark, holes included; only the vertex order tells
        // them apart.
        out += s.kind == Kind::polygon ? "[1]" : "[0]";
        out += part_form(s, s.parts[p]);
    }
    return out;
}

bool same_up_to_ring_direction(const Shape& a, const Shape& b)
{
    if (engine_form(a) == engine_form(b))
        return true;
    if (a.kind != Kind::polygon || b.kind != Kind::polygon || a.z != b.z || a.m != b.m
        || a.parts.size() != b.parts.size())
        return false;
    for (std::size_t p = 0; p < a.parts.size(); ++p) {
        std::vector<Vertex> reversed = b.parts[p];
        // Reversing all but the first vertex keeps the starting point: a b c d becomes a d c b.
        // The check for an empty ring is needed because begin() + 1 would step past its end.
        if (!reversed.empty())
            std::reverse(reversed.begin() + 1, reversed.end());
        const std::string ring = part_form(a, a.parts[p]);
        // Rings are matched by position, and a ring that starts at another vertex counts as
        // different. Printing b with a's flags is right because they were found equal above.
        if (ring != part_form(a, b.parts[p]) && ring != part_form(a, reversed))
            return false;
    }
    return true;
}

std::shared_ptr<Geometry> engine_geometry(const Shape& s)
{
    auto point = [&](const Vertex& v) {
        Point p(v.x, v.y);
        if (s.z)
            p.set_z(v.z);
        if (s.m)
            p.set_m(v.m);
        return p;
    };
    switch (s.kind) {
    case Kind::point:
        // The point must have a vertex: an empty Shape, as shape_of gives for an empty Point,
        // cannot be passed here.
        return std::make_shared<Point>(point(s.parts[0][0]));
    case Kind::multi_point: {
        auto g = std::make_shared<Multi_point>();
        for (const auto& part : s.parts)
            g->add(point(part[0]));
        return g;
    }
    default: {
        std::shared_ptr<Multi_path> g;
        if (s.kind == Kind::polygon)
            g = std::make_shared<Polygon>();
        else
            g = std::make_shared<Polyline>();
        for (const auto& part : s.parts) {
            // The first vertex opens the path, so each part needs at least one. Rings stay
            // unclosed, as in the Shape.
            g->start_path(point(part[0]));
            for (std::size_t i = 1; i < part.size(); ++i)
                g->line_to(point(part[i]));
        }
        return g;
    }
    }
}

Shape shape_of(const Geometry& g)
{
    Shape s { Kind::point, g.has_attribute(Semantics::z), g.has_attribute(Semantics::m), {} };
    auto vertex_at = [&](const Multi_vertex_geometry_impl& impl, int i) {
        const Point_2D xy = impl.get_xy_unchecked(i);
        return Vertex { xy.x, xy.y, s.z ? impl.get_attribute_as_dbl(Semantics::z, i, 0) : 0.0,
            s.m ? impl.get_attribute_as_dbl(Semantics::m, i, 0) : 0.0 };
    };
    switch (g.get_type()) {
    case Geometry_type::Point: {
        const auto& p = static_cast<const Point&>(g);
        if (!p.is_empty())
            s.parts.push_back({ { p.get_x(), p.get_y(), s.z ? p.get_z() : 0.0, s.m ? p.get_m() : 0.0 } });
        return s;
    }
    case Geometry_type::Multi_point: {
        s.kind = Kind::multi_point;
        const auto& impl = *g.get_impl();
        for (int i = 0; i < impl.get_point_count(); ++i)
            s.parts.push_back({ vertex_at(impl, i) });
        return s;
    }
    default: {
        s.kind = g.get_type() == Geometry_type::Polygon ? Kind::polygon : Kind::polyline;
        // Whatever is neither a Point nor a Multi_point is taken for a multipath, so other
        // geometry types must not be passed in.
        const auto& mp = static_cast<const Multi_path_impl&>(*g.get_impl());
        for (int p = 0; p < mp.get_path_count(); ++p) {
            std::vector<Vertex> part;
            for (int i = mp.get_path_start(p); i < mp.get_path_end(p); ++i)
                part.push_back(vertex_at(mp, i));
            s.parts.push_back(part);
        }
        return s;
    }
    }
}

OGRwkbGeometryType with_dimensions(OGRwkbGeometryType flat, bool z, bool m)
{
    // Z brings M along even when m is false.
    if (z)
        return OGR_GT_SetModifier(flat, TRUE, TRUE);
    return OGR_GT_SetModifier(flat, FALSE, m ? TRUE : FALSE);
}

OGRwkbGeometryType layer_type(Kind kind, bool z, bool m)
{
    static const OGRwkbGeometryType flat[] = { wkbPoint, wkbMultiPoint, wkbLineString, wkbPolygon };
    return with_dimensions(flat[int(kind)], z, m);
}

Shape shape_of_ogr(OGRGeometryH g, Kind kind, bool z, bool m)
{
    Shape read { kind, z, m, {} };
    if (g)
        collect(g, false, read.parts);
    // A point record stores the empty point as no-data x and y, which OGR
    // reads as they stand.
    if (kind == Kind::point && read.parts.size() == 1 && read.parts[0][0].x < -1e38 && read.parts[0][0].y < -1e38)
        read.parts.clear();
    return read;
}

Shp_files::Shp_files()
    : shp_(100, 0)
    , shx_(100, 0)
{ }

void Shp_files::add(const std::uint8_t* record, std::size_t size)
{
    const std::size_t offset = shp_.size();
    shp_.resize(offset + 8);
    // The record number comes from the index size before this record's entry is added: with two
    // entries, 16 / 8 + 1 gives 3.
    put_big_endian(shp_, offset, std::int32_t(shx_.size() - 100) / 8 + 1);
    // Lengths are stored in 16-bit words, so the record size has to be even.
    put_big_endian(shp_, offset + 4, std::int32_t(size / 2));
    shp_.insert(shp_.end(), record, record + size);
    const std::size_t index = shx_.size();
    shx_.resize(index + 8);
    // The index points at the record's 8-byte header, also in words: 50 for the first record.
    put_big_endian(shx_, index, std::int32_t(offset / 2));
    put_big_endian(shx_, index + 4, std::int32_t(size / 2));
}

std::vector<std::uint8_t> Shp_files::shp(int code) const
{
    return with_header(shp_, code);
}

std::vector<std::uint8_t> Shp_files::shx(int code) const
{
    return with_header(shx_, code);
}

std::vector<Shp_record> shp_records(const std::vector<std::uint8_t>& file)
{
    std::vector<Shp_record> records;
    std::size_t at = 100;
    while (at + 8 <= file.size()) {
        // Going through unsigned turns a negative length into a huge one, which the bounds check
        // below then stops.
        const std::size_t length = 2 * std::size_t(std::uint32_t(big_endian_int(file.data() + at + 4)));
        if (at + 8 + length > file.size())
            break;
        records.push_back({ at + 8, length });
        // At least the 8 header bytes are passed each time, so the loop ends even with zero-length
        // records.
        at += 8 + length;
    }
    return records;
}

} // namespace shape_file_oracle
