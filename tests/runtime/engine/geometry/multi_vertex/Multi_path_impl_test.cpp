/*
 * Builds small polylines (constructed with false) and polygons (constructed with true) through
 * start_path, line_to, add_segment, add_envelope and insert_path, then checks their counts, flags,
 * measures and exceptions. Expected values are either worked out by hand from the coordinates or
 * taken from a second geometry or a plain sum made another way. Vertices of all paths share one
 * running index, and a segment is named by the vertex it starts at, so the expected indices are
 * sums of the sizes of earlier paths. Each case owns its geometries; the live curve counter is the
 * one process-wide value read here.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point_impl.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/process_counters.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Multi_path_impl_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Invalid_call_exception;
using Vexa_runtimecore::Common::live_curve_count;
using Vexa_runtimecore::Common::Out_of_range_exception;

const double pi = std::acos(-1.0);

// The half circle from (1, 0) over the top to (-1, 0). Made afresh for each
// caller: a curve kept for the whole run would count as live in every later
// case of the process.
std::unique_ptr<Elliptic_arc> upper_half_circle()
{
    // The arguments are start, end and a point passed on the way, so (0, 1) picks the upper half.
    // Seen from above, the arc runs counterclockwise, which makes areas built on it negative.
    auto arc = std::make_unique<Elliptic_arc>();
    arc->construct_three_point({ 1, 0 }, { -1, 0 }, { 0, 1 });
    return arc;
}

// Takes a plain function pointer, so only a lambda without captures fits, and the geometry is
// handed over as an argument. An exception of another type is not caught and fails the case.
std::string message_of(void (*f)(Multi_path_impl&), Multi_path_impl& mp)
{
    try {
        f(mp);
    } catch (const Invalid_argument_exception& e) {
        return e.message();
    }
    // Returned rather than reported, so that a call which fails to throw shows up as a readable
    // mismatch in the caller's comparison.
    return "no exception";
}

// Covers how a path begins: at the origin when line_to comes first, at the pending start
// otherwise, and from an envelope. Vertex and segment counts then follow from whether each path is
// closed.
TEST(Multi_path_impl, paths_from_line_to_and_start_path)
{
    Multi_path_impl polyline(false);
    EXPECT_EQ(polyline.get_type(), 25607);
    EXPECT_EQ(polyline.get_dimension(), 1);
    polyline.line_to(2, 3); // begun at the origin
    EXPECT_EQ(polyline.get_point_count(), 2);
    EXPECT_EQ(polyline.get_xy(0), Point_2D(0, 0));
    EXPECT_EQ(polyline.get_xy(1), Point_2D(2, 3));

    Multi_path_impl started(false);
    started.start_path(1, 1);
    // A start is only held until a segment follows, so no vertex exists yet.
    EXPECT_EQ(started.get_point_count(), 0);
    started.start_path(5, 5); // replaces the pending start
    started.line_to(6, 6);
    started.line_to(7, 7);
    started.start_path(0, 0);
    started.line_to(1, 0);
    started.line_to(1, 1);
    started.line_to(0, 1);
    started.close_path_with_line();
    EXPECT_EQ(started.get_path_count(), 2);
    // The first path holds (5, 5), (6, 6) and (7, 7), so the second begins at index 3.
    EXPECT_EQ(started.get_path_start(1), 3);
    EXPECT_EQ(started.get_path_size(1), 4);
    EXPECT_EQ(started.get_xy(0), Point_2D(5, 5));
    // An open path of 3 vertices has 2 segments; a closed one of 4 has 4, the closing segment
    // included.
    EXPECT_EQ(started.get_segment_count(), 2 + 4);
    EXPECT_TRUE(started.is_closed_path(1));
    EXPECT_FALSE(started.is_closed_path(0));
    // Vertices 5 at (1, 1) and 6 at (0, 1) tie for the greatest y; the earlier one is expected.
    EXPECT_EQ(started.find_top_vertex(1), 5);

    Multi_path_impl polygon(true);
    EXPECT_EQ(polygon.get_type(), 27656);
    polygon.add_envelope(Envelope_2D(0, 0, 10, 5), false);
    polygon.start_path(20, 0);
    polygon.line_to(21, 0);
    polygon.line_to(21, 1);
    // The envelope gives 4 vertices and the triangle 3. Both paths are closed, so there are as
    // many segments as vertices.
    EXPECT_EQ(polygon.get_point_count(), 7);
    EXPECT_EQ(polygon.get_segment_count(), 7);
    EXPECT_TRUE(polygon.has_closed_flag(1)) << "polygon paths are created closed";
}

// Ring orientation decides the sign of an area: clockwise rings are positive and exterior,
// counterclockwise ones negative and holes. An envelope is added clockwise unless reversed.
TEST(Multi_path_impl, rectangles_areas_and_rings)
{
    struct Case
    {
        bool reverse;
        double area;
        int exterior;
        Point_2D second;
    };
    // The second vertex shows the direction: from (0, 0) up to (0, 5) is clockwise and gives 10 *
    // 5 = 50, while going to (10, 0) first is counterclockwise and gives -50.
    for (const Case c : { Case { false, 50, 1, { 0, 5 } }, Case { true, -50, 0, { 10, 0 } } }) {
        SCOPED_TRACE(c.reverse);
        Multi_path_impl polygon(true);
        polygon.add_envelope(Envelope_2D(0, 0, 10, 5), c.reverse);
        EXPECT_EQ(polygon.get_xy(0), Point_2D(0, 0));
        EXPECT_EQ(polygon.get_xy(1), c.second);
        EXPECT_EQ(polygon.get_xy(2), Point_2D(10, 5));
        EXPECT_EQ(polygon.calculate_area_2D(), c.area);
        EXPECT_EQ(polygon.get_exterior_ring_count(), c.exterior);
        EXPECT_EQ(polygon.calculate_length_2D(), 30);
        // The flag is a negative one: while it is clear the geometry is known to be a single
        // rectangle. Only the unreversed envelope leaves it clear.
        EXPECT_EQ((polygon.get_dirty_flags() & Multi_vertex_geometry_impl::not_single_rectangle) == 0, !c.reverse);
    }
    // A hole subtracts.
    Multi_path_impl holed(true);
    holed.add_envelope(Envelope_2D(0, 0, 10, 10), false);
    holed.add_envelope(Envelope_2D(2, 2, 4, 4), true);
    // The outer ring gives 100 and the reversed 2 by 2 ring -4, so a plain sum of signed ring
    // areas yields 96.
    EXPECT_EQ(holed.calculate_area_2D(), 96);
    EXPECT_EQ(holed.calculate_ring_area_2D(1), -4);
    EXPECT_EQ(holed.get_exterior_ring_count(), 1);
    Multi_path_impl polyline(false);
    polyline.add_envelope(Envelope_2D(0, 0, 10, 10), false);
    // The same closed square in a polyline encloses nothing: area and exterior rings are zero for
    // this type whatever the path's shape.
    EXPECT_EQ(polyline.calculate_area_2D(), 0);
    EXPECT_EQ(polyline.get_exterior_ring_count(), 0);

    Envelope with_m(0, 0, 1, 1);
    // The m interval from 3 to 7 gives the envelope an attribute besides x and y, which has to
    // reach the vertices made from its corners.
    with_m.set_interval(Semantics::m, 0, 3, 7);
    Multi_path_impl from_envelope(true);
    from_envelope.add_envelope(with_m, false);
    Point corner;
    with_m.query_corner(2, corner);
    EXPECT_EQ(from_envelope.get_attribute_as_dbl(Semantics::m, 2, 0), corner.get_m());
    // An empty envelope is accepted and adds no path, so the count stays at 1.
    from_envelope.add_envelope(Envelope(), false);
    EXPECT_EQ(from_envelope.get_path_count(), 1);
}

// The same polyline is measured after each change of its closed flag. A length kept from before
// the change would miss or double the closing segment from (10, 10) to (0, 0).
TEST(Multi_path_impl, closing_a_path_makes_its_measures_stale)
{
    Multi_path_impl polyline(false);
    polyline.start_path(0, 0);
    polyline.line_to(10, 0);
    polyline.line_to(10, 10);
    // Measuring before closing matters: it leaves a length that close_path must then invalidate.
    EXPECT_EQ(polyline.calculate_length_2D(), 20);
    polyline.close_path(0);
    EXPECT_NEAR(polyline.calculate_length_2D(), 20 + std::sqrt(200.0), 1e-12);
    polyline.open_path(0);
    // Opening writes the closing segment out as a real vertex, a fourth one equal to the first, so
    // the shape and its length stay the same while the flag goes.
    EXPECT_EQ(polyline.get_point_count(), 4);
    EXPECT_FALSE(polyline.has_closed_flag(0));
    EXPECT_NEAR(polyline.calculate_length_2D(), 20 + std::sqrt(200.0), 1e-12);
    // The last vertex now lies on the first, so closing once more can add no length.
    polyline.close_all_paths();
    EXPECT_NEAR(polyline.calculate_length_2D(), 20 + std::sqrt(200.0), 1e-12) << "closing onto the first vertex";

    Multi_path_impl empty(false);
    // An empty geometry is reported as such, ahead of any complaint about the path index.
    EXPECT_THROW(empty.close_path(0), Empty_geometry_exception);
    EXPECT_THROW(empty.close_path_with_line(), Empty_geometry_exception);
    Multi_path_impl polygon(true);
    polygon.add_envelope(Envelope_2D(0, 0, 1, 1), false);
    // Polygon paths cannot be opened, while a path index that does not exist is reported as an
    // invalid argument.
    EXPECT_THROW(polygon.open_path(0), Internal_error_exception);
    EXPECT_THROW(polyline.open_path(3), Invalid_argument_exception);
}

// A closed ring with z whose closing segment is an arc, an open path, a long
// closed path across storage blocks and a closed one-vertex path: written out
// in one pass they must equal what opening them one by one gives.
TEST(Multi_path_impl, writing_out_closing_vertices_opens_every_closed_path)
{
    // Path 0 starts as (1, 0), (-1, 0), (-1, -3), (1, -3) with the arc as its first segment. The
    // two points with z bring that attribute to the whole geometry.
    Multi_path_impl polyline(false);
    polyline.add_segment(*upper_half_circle(), true);
    polyline.line_to(Point(-1, -3, 9));
    polyline.line_to(Point(1, -3, 8));
    polyline.close_path(0);
    polyline.reverse_path(0); // (1, 0) stays first; the arc becomes the closing segment
    // A z unlike those of the other vertices lets the check on vertex 4 tell a true copy of the
    // first vertex from one filled in some other way.
    polyline.set_attribute(Semantics::z, 0, 0, 7.0);
    ASSERT_EQ(polyline.get_point_count(), 4);
    polyline.start_path(50, 50);
    polyline.line_to(60, 50);
    polyline.start_path(0, 100);
    // The path starts at the circle's centre (0, 100) and then follows the circle, so its closing
    // segment is a radius of length 1. Losing it would show in the length compared below.
    for (int i = 1; i < 5000; ++i)
        polyline.line_to(std::cos(i * 1e-3), 100 + std::sin(i * 1e-3));
    polyline.close_path(2);
    const Point_2D lone(7, 7);
    // Index -1 appends, so the single vertex becomes path 3, the one closed next.
    polyline.insert_path(-1, &lone, 0, 1, true);
    polyline.close_path(3);
    ASSERT_TRUE(polyline.is_curve_segment(3));

    Multi_path_impl expected(false);
    // The copy has to be taken before the call under test, which changes the polyline in place.
    polyline.copy_to(expected);
    expected.open_all_paths();
    const double length = polyline.calculate_length_2D();
    polyline.write_out_closing_vertices();

    EXPECT_TRUE(polyline.equals(expected));
    // Paths of 4, 2, 5000 and 1 vertices, of which three are closed and gain one vertex each. The
    // ends add up as 5, 5 + 2 = 7, 7 + 5001 = 5008 and 5008 + 2 = 5010.
    EXPECT_EQ(polyline.get_point_count(), 4 + 2 + 5000 + 1 + 3);
    const int ends[] = { 5, 7, 5008, 5010 };
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(polyline.has_closed_flag(p)) << p;
        EXPECT_EQ(polyline.get_path_end(p), ends[p]) << p;
    }
    EXPECT_EQ(polyline.get_xyz(4).z, 7) << "the copy of the first vertex carries its z";
    // Path 2 now covers indices 7 to 5007, its last vertex repeating its first.
    EXPECT_EQ(polyline.get_xy(5007), polyline.get_xy(7));
    EXPECT_TRUE(polyline.is_curve_segment(3)) << "the closing arc now ends at the written-out vertex";
    EXPECT_NEAR(polyline.calculate_length_2D(), length, 1e-9);

    polyline.write_out_closing_vertices(); // nothing closed is left
    EXPECT_TRUE(polyline.equals(expected));
    Multi_path_impl polygon(true);
    polygon.add_envelope(Envelope_2D(0, 0, 1, 1), false);
    EXPECT_THROW(polygon.write_out_closing_vertices(), Internal_error_exception);
}

// Opening path 0 inserts a vertex in front of path 1, so whatever ties a curve to its start vertex
// has to move along with the vertices.
TEST(Multi_path_impl, opening_keeps_later_curves_in_place)
{
    Multi_path_impl polyline(false);
    polyline.add_envelope(Envelope_2D(0, 0, 1, 1), false); // path 0, closed
    polyline.add_segment(*upper_half_circle(), true); // path 1 starts with the arc
    polyline.line_to(-1, -5);
    // The envelope takes vertices 0 to 3, so the arc starts at 4. After opening, index 4 is the
    // written-out copy of vertex 0 and the arc starts at 5.
    ASSERT_TRUE(polyline.is_curve_segment(4));
    polyline.open_path(0);
    EXPECT_EQ(polyline.get_path_start(1), 5);
    EXPECT_TRUE(polyline.is_curve_segment(5));
    EXPECT_FALSE(polyline.is_curve_segment(4));
    Segment_buffer buffer;
    polyline.get_segment(5, buffer);
    EXPECT_EQ(buffer.get()->get_type(), 5124);
    EXPECT_NEAR(buffer.get()->calculate_length_2D(), pi, 1e-12);
    // A position takes two values, x and y, so the stream must hold at least twice the reserved
    // vertex count after the insertion.
    EXPECT_GE(polyline.get_attribute_stream(Semantics::position)->get_size(), 2 * polyline.get_reserved_count());
}

// One arc in a polygon makes a half disc: the arc of length pi plus an implied straight closing
// segment of length 2.
TEST(Multi_path_impl, curves_length_area_and_segments)
{
    Multi_path_impl ring(true);
    ring.add_segment(*upper_half_circle(), true);
    EXPECT_EQ(ring.get_curve_count(), 1);
    EXPECT_EQ(ring.get_point_count(), 2);
    EXPECT_NEAR(ring.calculate_length_2D(), pi + 2, 1e-12);
    // Half of the unit disc has area pi / 2; the sign is negative because the arc runs
    // counterclockwise.
    EXPECT_NEAR(ring.calculate_area_2D(), -pi / 2, 1e-12);
    Envelope_2D e;
    ring.query_envelope_2D(e);
    // Both vertices lie at y = 0, so a top of 1 can only come from the arc itself, not from the
    // stored positions.
    EXPECT_NEAR(e.ymax, 1, 1e-12);
    Envelope_2D path;
    ring.query_path_envelope_2D(0, path);
    EXPECT_NEAR(path.ymax, 1, 1e-12);
    EXPECT_THROW(ring.query_path_envelope_2D(1, path), Invalid_argument_exception);

    Segment_buffer buffer;
    // Segment 1 starts at vertex 1, (-1, 0), and runs straight back to vertex 0.
    ring.get_segment(1, buffer); // the closing segment
    EXPECT_EQ(buffer.get()->get_type(), 5122);
    EXPECT_EQ(buffer.get()->get_end_xy(), Point_2D(1, 0));
    ring.get_segment(0, buffer);
    EXPECT_EQ(buffer.get()->get_type(), 5124);
    EXPECT_TRUE(buffer.get()->equals(*upper_half_circle()));

    Multi_path_impl open(false);
    open.start_path(0, 0);
    open.line_to(1, 0);
    // The last vertex of an open path starts no segment, so its index is refused although the
    // vertex exists.
    EXPECT_THROW(open.get_segment(1, buffer), Out_of_range_exception);
}

// Segment objects count themselves too: measured with none being made.
TEST(Multi_path_impl, live_curve_count_follows_stored_curves)
{
    const auto made = upper_half_circle();
    const Elliptic_arc& arc = *made;
    // Read while the arc already exists, so the arc is part of the baseline and the differences
    // below count only curves stored in multipaths.
    const int live = live_curve_count.load();
    {
        // The inner block ends the life of both multipaths before the last check, which expects
        // their destructors to have released the stored curves.
        Multi_path_impl ring(true);
        ring.add_segment(arc, true);
        EXPECT_EQ(live_curve_count.load(), live + 1);
        Multi_path_impl copy(true);
        // The copy holds a curve of its own, raising the count to two; emptying the copy gives
        // back just that one.
        ring.copy_to(copy);
        EXPECT_EQ(live_curve_count.load(), live + 2);
        EXPECT_TRUE(copy.equals(ring));
        EXPECT_EQ(copy.hash(), ring.hash());
        copy.set_empty();
        EXPECT_EQ(live_curve_count.load(), live + 1);
        copy.add_segment(arc, true);
        EXPECT_TRUE(copy.equals(ring)) << "rebuilt after set_empty";
        EXPECT_EQ(live_curve_count.load(), live + 2);
    }
    EXPECT_EQ(live_curve_count.load(), live);
}

// A curve added without starting a new path has to begin where the last segment ended. The Bezier
// from (1, 0) fits after the line to (1, 0); the one from (5, 5) does not.
TEST(Multi_path_impl, continuing_curves_must_start_at_the_last_vertex)
{
    Cubic_bezier from_end;
    from_end.set_start_xy(1, 0);
    from_end.set_end_xy(2, 0);
    from_end.set_control_points({ 1.5, 1 }, { 1.5, -1 });
    Cubic_bezier elsewhere;
    elsewhere.set_start_xy(5, 5);
    elsewhere.set_end_xy(6, 6);
    elsewhere.set_control_points({ 5, 6 }, { 6, 5 });

    Multi_path_impl only_lines(false);
    // The last vertex is (1, 0), just where the curve begins, yet a path made by line_to alone
    // does not accept it. Below, the same curve goes in after a line given to add_segment.
    only_lines.line_to(1, 0);
    EXPECT_THROW(only_lines.add_segment(from_end, false), Empty_geometry_exception);

    Multi_path_impl mp(false);
    mp.add_segment(Line(0, 0, 1, 0), true);
    mp.add_segment(from_end, false);
    EXPECT_EQ(mp.get_point_count(), 3);
    EXPECT_EQ(mp.get_curve_count(), 1);
    try {
        mp.add_segment(elsewhere, false); // right after a segment that ended elsewhere
        ADD_FAILURE() << "a curve starting away from the path's end";
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "add_segment: start point mismatch");
    }
    // The refused curve must leave nothing behind: the count is still the 3 from before the
    // attempt.
    EXPECT_EQ(mp.get_point_count(), 3);
    mp.add_segment(Line(2, 0, 3, 0), false);
    mp.add_segment(Line(9, 9, 9, 8), false); // a continuing line is not checked
    // Each continuing line adds one vertex, 3 + 2 = 5, even where its own start lies away from the
    // path's end.
    EXPECT_EQ(mp.get_point_count(), 5);
}

// The geometry starts with m and then gets a start point with z. It ends up with both, and
// vertices that were never given a value hold the attribute's default: NaN for m, 0 for z.
TEST(Multi_path_impl, descriptions_merge_when_a_path_starts)
{
    Multi_path_impl mp(false);
    mp.add_attribute(Semantics::m);
    mp.start_path(0, 0);
    mp.line_to(1, 1);
    mp.set_attribute(Semantics::m, 1, 0, 4.0);
    mp.start_path(Point(5, 5, 2)); // z, no m
    mp.line_to(6, 6);
    EXPECT_TRUE(mp.has_attribute(Semantics::m));
    EXPECT_TRUE(mp.has_attribute(Semantics::z));
    // A value set before the merge must survive it, while vertex 2, whose point had no m, reads
    // NaN.
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::m, 1, 0), 4.0);
    EXPECT_TRUE(std::isnan(mp.get_attribute_as_dbl(Semantics::m, 2, 0)));
    EXPECT_EQ(mp.get_xyz(2).z, 2);
    EXPECT_EQ(mp.get_xyz(3).z, 0);
    // An empty point has no position to start from and is refused.
    EXPECT_THROW(mp.start_path(Point()), Invalid_argument_exception);
}

TEST(Multi_path_impl, a_pending_start_takes_the_attributes_added_before_its_path_begins)
{
    // A geometry of x and y alone keeps its pending start as a pair; an
    // attribute added before the first line_to still reaches that vertex,
    // at its default, as it reaches a start kept as a point.
    const auto xyz = [](const Multi_path_impl& m, int i) {
        // Packed into a tuple, all three coordinates are compared by one exact check.
        const Point_3D p = m.get_xyz(i);
        return std::make_tuple(p.x, p.y, p.z);
    };
    Multi_path_impl mp(false);
    mp.start_path(3, 4);
    mp.add_attribute(Semantics::z);
    mp.line_to(5, 6);
    ASSERT_EQ(mp.get_point_count(), 2);
    EXPECT_EQ(xyz(mp, 0), std::make_tuple(3.0, 4.0, 0.0));
    EXPECT_EQ(xyz(mp, 1), std::make_tuple(5.0, 6.0, 0.0));

    Multi_path_impl origin(false);
    origin.add_attribute(Semantics::m);
    origin.line_to(1, 1); // begun at the origin, m at its default
    EXPECT_EQ(origin.get_xy(0), Point_2D(0, 0));
    EXPECT_TRUE(std::isnan(origin.get_attribute_as_dbl(Semantics::m, 0, 0)));

    // With attributes, start_path(x, y) after start_path(point) moves that
    // point: its z stays.
    Multi_path_impl moved(false);
    moved.start_path(Point(1, 1, 7));
    moved.start_path(2, 2);
    moved.line_to(3, 3);
    EXPECT_EQ(xyz(moved, 0), std::make_tuple(2.0, 2.0, 7.0));
    // The kept z belongs to the start alone; the next vertex, given by x and y, takes the default
    // 0 and not 7.
    EXPECT_EQ(xyz(moved, 1), std::make_tuple(3.0, 3.0, 0.0));

    // Once an x and y start was written, a start given as a point of x and
    // y alone is written as given, and the next x and y start as well.
    Multi_path_impl plain(false);
    plain.start_path(Point(8, 9));
    plain.line_to(1, 2);
    plain.start_path(4, 4);
    plain.line_to(5, 5);
    EXPECT_EQ(plain.get_xy(0), Point_2D(8, 9));
    EXPECT_EQ(plain.get_xy(2), Point_2D(4, 4));
    EXPECT_EQ(plain.get_path_count(), 2);
}

// Moving a curved multipath has to move the curves' own data along with the vertices. A
// three-dimensional transformation is refused while curves are present and accepted for lines.
TEST(Multi_path_impl, transformations)
{
    Multi_path_impl mp(false);
    mp.add_segment(*upper_half_circle(), true);
    Transformation_2D shift;
    shift.xd = 3;
    mp.apply_transformation(shift);
    Segment_buffer buffer;
    mp.get_segment(0, buffer);
    EXPECT_EQ(buffer.get()->get_start_xy(), Point_2D(4, 0));
    // The arc's middle goes from (0, 1) to (3, 1). Had only the vertices been shifted, this point
    // would not follow.
    EXPECT_NEAR(buffer.get()->get_coord_2D(0.5).x, 3, 1e-12);
    EXPECT_NEAR(buffer.get()->get_coord_2D(0.5).y, 1, 1e-12);

    Transformation_3D lift;
    lift.zd = 1;
    EXPECT_THROW(mp.apply_transformation(lift), Invalid_call_exception);
    EXPECT_FALSE(mp.has_attribute(Semantics::z)) << "refused before anything changes";

    Multi_path_impl lines(false);
    lines.line_to(1, 1);
    lines.apply_transformation(lift);
    // The line had no z; the transformation gives it one, 0 + 1 = 1.
    EXPECT_EQ(lines.get_xyz(1).z, 1);
}

// Vertices 0 to 2 form a path with segments of 1 and 2, vertices 3 and 4 one with a segment of 4,
// 7 in all. The length to a vertex uses the running index; a sub-length takes a path and vertices
// counted within it.
TEST(Multi_path_impl, lengths_to_vertices_and_sub_lengths)
{
    Multi_path_impl mp(false);
    mp.start_path(0, 0);
    mp.line_to(1, 0);
    mp.line_to(3, 0);
    mp.start_path(0, 5);
    mp.line_to(0, 9);
    EXPECT_EQ(mp.calculate_length_to_vertex(1), 1);
    EXPECT_EQ(mp.calculate_length_to_vertex(2), 7) << "no segment starts at an open path's end: all of them count";
    EXPECT_EQ(mp.calculate_length_to_vertex(3), 3) << "moving to the next path adds nothing";
    EXPECT_EQ(mp.calculate_length_to_vertex(4), 7);
    EXPECT_THROW(mp.calculate_length_to_vertex(5), Invalid_call_exception);
    EXPECT_EQ(mp.calculate_path_length_2D(1), 4);
    EXPECT_EQ(mp.calculate_sub_length(0, 0, 2), 3);
    // Going from vertex 2 to vertex 1 would mean passing the path's end and coming round, which
    // only a closed path allows.
    EXPECT_EQ(message_of([](Multi_path_impl& m) { m.calculate_sub_length(0, 2, 1); }, mp),
        "cannot iterate across an open path");
    // The first path has vertices 0 to 2, so 3 is outside it, though the multipath has a vertex 3.
    EXPECT_THROW(mp.calculate_sub_length(0, 0, 3), Invalid_call_exception);

    Multi_path_impl pentagon(false);
    pentagon.start_path(0, 0);
    for (const Point_2D p : { Point_2D(1, 0), Point_2D(2, 0), Point_2D(3, 0), Point_2D(3, 4) })
        pentagon.line_to(p);
    pentagon.close_path(0);
    EXPECT_EQ(pentagon.calculate_sub_length(0, 3, 1), 4 + 5 + 1); // 3->4, 4->0, 0->1
}

// Checks each answer against the half-open range of its path, start <= v < end, for a few paths
// and for more of them.
TEST(Multi_path_impl, path_lookup_by_hint_scan_and_bisection)
{
    for (const int paths : { 3, 12 }) {
        SCOPED_TRACE(paths);
        Multi_path_impl mp(false);
        for (int p = 0; p < paths; ++p) {
            mp.start_path(p, 0);
            for (int i = 0; i <= p; ++i)
                mp.line_to(p, i + 1); // path p holds p + 2 vertices
        }
        // In ascending order the answer is the previous path or the one after it. The descending
        // loop breaks that pattern, so an answer may not lean on the one before.
        for (int v = 0; v < mp.get_point_count(); ++v) {
            const int p = mp.find_path_index(v);
            EXPECT_GE(v, mp.get_path_start(p));
            EXPECT_LT(v, mp.get_path_end(p));
        }
        for (int v = mp.get_point_count() - 1; v >= 0; v -= 3) { // out of order
            const int p = mp.find_path_index(v);
            EXPECT_GE(v, mp.get_path_start(p));
            EXPECT_LT(v, mp.get_path_end(p));
        }
    }
}

// Equality takes in the closed flags as well as the vertices, and geometries of different types
// never match here even with the same points.
TEST(Multi_path_impl, equality_hash_and_type_seed)
{
    Multi_path_impl a(false);
    Multi_path_impl b(false);
    for (auto* mp : { &a, &b }) {
        mp->start_path(0, 0);
        mp->line_to(1, 1);
    }
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hash(), b.hash());
    b.close_path(0);
    EXPECT_FALSE(a.equals(b)) << "polyline path flags compare";

    Multi_point_impl points;
    points.add_xy(0, 0);
    points.add_xy(1, 1);
    // Taking each type's constant out by exclusive or leaves the same value, so over the same two
    // vertices the hashes differ by those seeds alone.
    EXPECT_EQ(points.hash() ^ 534326, a.hash() ^ 159846965);
    EXPECT_NE(points.hash(), a.hash());
    EXPECT_FALSE(a.equals(points));
}

// Straight paths are measured block by block over the position storage
// (16384 vertices a block): paths ending just before a block boundary, a
// two-vertex path across it and long paths over several blocks must measure
// what a plain long double sum over the same segments gives.
TEST(Multi_path_impl, long_straight_paths_measure_across_storage_blocks)
{
    // The first path covers indices 0 to 16382, the second 16383 and 16384, one on each side of
    // the boundary. The third runs from 16385 to 32769 and so crosses 32768, the next boundary.
    const std::vector<int> sizes { 16383, 2, 16385, 7000, 1 };
    const auto vertex = [](int p, int i) {
        const double angle = -2 * pi * i / 9000.0; // clockwise
        // The radius varies by up to 12 * 0.37 = 4.44 from vertex to vertex, so the segments
        // differ in length and a skipped or repeated one changes the sum.
        const double radius = 100.0 * (p + 1) + 0.37 * ((i * 7919) % 13);
        return Point_2D(radius * std::cos(angle), radius * std::sin(angle));
    };
    for (const bool polygon : { false, true }) {
        Multi_path_impl mp(polygon);
        long double length = 0;
        long double area = 0;
        for (int p = 0; p < int(sizes.size()); ++p) {
            const int n = sizes[std::size_t(p)];
            mp.start_path(vertex(p, 0));
            for (int i = 1; i < n; ++i)
                mp.line_to(vertex(p, i));
            if (n == 1)
                mp.line_to(vertex(p, 0)); // a path holds two vertices at least
            // Polygon rings are all closed already; among the polyline's paths just the third is,
            // so both kinds are measured within one geometry.
            const bool closed = polygon || p == 2;
            if (closed && !polygon)
                mp.close_path(p);
            const int m = std::max(n, 2);
            // Gives m segments when closed and m - 1 when open, where m is the number of vertices
            // really stored, 2 for the path of size 1.
            for (int i = 0; i + 1 < m + (closed ? 1 : 0); ++i) {
                const Point_2D a = vertex(p, i % n);
                // The remainder by m sends the closing segment back to vertex 0. The one by n
                // matters only for size 1, where both stored vertices are vertex 0.
                const Point_2D b = vertex(p, (i + 1) % m % n);
                const double dx = b.x - a.x;
                const double dy = b.y - a.y;
                length += std::sqrt(dx * dx + dy * dy);
                // Adds the signed trapezoid between the segment and the x axis, positive when
                // going right above the axis, so clockwise rings come out positive.
                area += (long double)(b.x - a.x) * ((long double)a.y + b.y) / 2;
            }
        }
        SCOPED_TRACE(polygon ? "polygon" : "polyline");
        // The tolerance scales with the sum, since the lengths here are large and a fixed one
        // would say little.
        EXPECT_NEAR(mp.calculate_length_2D(), double(length), 1e-13 * double(length));
        if (polygon) {
            EXPECT_NEAR(mp.calculate_area_2D(), double(area), 1e-12 * std::fabs(double(area)));
            EXPECT_GT(mp.calculate_area_2D(), 0) << "clockwise rings are exterior";
            EXPECT_EQ(mp.get_exterior_ring_count(), 3) << "the two flat rings enclose nothing";
        }
    }
}

// Four unit half circles run from (0, 0) to (8, 0), each ending where the next begins, and the
// path is then closed by a straight segment of 8.
TEST(Multi_path_impl, arcs_in_a_row_keep_their_lengths_when_closed)
{
    Multi_path_impl mp(false);
    for (int i = 0; i < 4; ++i) {
        Elliptic_arc arc;
        arc.construct_three_point({ 2.0 * i, 0 }, { 2.0 * i + 2, 0 }, { 2.0 * i + 1, 1 });
        mp.add_segment(arc, i == 0);
    }
    mp.close_path(0); // the last vertex starts no arc: nothing lost
    EXPECT_EQ(mp.get_curve_count(), 4);
    const double length = mp.calculate_length_2D();
    EXPECT_NEAR(length, 4 * pi + 8, 1e-9);
}

// The estimate adds the multipath's own streams to the vertex storage's:
// an arc's ten parameters and its segment entries show.
TEST(Multi_path_impl, memory_estimate_counts_path_and_curve_streams)
{
    // Both geometries have the same two vertices, so the difference between their estimates comes
    // from the arc alone.
    Multi_path_impl lines(false);
    lines.start_path(1, 0);
    lines.line_to(-1, 0);
    Multi_path_impl curved(false);
    curved.add_segment(*upper_half_circle(), true);
    ASSERT_EQ(curved.get_point_count(), lines.get_point_count());
    // The qualified call runs the base class version on the same object, which gives the estimate
    // without the path data.
    EXPECT_GT(lines.estimate_memory_size(), lines.Multi_vertex_geometry_impl::estimate_memory_size());
    EXPECT_GE(curved.estimate_memory_size() - lines.estimate_memory_size(), int(10 * sizeof(double)));
}

} // namespace Multi_path_impl_test
