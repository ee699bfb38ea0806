// The pair routines without a graph: polyline pairs and their coverage walk,
// multipoints, and multipaths against envelopes, with the tolerance rules
// that set them apart from an exact test.
#include "geometry/relations/multipath_envelope_relations.h"
#include "geometry/relations/multipoint_relations.h"
#include "geometry/relations/polyline_relations.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <memory>

namespace pair_relations_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;

// The inputs are scaled to this value: a gap of 0.005 is bridged and one of 0.5 is not.
constexpr double t = 0.01;

// The cast is unchecked, so the text behind the pointer must describe a line or a polygon. The
// reference borrows from the shared pointer; with a temporary operand, as in path(g("...")), it is
// good until the end of the full expression.
const Multi_path& path(const std::shared_ptr<Geometry>& g)
{
    return static_cast<const Multi_path&>(*g);
}

// Same borrowing as path, for operands read from MULTIPOINT text; the wrong kind of geometry here
// would be undefined behaviour.
const Multi_point& points(const std::shared_ptr<Geometry>& g)
{
    return static_cast<const Multi_point&>(*g);
}

// The caller has to keep the returned pointer for as long as it uses a reference taken from it.
std::shared_ptr<Geometry> g(const char* wkt)
{
    return read_xml_operand(wkt);
}

// Coverage is asked in one direction, first operand by second, so equality needs more than a
// single call.
TEST(Polyline_relations, coverage_bridges_gaps_up_to_the_tolerance)
{
    const auto a = g("LINESTRING (0 0, 10 0)");
    const auto small_gap = g("MULTILINESTRING ((0 0, 5 0), (5.005 0, 10 0))");
    const auto wide_gap = g("MULTILINESTRING ((0 0, 5 0), (5.5 0, 10 0))");
    // The second part starts at 5.005, so 0.005 of the line is bare, half of t; in the next case
    // 0.5 is bare, fifty times t.
    EXPECT_TRUE(linear_covered_by(path(a), path(small_gap), t, false));
    EXPECT_FALSE(linear_covered_by(path(a), path(wide_gap), t, false));
    // Extra collinear vertices on one side: equal through coverage.
    const auto split = g("LINESTRING (0 0, 3 0, 7 0, 10 0)");
    // Two vertices against four fail the vertex comparison, although both lines cover 0 to 10 on
    // the x axis.
    EXPECT_FALSE(multipath_equals_vertexwise(path(a), path(split), t));
    EXPECT_TRUE(polyline_equals_polyline(path(a), path(split), t));
    // The walk-ahead passes runs of segments lying on one segment.
    EXPECT_TRUE(linear_covered_by(path(split), path(a), t, true));
}

// The last argument turns the direction rule on. The point sets are the same, so coverage holds
// both ways until the rule also asks the segments to run the same way.
TEST(Polyline_relations, a_reversed_line_is_equal_except_under_the_direction_rule)
{
    const auto a = g("LINESTRING (0 0, 5 5, 10 0)");
    const auto reversed = g("LINESTRING (10 0, 5 5, 0 0)");
    EXPECT_TRUE(polyline_equals_polyline(path(a), path(reversed), t));
    EXPECT_TRUE(multipath_covered_both_ways(path(a), path(reversed), t, false));
    EXPECT_FALSE(multipath_covered_both_ways(path(a), path(reversed), t, true));
}

TEST(Polyline_relations, contact_classes)
{
    // One pair with its expected answers. The relations are asked with a first and b second, which
    // matters for contains: row four holds because b's stretch from 1 to 3 lies inside a's from 0
    // to 4.
    struct Case
    {
        const char* a;
        const char* b;
        // Dimension of the shared part: -1 for none, 0 for points, 1 for a stretch longer than t.
        int contact;
        bool touches;
        bool crosses;
        bool overlaps;
        bool contains;
    };
    // The first two rows both meet at (1, 1) with contact 0. In the first it is interior to both
    // lines, which is a crossing; in the second it is an end of both, which is a touch. In the
    // third, 1 to 2 is shared and each line keeps a part of its own, so they overlap.
    const Case cases[] = {
        { "LINESTRING (0 0, 2 2)", "LINESTRING (0 2, 2 0)", 0, false, true, false, false },
        { "LINESTRING (0 0, 1 1)", "LINESTRING (1 1, 2 0)", 0, true, false, false, false },
        { "LINESTRING (0 0, 2 0)", "LINESTRING (1 0, 3 0)", 1, false, false, true, false },
        { "LINESTRING (0 0, 4 0)", "LINESTRING (1 0, 3 0)", 1, false, false, false, true },
        { "LINESTRING (0 0, 1 0)", "LINESTRING (0 5, 1 5)", -1, false, false, false, false },
    };
    for (const Case& c : cases) {
        const auto a = g(c.a);
        const auto b = g(c.b);
        EXPECT_EQ(classify_linear_intersection(path(a), path(b), t, nullptr), c.contact) << c.a << " " << c.b;
        EXPECT_EQ(polyline_touches_polyline(path(a), path(b), t), c.touches) << c.a << " " << c.b;
        EXPECT_EQ(polyline_crosses_polyline(path(a), path(b), t), c.crosses) << c.a << " " << c.b;
        EXPECT_EQ(polyline_overlaps_polyline(path(a), path(b), t), c.overlaps) << c.a << " " << c.b;
        EXPECT_EQ(polyline_contains_polyline(path(a), path(b), t), c.contains) << c.a << " " << c.b;
    }
    // A shared stretch no longer than t counts as a point; two short ones
    // continuing each other across a vertex make a stretch.
    const auto bent = g("LINESTRING (0 0, 5 0, 5 5)");
    // The shared stretch from 4.995 to 5 is 0.005 long, under t, and the lines then part at the
    // vertex, one going up and the other down.
    EXPECT_EQ(classify_linear_intersection(path(bent), path(g("LINESTRING (4.995 0, 5 0, 5 -5)")), t, nullptr), 0);
    const auto straight = g("LINESTRING (0 0, 5 0, 10 0)");
    // The vertex at 5 cuts the shared part into 0.005 and 0.008, each under t; joined they make
    // 0.013, which is over t and counts as a stretch.
    EXPECT_EQ(classify_linear_intersection(path(straight), path(g("LINESTRING (4.995 0, 5.008 0)")), t, nullptr), 1);
}

// These routines take straight segments and must refuse a curve rather than answer for its chord.
TEST(Polyline_relations, curves_are_internal_errors)
{
    Elliptic_arc curve;
    curve.construct_three_point({ 0, 0 }, { 10, 0 }, { 5, 5 });
    Polyline arc;
    static_cast<Multi_path_impl*>(arc.get_impl())->add_segment(curve, true);
    const auto line = g("LINESTRING (0 0, 10 0)");
    EXPECT_THROW(linear_covered_by(arc, path(line), t, false), Internal_error_exception);
    EXPECT_THROW(classify_linear_intersection(arc, path(line), t, nullptr), Internal_error_exception);
    // The rectangle lies far from the arc, so the refusal does not depend on the two coming close.
    EXPECT_THROW(multipath_intersects_envelope(arc, Envelope_2D(20, 20, 30, 30), t), Internal_error_exception);
}

// The repeated (1, 1) and the different order defeat the vertex comparison, while matching each
// point to some point of the other set ignores both.
TEST(Multipoint_relations, duplicates_equal_by_matching_not_by_vertices)
{
    const auto a = g("MULTIPOINT ((0 0), (1 1), (1 1))");
    const auto b = g("MULTIPOINT ((1 1), (0 0))");
    EXPECT_FALSE(multipoint_equals_vertexwise(points(a), points(b), t));
    EXPECT_TRUE(multipoint_equals_multipoint(points(a), points(b), t));
    EXPECT_TRUE(multipoint_contains_multipoint(points(a), points(b), t));
    const auto c = g("MULTIPOINT ((1 1), (5 5))");
    // (1, 1) is shared, (0, 0) is in a alone and (5, 5) in c alone. An overlap needs all three; a
    // and b have no remainder on either side.
    EXPECT_TRUE(multipoint_overlaps_multipoint(points(a), points(c), t));
    EXPECT_FALSE(multipoint_overlaps_multipoint(points(a), points(b), t));
}

TEST(Multipoint_relations, against_envelopes_and_polylines)
{
    const Envelope_2D box(0, 0, 10, 10);
    // (10, 5) lies on the right side and (20, 20) outside. With no point in the interior this is a
    // touch; replacing the first by (5, 5) makes it a crossing.
    const auto on_edge = g("MULTIPOINT ((10 5), (20 20))");
    EXPECT_TRUE(multipoint_touches_envelope(points(on_edge), box, t));
    EXPECT_FALSE(multipoint_within_envelope(points(on_edge), box, t));
    EXPECT_FALSE(multipoint_crosses_envelope(points(on_edge), box, t));
    const auto in_and_out = g("MULTIPOINT ((5 5), (20 20))");
    EXPECT_TRUE(multipoint_crosses_envelope(points(in_and_out), box, t));
    // An empty multipoint has nothing to meet the box with, so it counts as disjoint.
    EXPECT_TRUE(multipoint_disjoint_envelope(Multi_point(), box, t));

    const auto line = g("LINESTRING (0 0, 10 0)");
    // (0, 0) is an end of the line, hence its boundary, and (5, 5) is off it: a touch. Below, (5,
    // 0) is interior to the line, so the same stray point gives a crossing and still rules out
    // containment.
    const auto end_only = g("MULTIPOINT ((0 0), (5 5))");
    EXPECT_TRUE(polyline_touches_multipoint(path(line), points(end_only), t));
    EXPECT_FALSE(polyline_crosses_multipoint(path(line), points(end_only), t));
    EXPECT_FALSE(polyline_contains_multipoint(path(line), points(end_only), t));
    const auto inner_and_off = g("MULTIPOINT ((5 0), (5 5))");
    EXPECT_TRUE(polyline_crosses_multipoint(path(line), points(inner_and_off), t));
    EXPECT_FALSE(polyline_contains_multipoint(path(line), points(inner_and_off), t));
}

TEST(Multipath_envelope_relations, a_segment_past_a_corner_touches_without_entering)
{
    // The segment's envelope reaches deep into the rectangle; the segment
    // itself meets it only at its corner.
    const auto corner = g("LINESTRING (-2 2, 2 -2)");
    const Envelope_2D box(0, 0, 10, 10);
    EXPECT_TRUE(polyline_touches_envelope(path(corner), box, t));
    EXPECT_FALSE(polyline_crosses_envelope(path(corner), box, t));
    // This line is x + y = 2, which passes through (0, 2) and (2, 0) and so cuts across the box's
    // corner; the one above is x + y = 0 and meets the box at (0, 0) alone.
    const auto through = g("LINESTRING (-2 4, 4 -2)");
    EXPECT_FALSE(polyline_touches_envelope(path(through), box, t));
    EXPECT_TRUE(polyline_crosses_envelope(path(through), box, t));
}

TEST(Multipath_envelope_relations, envelope_edge_cases)
{
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // The reference borrows from square, which must stay alive through the checks below.
    const auto& polygon = static_cast<const Polygon&>(*square);
    EXPECT_TRUE(polygon_contains_envelope(polygon, Envelope_2D(2, 2, 4, 4), t));
    // No side of the ring comes nearer than 2 to this box, so looking for boundary contact alone
    // would wrongly call the pair disjoint.
    EXPECT_FALSE(polygon_disjoint_envelope(polygon, Envelope_2D(2, 2, 4, 4), t));
    EXPECT_TRUE(polygon_within_envelope(polygon, Envelope_2D(-1, -1, 11, 11), t));
    EXPECT_FALSE(polygon_contains_envelope(polygon, Envelope_2D(-1, -1, 11, 11), t));
    // A box without height acts as a line: along the bottom side it touches, and at y = 5 from x =
    // 5 to 15 it leaves through x = 10 and crosses. A box without either extent acts as a point,
    // touching on the side and contained at the centre.
    EXPECT_TRUE(polygon_touches_envelope(polygon, Envelope_2D(2, 0, 8, 0), t, nullptr));
    EXPECT_TRUE(polygon_crosses_envelope(polygon, Envelope_2D(5, 5, 15, 5), t, nullptr));
    EXPECT_TRUE(polygon_touches_envelope(polygon, Envelope_2D(10, 5, 10, 5), t, nullptr));
    EXPECT_TRUE(polygon_contains_envelope(polygon, Envelope_2D(5, 5, 5, 5), t));
    EXPECT_TRUE(polygon_equals_envelope(polygon, Envelope_2D(0, 0, 10, 10), t));

    const Envelope_2D box(0, 0, 10, 10);
    // The line follows the left and top sides without entering the interior, and being within
    // requires some part inside.
    const auto along_band = g("LINESTRING (0 0, 0 10, 10 10)");
    EXPECT_TRUE(polyline_touches_envelope(path(along_band), box, t));
    EXPECT_FALSE(polyline_within_envelope(path(along_band), box, t));
    const auto in_and_out = g("LINESTRING (5 5, 20 5)");
    EXPECT_TRUE(polyline_crosses_envelope(path(in_and_out), box, t));
    // Nothing of this line leaves the box, so there is no crossing; a line and an area differ in
    // dimension, so there is no overlap either.
    const auto inside = g("LINESTRING (1 1, 9 9, 1 9)");
    EXPECT_FALSE(polyline_crosses_envelope(path(inside), box, t));
    EXPECT_FALSE(polyline_overlaps_envelope(path(inside), box, t));
}

} // namespace pair_relations_test
