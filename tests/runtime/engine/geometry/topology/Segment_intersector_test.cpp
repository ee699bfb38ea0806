/*
 * Cuts pairs of straight segments where they meet and checks the pieces, the reported movement and
 * how an editable shape takes the pieces over. The usual course is to push two segments, call
 * intersect and read the results by input index, 0 for the segment pushed first and 1 for the
 * second, with clear before the next pair. Results can be kept as segment objects or as end
 * positions alone, and two helpers flatten either form into the same vector type so that they can
 * be compared. Exact equality is used where the arithmetic gives exact values, and a small
 * tolerance where it may round.
 */
#include "geometry/topology/Segment_intersector.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/merge_points_weighted.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Segment_intersector_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Piece = std::pair<Point_2D, Point_2D>;

// Pieces equal to within rounding of the intersection arithmetic.
void expect_pieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected)
{
    // A differing count must end the helper here, since the loop indexes expected by the size of
    // actual. The assertion returns from this helper alone, so the calling test goes on after a
    // failure.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        for (const auto& [a, e] : { std::make_pair(actual[i].first, expected[i].first),
                 std::make_pair(actual[i].second, expected[i].second) }) {
            // The coordinates are of the order of 1 to 5, where doubles are spaced about 1e-15 or
            // closer. The bound leaves room for several roundings, yet is far below the shifts of
            // 0.025 and more that the weighted cases tell apart.
            EXPECT_NEAR(a.x, e.x, 1e-12);
            EXPECT_NEAR(a.y, e.y, 1e-12);
        }
    }
}

// Reads the segment form of the results, in order along the input. The vector is empty when the
// input was not cut, and also when the intersector keeps positions alone, so an empty answer means
// "not cut" only while segments are kept.
std::vector<Piece> pieces(const Segment_intersector& intersector, int input)
{
    std::vector<Piece> out;
    for (const auto& part : intersector.get_result(input))
        out.emplace_back(part.segment->get_start_xy(), part.segment->get_end_xy());
    return out;
}

TEST(Segment_intersector, crossing_lines_are_cut_at_one_common_point)
{
    Segment_intersector intersector;
    intersector.push_segment(std::make_shared<Line>(0, 0, 4, 4));
    intersector.push_segment(std::make_shared<Line>(0, 4, 4, 0));
    // The lines meet exactly at (2, 2), so cutting them there shifts neither line and the call
    // returns false.
    EXPECT_FALSE(intersector.intersect(0.001, false));
    // Plain equality holds because 2 is reached without rounding from these small whole numbers.
    EXPECT_EQ(pieces(intersector, 0), (std::vector<Piece> { { { 0, 0 }, { 2, 2 } }, { { 2, 2 }, { 4, 4 } } }));
    EXPECT_EQ(pieces(intersector, 1), (std::vector<Piece> { { { 0, 4 }, { 2, 2 } }, { { 2, 2 }, { 4, 0 } } }));
    EXPECT_EQ(intersector.get_point(), (Point_2D { 2, 2 }));

    // Overlapping: both are cut at the overlap's ends, so that the shared
    // stretch becomes the same piece in each.
    intersector.clear();
    intersector.push_segment(std::make_shared<Line>(0, 0, 4, 0));
    // This line runs right to left, and its pieces keep that direction: 6 to 4, then 4 to 2. The
    // overlap from x = 2 to x = 4 is therefore the second piece of both inputs, run in opposite
    // senses.
    intersector.push_segment(std::make_shared<Line>(6, 0, 2, 0));
    intersector.intersect(0.001, false);
    EXPECT_EQ(pieces(intersector, 0), (std::vector<Piece> { { { 0, 0 }, { 2, 0 } }, { { 2, 0 }, { 4, 0 } } }));
    EXPECT_EQ(pieces(intersector, 1), (std::vector<Piece> { { { 6, 0 }, { 4, 0 } }, { { 4, 0 }, { 2, 0 } } }));

    // Apart: nothing to cut.
    intersector.clear();
    intersector.push_segment(std::make_shared<Line>(0, 0, 1, 0));
    intersector.push_segment(std::make_shared<Line>(0, 1, 1, 1));
    EXPECT_FALSE(intersector.intersect(0.001, false));
    EXPECT_TRUE(intersector.get_result(0).empty());
    EXPECT_TRUE(intersector.get_result(1).empty());
}

// The intersector reuses the pieces of earlier results: a piece a caller
// still holds keeps its values, and a reused piece takes the description
// and end values of the line it is cut from now.
TEST(Segment_intersector, pieces_held_by_a_caller_survive_the_next_pair)
{
    Segment_intersector intersector;
    intersector.push_segment(std::make_shared<Line>(0, 0, 4, 4));
    intersector.push_segment(std::make_shared<Line>(0, 4, 4, 0));
    intersector.intersect(0.001, false);
    // A copy of the shared pointer, not of the segment: if the next pair wrote into this object,
    // the change would show through kept.
    const std::shared_ptr<Segment> kept = intersector.get_result(0).front().segment;
    intersector.clear();

    // z rises from 1 to 3 while x runs from 0 to 10, so the height at the cut tells whether it was
    // interpolated or just copied from an end.
    auto with_z = std::make_shared<Line>(0, 0, 10, 0);
    with_z->add_attribute(Semantics::z);
    with_z->set_end_attribute(0, Semantics::z, 0, 1.0);
    with_z->set_end_attribute(1, Semantics::z, 0, 3.0);
    intersector.push_segment(with_z);
    intersector.push_segment(std::make_shared<Line>(5, -1, 5, 1));
    intersector.intersect(0.001, false);
    EXPECT_EQ(kept->get_start_xy(), (Point_2D { 0, 0 }));
    EXPECT_EQ(kept->get_end_xy(), (Point_2D { 2, 2 }));
    const auto& parts = intersector.get_result(0);
    ASSERT_EQ(parts.size(), 2u);
    // A piece that still has an outside owner must not be handed out again as a result.
    EXPECT_NE(parts[0].segment, kept);
    for (const auto& part : parts)
        EXPECT_TRUE(part.segment->has_attribute(Semantics::z));
    // The cut at x = 5 is halfway along, so z is 1 + (3 - 1) * 5 / 10 = 2 there. The second piece
    // ends where the input ends and keeps its 3.
    EXPECT_EQ(parts[0].segment->get_end_attribute(1, Semantics::z, 0), 2.0);
    EXPECT_EQ(parts[1].segment->get_end_attribute(1, Semantics::z, 0), 3.0);
    intersector.clear();

    // A plain pair after the one with z: the reused pieces lose the z.
    intersector.push_segment(std::make_shared<Line>(0, 0, 4, 4));
    intersector.push_segment(std::make_shared<Line>(0, 4, 4, 0));
    intersector.intersect(0.001, false);
    for (const auto& part : intersector.get_result(0))
        EXPECT_FALSE(part.segment->has_attribute(Semantics::z));
    expect_pieces(pieces(intersector, 1), { { { 0, 4 }, { 2, 2 } }, { { 2, 2 }, { 4, 0 } } });
}

// Between equal ranks the weights decide: the end at y = 0.1 and its foot at y = 0 meet at 0.1 / 2
// = 0.05 with weights 1 and 1, and at 3 * 0.1 / 4 = 0.075 with weights 3 and 1. With unequal ranks
// the higher one stays put: at rank 1 the end keeps 0.1, at rank -1 it drops to 0. The second line
// keeps the rank and weight it was pushed with.
TEST(Segment_intersector, an_end_near_an_interior_moves_to_the_weighted_point)
{
    struct Case
    {
        int first_end_rank;
        double first_end_weight;
        Point_2D common;
    };
    // The end of the first line lies 0.1 above the second line's interior.
    for (const Case c : { Case { 0, 1.0, { 2, 0.05 } }, Case { 0, 3.0, { 2, 0.075 } }, Case { 1, 1.0, { 2, 0.1 } },
             Case { -1, 1.0, { 2, 0 } } }) {
        SCOPED_TRACE(c.first_end_rank);
        Segment_intersector intersector;
        intersector.push_segment(std::make_shared<Line>(2, 5, 2, 0.1));
        intersector.push_segment(std::make_shared<Line>(0, 0, 4, 0));
        intersector.get_input(0).end_rank = c.first_end_rank;
        intersector.get_input(0).end_weight = c.first_end_weight;
        // In every case one of the inputs shifts by at least 0.05, while 1 % of the tolerance is
        // 0.002, so true is expected whichever side gives way.
        EXPECT_TRUE(intersector.intersect(0.2, false)); // moved by more than 1 % of it
        // The common point replaces the end of the first line, so that line comes back as a single
        // piece, while the second is cut in two and bends at the point.
        expect_pieces(pieces(intersector, 0), { { { 2, 5 }, c.common } });
        expect_pieces(pieces(intersector, 1), { { { 0, 0 }, c.common }, { c.common, { 4, 0 } } });
        // Both inputs pass through exactly one point.
        EXPECT_EQ(
            intersector.get_result(0)[0].segment->get_end_xy(), intersector.get_result(1)[0].segment->get_end_xy());
    }
}

TEST(Segment_intersector, a_point_near_a_line_meets_it_halfway_to_its_foot)
{
    Segment_intersector intersector;
    intersector.push_segment(std::make_shared<Line>(0, 0, 4, 0));
    // The foot of (1, 0.1) is (1, 0), and the two meet at y = 0.05. Both pieces pass through that
    // point, so together they no longer form a straight line.
    intersector.intersect_point(Point(1, 0.1), false, 0.2, 1.0);
    EXPECT_EQ(intersector.get_point(), (Point_2D { 1, 0.05 }));
    EXPECT_EQ(pieces(intersector, 0), (std::vector<Piece> { { { 0, 0 }, { 1, 0.05 } }, { { 1, 0.05 }, { 4, 0 } } }));

    // At distance 1 the line is left uncut, and the two pieces of the call before are gone
    // although clear was not called.
    intersector.intersect_point(Point(1, 1), false, 0.2, 1.0);
    EXPECT_TRUE(intersector.get_result(0).empty());
    EXPECT_THROW(intersector.intersect_point(Point(), false, 0.2, 1.0), Empty_geometry_exception);
}

TEST(Segment_intersector, only_lines_and_pairs_are_intersected)
{
    Segment_intersector intersector;
    intersector.push_segment(std::make_shared<Line>(0, 0, 4, 4));
    // One input is not a pair, so the call throws instead of returning an empty result.
    EXPECT_THROW(intersector.intersect(0.1, false), Common::Internal_error_exception);
    auto curve = std::make_shared<Cubic_bezier>();
    curve->set_start_xy(0, 4);
    curve->set_end_xy(4, 0);
    // All four points of the curve lie on x + y = 4, so it traces a straight line. It is refused
    // for its type, not for its shape.
    curve->set_control_points({ 1, 3 }, { 3, 1 });
    intersector.push_segment(curve);
    EXPECT_THROW(intersector.intersect(0.1, true), Common::Internal_error_exception);
}

// With the pieces kept as segments or as positions alone, alike.
TEST(Segment_intersector, the_shape_takes_the_pieces_in_either_direction)
{
    for (const bool keep : { true, false }) {
        SCOPED_TRACE(keep);
        Segment_intersector intersector;
        // Chosen before the intersection runs, as it decides in which form the pieces are stored.
        intersector.set_keep_segments(keep);
        intersector.push_segment(std::make_shared<Line>(0, 0, 4, 4));
        intersector.push_segment(std::make_shared<Line>(0, 4, 4, 0));
        intersector.intersect(0.001, false);

        auto shape = std::make_shared<Edit_shape>();
        const int g = shape->create_geometry(Geometry_type::Polyline);
        const int forward = shape->add_path(g);
        shape->add_vertex(forward, Point_2D { 0, 0 });
        shape->add_vertex(forward, Point_2D { 4, 4 });
        // Runs from (4, 0) to (0, 4), against the direction of input 1. That is why the reversed
        // split is used below: the pieces have to be taken last to first with their ends swapped.
        const int backward = shape->add_path(g);
        shape->add_vertex(backward, Point_2D { 4, 0 });
        shape->add_vertex(backward, Point_2D { 0, 4 });
        shape->split_segment(shape->get_first_vertex(forward), intersector, 0);
        shape->split_segment_reversed(shape->get_first_vertex(backward), intersector, 1);
        for (const int path : { forward, backward }) {
            // Two pieces add a single vertex between the two that were there, which makes three.
            ASSERT_EQ(shape->get_path_size(path), 3);
            EXPECT_EQ(shape->get_xy(shape->get_next_vertex(shape->get_first_vertex(path))), (Point_2D { 2, 2 }));
        }
        EXPECT_EQ(shape->get_xy(shape->get_first_vertex(backward)), (Point_2D { 4, 0 }));
        EXPECT_EQ(shape->get_xy(shape->get_last_vertex(backward)), (Point_2D { 0, 4 }));
        // The path is open, so no segment starts at its last vertex and there is nothing to split.
        EXPECT_THROW(
            shape->split_segment(shape->get_last_vertex(forward), intersector, 0), Common::Invalid_argument_exception);

        // A shape with more than x and y needs the segments, and refuses
        // positions alone.
        auto with_z = std::make_shared<Edit_shape>();
        const int path = with_z->add_path(with_z->create_geometry(Geometry_type::Polyline));
        const Point start(0, 0, 1);
        const Point end(4, 4, 2);
        with_z->add_vertex(path, &start);
        with_z->add_vertex(path, &end);
        if (keep) {
            with_z->split_segment(with_z->get_first_vertex(path), intersector, 0);
            EXPECT_EQ(with_z->get_path_size(path), 3);
        } else {
            EXPECT_THROW(with_z->split_segment(with_z->get_first_vertex(path), intersector, 0),
                Common::Internal_error_exception);
        }
    }
}

// Counterpart of pieces that goes through the piece count and the piece ends. It gives the same
// answer in both storage forms, which makes it the common ground for comparing them.
std::vector<Piece> piece_ends(const Segment_intersector& intersector, int input)
{
    std::vector<Piece> out;
    for (int i = 0; i < intersector.get_piece_count(input); ++i)
        out.emplace_back(intersector.get_piece_ends(input, i).start, intersector.get_piece_ends(input, i).end);
    return out;
}

// Pieces kept as positions alone are the segments' ends, bit for bit, and
// change the inputs alike, and so are those of two lines the caller holds:
// crossing, overlapping, meeting at shared ends, apart, an end near the
// other's interior, and a line so short that both its ends meet the other's
// start.
TEST(Segment_intersector, pieces_kept_as_positions_are_the_segments_ends)
{
    struct Pair
    {
        Point_2D a0, a1, b0, b1;
    };
    int case_index = 0;
    // The tolerance is 0.001. The third pair crosses at coordinates that binary fractions cannot
    // hold, so equality there depends on both forms rounding alike. In the sixth, an end lies
    // 0.0004 above the interior. In the last, both ends of the short line lie within 0.0004 of (0,
    // 0).
    for (const Pair& p :
        { Pair { { 0, 0 }, { 4, 4 }, { 0, 4 }, { 4, 0 } }, Pair { { 0, 0 }, { 4, 0 }, { 6, 0 }, { 2, 0 } },
            Pair { { 0.1, 0.3 }, { 7.7, 1.9 }, { 5.3, -2.2 }, { 0.7, 3.1 } },
            Pair { { 0, 0 }, { 1, 1 }, { 1, 1 }, { 2, 0 } }, Pair { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } },
            Pair { { 0, 0 }, { 4, 0 }, { 2, 0.0004 }, { 3, 2 } },
            Pair { { 0, 0 }, { 4, 0 }, { 0.0002, 0.0003 }, { -0.0001, 0.0002 } } }) {
        SCOPED_TRACE(case_index++);
        Segment_intersector intersector;
        // Filled in mode 0 and compared against in modes 1 and 2, so the segment mode has to run
        // first.
        std::vector<Piece> segments[2];
        bool changes[2];
        const Line a(p.a0.x, p.a0.y, p.a1.x, p.a1.y);
        const Line b(p.b0.x, p.b0.y, p.b1.x, p.b1.y);
        for (const int mode : { 0, 1, 2 }) { // segments, positions, held lines
            const bool keep = mode == 0;
            intersector.clear();
            intersector.set_keep_segments(keep);
            if (mode == 2) {
                // The caller's own lines are passed straight in without being pushed, yet the
                // results are read under the same indices 0 and 1.
                intersector.intersect_lines(a, b, 0.001);
            } else {
                intersector.push_segment(std::make_shared<Line>(p.a0.x, p.a0.y, p.a1.x, p.a1.y));
                intersector.push_segment(std::make_shared<Line>(p.b0.x, p.b0.y, p.b1.x, p.b1.y));
                intersector.intersect(0.001, false);
            }
            for (int input = 0; input < 2; ++input) {
                if (keep) {
                    segments[input] = pieces(intersector, input);
                    changes[input] = intersector.changes_input(input);
                } else {
                    // No segment objects are offered in this form, so the ends have to be read
                    // through piece_ends.
                    EXPECT_TRUE(intersector.get_result(input).empty());
                    EXPECT_EQ(intersector.changes_input(input), changes[input]);
                }
                EXPECT_EQ(piece_ends(intersector, input), segments[input]);
            }
        }
    }
}

TEST(merge_points_weighted, moves_to_the_weighted_average_where_the_points_differ)
{
    Point heavy(0, 7, 5);
    // x becomes (3 * 0 + 1 * 4) / 4 = 1, while y is 7 in both points and stays exactly 7.
    const Point merged = merge_points_weighted(heavy, 3, Point(4, 7), 1);
    EXPECT_EQ(merged.get_xy(), (Point_2D { 1, 7 }));
    EXPECT_EQ(merged.get_z(), 5); // the first point's attributes
    // An empty point has no position to average, so it is refused even though the other point is
    // usable.
    EXPECT_THROW(merge_points_weighted(Point(), 1, heavy, 1), Empty_geometry_exception);
}

} // namespace Segment_intersector_test
