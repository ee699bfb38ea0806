#include "geometry/topology/Segment_cracker.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Sweep_comparator.h"
#include "geometry/support/shape_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Segment_cracker_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Path = std::vector<Point_2D>;

// A zigzag far from everything else, to bring a shape to a point count.
std::string filler(int points)
{
    std::string text = "LINESTRING (";
    for (int i = 0; i < points; ++i)
        text += (i ? ", " : "") + std::to_string(1000 + 10 * i) + " " + std::to_string(1000 + 10 * (i % 2));
    return text + ")";
}

TEST(Segment_cracker, crossing_lines_are_split_at_one_shared_vertex)
{
    auto shape = std::make_shared<Edit_shape>();
    const int a = add_wkt(*shape, "LINESTRING (0 0, 4 4)");
    const int b = add_wkt(*shape, "LINESTRING (0 4, 4 0)");
    EXPECT_TRUE(Segment_cracker::crack(*shape, nullptr, 0.001));
    EXPECT_EQ(paths_of(*shape, a), (std::vector<Path> { { { 0, 0 }, { 2, 2 }, { 4, 4 } } }));
    EXPECT_EQ(paths_of(*shape, b), (std::vector<Path> { { { 0, 4 }, { 2, 2 }, { 4, 0 } } }));
    // Clean now: nothing more to split.
    EXPECT_FALSE(Segment_cracker::crack(*shape, nullptr, 0.001));
}

// Two triangles crossing in six points: every crossing is found in one
// brute-force pass, also those on a closing segment after it was split,
// and every ring keeps its first vertex.
TEST(Segment_cracker, a_split_closing_segment_is_cracked_further_and_keeps_the_ring_start)
{
    auto shape = std::make_shared<Edit_shape>();
    const int a = add_wkt(*shape, "POLYGON ((0 0, 10 0, 5 9, 0 0))");
    const int b = add_wkt(*shape, "POLYGON ((0 6, 5 -3, 10 6, 0 6))");
    const Point_2D first_a = paths_of(*shape, a)[0][0];
    const Point_2D first_b = paths_of(*shape, b)[0][0];
    EXPECT_TRUE(Segment_cracker::crack(*shape, nullptr, 1e-9));
    EXPECT_EQ(shape->get_total_point_count(), 18);
    EXPECT_EQ(paths_of(*shape, a)[0][0], first_a);
    EXPECT_EQ(paths_of(*shape, b)[0][0], first_b);
    EXPECT_FALSE(Segment_cracker::test_non_simple(true, *shape, nullptr, nullptr, 1e-9));
}

TEST(Segment_cracker, pairs_meeting_only_at_shared_vertices_are_left_alone)
{
    const char* cases[] = {
        "POLYGON ((0 0, 0 4, 4 4, 4 0, 0 0))", // consecutive segments
        "MULTILINESTRING ((0 0, 4 4), (4 4, 0 0))", // the same two end points
        "MULTIPOINT ((0 0), (0.0001 0))", // close points: clustering's work
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto shape = std::make_shared<Edit_shape>();
        const int g = add_wkt(*shape, text);
        add_wkt(*shape, "LINESTRING (10 10, 20 10)");
        const auto before = paths_of(*shape, g);
        EXPECT_FALSE(Segment_cracker::crack(*shape, nullptr, 0.001));
        EXPECT_EQ(paths_of(*shape, g), before);
    }
}

// Below 15 points every pair is tried and the point moves with the split;
// from 15 the sweep splits the segment and leaves the point where it is.
TEST(Segment_cracker, a_point_near_a_segment_splits_it_halfway_to_its_foot)
{
    for (const int points : { 14, 15 }) {
        SCOPED_TRACE(points);
        auto shape = std::make_shared<Edit_shape>();
        const int line = add_wkt(*shape, "LINESTRING (0 0, 10 0)");
        const int point = add_wkt(*shape, "MULTIPOINT ((4 0.0008))");
        add_wkt(*shape, filler(points - 3).c_str());
        ASSERT_EQ(shape->get_total_point_count(), points);
        EXPECT_TRUE(Segment_cracker::crack(*shape, nullptr, 0.001));
        const auto split = paths_of(*shape, line);
        ASSERT_EQ(split.size(), 1u);
        ASSERT_EQ(split[0].size(), 3u);
        EXPECT_DOUBLE_EQ(split[0][1].x, 4.0);
        EXPECT_DOUBLE_EQ(split[0][1].y, 0.0004);
        const Point_2D moved_to = points < 15 ? Point_2D { 4, 0.0004 } : Point_2D { 4, 0.0008 };
        EXPECT_EQ(paths_of(*shape, point)[0][0], moved_to);
    }
}

TEST(Segment_cracker, the_test_finds_crossings_and_with_coincidence_refused_identical_segments)
{
    struct Case
    {
        const char* text;
        bool allow_coincident;
        bool non_simple;
        int reason;
    };
    const Case cases[] = {
        { "MULTILINESTRING ((0 0, 4 4), (0 4, 4 0))", false, true, Sweep_comparator::touching_or_crossing },
        { "MULTILINESTRING ((0 0, 4 0), (2 0, 2 3))", false, true, Sweep_comparator::touching_or_crossing },
        { "MULTILINESTRING ((0 0, 4 4), (0 0, 4 4))", false, true, Sweep_comparator::identical_segments },
        { "MULTILINESTRING ((0 0, 4 4), (0 0, 4 4))", true, false, 0 },
        { "POLYGON ((0 0, 0 4, 4 4, 4 0, 0 0))", false, false, 0 },
        // Two paths turning into a crossing, upward and with x and y
        // swapped: each turn's segment replaces the one before it in place
        // and must still meet its neighbour.
        { "MULTILINESTRING ((0 0, 1 1, 10 10), (10 0, 9 1, 0 10))", true, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto shape = std::make_shared<Edit_shape>();
        add_wkt(*shape, c.text);
        Non_simple_result result;
        EXPECT_EQ(Segment_cracker::test_non_simple(c.allow_coincident, *shape, &result, nullptr, 0.001), c.non_simple);
        EXPECT_EQ(result.reason, c.reason);
        if (c.reason != 0) {
            EXPECT_NE(result.vertex_index1, -1);
            EXPECT_NE(result.vertex_index2, -1);
        }
    }
}

TEST(Segment_cracker, the_test_gives_every_coordinate_back_bit_for_bit)
{
    // Clean, so both the upward and the swapped pass run; a negative zero
    // would come back positive from the swapping transformation.
    auto shape = std::make_shared<Edit_shape>();
    add_wkt(*shape, "MULTILINESTRING ((-0.0 0.1, 0.30000000000000004 -0.0, 7.123456789 3.3), (10 10, 11 -0.0))");
    const auto before = coordinate_bits(*shape);
    EXPECT_FALSE(Segment_cracker::test_non_simple(true, *shape, nullptr, nullptr, 0.001));
    EXPECT_EQ(coordinate_bits(*shape), before);
}

// Cracking compares and splits straight segments only; the swapped sweep
// that meets a curve beside its chord must not leave the shape swapped.
TEST(Segment_cracker, a_curve_met_by_the_sweep_fails_with_the_shape_unswapped)
{
    auto shape = std::make_shared<Edit_shape>();
    const int line = add_wkt(*shape, "LINESTRING (5 0, 5 10)");
    const int curve = add_wkt(*shape, "LINESTRING (5 0, 5 10)");
    add_wkt(*shape, filler(13).c_str());
    const int vertex = shape->get_first_vertex(shape->get_first_path(curve));
    auto bezier = std::make_shared<Cubic_bezier>();
    bezier->set_start_xy(5, 0);
    bezier->set_end_xy(5, 10);
    bezier->set_control_points({ 6, 3 }, { 4, 7 });
    shape->set_segment(shape->get_vertex_index(vertex), bezier);
    const auto before = coordinate_bits(*shape);
    for (const bool test : { false, true }) {
        SCOPED_TRACE(test ? "test" : "crack");
        try {
            if (test)
                Segment_cracker::test_non_simple(true, *shape, nullptr, nullptr, 0.001);
            else
                Segment_cracker::crack(*shape, nullptr, 0.001);
            ADD_FAILURE() << "nothing thrown";
        } catch (const Common::Internal_error_exception&) {
        }
        EXPECT_EQ(coordinate_bits(*shape), before);
    }
    EXPECT_EQ(paths_of(*shape, line)[0].size(), 2u);
}

} // namespace Segment_cracker_test
