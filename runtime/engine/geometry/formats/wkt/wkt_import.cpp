/*
 * Builds a geometry from WKT by pulling tokens from Wkt_parser. import_from_wkt reads the keyword,
 * checks it against the wanted type and calls the matching Builder method, which reads an optional
 * tag and then the body. Apart from a single point, vertices collect in Streams and are attached
 * to the geometry at the end, if there are any. A Builder serves one text: its parser and streams
 * move forward only, and the keyword must be read before a build method is called.
 */
#include "geometry/formats/wkt/wkt_import.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/imported_rings.h"
#include "geometry/formats/wkt/Wkt_parser.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// NaN compares unequal to itself, so without the second test a ring whose z or m is NaN would
// never count as closed.
bool same_ordinate(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// An ordinate that the tag does not announce keeps its 0.0 and is not stored.
struct Vertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double m = 0.0;
};

// The streams a builder fills: positions always, z and m when the tag asks
// for them, path starts and flags for multipaths.
class Streams
{
public:
    // Must run before the first add, so that z and m get one value for each vertex. A null pointer
    // means the attribute is absent, and the other methods test for that.
    void start(const Wkt_parser& parser)
    {
        if (parser.has_z())
            z = std::make_shared<Attribute_stream_of_dbl>();
        if (parser.has_m())
            m = std::make_shared<Attribute_stream_of_dbl>();
    }

    void start_paths()
    {
        // Both streams begin with one entry and so stay one longer than the number of paths:
        // starts ends with the total vertex count, and flags with a spare zero.
        starts = std::make_shared<Attribute_stream_of_int32>(1, 0);
        flags = std::make_shared<Attribute_stream_of_int_8>(1, std::int8_t(0));
    }

    void add(const Vertex& v)
    {
        // x and y are interleaved, so vertex i lies at 2 * i and 2 * i + 1 here but at i in z and
        // m.
        position->add(v.x);
        position->add(v.y);
        if (z)
            z->add(v.z);
        if (m)
            m->add(v.m);
        ++count;
    }

    // Vertex i again at the end.
    void repeat(int i)
    {
        Vertex v;
        v.x = position->read(2 * i);
        v.y = position->read(2 * i + 1);
        if (z)
            v.z = z->read(i);
        if (m)
            v.m = m->read(i);
        // Going through add keeps the streams and count in step.
        add(v);
    }

    // x, y, z and m each equal or both NaN; an absent z or m agrees.
    bool same_vertex(int i, int j) const
    {
        // z and m count too: a ring that returns to its first x and y with another z is not seen
        // as closed by a repeated vertex.
        return same_ordinate(position->read(2 * i), position->read(2 * j))
            && same_ordinate(position->read(2 * i + 1), position->read(2 * j + 1))
            && (!z || same_ordinate(z->read(i), z->read(j))) && (!m || same_ordinate(m->read(i), m->read(j)));
    }

    void drop_last()
    {
        // Lowered first because the new sizes come from it. Callers do this before end_path, which
        // records count as the start of the next path.
        --count;
        position->resize(2 * count);
        if (z)
            z->resize(count);
        if (m)
            m->resize(count);
    }

    void end_path(int path_flags)
    {
        // Fills the spare last flag and adds a new spare. Paths of 3 and 4 vertices leave starts
        // at 0, 3, 7 and flags at first, second, 0.
        flags->write(flags->get_size() - 1, std::int8_t(path_flags));
        flags->add(0);
        starts->add(count);
    }

    void attach(Multi_vertex_geometry_impl& geometry) const
    {
        geometry.set_attribute_stream(Semantics::position, position);
        if (z)
            geometry.set_attribute_stream(Semantics::z, z);
        if (m)
            geometry.set_attribute_stream(Semantics::m, m);
    }

    void attach_paths(Multi_path_impl& multipath) const
    {
        attach(multipath);
        multipath.set_paths_stream(starts);
        multipath.set_path_flags_stream(flags);
        // Comes last, after positions, attributes, starts and flags have been set, so the notice
        // covers the finished layout.
        multipath.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    }

    // Vertices stored so far, not numbers; the builder compares it with a path's first index to
    // get that path's length.
    int count = 0;

private:
    std::shared_ptr<Attribute_stream_of_dbl> position = std::make_shared<Attribute_stream_of_dbl>();
    std::shared_ptr<Attribute_stream_of_dbl> z;
    std::shared_ptr<Attribute_stream_of_dbl> m;
    std::shared_ptr<Attribute_stream_of_int32> starts;
    std::shared_ptr<Attribute_stream_of_int_8> flags;
};

// Each read method is entered with its first token already taken, and each path or vertex reader
// stops on a token it has not passed. The loops rely on this to know whether they must ask for
// another token.
class Builder
{
public:
    explicit Builder(std::string_view text)
        : parser(text)
    { }

    int read_keyword() { return parser.next_token(); }

    std::shared_ptr<Geometry> build_point()
    {
        auto point = std::make_shared<Point>();
        int token = parser.next_token();
        // Attributes are added before the EMPTY test, so "POINT Z EMPTY" gives an empty point that
        // still has z.
        if (Wkt_parser::is_tag(token)) {
            if (parser.has_z())
                point->add_attribute(Semantics::z);
            if (parser.has_m())
                point->add_attribute(Semantics::m);
            token = parser.next_token();
        }
        if (token == Wkt_parser::empty)
            return point;
        // Steps from "(" to the x number, where read_vertex expects to start.
        parser.next_token();
        Vertex v;
        read_vertex(v);
        if (parser.has_z())
            point->set_attribute(Semantics::z, 0, v.z);
        if (parser.has_m())
            point->set_attribute(Semantics::m, 0, v.m);
        point->set_xy(v.x, v.y);
        return point;
    }

    std::shared_ptr<Geometry> build_multi_point()
    {
        auto multi_point = std::make_shared<Multi_point>();
        int token = read_tag(*multi_point);
        if (token == Wkt_parser::empty)
            return multi_point;
        // Steps past the outer "("; the parser reports the first element here, either an EMPTY, a
        // bracket or a bare x.
        token = parser.next_token();
        Vertex v;
        while (token != Wkt_parser::right_paren) {
            // An EMPTY element adds no vertex, so "((1 2), EMPTY, (3 4))" gives two points.
            if (token == Wkt_parser::empty) {
                token = parser.next_token();
            } else if (token == Wkt_parser::left_paren) {
                parser.next_token();
                read_vertex(v);
                streams.add(v);
                // read_vertex stopped on the point's own ")". It must be passed here, or the loop
                // would take it for the end of the whole list.
                token = parser.next_token();
            } else {
                // For bare vertices the token returned is already the next x or the closing
                // bracket, so no further step is taken.
                token = read_vertex(v);
                streams.add(v);
            }
        }
        if (streams.count > 0) {
            auto& impl = *multi_point->get_impl();
            streams.attach(impl);
            // The count is given explicitly, after the streams that hold that many vertices are in
            // place.
            impl.set_point_count(streams.count);
        }
        return multi_point;
    }

    // A LINESTRING's one path or a MULTILINESTRING's list.
    std::shared_ptr<Geometry> build_polyline(bool multi)
    {
        auto polyline = std::make_shared<Polyline>();
        streams.start_paths();
        int token = read_tag(*polyline);
        if (!multi) {
            // Flags of 0 mark a path that is not a ring, so a line that ends on its first vertex
            // keeps that last vertex.
            read_path(token, 0);
        } else if (token != Wkt_parser::empty) {
            // read_path leaves its own ")" current; the loop's step passes it and reaches the next
            // path or the list's closing bracket.
            for (token = parser.next_token(); token != Wkt_parser::right_paren; token = parser.next_token())
                read_path(token, 0);
        }
        // With only EMPTY parts nothing is attached, and the result is an empty polyline with the
        // tag's attributes.
        if (streams.count > 0)
            streams.attach_paths(static_cast<Multi_path_impl&>(*polyline->get_impl()));
        return polyline;
    }

    // A POLYGON's one polygon text or a MULTIPOLYGON's list.
    std::shared_ptr<Geometry> build_polygon(bool multi, int import_flags)
    {
        auto polygon = std::make_shared<Polygon>();
        streams.start_paths();
        int token = read_tag(*polygon);
        if (!multi) {
            read_polygon_text(token);
        } else if (token != Wkt_parser::empty) {
            for (token = parser.next_token(); token != Wkt_parser::right_paren; token = parser.next_token())
                read_polygon_text(token);
        }
        auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
        if (streams.count > 0) {
            streams.attach_paths(impl);
            // Works on the rings inside the geometry, so the streams have to be attached first.
            orient_imported_rings(impl);
        }
        // Also runs for an empty polygon, and after orientation, so it sees the rings in their
        // final state.
        record_imported_polygon(impl, import_flags);
        return polygon;
    }

private:
    // The tag, if any, gives the geometry its attributes and the streams
    // theirs; answers the token after it.
    int read_tag(Geometry& geometry)
    {
        const int token = parser.next_token();
        // Without a tag this token already belongs to the body and is handed back unread; the z
        // and m streams then stay null.
        if (!Wkt_parser::is_tag(token))
            return token;
        if (parser.has_z())
            geometry.add_attribute(Semantics::z);
        if (parser.has_m())
            geometry.add_attribute(Semantics::m);
        streams.start(parser);
        return parser.next_token();
    }

    // At an x number: the vertex's numbers; answers the token after them,
    // ")" or the next vertex's x.
    int read_vertex(Vertex& v)
    {
        // The order must match the states in Wkt_parser. For "M (1 2 5)" it asks for x, y and m,
        // skipping z, and returns the token after the 5.
        v.x = number(Wkt_parser::x_number);
        v.y = number(Wkt_parser::y_number);
        if (parser.has_z())
            v.z = number(Wkt_parser::z_number);
        if (parser.has_m())
            v.m = number(Wkt_parser::m_number);
        return parser.current_token();
    }

    double number(int token)
    {
        if (parser.current_token() != token)
            throw_invalid_argument();
        // Taken before next_token, which overwrites the parser's value when another number
        // follows.
        const double value = parser.current_number();
        parser.next_token();
        return value;
    }

    // At "empty" or "(": the path's vertices, a lone vertex doubled; a ring
    // of three or more that ends on its first vertex loses that last one.
    // Answers whether a path was added.
    bool read_path(int token, int ring_flags)
    {
        if (token == Wkt_parser::empty)
            return false;
        // Index of the path's first vertex in the shared streams; the tests below measure the path
        // from here.
        const int first = streams.count;
        parser.next_token();
        Vertex v;
        do
            token = read_vertex(v), streams.add(v);
        while (token != Wkt_parser::right_paren);
        // Examples: "(1 2)" becomes two equal vertices; a ring a, b, c, a is stored as a, b, c,
        // with the closed flag standing for the last segment; a ring a, a has only two vertices
        // and is left alone.
        if (streams.count - first == 1)
            streams.repeat(first);
        else if (ring_flags != 0 && streams.count - first > 2 && streams.same_vertex(first, streams.count - 1))
            streams.drop_last();
        // Must follow the doubling or dropping above, because it fixes the path's end at the
        // current count.
        streams.end_path(ring_flags);
        return true;
    }

    // The first ring that holds vertices is the exterior one.
    void read_polygon_text(int token)
    {
        if (token == Wkt_parser::empty)
            return;
        int ring_flags = Multi_path_impl::closed_flag | Multi_path_impl::exterior_flag;
        // The flags change only after a ring was really added: in "(EMPTY, (...), (...))" the
        // second entry is the exterior ring and the third a hole. A multipolygon calls this method
        // once per part, so each part gets its own exterior.
        for (token = parser.next_token(); token != Wkt_parser::right_paren; token = parser.next_token())
            if (read_path(token, ring_flags))
                ring_flags = Multi_path_impl::closed_flag;
    }

    Wkt_parser parser;
    Streams streams;
};

} // namespace

std::shared_ptr<Geometry> import_from_wkt(int import_flags, int geometry_type, std::string_view text)
{
    Builder builder(text);
    const int keyword = builder.read_keyword();
    // Answered before the type check, so a collection gives null even when a particular type was
    // asked for.
    if (keyword == Wkt_parser::geometry_collection)
        return nullptr;
    int wanted = 0;
    switch (keyword) {
    case Wkt_parser::point:
        wanted = Geometry_type::Point;
        break;
    case Wkt_parser::line_string:
    case Wkt_parser::multi_line_string:
        wanted = Geometry_type::Polyline;
        break;
    case Wkt_parser::polygon:
    case Wkt_parser::multi_polygon:
        wanted = Geometry_type::Polygon;
        break;
    // The one keyword left at this point is the multipoint, since an unknown word has already
    // thrown in the parser.
    default:
        wanted = Geometry_type::Multi_point;
        break;
    }
    // Tested before the body is read, so a type mismatch is reported even if the rest of the text
    // is malformed.
    if (geometry_type != 0 && geometry_type != wanted)
        throw_invalid_shapetype();
    switch (keyword) {
    case Wkt_parser::point:
        return builder.build_point();
    case Wkt_parser::multi_point:
        return builder.build_multi_point();
    case Wkt_parser::line_string:
    case Wkt_parser::multi_line_string:
        // Single and multi forms share a method and a result class; the flag only says whether an
        // outer list surrounds the paths.
        return builder.build_polyline(keyword == Wkt_parser::multi_line_string);
    default:
        return builder.build_polygon(keyword == Wkt_parser::multi_polygon, import_flags);
    }
}

} // namespace Vexa_runtimecore::Geometry
