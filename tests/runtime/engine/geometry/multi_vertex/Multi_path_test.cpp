/*
 * Drives polylines and polygons through their public calls and checks that the work lands in the
 * implementation object behind the handle. Many cases start from the same three vertices and
 * compare counts, coordinates, lengths and areas worked out by hand. swap and copy_to demand a
 * partner of the same type and leave both sides as they were when they refuse. A handle and its
 * implementation are separate objects, so identity is checked by comparing get_impl() pointers.
 * Descriptions fetched by mask are released at the end of the case that fetched them.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/storage/Attribute_stream_base.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/process_counters.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

namespace Multi_path_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::live_curve_count;
using Vexa_runtimecore::Common::Out_of_range_exception;

// The open path (0, 0), (4, 0), (4, 3); a polygon closes it into a ring.
void add_triangle(Multi_path& mp)
{
    mp.start_path(0, 0);
    mp.line_to(4, 0);
    mp.line_to(4, 3);
}

// The cast is unchecked. It holds because both Polyline and Polygon keep a Multi_path_impl; a
// Multi_point does not, which is why the parameter is a Multi_path.
Multi_path_impl& impl_of(Multi_path& mp)
{
    return static_cast<Multi_path_impl&>(*mp.get_impl());
}

// Runs f and hands back the text of the Invalid_argument_exception it throws. When f returns
// normally the marker text comes back instead, so a comparison with an expected message fails. An
// exception of another type is not caught here and fails the calling test.
template <typename F>
std::string invalid_argument_message(F f)
{
    try {
        f();
    } catch (const Invalid_argument_exception& e) {
        return e.message();
    }
    return "<nothing thrown>";
}

TEST(Multi_path, each_kind_answers_its_type_and_dimension_and_makes_its_own_kind)
{
    // Position is bit 0 of a mask. Adding the bits of z and m gives 7, the mask expected of the
    // two _zm handles below.
    const Vertex_description* xyzm = get_vertex_description(1 | 1 << Semantics::z | 1 << Semantics::m);
    Polyline line;
    Polygon area;
    Polyline line_zm(xyzm);
    Polygon area_zm(xyzm);
    struct Case
    {
        Multi_path& mp;
        int type;
        int dimension;
        int mask;
    } cases[] = { { line, 25607, 1, 1 }, { area, 27656, 2, 1 }, { line_zm, 25607, 1, 7 }, { area_zm, 27656, 2, 7 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.mp.get_type(), c.type);
        EXPECT_EQ(c.mp.get_dimension(), c.dimension);
        EXPECT_EQ(c.mp.get_impl()->get_type(), c.type) << "a handle holds its own kind";
        EXPECT_EQ(c.mp.get_description()->get_mask(), c.mask);
        EXPECT_TRUE(c.mp.is_empty());
        add_triangle(c.mp);
        const auto instance = c.mp.create_instance();
        EXPECT_EQ(instance->get_type(), c.type);
        // An implementation returns itself from get_impl(), so a pointer that differs from the
        // object shows that a handle was made.
        EXPECT_NE(instance->get_impl(), instance.get()) << "a public object, not an implementation";
        EXPECT_EQ(instance->get_description(), c.mp.get_description());
        EXPECT_TRUE(instance->is_empty());
    }
    // Gives back the reference that get_vertex_description took at the top of this case.
    release_vertex_description(xyzm);
}

TEST(Multi_path, building_and_path_queries_reach_the_implementation)
{
    Polyline polyline;
    add_triangle(polyline);
    polyline.start_path(Point(10, 10));
    polyline.line_to(Point(10, 12));
    polyline.close_path_with_line();
    // Path 0 has vertices 0 to 2 and path 1 has vertices 3 and 4. Closing adds a segment but no
    // vertex, so the count is 5 and not 6.
    EXPECT_EQ(polyline.get_point_count(), 5);
    EXPECT_EQ(polyline.get_path_count(), 2);
    EXPECT_EQ(polyline.get_path_start(1), 3);
    // The end is one past the last vertex of the path, so 5 - 3 gives its size of 2.
    EXPECT_EQ(polyline.get_path_end(1), 5);
    EXPECT_EQ(polyline.get_path_size(0), 3);
    EXPECT_EQ(polyline.get_path_segment_count(0), 2);
    EXPECT_EQ(polyline.get_path_segment_count(1), 2) << "the closing segment counts";
    EXPECT_FALSE(polyline.has_closed_flag(0));
    EXPECT_TRUE(polyline.has_closed_flag(1));
    EXPECT_EQ(polyline.get_path_index_from_point_index(4), 1);
    // Path 0 is still open and gives 4 + 3. Path 1 goes from (10, 10) to (10, 12) and back, 2 each
    // way.
    EXPECT_DOUBLE_EQ(polyline.calculate_length_2D(), 4 + 3 + 2 + 2);
    polyline.close_all_paths();
    EXPECT_TRUE(polyline.has_closed_flag(0));

    int segments = 0;
    const auto walk = polyline.query_segment_iterator();
    while (walk->next_path())
        while (walk->next_segment())
            ++segments;
    // Closing path 0 raised it from two segments to three; path 1 was closed already and keeps
    // two.
    EXPECT_EQ(segments, 3 + 2);
    // The iterator is placed on path 1 without a call to next_path. Its first segment starts at
    // vertex 3, so the second is the closing one, which starts at vertex 4.
    const auto at = polyline.query_segment_iterator_at_vertex(3);
    ASSERT_NE(at->next_segment(), nullptr);
    EXPECT_EQ(at->next_segment()->get_start_xy(), Point_2D(10, 12));

    Polygon polygon;
    add_triangle(polygon);
    polygon.add_envelope(Envelope(20, 20, 21, 22), false);
    EXPECT_EQ(polygon.get_path_count(), 2);
    // The sign of a ring's area depends on its orientation, so sizes are compared by absolute
    // value: 4 * 3 / 2 = 6 for the triangle and 1 * 2 = 2 for the envelope.
    EXPECT_DOUBLE_EQ(std::abs(polygon.calculate_ring_area_2D(0)), 6);
    EXPECT_DOUBLE_EQ(std::abs(polygon.calculate_ring_area_2D(1)), 2);
    // The total is the signed sum. With opposite orientations the envelope's 2 is taken off the
    // triangle's 6, as for a hole, though the rings do not overlap.
    EXPECT_DOUBLE_EQ(
        polygon.calculate_area_2D(), polygon.calculate_ring_area_2D(0) + polygon.calculate_ring_area_2D(1));
    EXPECT_LT(polygon.calculate_ring_area_2D(0) * polygon.calculate_ring_area_2D(1), 0) << "opposite orientations";
}

TEST(Multi_path, closing_an_empty_path_is_an_empty_geometry)
{
    Polyline polyline;
    // No path has been started, so there is no first vertex for a closing segment to return to.
    EXPECT_THROW(polyline.close_path_with_line(), Empty_geometry_exception);
    Polygon polygon;
    EXPECT_THROW(polygon.close_path_with_line(), Empty_geometry_exception);
}

TEST(Multi_path, equal_only_to_a_public_geometry_of_the_same_type)
{
    Polyline polyline;
    add_triangle(polyline);
    Polyline same;
    add_triangle(same);
    Polygon polygon;
    add_triangle(polygon);
    Polyline moved;
    add_triangle(moved);
    // Moves the last vertex from y 3 to y 3.001. The distance of 0.001 lies within a tolerance of
    // 0.01 but not of 0.0001.
    moved.set_xy(2, 4, 3.001);

    EXPECT_TRUE(polyline.equals(same));
    EXPECT_TRUE(polyline.equals(same, 0.0));
    EXPECT_FALSE(polyline.equals(moved));
    EXPECT_TRUE(polyline.equals(moved, 0.01));
    EXPECT_FALSE(polyline.equals(moved, 0.0001));
    EXPECT_FALSE(polyline.equals(polygon)) << "same vertices, other type";
    EXPECT_FALSE(polyline.equals(polygon, 1.0));
    EXPECT_FALSE(polygon.equals(polyline));
    // Equality looks at the kind of object as well as the vertices: here they are the very same
    // vertices, and the answer is still false.
    EXPECT_FALSE(polyline.equals(*polyline.get_impl())) << "its own implementation is not a public object";
    EXPECT_FALSE(polyline.equals(*polyline.get_impl(), 1.0));
    EXPECT_FALSE(polyline.equals(*same.get_impl()));
    EXPECT_FALSE(polyline.equals(Point(0, 0)));
}

TEST(Multi_path, swap_exchanges_implementations_of_the_same_kind_only)
{
    Polyline a;
    add_triangle(a);
    Polyline b;
    b.start_path(7, 7);
    b.line_to(8, 8);
    // Remembered before the swap so that the checks can tell an exchange of pointers from a copy
    // of vertices between two implementations that stay put.
    const Multi_vertex_geometry_impl* impl_a = a.get_impl();
    const Multi_vertex_geometry_impl* impl_b = b.get_impl();
    a.swap(b);
    EXPECT_EQ(a.get_impl(), impl_b);
    EXPECT_EQ(b.get_impl(), impl_a);
    EXPECT_EQ(a.get_point_count(), 2);
    EXPECT_EQ(b.get_point_count(), 3);

    // A polyline and a polygon are not exchanged: the handle would report
    // one type while holding the other kind.
    Polygon polygon;
    polygon.add_envelope(Envelope(0, 0, 1, 1), false);
    const Multi_vertex_geometry_impl* impl_polygon = polygon.get_impl();
    // Tried in both directions, because either handle may be the one that has to refuse. The
    // pointer checks below then show that neither call had changed a thing before it threw.
    EXPECT_EQ(invalid_argument_message([&] { a.swap(polygon); }), "");
    EXPECT_EQ(invalid_argument_message([&] { polygon.swap(a); }), "");
    EXPECT_EQ(a.get_impl(), impl_b);
    EXPECT_EQ(polygon.get_impl(), impl_polygon);
    EXPECT_EQ(a.get_impl()->get_type(), 25607);
    EXPECT_EQ(polygon.get_impl()->get_type(), 27656);

    Multi_point points;
    EXPECT_THROW(a.swap(points), Invalid_argument_exception);
    EXPECT_THROW(a.swap(*b.get_impl()), Invalid_argument_exception) << "an implementation is not a handle";
    // Still the implementation received in the one swap that succeeded, after four refused ones.
    EXPECT_EQ(a.get_impl(), impl_b);
}

TEST(Multi_path, copy_to_needs_a_multipath_of_the_same_type)
{
    Polyline polyline;
    add_triangle(polyline);
    Multi_point points;
    Polygon polygon;
    polygon.add_envelope(Envelope(0, 0, 1, 1), false);
    Point point(1, 1);
    EXPECT_EQ(invalid_argument_message([&] { polyline.copy_to(points); }), "");
    // A polygon is a multipath too, so a check for multipaths alone would let it through; the
    // exact type has to match.
    EXPECT_EQ(invalid_argument_message([&] { polyline.copy_to(polygon); }), "") << "passes the multipath test";
    EXPECT_EQ(invalid_argument_message([&] { polyline.copy_to(point); }), "");
    // The four corners of the envelope added above, not the three vertices of the polyline.
    EXPECT_EQ(polygon.get_point_count(), 4) << "a refused copy leaves the target";

    Polyline target;
    polyline.copy_to(target);
    EXPECT_TRUE(target.equals(polyline));
    // The argument false makes the polyline kind, the same type as the source. A bare
    // implementation is accepted here, although swap and equals refuse one.
    Multi_path_impl bare(false);
    polyline.copy_to(bare);
    EXPECT_EQ(bare.get_point_count(), 3) << "an implementation of the same type may receive the copy";
}

TEST(Multi_path, clone_of_a_polygon_with_curves_is_an_equal_polygon_of_its_own)
{
    Cubic_bezier curve;
    curve.set_start_xy(0, 0);
    curve.set_end_xy(4, 0);
    curve.set_control_points(Point_2D(1, -2), Point_2D(3, -2));
    Polygon polygon;
    // The ring begins with the curve from (0, 0) to (4, 0), and line_to goes on from its end. The
    // handle is bypassed to add the segment.
    impl_of(polygon).add_segment(curve, true);
    polygon.line_to(4, 3);
    ASSERT_EQ(impl_of(polygon).get_curve_count(), 1);

    // A count for the whole process, read once the polygon is complete. What changes from here on
    // comes from the clone alone.
    const int live = live_curve_count.load();
    std::unique_ptr<Geometry> copy = polygon.clone();
    ASSERT_EQ(copy->get_type(), 27656);
    EXPECT_NE(copy->get_impl(), polygon.get_impl());
    EXPECT_NE(copy->get_impl(), copy.get());
    EXPECT_TRUE(copy->equals(polygon));
    EXPECT_TRUE(polygon.equals(*copy));
    EXPECT_EQ(static_cast<Multi_path_impl*>(copy->get_impl())->get_curve_count(), 1);
    // One more curve is alive, so the clone has its own and does not share the source's.
    EXPECT_EQ(live_curve_count.load(), live + 1);
    EXPECT_DOUBLE_EQ(copy->calculate_area_2D(), polygon.calculate_area_2D());
    copy.reset();
    // Destroying the clone frees its curve and leaves the source's alive.
    EXPECT_EQ(live_curve_count.load(), live);
}

TEST(Multi_path, polygon_from_a_multipath_copies_polygons_only)
{
    const Vertex_description* xyz = get_default_vertex_description_3D();
    Polygon source(xyz);
    add_triangle(source);
    // A value other than the default, so that equality below also depends on z having been copied.
    source.set_attribute(Semantics::z, 2, 0, 9.0);
    // The cast selects the constructor that takes a Multi_path. Passing the Polygon itself would
    // select the copy constructor.
    Polygon copy(static_cast<const Multi_path&>(source));
    EXPECT_TRUE(copy.equals(source));
    EXPECT_NE(copy.get_impl(), source.get_impl());
    // Descriptions are interned, so the same set of attributes is the same pointer.
    EXPECT_EQ(copy.get_description(), xyz);

    Polyline polyline;
    add_triangle(polyline);
    // The polyline has the same three vertices as a polygon could have, but the type is checked
    // and not the shape.
    EXPECT_EQ(invalid_argument_message([&] { Polygon refused(polyline); }), "");
    release_vertex_description(xyz);
}

TEST(Multi_path, memory_estimate_is_the_implementations_and_a_pointer)
{
    Polyline polyline;
    // The 8 is the size of the handle's one pointer to its implementation.
    EXPECT_EQ(polyline.estimate_memory_size(), polyline.get_impl()->estimate_memory_size() + 8);
    add_triangle(polyline);
    Envelope_2D cached;
    // Asked for its side effect: the implementation now also keeps an envelope, and the relation
    // has to hold with that included.
    polyline.query_envelope_2D(cached);
    EXPECT_EQ(polyline.estimate_memory_size(), polyline.get_impl()->estimate_memory_size() + 8);
}

TEST(Multi_path, vertex_slots_read_and_write_the_implementation)
{
    const Vertex_description* xym = get_vertex_description(1 | 1 << Semantics::m);
    Polyline polyline(xym);
    add_triangle(polyline);
    // Conversion to int drops the fraction towards zero, so -2.75 gives -2 and not -3. NaN gives
    // 0, and 1e12, too large for an int, stops at the largest int.
    struct
    {
        double m;
        int as_int;
    } const truncations[] = { { 2.75, 2 }, { -2.75, -2 }, { 0.5, 0 }, { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 1e12, std::numeric_limits<int>::max() } };
    for (const auto& t : truncations) {
        polyline.set_attribute(Semantics::m, 1, 0, t.m);
        EXPECT_EQ(polyline.get_attribute_as_int(Semantics::m, 1, 0), t.as_int) << t.m;
    }
    polyline.set_attribute(Semantics::m, 0, 0, 3);
    EXPECT_EQ(polyline.get_attribute_as_dbl(Semantics::m, 0, 0), 3.0);

    EXPECT_EQ(polyline.get_xy(2), Point_2D(4, 3));
    // With three vertices the valid indices are 0 to 2; these are the nearest ones outside on
    // either side.
    for (int i : { -1, 3 })
        EXPECT_THROW(polyline.get_xy(i), Out_of_range_exception) << i;
    // The polyline was made with position and m only. Writing a z extends its description instead
    // of being refused.
    polyline.set_xyz(0, Point_3D { -1, -1, 5 });
    EXPECT_TRUE(polyline.has_attribute(Semantics::z));
    EXPECT_EQ(polyline.get_xyz(0).z, 5.0);
    Point p;
    polyline.get_point(1, p);
    EXPECT_EQ(p.get_xy(), Point_2D(4, 0));

    // A write straight into the shared stream shows once notified.
    Envelope_2D before;
    // This query fills the envelope cache, so the write below would stay unseen without the
    // notification.
    polyline.query_envelope_2D(before);
    EXPECT_EQ(before.xmax, 4.0);
    const auto xy = polyline.get_attribute_stream(Semantics::position);
    EXPECT_EQ(xy, static_cast<const Polyline&>(polyline).get_attribute_stream(Semantics::position));
    // The stream holds x and y in turn, so ordinate 2 is the x of vertex 1. It goes from 4 to 40
    // and becomes the new xmax.
    xy->write_as_dbl(2, 40.0);
    // The geometry does not see writes made through the stream. This marks its cached values as
    // stale.
    polyline.notify_modified();
    Envelope_2D after;
    polyline.query_envelope_2D(after);
    EXPECT_EQ(after.xmax, 40.0);
    release_vertex_description(xym);
}

// A vertex read from any public kind is the caller's own copy. Bound to a
// reference as callers write it, it outlives 100,000 more vertices; a
// reference into the storage would dangle there (AddressSanitizer reports it).
static_assert(!std::is_reference_v<decltype(std::declval<const Multi_vertex_geometry&>().get_xy(0))>);

// Reads vertex 0, makes the storage grow many times over, then writes vertex 0, and expects the
// value read at first to stay (7, 8).
TEST(Multi_vertex_geometry, a_vertex_read_survives_the_geometry_growing)
{
    Multi_point points;
    Polyline polyline;
    Polygon polygon;
    struct Case
    {
        Multi_vertex_geometry& geometry;
        std::function<void(double)> add_vertex;
    } const cases[] = {
        { points, [&](double x) { points.add(Point(x, 2)); } },
        { polyline, [&](double x) { polyline.line_to(x, 2); } },
        { polygon, [&](double x) { polygon.line_to(x, 2); } },
    };
    // line_to needs a path to extend, so both multipaths get one here, beginning with the vertex
    // that is read later.
    for (Multi_path* path : { static_cast<Multi_path*>(&polyline), static_cast<Multi_path*>(&polygon) }) {
        path->start_path(7, 8);
        path->line_to(0, 0);
    }
    points.add(Point(7, 8));
    for (const Case& c : cases) {
        // get_xy returns by value, and binding the result to a const reference keeps that
        // temporary alive to the end of the loop body.
        const Point_2D& kept = c.geometry.get_xy(0);
        for (int i = 1; i <= 100000; ++i)
            c.add_vertex(i);
        EXPECT_EQ(kept, Point_2D(7, 8)) << c.geometry.get_type();
        c.geometry.set_xy(0, 1, 1);
        EXPECT_EQ(kept, Point_2D(7, 8)) << "a copy, not the stored pair";
        EXPECT_EQ(c.geometry.get_xy(c.geometry.get_point_count() - 1), Point_2D(100000, 2));
    }
}

TEST(Multi_path, editing_reaches_the_implementation)
{
    Polyline source;
    add_triangle(source);
    source.start_path(10, 10);
    source.line_to(11, 10);

    Polyline target;
    // The paths keep their order and each is reversed within itself: (4, 3), (4, 0), (0, 0), then
    // (11, 10), (10, 10). That puts (10, 10) at index 4.
    target.add(source, true);
    ASSERT_EQ(target.get_path_count(), 2);
    EXPECT_EQ(target.get_xy(0), Point_2D(4, 3)) << "added reversed";
    EXPECT_EQ(target.get_xy(4), Point_2D(10, 10));

    // Here the last argument true means forward, the opposite of add above, where true means
    // reversed.
    target.insert_path(0, source, 1, true);
    target.add_path(source, 0, false);
    EXPECT_EQ(target.get_path_count(), 4);
    EXPECT_EQ(target.get_xy(0), Point_2D(10, 10));
    EXPECT_EQ(target.get_xy(target.get_path_start(3)), Point_2D(4, 3));

    // Takes two vertices of source path 0 from index 1 on and puts them before vertex 1 of path 0,
    // which becomes (10, 10), (4, 0), (4, 3), (11, 10).
    target.insert_points(0, 1, source, 0, 1, 2, true);
    EXPECT_EQ(target.get_path_size(0), 4);
    EXPECT_EQ(target.get_xy(1), Point_2D(4, 0));
    // Path 0 is now (10, 10), (4, 3), (11, 10), so the reversal two lines on brings (11, 10) to
    // the front.
    target.remove_point(0, 1);
    target.remove_path(3);
    target.reverse_path(0);
    EXPECT_EQ(target.get_xy(0), Point_2D(11, 10));
    target.reverse_all_paths();
    EXPECT_EQ(target.get_xy(0), Point_2D(10, 10));
    // Three paths are left after the removal. The flag true starts a fourth for the copied
    // segments, and two segments need three vertices.
    target.add_path_vertices(source, 0, 2, true);
    EXPECT_EQ(target.get_path_count(), 4);
    EXPECT_EQ(target.get_path_size(3), 3) << "two segments";

    Point far;
    far.set_xy(7, 7);
    // Index -1 appends to the path. Path 3 is the last one, so the point is also the last vertex
    // of the geometry.
    target.insert_point(3, -1, far);
    EXPECT_EQ(target.get_xy(target.get_point_count() - 1), Point_2D(7, 7));
}

TEST(Multi_path, m_values_interpolate_by_distance_to_a_vertex)
{
    Polyline without_m;
    add_triangle(without_m);
    EXPECT_EQ(
        invalid_argument_message([&] { without_m.interpolate_m_to_vertex(2); }), "does not have the given attribute");

    const Vertex_description* xym = get_vertex_description(1 | 1 << Semantics::m);
    Polyline polyline(xym);
    add_triangle(polyline); // lengths 4 then 3
    polyline.set_attribute(Semantics::m, 0, 0, 0.0);
    // A value that fits no interpolation, to show that an m already present between the ends is
    // overwritten.
    polyline.set_attribute(Semantics::m, 1, 0, 99.0);
    polyline.set_attribute(Semantics::m, 2, 0, 70.0);
    polyline.interpolate_m_to_vertex(2);
    // Vertex 1 lies 4 along a length of 7, and m runs from 0 to 70, so it gets 70 * 4 / 7 = 40.
    // The m values at both ends are the inputs.
    EXPECT_DOUBLE_EQ(polyline.get_attribute_as_dbl(Semantics::m, 1, 0), 40.0);
    EXPECT_EQ(polyline.get_attribute_as_dbl(Semantics::m, 2, 0), 70.0);
    release_vertex_description(xym);
}

} // namespace Multi_path_test
