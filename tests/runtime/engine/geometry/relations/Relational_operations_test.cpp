// The relation engine's entry points: pattern checks, the signatures of the
// named relations, transposition, matching, the preparation of envelopes and
// segments, empty inputs, unknown codes and non-finite coordinates.
#include "geometry/relations/Relational_operations.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/relations/Relation.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace Relational_operations_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Invalid_call_exception;

std::shared_ptr<Geometry> g(const char* wkt)
{
    return read_xml_operand(wkt);
}

// Asks by nine-character pattern, with null for the third and last arguments; predicate below asks
// by relation code instead.
bool relate(const Geometry& a, const Geometry& b, const char* pattern)
{
    return Relational_operations::relate(a, b, nullptr, pattern, nullptr);
}

bool predicate(const Geometry& a, const Geometry& b, int relation)
{
    return Relational_operations::relate_predicate(a, b, nullptr, relation, nullptr);
}

TEST(Relational_operations, malformed_patterns_are_invalid_calls_before_anything_else)
{
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto empty = g("POLYGON EMPTY");
    // In turn: a lower-case t, eight characters, ten, none, and two with a character outside T, F,
    // *, 0, 1 and 2.
    for (const char* pattern : { "t*F**FFF*", "T*F**FFF", "T*F**FFF**", "", "T*F**FFX*", "T*F**FF3*" }) {
        EXPECT_THROW(relate(*square, *square, pattern), Invalid_call_exception) << pattern;
        // An empty pair could be answered without reading the pattern, so this pins that the
        // pattern check comes before the empty shortcut.
        EXPECT_THROW(relate(*empty, *empty, pattern), Invalid_call_exception) << pattern;
    }
    // Also before a coordinate is looked at.
    Point nan_point(std::numeric_limits<double>::infinity(), 0.0);
    // An infinite x is itself refused with Invalid_argument_exception when the pattern is good, so
    // the type thrown here tells which check ran first.
    EXPECT_THROW(relate(nan_point, *square, "T*F"), Invalid_call_exception);
}

TEST(Relational_operations, non_finite_coordinates_are_invalid_arguments)
{
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto bad_polygon = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    static_cast<Polygon&>(*bad_polygon).set_xy(1, nan, 10.0);
    Point infinite(inf, 1.0);
    Envelope infinite_box(0.0, 0.0, inf, 1.0);
    // The casts give the braced list one element type; pointers to three different classes would
    // not deduce.
    for (const Geometry* bad : { static_cast<const Geometry*>(bad_polygon.get()),
             static_cast<const Geometry*>(&infinite), static_cast<const Geometry*>(&infinite_box) }) {
        try {
            predicate(*bad, *square, Relation::disjoint);
            ADD_FAILURE() << "no exception";
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.code(), 3);
        }
        EXPECT_THROW(predicate(*square, *bad, Relation::intersects), Invalid_argument_exception);
        EXPECT_THROW(relate(*square, *bad, "T********"), Invalid_argument_exception);
    }
    // The check is answered by the geometry itself and follows its edits: a
    // polygon answered once is refused once a vertex turns NaN.
    auto edited = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // The two are equal squares, so disjoint is false. This call must come before the edit: it
    // lets the polygon pass the finiteness check once, and an answer remembered from here would
    // miss the NaN.
    EXPECT_FALSE(predicate(*edited, *square, Relation::disjoint));
    static_cast<Polygon&>(*edited).set_xy(2, nan, 10.0);
    EXPECT_THROW(predicate(*edited, *square, Relation::disjoint), Invalid_argument_exception);
    EXPECT_THROW(predicate(*square, *edited, Relation::contains), Invalid_argument_exception);
    // An empty point is NaN by definition and keeps the rules of empty
    // geometries.
    Point empty_point;
    EXPECT_TRUE(predicate(empty_point, *square, Relation::disjoint));
    EXPECT_FALSE(predicate(empty_point, *square, Relation::within));
}

TEST(Relational_operations, envelope_answers_follow_edits_of_a_geometry_answered_before)
{
    // The envelopes that decide most pairs are read from each geometry's
    // cache: an edit after an answer must be seen by the next one.
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    auto inner = g("POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))");
    auto& edited = static_cast<Polygon&>(*inner);
    EXPECT_TRUE(predicate(*square, *inner, Relation::contains));
    EXPECT_TRUE(predicate(*inner, *square, Relation::within));
    // (4, 4) becomes (14, 4) while the other three corners stay inside, so contains gives way to
    // overlaps.
    edited.set_xy(2, 14.0, 4.0); // a corner out of the square: crossing now
    EXPECT_FALSE(predicate(*square, *inner, Relation::contains));
    EXPECT_FALSE(predicate(*inner, *square, Relation::within));
    EXPECT_TRUE(predicate(*square, *inner, Relation::overlaps));
    // Four writes cover the ring, whose closing point is not a vertex of its own. The shapes
    // between the writes are distorted, but no relation is asked until the last one is done.
    for (const auto& [i, x, y] : { std::tuple { 0, 20.0, 20.0 }, std::tuple { 1, 20.0, 22.0 },
             std::tuple { 2, 22.0, 22.0 }, std::tuple { 3, 22.0, 20.0 } })
        edited.set_xy(i, x, y); // wholly apart
    EXPECT_TRUE(predicate(*square, *inner, Relation::disjoint));
    EXPECT_FALSE(predicate(*inner, *square, Relation::equals));
    for (const auto& [i, x, y] : { std::tuple { 0, 0.0, 0.0 }, std::tuple { 1, 0.0, 10.0 },
             std::tuple { 2, 10.0, 10.0 }, std::tuple { 3, 10.0, 0.0 } })
        edited.set_xy(i, x, y); // the square itself
    EXPECT_TRUE(predicate(*inner, *square, Relation::equals));
    EXPECT_TRUE(predicate(*square, *inner, Relation::contains));
}

TEST(Relational_operations, envelope_copies_on_handles_follow_every_kind_of_change)
{
    // Polygons and polylines keep a copy of their cached envelope on the
    // handle, which the relations read first: each way of changing a
    // geometry after an answer must reach the next one. Every edit moves a
    // polygon that was apart from the square onto it, where a stale copy
    // would still answer disjoint.
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const char* apart = "POLYGON ((20 20, 20 22, 22 22, 22 20, 20 20))";
    const char* inside = "POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))";
    // Moves 20..22 onto 2..4 in both axes. A lambda with a capture default does not convert to a
    // function pointer, so this one cannot serve as an entry in the table below.
    const auto onto_square = [&](Geometry& moved) {
        Transformation_2D shift;
        shift.xd = -18.0;
        shift.yd = -18.0;
        moved.apply_transformation(shift);
    };
    // Captureless lambdas convert to plain function pointers, so four ways of changing a geometry
    // share one loop. They receive the polygon to change and a source lying inside the square;
    // edits that need no source ignore it.
    const std::pair<const char*, void (*)(Geometry&, const Geometry&)> edits[] = {
        { "transformed",
            [](Geometry& moved, const Geometry&) {
                Transformation_2D shift;
                shift.xd = -18.0;
                shift.yd = -18.0;
                moved.apply_transformation(shift);
            } },
        { "copied onto", [](Geometry& moved, const Geometry& source) { source.copy_to(moved); } },
        { "swapped", [](Geometry& moved, const Geometry& source) { moved.swap(*source.clone()); } },
        { "emptied and rebuilt",
            [](Geometry& moved, const Geometry&) {
                auto& polygon = static_cast<Polygon&>(moved);
                polygon.set_empty();
                polygon.start_path(2, 2);
                polygon.line_to(2, 4);
                polygon.line_to(4, 4);
            } },
    };
    // One source serves the four rounds. It stays intact because copy_to reads from it and the
    // swap edit exchanges with a temporary clone.
    const auto source = g(inside);
    for (const auto& [name, edit] : edits) {
        auto moved = g(apart);
        // Both operand positions are asked before the edit so that the envelopes have been read
        // once. ASSERT stops the test if the starting shape is not apart, since the later checks
        // would then prove nothing.
        ASSERT_TRUE(predicate(*square, *moved, Relation::disjoint)) << name;
        ASSERT_TRUE(predicate(*moved, *square, Relation::disjoint)) << name;
        edit(*moved, *source);
        EXPECT_FALSE(predicate(*square, *moved, Relation::disjoint)) << name;
        EXPECT_TRUE(predicate(*square, *moved, Relation::contains)) << name;
        EXPECT_TRUE(predicate(*moved, *square, Relation::within)) << name;
    }
    // A swap hands each handle the other's envelope, both ways.
    auto near = g(inside);
    auto far = g(apart);
    ASSERT_TRUE(predicate(*square, *near, Relation::contains));
    ASSERT_TRUE(predicate(*square, *far, Relation::disjoint));
    // Near now holds the corners from 20 to 22 and far those from 2 to 4, the reverse of what was
    // just answered for them.
    near->swap(*far);
    EXPECT_TRUE(predicate(*square, *near, Relation::disjoint));
    EXPECT_TRUE(predicate(*square, *far, Relation::contains));
    onto_square(*near);
    EXPECT_TRUE(predicate(*square, *near, Relation::contains));
}

// The dimensions matter because a pattern can name a relation for one pair and not for another:
// F***T**** is touches for a point and a line in that order, but 0 with the operands exchanged.
TEST(Relational_operations, named_signatures_by_dimension)
{
    struct Case
    {
        // Nine cells, row by row: interior, boundary and exterior of a against the same three of
        // b.
        const char* pattern;
        int dim_a;
        int dim_b;
        // A Relation code, or 0 where the pattern has no signature for that pair of dimensions.
        int expected;
    };
    // Crosses depends on the pair: two lines need interiors that meet in dimension 0, an area and
    // a line need T in the first and seventh cells. Overlaps of two lines asks for 1, a shared
    // stretch, where two areas ask for T.
    const Case cases[] = {
        { "T*F**FFF*", 2, 1, Relation::equals },
        { "FF*FF****", 0, 0, Relation::disjoint },
        { "F**T*****", 0, 0, 0 },
        { "F**T*****", 2, 2, 0 },
        { "F***T****", 2, 2, Relation::touches },
        { "F**T*****", 1, 2, Relation::touches },
        { "FT*******", 1, 1, Relation::touches },
        { "FT*******", 1, 2, 0 },
        { "F***T****", 0, 1, Relation::touches },
        { "F***T****", 1, 0, 0 },
        { "0********", 1, 1, Relation::crosses },
        { "0********", 0, 1, 0 },
        { "T*****T**", 2, 1, Relation::crosses },
        { "T*T******", 1, 2, 0 },
        { "T*****FF*", 1, 2, Relation::contains },
        { "T*F**F***", 2, 2, 0 },
        { "1*T***T**", 1, 1, Relation::overlaps },
        { "T*T***T**", 2, 2, Relation::overlaps },
        { "T*T***T**", 2, 1, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Relational_operations::predicate_from_pattern(c.pattern, c.dim_a, c.dim_b), c.expected)
            << c.pattern << " " << c.dim_a << "/" << c.dim_b;
}

TEST(Relational_operations, transposes_and_matches)
{
    // Rows become columns: 012, TF* and T12 read downwards give 0TT, 1F1 and 2*2.
    EXPECT_EQ(Relational_operations::transpose_pattern("012TF*T12"), "0TT1F12*2");
    const int cells[9] = { 2, 1, -1, 0, -1, 1, 2, 1, 2 };
    EXPECT_TRUE(Relational_operations::match_pattern(cells, "21F0F1212"));
    // T takes any dimension from 0 up, so the 0 in the fourth cell passes as well as the 2 in the
    // first; -1 is an empty cell and matches F.
    EXPECT_TRUE(Relational_operations::match_pattern(cells, "TTFTF****"));
    EXPECT_TRUE(Relational_operations::match_pattern(cells, "*********"));
    EXPECT_FALSE(Relational_operations::match_pattern(cells, "1********"));
    EXPECT_FALSE(Relational_operations::match_pattern(cells, "**T******"));
    EXPECT_FALSE(Relational_operations::match_pattern(cells, "*F*******"));
}

TEST(Relational_operations, envelopes_and_segments_are_prepared_by_their_shape)
{
    const double t = 0.01;
    // Wraps a caller's object in a shared pointer with an empty owner, so nothing is deleted when
    // the pointer goes. It is valid only while the object lives, which holds for the locals of
    // this test.
    const auto prepare = [&](const Geometry& geometry) {
        return Relational_operations::prepare_for_relate(
            std::shared_ptr<const Geometry>(std::shared_ptr<void>(), &geometry), t);
    };
    // Against the tolerance of 0.01, dot has both sides at 0.005 and shrinks to its centre, thin
    // has one such side and becomes its diagonal, and box has neither and becomes a polygon.
    const Envelope dot(1.0, 1.0, 1.005, 1.005);
    const Envelope thin(0.0, 0.0, 10.0, 0.005);
    const Envelope box(0.0, 0.0, 10.0, 5.0);
    const Line segment(0.0, 0.0, 3.0, 4.0);
    EXPECT_EQ(prepare(dot)->get_type(), Geometry_type::Point);
    EXPECT_EQ(static_cast<const Point&>(*prepare(dot)).get_xy(), Point_2D(1.0025, 1.0025));
    const auto diagonal = prepare(thin);
    ASSERT_EQ(diagonal->get_type(), Geometry_type::Polyline);
    EXPECT_DOUBLE_EQ(diagonal->calculate_length_2D(), std::hypot(10.0, 0.005));
    EXPECT_EQ(prepare(box)->get_type(), Geometry_type::Polygon);
    EXPECT_DOUBLE_EQ(prepare(box)->calculate_area_2D(), 50.0);
    EXPECT_EQ(prepare(segment)->get_type(), Geometry_type::Polyline);
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    EXPECT_EQ(prepare(*square).get(), square.get());
}

TEST(Relational_operations, empty_inputs_are_disjoint_only_and_unknown_codes_false)
{
    const auto square = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto empty = g("POLYGON EMPTY");
    for (const int relation : { Relation::contains, Relation::within, Relation::equals, Relation::touches,
             Relation::crosses, Relation::overlaps }) {
        EXPECT_FALSE(predicate(*empty, *square, relation)) << relation;
        // Two empty geometries are not even equal to each other.
        EXPECT_FALSE(predicate(*empty, *empty, relation)) << relation;
    }
    EXPECT_TRUE(predicate(*empty, *square, Relation::disjoint));
    EXPECT_TRUE(predicate(*empty, *empty, Relation::disjoint));
    // The square against itself satisfies equals and contains, so the false comes from the code 5
    // being unknown.
    EXPECT_FALSE(predicate(*square, *square, 5));
    EXPECT_TRUE(predicate(*square, *square, Relation::equals));
}

TEST(Relational_operations, a_pattern_with_a_signature_answers_as_its_relation)
{
    const auto outer = g("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto inner = g("POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))");
    const auto line = g("LINESTRING (5 5, 20 5)");
    EXPECT_TRUE(relate(*outer, *inner, "T*****FF*"));
    EXPECT_FALSE(relate(*inner, *outer, "T*****FF*"));
    // Within has no signature and goes through the matrix.
    EXPECT_TRUE(relate(*inner, *outer, "T*F**F***"));
    EXPECT_TRUE(relate(*outer, *line, "T*****T**"));
    // T*T****** has no signature for a line and an area, as named_signatures_by_dimension shows,
    // so the matrix answers. The line from (5, 5) to (20, 5) is partly in and partly out, which
    // fills both T cells.
    EXPECT_TRUE(relate(*line, *outer, "T*T******"));
    EXPECT_FALSE(relate(*outer, *line, "FF*FF****"));
}

TEST(Relational_operations, pairs_with_envelopes_and_points)
{
    const Envelope box(0.0, 0.0, 10.0, 10.0);
    const Point inside(5.0, 5.0);
    const Point edge(10.0, 4.0);
    EXPECT_TRUE(predicate(box, inside, Relation::contains));
    EXPECT_TRUE(predicate(inside, box, Relation::within));
    // Contains needs the interiors to meet, and a point on the side x = 10 meets just the
    // boundary; hence touches when asked the other way round.
    EXPECT_FALSE(predicate(box, edge, Relation::contains));
    EXPECT_TRUE(predicate(edge, box, Relation::touches));
    // A single point cannot be partly in and partly out, so both relations fail in either order.
    for (const int relation : { Relation::crosses, Relation::overlaps }) {
        EXPECT_FALSE(predicate(inside, box, relation));
        EXPECT_FALSE(predicate(box, inside, relation));
    }
    const Point near(5.0, 5.0 + 1e-16);
    const Point far(5.0, 6.0);
    EXPECT_TRUE(predicate(inside, near, Relation::equals));
    EXPECT_TRUE(predicate(inside, near, Relation::within));
    EXPECT_FALSE(predicate(inside, near, Relation::touches));
    EXPECT_TRUE(predicate(inside, far, Relation::disjoint));
    EXPECT_FALSE(predicate(inside, far, Relation::contains));
}

using namespace Vexa_runtimecore::Geometry;

// Two shells meeting at a point where one's vertex lies on the other's
// edge: a line through that point crosses the edge's interior without
// leaving the area, so the crossing decides nothing.
TEST(Relational_operations, a_crossing_where_two_shells_touch_stays_inside)
{
    // The vertex (90, 110) of the second shell lies on the first one's edge from (30, 110) to
    // (150, 110). At x = 90 the first shell covers y from about 41 to 110 and the second 110 to
    // 170, so the line from 80 to 150 stays covered.
    const auto shells
        = read_xml_operand("MULTIPOLYGON (((100 30, 30 110, 150 110, 100 30)), ((90 110, 30 170, 140 170, 90 110)))");
    const auto line = read_xml_operand("LINESTRING (90 80, 90 150)");
    EXPECT_TRUE(Relational_operations::relate_predicate(*shells, *line, nullptr, Relation::contains, nullptr));
    EXPECT_FALSE(Relational_operations::relate_predicate(*shells, *line, nullptr, Relation::crosses, nullptr));
    // Ten units wide, the box does not fit through the single shared point: at y = 111 the second
    // shell spans about 89 to 91 while the box spans 85 to 95.
    const auto box = read_xml_operand("POLYGON ((85 80, 85 150, 95 150, 95 80, 85 80))");
    EXPECT_FALSE(Relational_operations::relate_predicate(*shells, *box, nullptr, Relation::contains, nullptr));
    EXPECT_TRUE(Relational_operations::relate_predicate(*shells, *box, nullptr, Relation::overlaps, nullptr));
}

using namespace Vexa_runtimecore::Geometry;

// A polyline none of whose segments meets the polygon's boundary: each path
// lies wholly inside or wholly outside, and every path counts, not only the
// first.
TEST(Relational_operations, paths_apart_from_the_boundary_each_count)
{
    const auto square = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto in_and_out = read_xml_operand("MULTILINESTRING ((2 2, 3 3), (20 20, 30 30))");
    const auto both_in = read_xml_operand("MULTILINESTRING ((2 2, 3 3), (5 5, 6 6))");
    const auto relate = [&](const Geometry& b, int relation) {
        return Relational_operations::relate_predicate(*square, b, nullptr, relation, nullptr);
    };
    // The first path alone would give contains; the one from (20, 20) to (30, 30) is what turns
    // the answer to crosses.
    EXPECT_FALSE(relate(*in_and_out, Relation::contains));
    EXPECT_TRUE(relate(*in_and_out, Relation::crosses));
    EXPECT_TRUE(relate(*both_in, Relation::contains));
    EXPECT_FALSE(relate(*both_in, Relation::crosses));
}

} // namespace Relational_operations_test
