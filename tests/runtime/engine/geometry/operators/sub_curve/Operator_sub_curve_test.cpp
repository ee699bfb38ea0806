/*
 * Cuts polylines and polygons to a range of distances or ratios along their length and compares
 * the resulting paths, vertex by vertex, with values worked out by hand. Most inputs are built
 * from point lists by polyline_of, sent through sub_curve, and read back by paths_of and
 * expect_paths. Distances run on from one path to the next without counting the gaps between them.
 * The tests also pin down what is shared with the caller and what is new, how curves and
 * attributes are cut, and which arguments are refused.
 */
#include "geometry/operators/sub_curve/Operator_sub_curve.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Operator_sub_curve_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

using Paths = std::vector<std::vector<Point_2D>>;

// The length of the half unit circle that opens the curve test, where distances are given as parts
// of it.
const double pi = std::acos(-1.0);

// Starts one path per list and joins its points with straight segments. Every list needs at least
// one point, since path[0] is read unchecked; an empty outer list gives an empty polyline.
std::shared_ptr<Polyline> polyline_of(const Paths& paths)
{
    auto polyline = std::make_shared<Polyline>();
    for (const auto& path : paths) {
        polyline->start_path(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i)
            polyline->line_to(path[i].x, path[i].y);
    }
    return polyline;
}

// The cast is unchecked, so g must be a polyline or a polygon. The reference points into g and
// must not outlive it.
const Multi_path_impl& storage(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

// Copies the vertices as they are stored, with get_path_end exclusive. A closed ring therefore
// shows its first vertex once, and its closing segment can be seen only through the closed flag or
// the length.
Paths paths_of(const Geometry& g)
{
    const Multi_path_impl& mp = storage(g);
    Paths paths;
    for (int p = 0; p < mp.get_path_count(); ++p) {
        paths.emplace_back();
        for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
            paths.back().push_back(mp.get_xy(v));
    }
    return paths;
}

// The counts are asserted before the loops index by them. A failed ASSERT leaves only this helper,
// so the calling test carries on with its next statement.
void expect_paths(const Geometry& g, const Paths& expected)
{
    const Paths actual = paths_of(g);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        ASSERT_EQ(actual[p].size(), expected[p].size()) << "path " << p;
        for (std::size_t v = 0; v < expected[p].size(); ++v) {
            EXPECT_NEAR(actual[p][v].x, expected[p][v].x, 1e-12) << "path " << p << " vertex " << v;
            EXPECT_NEAR(actual[p][v].y, expected[p][v].y, 1e-12) << "path " << p << " vertex " << v;
        }
    }
}

// Distances are the default; with as_ratio, from and to are shares of the whole length. Nothing is
// checked here, so null and reversed arguments reach the operator itself.
std::shared_ptr<Geometry> sub_curve(const std::shared_ptr<Geometry>& g, double from, double to, bool as_ratio = false)
{
    return Operator_sub_curve::local()->execute(g, from, to, as_ratio);
}

// The local accessor and the factory must give the same operator object, not merely two of one
// type. The number is written out so that a change to the enumerator's value fails here.
TEST(Operator_sub_curve, is_the_factorys_operator_10600)
{
    const auto op = Operator_sub_curve::local();
    ASSERT_TRUE(op);
    EXPECT_EQ(op, Operator_factory_local::get_instance()->get_operator(Operator_type::Sub_curve));
    EXPECT_EQ(static_cast<int>(op->get_type()), 10600);
}

// A range covering the whole polyline hands the caller's object back: shared,
// so it stays alive when the caller lets go of its own pointer.
TEST(Operator_sub_curve, whole_polyline_comes_back_as_the_same_object)
{
    struct Range
    {
        double from, to;
        bool as_ratio;
    };
    // The ranges reach the whole length of 8 exactly, overshoot it, or begin before it. The ratios
    // -0.5 and 2 stand for the distances -4 and 16, which also cover everything.
    for (const Range& r : { Range { 0, 8, false }, Range { 0, 100, false }, Range { -3, 8, false },
             Range { 0, 1, true }, Range { -0.5, 2, true } }) {
        SCOPED_TRACE(testing::Message() << r.from << " " << r.to << " " << r.as_ratio);
        std::shared_ptr<Geometry> line = polyline_of({ { { 0, 0 }, { 8, 0 } } });
        // Kept as a raw pointer so that it adds no owner to the count checked below.
        const Geometry* address = line.get();
        std::shared_ptr<Geometry> result = sub_curve(line, r.from, r.to, r.as_ratio);
        EXPECT_EQ(result.get(), address);
        line.reset();
        // The result is the only owner left, so the operator kept no pointer of its own.
        EXPECT_EQ(result.use_count(), 1);
        EXPECT_EQ(result->calculate_length_2D(), 8);
    }
}

// Both rings, each as an open path that ends on a copy of its first vertex
// with all its attributes; the polygon itself is left alone.
TEST(Operator_sub_curve, whole_polygon_gives_its_rings_written_out)
{
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(Point(0, 0, 1));
    polygon->line_to(Point(0, 10, 2));
    polygon->line_to(Point(10, 10, 3));
    polygon->line_to(Point(10, 0, 4));
    polygon->start_path(Point(2, 2, 5));
    polygon->line_to(Point(4, 2, 6));
    polygon->line_to(Point(4, 4, 7));
    // A clone taken before the call, to show afterwards that the polygon was not changed.
    const std::shared_ptr<Geometry> copy = polygon->clone();

    // The rings measure 40 and 4 + sqrt(8), so this end lies 2 beyond the polygon's whole length
    // and the range still covers it.
    const auto result = sub_curve(polygon, 0, 40 + 4 + 2 + std::sqrt(8.0));
    ASSERT_EQ(result->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(polygon->equals(*copy));
    expect_paths(*result,
        { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } }, { { 2, 2 }, { 4, 2 }, { 4, 4 }, { 2, 2 } } });
    const Multi_path_impl& rings = storage(*result);
    EXPECT_FALSE(rings.has_closed_flag(0));
    EXPECT_FALSE(rings.has_closed_flag(1));
    // Vertex 4 is the written-out end of the first ring and vertex 8 that of the second. Their z
    // values, 1 and 5, are those of the vertices the rings start on.
    EXPECT_EQ(rings.get_xyz(4).z, 1);
    EXPECT_EQ(rings.get_xyz(8).z, 5);
    EXPECT_EQ(result->calculate_length_2D(), polygon->calculate_length_2D());

    const auto by_ratio = sub_curve(polygon, 0, 1, true);
    // Unlike a whole polyline, a whole polygon gives a new object on each call, equal in content.
    EXPECT_NE(by_ratio, result);
    EXPECT_TRUE(by_ratio->equals(*result));
    // With no rings to write out, the result is still a polyline and not the polygon handed in.
    const auto empty = sub_curve(std::make_shared<Polygon>(), 0, 1);
    EXPECT_EQ(empty->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(empty->is_empty());
}

TEST(Operator_sub_curve, ratios_scale_by_the_length)
{
    // On a length of 8, the ratios 0.25 and 0.75 are the distances 2 and 6, so both calls must
    // give the same piece.
    const auto line = polyline_of({ { { 0, 0 }, { 8, 0 } } });
    expect_paths(*sub_curve(line, 0.25, 0.75, true), { { { 2, 0 }, { 6, 0 } } });
    expect_paths(*sub_curve(line, 2, 6), { { { 2, 0 }, { 6, 0 } } });
}

// Three paths of lengths 7, 5 and 5: 0-7, 7-12 and 12-17 along the polyline.
// The result's length is always the length of the range within the curve.
TEST(Operator_sub_curve, ranges_across_paths_and_segments)
{
    const auto three
        = polyline_of({ { { 0, 0 }, { 4, 0 }, { 4, 3 } }, { { 10, 0 }, { 10, 5 } }, { { 20, 0 }, { 23, 4 } } });
    // The text in what names the case in a failure. An empty expected list stands for a result
    // without any path, which differs from a zero-length piece of two equal vertices.
    struct Case
    {
        const char* what;
        double from, to;
        bool as_ratio;
        Paths expected;
    };
    // To trace the first case: 2 falls in the first path at (2, 0), and 15 is 3 into the third
    // path, whose only segment is 5 long, so the cut is at 3/5 of it: (20 + 1.8, 2.4). The ratio
    // 0.5 is the distance 8.5, which is 1.5 into the second path.
    const Case cases[] = {
        { "start in one path, end in a later one, whole paths between", 2, 15, false,
            { { { 2, 0 }, { 4, 0 }, { 4, 3 } }, { { 10, 0 }, { 10, 5 } }, { { 20, 0 }, { 21.8, 2.4 } } } },
        { "start on a segment's end: parameter 0 of the next", 4, 6, false, { { { 4, 0 }, { 4, 2 } } } },
        { "start on a path's end: the next path's first vertex", 7, 9, false, { { { 10, 0 }, { 10, 2 } } } },
        { "end where a later path starts: nothing of that path", 2, 12, false,
            { { { 2, 0 }, { 4, 0 }, { 4, 3 } }, { { 10, 0 }, { 10, 5 } } } },
        { "end within the start's path, segments later", 1, 5, false, { { { 1, 0 }, { 4, 0 }, { 4, 1 } } } },
        { "from = to inside: a zero-length piece", 5, 5, false, { { { 4, 1 }, { 4, 1 } } } },
        { "from = to by ratio", 0.5, 0.5, true, { { { 10, 1.5 }, { 10, 1.5 } } } },
        { "to beyond the end: up to the end", 16, 30, false, { { { 22.4, 3.2 }, { 23, 4 } } } },
        { "from at the length: empty", 17, 17, false, {} },
        { "from beyond the length: empty", 20, 30, false, {} },
        { "a negative from starts at the first vertex", -3, 2, false, { { { 0, 0 }, { 2, 0 } } } },
        { "a negative ratio too", -0.5, 1.0 / 17.0, true, { { { 0, 0 }, { 1, 0 } } } },
        { "a range wholly before the curve: empty", -5, -1, false, {} },
        { "a range ending at the first vertex: a zero-length piece", -5, 0, false, { { { 0, 0 }, { 0, 0 } } } },
    };
    // Taken once before all the cases and compared after them, so a change made by any one of the
    // calls shows.
    const Paths before = paths_of(*three);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = sub_curve(three, c.from, c.to, c.as_ratio);
        ASSERT_EQ(result->get_type(), Geometry_type::Polyline);
        expect_paths(*result, c.expected);
        const double scale = c.as_ratio ? 17 : 1;
        // Clamps the range to 0 to 17 before subtracting. From 16 to 30 gives 17 - 16 = 1; from -5
        // to -1 gives -1 - 0, which the outer max raises to 0 for the empty result.
        const double expected_length = std::max(0.0, std::min(c.to * scale, 17.0) - std::max(c.from * scale, 0.0));
        EXPECT_NEAR(result->calculate_length_2D(), expected_length, 1e-12);
    }
    EXPECT_EQ(paths_of(*three), before) << "the input is only read";
}

// A ring's closing segment is walked like any other; a ring wholly inside the
// range is copied with its closing segment.
TEST(Operator_sub_curve, polygon_rings_are_walked_through_their_closing_segments)
{
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 4);
    polygon->line_to(4, 4);
    polygon->line_to(4, 0);
    polygon->start_path(1, 1);
    polygon->line_to(2, 1);
    polygon->line_to(2, 2);
    polygon->line_to(1, 2);
    // The outer ring is 16 long and its closing segment, from (4, 0) to (0, 0), covers 12 to 16.
    // The distances 14 and 15 therefore fall at x = 2 and x = 1.
    expect_paths(*sub_curve(polygon, 14, 15), { { { 2, 0 }, { 1, 0 } } });
    expect_paths(*sub_curve(polygon, 2, 6), { { { 0, 2 }, { 0, 4 }, { 2, 4 } } });
    // The range takes the last 2 of the outer ring and runs past the inner ring, which covers 16
    // to 20.
    const auto across = sub_curve(polygon, 14, 30);
    expect_paths(*across, { { { 2, 0 }, { 0, 0 } }, { { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } } });
    // 2 from the outer ring plus 4 from the inner one. The inner ring lists four vertices, which
    // make only 3 when open, so the sum proves that its closing segment came along.
    EXPECT_NEAR(across->calculate_length_2D(), 6, 1e-12);
}

// Arcs and Beziers are cut into pieces of their own kind. The first Bezier's
// end (-4.9, 0) is where the split at t = 1 rounds: the pieces must still
// join the next Bezier exactly.
TEST(Operator_sub_curve, curves_are_cut_never_flattened)
{
    Elliptic_arc arc; // the upper half of the unit circle from (1, 0) to (-1, 0)
    arc.construct_three_point({ 1, 0 }, { -1, 0 }, { 0, 1 });
    Cubic_bezier first;
    first.set_start_xy(-1, 0);
    first.set_end_xy(-4.9, 0);
    first.set_control_points({ 6.9, 1 }, { 5.3, 1 });
    Cubic_bezier second;
    second.set_start_xy(-4.9, 0);
    second.set_end_xy(-4.9, -3);
    second.set_control_points({ -3.9, -1 }, { -5.9, -2 });
    auto curves = std::make_shared<Polyline>();
    auto& mp = static_cast<Multi_path_impl&>(*curves->get_impl());
    // The flag starts a path for the arc; the Beziers are added without it and continue that path,
    // so the three segments share their joining vertices.
    mp.add_segment(arc, true);
    mp.add_segment(first, false);
    mp.add_segment(second, false);
    const double l_first = first.calculate_length_2D();
    const double l_second = second.calculate_length_2D();
    // Fatal, because the distances below are sums of these lengths and would point into the wrong
    // segments if the polyline measured differently.
    ASSERT_NEAR(curves->calculate_length_2D(), pi + l_first + l_second, 1e-9);

    // A quarter of the way along the half circle is an angle of 45 degrees, hence the start at
    // (sqrt(0.5), sqrt(0.5)). The end lies halfway along the second Bezier by length.
    const double from = pi / 4;
    const double to = pi + l_first + l_second / 2;
    const auto result = sub_curve(curves, from, to);
    const Multi_path_impl& pieces = storage(*result);
    ASSERT_EQ(pieces.get_path_count(), 1);
    // One start vertex plus the ends of three segments: the rest of the arc, the whole first
    // Bezier and the first half of the second.
    ASSERT_EQ(pieces.get_point_count(), 4);
    EXPECT_EQ(pieces.segment_type(0), Multi_path_impl::arc_segment);
    EXPECT_EQ(pieces.segment_type(1), Multi_path_impl::bezier_segment);
    EXPECT_EQ(pieces.segment_type(2), Multi_path_impl::bezier_segment);
    EXPECT_NEAR(pieces.get_xy(0).x, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(pieces.get_xy(0).y, std::sqrt(0.5), 1e-15);
    // Compared exactly, since this vertex is the join of the two Beziers.
    EXPECT_EQ(pieces.get_xy(2), Point_2D(-4.9, 0));
    EXPECT_NEAR(result->calculate_length_2D(), to - from, 1e-9);

    // From and to on the vertex between the Beziers: a zero-length Bezier
    // piece there, not NaN.
    const auto point = sub_curve(curves, pi + l_first, pi + l_first);
    ASSERT_EQ(storage(*point).get_point_count(), 2);
    EXPECT_EQ(storage(*point).get_xy(0), Point_2D(-4.9, 0));
    EXPECT_EQ(storage(*point).get_xy(1), Point_2D(-4.9, 0));
}

// The cut points get their attributes by the segments' interpolation.
TEST(Operator_sub_curve, pieces_carry_interpolated_attributes)
{
    auto line = std::make_shared<Polyline>();
    Point a(0, 0, 0);
    a.set_m(100);
    Point b(10, 0, 10);
    b.set_m(200);
    line->start_path(a);
    line->line_to(b);
    line->line_to(Point(10, 10, 20));
    // The start is 2 into the first segment of 10, so z is 2 and m is 100 + 0.2 * 100 = 120. The
    // end is 5 into the second, halfway between z 10 and 20.
    const auto result = sub_curve(line, 2, 15);
    const Multi_path_impl& mp = storage(*result);
    ASSERT_EQ(mp.get_point_count(), 3);
    EXPECT_NEAR(mp.get_xyz(0).z, 2, 1e-12);
    EXPECT_NEAR(mp.get_attribute_as_dbl(Semantics::m, 0, 0), 120, 1e-12);
    // The middle vertex is an original one, not a cut point, so its z is compared exactly.
    EXPECT_EQ(mp.get_xyz(1).z, 10);
    EXPECT_NEAR(mp.get_xyz(2).z, 15, 1e-12);
}

// The order of the operator's checks is what counts here. Null with a reversed range must report
// the range, so that check comes before the one for null. On the zero-length line both ratios
// would scale to 0 and no longer be reversed, so it also comes before scaling.
TEST(Operator_sub_curve, refuses_a_reversed_range_before_scaling_and_bad_inputs)
{
    const auto line = polyline_of({ { { 0, 0 }, { 8, 0 } } });
    const auto point_line = polyline_of({ { { 1, 1 }, { 1, 1 } } }); // length 0: any ratio scales to 0
    const std::function<void()> reversed[] = {
        [&] { sub_curve(line, 5, 3); },
        [&] { sub_curve(line, 0.5, 0.25, true); },
        [&] { sub_curve(point_line, 0.5, 0.25, true); },
        [&] { sub_curve(nullptr, 5, 3); },
    };
    for (const auto& call : reversed) {
        try {
            call();
            // Reached when the call returns normally. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "no exception";
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "fromDistance is greater than toDistance");
            EXPECT_EQ(e.code(), 3);
            EXPECT_EQ(e.facility(), 7);
        }
    }
    // Every comparison with NaN is false, so a test for from greater than to lets it through; it
    // has to be refused separately.
    const double nan = std::nan("");
    EXPECT_THROW(sub_curve(nullptr, 0, 1), Invalid_argument_exception);
    EXPECT_THROW(sub_curve(line, nan, 1), Invalid_argument_exception);
    EXPECT_THROW(sub_curve(line, 0, nan), Invalid_argument_exception);
    // A point has no length to walk along, so it is refused by its type even though the range is
    // valid.
    EXPECT_THROW(sub_curve(std::make_shared<Point>(1, 2), 0, 1), Invalid_argument_exception);
}

} // namespace Operator_sub_curve_test
