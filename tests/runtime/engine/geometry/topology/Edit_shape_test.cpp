/*
 * Exercises the editable shape as a store: geometries go in, are read back whole or walked by
 * handle, and must match their sources exactly. Two dump functions bring a geometry and the
 * shape's own linked records to one comparable form, and most round trips rest on comparing these.
 * Further tests cover refused input, which must change nothing, stored curves, growth across
 * storage blocks, reuse of freed slots, user indices, path flags, the vertex iterator and the
 * envelope. Each test builds its own shape, so no state passes between them.
 */
#include "geometry/topology/Edit_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Line.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Edit_shape_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

// Every vertex of every path with its z and m, and the closed flags.
struct Vertex_dump
{
    std::vector<int> path_sizes;
    // Stays empty for a multipoint in both dumps, because points have no closed flag to compare.
    std::vector<bool> closed;
    std::vector<std::vector<double>> vertices; // x, y, z, m
    // Doubles are compared exactly, with no tolerance, because loading and reading back must not
    // alter a value. A NaN anywhere would make two dumps unequal.
    bool operator==(const Vertex_dump& o) const
    {
        return path_sizes == o.path_sizes && closed == o.closed && vertices == o.vertices;
    }
};

// x, y and the z and m the wanted description has (0 when it has none).
std::vector<double> values_of(const Point& p, const Vertex_description* wanted)
{
    // Asking the wanted description rather than the point hides a z or m that the point carries
    // just because another geometry in the same shape has one.
    return { p.get_x(), p.get_y(), wanted->has_attribute(Semantics::z) ? p.get_z() : 0.0,
        wanted->has_attribute(Semantics::m) ? p.get_m() : 0.0 };
}

Vertex_dump dump(const Geometry& g, const Vertex_description* wanted = nullptr)
{
    // Without a wanted description the geometry's own decides, which suits a source. Something
    // read back from a shape of mixed attributes needs the source's description passed in.
    if (!wanted)
        wanted = g.get_description();
    Vertex_dump d;
    const Multi_vertex_geometry_impl& impl = *g.get_impl();
    Point p;
    if (g.get_type() == Geometry_type::Multi_point) {
        // The shape holds a multipoint as one path, so its point count stands here as the size of
        // a single path.
        d.path_sizes.push_back(impl.get_point_count());
    } else {
        // The cast relies on callers passing multipoints, polylines or polygons and nothing else.
        const auto& mp = static_cast<const Multi_path_impl&>(impl);
        for (int i = 0; i < mp.get_path_count(); ++i) {
            d.path_sizes.push_back(mp.get_path_size(i));
            d.closed.push_back(mp.is_closed_path(i));
        }
    }
    for (int i = 0; i < impl.get_point_count(); ++i) {
        impl.get_point(i, p);
        d.vertices.push_back(values_of(p, wanted));
    }
    return d;
}

// What the shape holds for a geometry, walked through its handles.
Vertex_dump dump(const Edit_shape& shape, int geometry, const Vertex_description* wanted)
{
    Vertex_dump d;
    Point p;
    for (int path = shape.get_first_path(geometry); path != -1; path = shape.get_next_path(path)) {
        d.path_sizes.push_back(shape.get_path_size(path));
        if (shape.get_geometry_type(geometry) != Geometry_type::Multi_point)
            d.closed.push_back(shape.is_closed_path(path));
        int v = shape.get_first_vertex(path);
        // Counts by path size instead of waiting for -1, since the links of a closed ring lead
        // back to its first vertex and the walk would not end.
        for (int i = 0; i < shape.get_path_size(path); ++i, v = shape.get_next_vertex(v)) {
            shape.get_point(v, p);
            d.vertices.push_back(values_of(p, wanted));
        }
    }
    return d;
}

std::shared_ptr<Geometry> wkt(const char* text)
{
    return read_xml_operand(text);
}

// Runs f and demands an exception of type Kind with the given code. Returning normally is recorded
// as a failure, and an exception of an unrelated type passes through to the test framework, which
// fails the test.
template <typename Kind>
void expect_code(const std::function<void()>& f, int code)
{
    try {
        f();
        ADD_FAILURE() << "nothing thrown";
    } catch (const Kind& e) {
        EXPECT_EQ(e.code(), code);
    }
}

TEST(Edit_shape, geometries_round_trip_vertex_for_vertex)
{
    const char* texts[] = {
        "MULTILINESTRING ZM ((0 0 1 2, 1 0 3 4), (5 5 6 7, 6 6 8 9, 7 5 1 1))",
        "MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 2)), ((20 0, 20 1, 21 1, 20 0)))",
        "MULTIPOINT Z ((1 2 3), (4 5 6), (1 2 3))",
        "POLYGON M ((0 0 1, 0 1 2, 1 1 3, 0 0 1))",
    };
    // The four texts share one shape on purpose: one has z and m, one has neither, one has z and
    // one has m, so the shape's description ends up with both.
    auto shape = std::make_shared<Edit_shape>();
    std::vector<int> handles;
    for (const char* text : texts)
        handles.push_back(shape->add_geometry(*wkt(text)));
    ASSERT_EQ(shape->get_geometry_count(), 4);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        const auto source = wkt(texts[i]);
        const auto back = shape->get_geometry(handles[i]);
        EXPECT_EQ(back->get_type(), source->get_type());
        // The store's description is the union: compare the source's values.
        EXPECT_EQ(dump(*back, source->get_description()), dump(*source));
        EXPECT_EQ(dump(*shape, handles[i], source->get_description()), dump(*source));
    }
    // Following the geometry chain must reach the same number of vertices as the shape's running
    // total, so a geometry missing from the chain would show here.
    int vertices = 0;
    for (int g = shape->get_first_geometry(); g != -1; g = shape->get_next_geometry(g))
        vertices += shape->get_point_count(g);
    EXPECT_EQ(vertices, shape->get_total_point_count());
    // The lines give 2 + 3 = 5. The polygon rings give 4 + 3 + 3 = 10, because the repeated
    // closing point of a ring is not stored as a vertex. The multipoint gives 3, keeping its
    // duplicate point, and the last ring gives 3.
    EXPECT_EQ(shape->get_total_point_count(), 5 + 10 + 3 + 3);
}

TEST(Edit_shape, special_inputs_take_their_documented_form)
{
    auto shape = std::make_shared<Edit_shape>();
    // An envelope is taken in as a polygon with one ring of its four corners, without a fifth
    // vertex to close it.
    const int envelope = shape->add_geometry(Envelope(1, 2, 3, 4));
    EXPECT_EQ(shape->get_geometry_type(envelope), Geometry_type::Polygon);
    const auto ring = shape->get_geometry(envelope);
    Polygon expected;
    expected.add_envelope(Envelope(1, 2, 3, 4), false);
    EXPECT_EQ(dump(*ring), dump(expected));
    EXPECT_EQ(dump(*ring).path_sizes, std::vector<int> { 4 });

    const int empty_points = shape->add_geometry(Multi_point());
    // An empty multipoint still gets its one path, of size 0, while the empty polyline below gets
    // no path. Code that takes the first path of a geometry has to allow for both.
    EXPECT_EQ(shape->get_path_count(empty_points), 1);
    EXPECT_EQ(shape->get_path_size(shape->get_first_path(empty_points)), 0);
    EXPECT_TRUE(shape->get_geometry(empty_points)->is_empty());

    const int empty_line = shape->add_geometry(Polyline());
    EXPECT_EQ(shape->get_path_count(empty_line), 0);

    Polyline with_lone_vertex;
    with_lone_vertex.start_path(0, 0);
    with_lone_vertex.line_to(1, 1);
    const Point_2D lone { 5, 5 };
    // Goes to the implementation object to make a path of a single vertex, which start_path and
    // line_to would not leave behind in a finished line.
    static_cast<Multi_path_impl&>(*with_lone_vertex.get_impl()).insert_path(-1, &lone, 0, 1, true);
    ASSERT_EQ(with_lone_vertex.get_path_count(), 2);
    const int skipped = shape->add_geometry(with_lone_vertex);
    // Loading drops the path of one vertex: the source has 3 vertices in 2 paths, and the shape
    // receives 2 vertices in 1 path.
    EXPECT_EQ(shape->get_path_count(skipped), 1);
    EXPECT_EQ(shape->get_point_count(skipped), 2);
}

TEST(Edit_shape, refused_inputs_leave_the_shape_unchanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Polyline bad_line;
    bad_line.start_path(0, 0);
    // In both bad inputs the faulty coordinate comes after a good vertex, so a loader that checked
    // while it copied would leave something behind for the counts to show.
    bad_line.line_to(inf, 1);
    Multi_point bad_points;
    bad_points.add(Point(1, 1));
    bad_points.add(Point(2, 2));
    bad_points.set_xy(1, 2, nan);
    Polygon curved;
    curved.start_path(0, 0);
    Cubic_bezier bezier;
    bezier.set_start_xy(0, 0);
    bezier.set_end_xy(4, 0);
    bezier.set_control_points({ 1, 2 }, { 3, 2 });
    static_cast<Multi_path_impl&>(*curved.get_impl()).add_segment(bezier, false);

    auto shape = std::make_shared<Edit_shape>();
    const int target = shape->add_geometry(*wkt("LINESTRING (0 0, 1 1)"));
    const int point_target = shape->add_geometry(*wkt("MULTIPOINT ((0 0))"));
    // The snapshot covers the line that one case tries to append to. The multipoint target is
    // watched through the total counts.
    const Vertex_dump before = dump(*shape, target, shape->get_vertex_description());

    struct Case
    {
        const char* name;
        std::function<void()> add;
        // Chooses the expected outcome: true means an invalid argument exception with code 3,
        // false a not implemented exception with code 4.
        bool invalid_argument;
    };
    const Case cases[] = {
        { "point", [&] { shape->add_geometry(Point(1, 2)); }, true },
        { "line", [&] { shape->add_geometry(Line(0, 0, 1, 1)); }, true },
        { "infinite x", [&] { shape->add_geometry(bad_line); }, true },
        { "NaN y", [&] { shape->add_geometry(bad_points); }, true },
        { "clipped NaN", [&] { shape->add_geometry_clipped(bad_points, Envelope_2D(0, 0, 5, 5)); }, true },
        { "infinite envelope", [&] { shape->add_geometry(Envelope(0, 0, inf, 1)); }, true },
        { "appended infinite", [&] { shape->append_multi_path(target, bad_line); }, true },
        { "appended NaN", [&] { shape->append_multi_point(point_target, bad_points); }, true },
        { "curve without a segment store", [&] { shape->add_geometry(curved); }, false },
    };
    // The cases run one after another on the same shape, so anything left by one refusal is also
    // seen by the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.invalid_argument)
            expect_code<Common::Invalid_argument_exception>(c.add, 3);
        else
            expect_code<Common::Not_implemented_exception>(c.add, 4);
        EXPECT_EQ(shape->get_geometry_count(), 2);
        // Two vertices of the line and one of the multipoint, in two geometries of one path each.
        EXPECT_EQ(shape->get_total_point_count(), 3);
        EXPECT_EQ(shape->get_total_path_count(), 2);
        EXPECT_EQ(dump(*shape, target, shape->get_vertex_description()), before);
    }
}

TEST(Edit_shape, curves_are_kept_once_the_caller_made_the_segment_store)
{
    Polyline curved;
    curved.start_path(0, 0);
    Cubic_bezier bezier;
    bezier.set_start_xy(0, 0);
    bezier.set_end_xy(4, 0);
    bezier.set_control_points({ 1, 2 }, { 3, 2 });
    static_cast<Multi_path_impl&>(*curved.get_impl()).add_segment(bezier, false);
    curved.line_to(5, 0);

    auto shape = std::make_shared<Edit_shape>();
    const int lines = shape->add_geometry(*wkt("LINESTRING (0 0, 1 1)"));
    // A curve set by the caller makes the store; later curves are copied.
    auto first = shape->get_first_vertex(shape->get_first_path(lines));
    // Segments are set by vertex index but read by vertex handle below, so the handle has to be
    // turned into an index here.
    shape->set_segment(shape->get_vertex_index(first), std::make_shared<Line>(0, 0, 1, 1));
    ASSERT_TRUE(shape->has_segment_store());
    const int g = shape->add_geometry(curved);
    const int v = shape->get_first_vertex(shape->get_first_path(g));
    const auto stored = shape->get_segment(v);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_type(), Geometry_type::Cubic_bezier);
    // The second segment, from (4, 0) to (5, 0), is straight. A straight segment is reported as
    // null even when the store exists, so callers must take null as a line between the two
    // vertices.
    EXPECT_EQ(shape->get_segment(shape->get_next_vertex(v)), nullptr);
    // Read back, every segment is straight between the same vertices.
    const auto back = shape->get_geometry(g);
    // The curve stays in the shape and does not reach the geometry read back, which keeps just the
    // end points.
    EXPECT_EQ(static_cast<const Multi_path_impl&>(*back->get_impl()).get_curve_count(), 0);
    EXPECT_EQ(
        dump(*back).vertices, (std::vector<std::vector<double>> { { 0, 0, 0, 0 }, { 4, 0, 0, 0 }, { 5, 0, 0, 0 } }));
}

TEST(Edit_shape, handles_keep_their_coordinates_while_the_store_grows)
{
    // Run under AddressSanitizer this also shows that no record keeps a
    // pointer into the store, whose blocks move as it grows.
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->create_geometry(Geometry_type::Polyline);
    const int path = shape->add_path(g);
    std::vector<int> held;
    for (int i = 0; i < 20; ++i)
        held.push_back(shape->add_vertex(path, Point_2D { double(i), -double(i) }));
    Polyline big;
    big.start_path(0, 0);
    for (int i = 1; i < 100000; ++i)
        big.line_to(i, 1);
    // Three loads of 100000 vertices each force the store to grow many times over while the twenty
    // handles are held.
    for (int round = 0; round < 3; ++round)
        shape->add_geometry(big);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(shape->get_xy(held[std::size_t(i)]), (Point_2D { double(i), -double(i) }));
        // Writing through an old handle must reach the moved record too. Vertex 7 goes from (7,
        // -7) to (7, 14), which is read again after the loop.
        shape->set_xy(held[std::size_t(i)], i, 2.0 * i);
    }
    EXPECT_EQ(shape->get_xy(held[7]), (Point_2D { 7, 14 }));
    EXPECT_EQ(shape->get_total_point_count(), 20 + 300000);
}

TEST(Edit_shape, sources_spanning_several_position_blocks_load_and_read_back_exactly)
{
    // Positions are read and written a block run at a time: a path that
    // starts inside a block and runs across the next boundaries (a block
    // holds 16384 vertices) must come through vertex for vertex, and a bad
    // coordinate past the first block must still be refused.
    Polyline source;
    // The paths cover positions 0 to 10000, 10001 to 40001 and 40002 to 40003. The second one
    // starts in the first block and crosses the boundaries at 16384 and 32768.
    for (const int size : { 10001, 30001, 2 }) {
        const int base = source.get_point_count();
        source.start_path(base, 0.5 * base);
        // The i % 3 term keeps the points off a straight line, and x differs at each vertex, so a
        // run copied to the wrong place cannot go unnoticed.
        for (int i = 1; i < size; ++i)
            source.line_to(base + i, 0.5 * (base + i) + (i % 3));
    }
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(source);
    EXPECT_EQ(dump(*shape, g, source.get_description()), dump(source));
    EXPECT_EQ(dump(*shape->get_geometry(g)), dump(source));

    Polyline bad;
    bad.start_path(0, 0);
    for (int i = 1; i < 40000; ++i)
        bad.line_to(i, 1);
    // The last of the 40000 vertices lies in the third block, since 39999 is past 32768.
    bad.set_xy(39999, std::numeric_limits<double>::infinity(), 1);
    expect_code<Common::Invalid_argument_exception>([&] { shape->add_geometry(bad); }, 3);
    // The refused line leaves the first geometry as the only one.
    EXPECT_EQ(shape->get_geometry_count(), 1);
}

TEST(Edit_shape, a_geometry_loaded_into_a_used_shape_reads_back_exactly)
{
    // Loaded after other vertices, some of them removed: the first path's
    // vertices take the freed slots before new ones, and the later paths'
    // slots start at another place in their blocks than the source's
    // positions do, so the runs copied end at the blocks of either array.
    Polyline source;
    for (const int size : { 10001, 30001, 3 }) {
        const int base = source.get_point_count();
        source.start_path(base, -0.25 * base);
        for (int i = 1; i < size; ++i)
            source.line_to(base + i, -0.25 * (base + i) + (i % 5));
    }
    auto shape = std::make_shared<Edit_shape>();
    const int before = shape->add_geometry(*wkt("LINESTRING (0 0, 1 1, 2 0, 3 1, 4 0, 5 1, 6 0)"));
    const int path = shape->get_first_path(before);
    // Takes out the vertex after the first one three times, that is (1, 1), (2, 0) and (3, 1). The
    // line keeps (0, 0), (4, 0), (5, 1) and (6, 0), and three slots in the middle of the used
    // range become free.
    for (int k = 0; k < 3; ++k)
        shape->remove_vertex(shape->get_next_vertex(shape->get_first_vertex(path)), true);
    const int g = shape->add_geometry(source);
    EXPECT_EQ(dump(*shape, g, source.get_description()), dump(source));
    EXPECT_EQ(dump(*shape->get_geometry(g)), dump(source));
    // The older line shares its slot range with the new vertices, so it is read again to show that
    // filling the freed slots did not disturb it or its links.
    EXPECT_EQ(dump(*shape->get_geometry(before)), dump(*wkt("LINESTRING (0 0, 4 0, 5 1, 6 0)")));
    EXPECT_EQ(shape->get_total_point_count(), 4 + source.get_point_count());
}

TEST(Edit_shape, user_indices_read_unset_until_written)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(*wkt("LINESTRING (0 0, 1 1, 2 2)"));
    const int path = shape->get_first_path(g);
    // Two indices exist side by side so that a write to one can be told from a write to the other.
    const int a = shape->create_user_index();
    const int b = shape->create_user_index();
    const int first = shape->get_first_vertex(path);
    EXPECT_EQ(shape->get_user_index(first, a), -1);
    shape->set_user_index(first, a, 7);
    EXPECT_EQ(shape->get_user_index(first, a), 7);
    // A vertex made after the index, beyond what the stream holds.
    for (int i = 0; i < 40; ++i)
        shape->add_vertex(path, Point_2D { 3.0 + i, 3 });
    const int late = shape->get_last_vertex(path);
    EXPECT_EQ(shape->get_user_index(late, a), -1);
    // Nothing has been written to b at this point, so reading an index without any values must
    // also give -1.
    EXPECT_EQ(shape->get_user_index(late, b), -1);
    shape->set_user_index(late, b, 9);
    EXPECT_EQ(shape->get_user_index(late, b), 9);
    // A removed slot is reused, empty again.
    shape->remove_user_index(a);
    // The same number comes back, but the 7 written to the first vertex must not. An index number
    // kept after its removal would silently refer to the new index.
    EXPECT_EQ(shape->create_user_index(), a);
    EXPECT_EQ(shape->get_user_index(first, a), -1);

    // Paths and geometries have indices of their own, made, read and written through separate
    // calls, with the same -1 for unset.
    const int pi = shape->create_path_user_index();
    const int gi = shape->create_geometry_user_index();
    EXPECT_EQ(shape->get_path_user_index(path, pi), -1);
    EXPECT_EQ(shape->get_geometry_user_index(g, gi), -1);
    shape->set_path_user_index(path, pi, 3);
    shape->set_geometry_user_index(g, gi, 4);
    EXPECT_EQ(shape->get_path_user_index(path, pi), 3);
    EXPECT_EQ(shape->get_geometry_user_index(g, gi), 4);
}

TEST(Edit_shape, path_flags_carry_closed_and_ring_bits_into_the_result)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(*wkt("MULTIPOLYGON (((0 0, 0 1, 1 1, 0 0)), ((5 5, 5 6, 6 6, 5 5)))"));
    const int ring = shape->get_last_path(g);
    // Marks just the second ring, so the flags of the first show that the mark is kept per path.
    shape->set_ring_path(ring, true);
    const auto back = shape->get_geometry(g);
    const auto flags = static_cast<const Multi_path_impl&>(*back->get_impl()).get_path_flags_stream_ref();
    EXPECT_EQ(flags->read(0), 1);
    // Bit 1 says closed and bit 2 says ring, so the marked path reads 3 where the other reads 1.
    EXPECT_EQ(flags->read(1), 1 | 2);
}

TEST(Edit_shape, the_vertex_iterator_walks_every_path_of_every_geometry)
{
    auto shape = std::make_shared<Edit_shape>();
    // A shape without geometries ends the walk at the first call.
    EXPECT_EQ(shape->query_vertex_iterator().next(), -1);
    // The empty path here and the geometry without paths further down sit before geometries that
    // do have vertices. The iterator has to step over them, as stopping at either would cut the
    // walk short.
    shape->add_geometry(Multi_point()); // one empty path
    shape->add_geometry(*wkt("POLYGON ((0 0, 0 1, 1 1, 0 0))"));
    shape->add_geometry(Polyline()); // no path
    shape->add_geometry(*wkt("MULTILINESTRING ((5 5, 6 6), (7 7, 8 8, 9 9))"));
    std::vector<Point_2D> walked;
    Edit_shape::Vertex_iterator vertices = shape->query_vertex_iterator();
    for (int v = vertices.next(); v != -1; v = vertices.next())
        walked.push_back(shape->get_xy(v));
    // Geometries come in the order they were added, with their paths and vertices in order: 3
    // vertices of the ring, then 2 and 3 of the lines.
    EXPECT_EQ(walked,
        (std::vector<Point_2D> { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 5, 5 }, { 6, 6 }, { 7, 7 }, { 8, 8 }, { 9, 9 } }));
    // Asking again after the end gives -1 once more and does not restart the walk.
    EXPECT_EQ(vertices.next(), -1);
}

TEST(Edit_shape, envelope_and_query_line)
{
    auto shape = std::make_shared<Edit_shape>();
    // The envelope of an empty shape has NaN for its bounds. NaN is unequal to itself, so an
    // equality check could not detect this.
    EXPECT_TRUE(std::isnan(shape->get_envelope_2D().xmin));
    const int g = shape->add_geometry(*wkt("LINESTRING Z (0 5 1, 3 -1 2)"));
    const Envelope_2D e = shape->get_envelope_2D();
    EXPECT_EQ(e.xmin, 0);
    EXPECT_EQ(e.ymin, -1);
    EXPECT_EQ(e.xmax, 3);
    EXPECT_EQ(e.ymax, 5);
    const int first = shape->get_first_vertex(shape->get_first_path(g));
    Line line;
    ASSERT_TRUE(shape->query_line(first, line));
    EXPECT_EQ(line.get_end_xy(), (Point_2D { 3, -1 }));
    // The line is filled with attributes as well as positions: the z of its end is that of the
    // second vertex, 2.
    EXPECT_EQ(line.get_end_attribute(1, Semantics::z, 0), 2);
    // The last vertex of an open path starts no segment, so the query returns false. The nines
    // show that the caller's line then keeps its old contents.
    Line untouched(9, 9, 9, 9);
    EXPECT_FALSE(shape->query_line(shape->get_next_vertex(first), untouched));
    EXPECT_EQ(untouched.get_start_xy(), (Point_2D { 9, 9 }));
}

} // namespace Edit_shape_test
