// Geometry prepared per feature: joining line parts, closing rings and
// separating holes, simplification, and point envelopes in a wrapping world.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/line_part_merging.h"
#include "labeling/engine/simplify_part.h"
#include "labeling/engine/wrap_period.h"

#include "engine_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace feature_geometry_test {

using namespace labeling_engine_fixtures;
using Points = std::vector<Point_2D>;

std::vector<Label_part> parts_of(const std::vector<Points>& lists)
{
    std::vector<Label_part> parts;
    for (const Points& points : lists)
        parts.emplace_back(points);
    return parts;
}

// Copies the points out, so a list taken before merge_line_parts still shows the old state after
// the parts were changed in place.
std::vector<Points> points_of(const std::vector<Label_part>& parts)
{
    std::vector<Points> lists;
    for (const Label_part& part : parts)
        lists.push_back(part.points());
    return lists;
}

TEST(Line_part_merging, joins_at_free_ends_with_the_rule_that_applies)
{
    const Points a { { 0, 0 }, { 1, 0 } };
    struct Case
    {
        Points b;
        Points joined;
    };
    // Part a keeps its direction in all four cases. Where both parts start or both end at the
    // shared point, b is turned round first; the shared point then appears once, so two and two
    // points make three.
    const Case cases[] = {
        { { { 0, 0 }, { 0, 1 } }, { { 0, 1 }, { 0, 0 }, { 1, 0 } } }, // both start at one point
        { { { 2, 1 }, { 1, 0 } }, { { 0, 0 }, { 1, 0 }, { 2, 1 } } }, // both end at one point
        { { { 1, 0 }, { 2, 1 } }, { { 0, 0 }, { 1, 0 }, { 2, 1 } } }, // b starts where a ends
        { { { 0, 1 }, { 0, 0 } }, { { 0, 1 }, { 0, 0 }, { 1, 0 } } }, // b ends where a starts
    };
    for (const Case& c : cases) {
        auto parts = parts_of({ a, c.b });
        merge_line_parts(parts);
        EXPECT_EQ(points_of(parts), std::vector<Points> { c.joined });
    }
}

TEST(Line_part_merging, keeps_three_lines_at_one_point_and_drops_copies)
{
    // With three ends at (1, 0) there is no single partner to continue with, so none of the lines
    // is joined.
    auto star = parts_of({ { { 0, 0 }, { 1, 0 } }, { { 1, 0 }, { 2, 0 } }, { { 1, 0 }, { 1, 1 } } });
    const auto before = points_of(star);
    merge_line_parts(star);
    EXPECT_EQ(points_of(star), before);

    // The later copy goes and the first keeps its place in the list.
    auto copies = parts_of({ { { 0, 0 }, { 1, 0 } }, { { 5, 5 }, { 6, 6 } }, { { 0, 0 }, { 1, 0 } } });
    merge_line_parts(copies);
    EXPECT_EQ(points_of(copies), (std::vector<Points> { { { 0, 0 }, { 1, 0 } }, { { 5, 5 }, { 6, 6 } } }));

    // NaN parts and empty parts take no part and stay.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN part also starts at (1, 0). If it counted, three ends would meet there and the first
    // and last parts could not join.
    auto odd = parts_of({ { { 0, 0 }, { 1, 0 } }, {}, { { 1, 0 }, { nan, 0 } }, { { 1, 0 }, { 2, 0 } } });
    merge_line_parts(odd);
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[0].points(), (Points { { 0, 0 }, { 1, 0 }, { 2, 0 } }));
}

TEST(Line_part_merging, any_order_of_a_chain_becomes_the_chain)
{
    Points chain;
    for (int i = 0; i <= 18; ++i)
        chain.emplace_back(i, (i * 7) % 5);
    Points reversed(chain.rbegin(), chain.rend());
    // A fixed seed repeats the same numbers in every run, and the round in the message tells which
    // arrangement failed.
    std::mt19937 random(151);
    for (int round = 0; round < 200; ++round) {
        std::vector<Points> pieces;
        for (int k = 0; k < 6; ++k) {
            // Four points per piece, the last one being the first of the next: 0 to 3, 3 to 6, up
            // to 15 to 18. The x values rise, so each joint is shared by exactly two pieces.
            Points piece(chain.begin() + 3 * k, chain.begin() + 3 * k + 4);
            if (random() % 2)
                std::reverse(piece.begin(), piece.end());
            pieces.push_back(piece);
        }
        std::shuffle(pieces.begin(), pieces.end(), random);
        auto parts = parts_of(pieces);
        merge_line_parts(parts);
        ASSERT_EQ(parts.size(), 1u) << "round " << round;
        // Which way the result runs depends on the pieces that happen to come first, so both
        // directions are right.
        EXPECT_TRUE(parts[0].points() == chain || parts[0].points() == reversed) << "round " << round;
    }
}

TEST(Line_part_merging, many_parts_at_one_point_stay_bounded)
{
    std::vector<Label_part> parts;
    // All parts start at the origin and end at different points, so nothing may be joined.
    // Comparing each pair would take about 5 * 10^9 steps, which the time limit is there to catch.
    for (int i = 0; i < 100000; ++i)
        parts.emplace_back(Points { { 0, 0 }, { double(i), 1 } });
    const auto start = std::chrono::steady_clock::now();
    merge_line_parts(parts);
    EXPECT_EQ(parts.size(), 100000u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(Feature_family, the_kind_comes_from_the_first_placement_only)
{
    struct Case
    {
        std::int32_t placement;
        std::uint32_t kind;
    };
    // The values sit at the edges of the ranges: 0 to 10 gives kind 1, 11 to 25 gives kind 2, and
    // 26 gives kind 3.
    const Case cases[] = { { 0, 1 }, { 10, 1 }, { 11, 2 }, { 25, 2 }, { 26, 3 } };
    for (const Case& c : cases) {
        Feature_family family({ 0, 1 });
        family.set_kind_from_placement(*make_class(c.placement));
        EXPECT_EQ(family.geometry_kind, c.kind) << c.placement;
        // A second class with a placement of another kind must not change a family whose kind is
        // already set.
        family.set_kind_from_placement(*make_class(c.placement == 26 ? 1 : 26));
        EXPECT_EQ(family.geometry_kind, c.kind) << c.placement;
    }
}

TEST(Feature_family, rings_close_and_holes_part_by_signed_area)
{
    // With y up, clockwise rings are outer rings.
    const Points outer { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    const Points hole { { 2, 2 }, { 4, 2 }, { 4, 4 }, { 2, 4 } };
    const Points second_outer { { 20, 0 }, { 20, 5 }, { 25, 5 } };
    EXPECT_GT(signed_area(outer), 0);
    EXPECT_LT(signed_area(hole), 0);
    Feature_family family({ 0, 1 });
    // The hole comes first on purpose of the check: the split goes by the sign of the area and not
    // by the position in the list.
    family.working_parts = parts_of({ hole, outer, second_outer });
    // Rings are closed before the split, so the hole arrives in holes with five points, its first
    // one repeated at the end.
    family.close_rings();
    family.separate_holes();
    ASSERT_EQ(family.working_parts.size(), 2u);
    for (const Label_part& part : family.working_parts) {
        EXPECT_EQ(part.points().front(), part.points().back());
        EXPECT_GE(signed_area(part.points()), 0);
    }
    ASSERT_EQ(family.holes.size(), 1u);
    EXPECT_EQ(family.holes[0].size(), 5u);
    EXPECT_EQ(family.holes[0].front(), hole.front());

    Feature_family holes_only({ 0, 2 });
    // Two equal holes stay two, and a family without an outer ring ends with no working parts.
    holes_only.working_parts = parts_of({ hole, hole });
    holes_only.close_rings();
    holes_only.separate_holes();
    EXPECT_TRUE(holes_only.working_parts.empty());
    EXPECT_EQ(holes_only.holes.size(), 2u);
}

TEST(Simplify_part, keeps_what_the_tolerance_asks_for)
{
    struct Case
    {
        Points input;
        double tolerance;
        Points expected;
    };
    const Points bent { { 0, 0 }, { 50, 1 }, { 100, 0 } };
    const Points triangle { { 0, 0 }, { 0, 10 }, { 10, 0 }, { 0, 0 } };
    // A square with a point in the middle of each side: at 8 only the far
    // corner survives, which has no area; half of it keeps every corner.
    const Points square { { 0, 0 }, { 0, 5 }, { 0, 10 }, { 5, 10 }, { 10, 10 }, { 10, 5 }, { 10, 0 }, { 5, 0 },
        { 0, 0 } };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The middle of bent lies 1 away from the line between its ends, so 0.5 keeps it and 2 drops
    // it. For the triangle, 1e300 is still about 5e280 after 64 halvings and infinity stays
    // infinite, so the input comes back. A NaN coordinate also brings the input back unchanged.
    const Case cases[] = {
        { bent, 0.5, bent },
        { bent, 2, { { 0, 0 }, { 100, 0 } } },
        { { { 0, 0 }, { 5, 5 } }, 1e9, { { 0, 0 }, { 5, 5 } } },
        { { { 1, 1 } }, 1, { { 1, 1 } } },
        // A closed ring never collapses; the 64-halving bound ends the retry.
        { triangle, 1e300, triangle },
        { triangle, inf, triangle },
        { square, 8, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } } },
        { { { 0, 0 }, { 1, nan }, { 2, 0 }, { 3, 0 } }, 5, { { 0, 0 }, { 1, nan }, { 2, 0 }, { 3, 0 } } },
    };
    for (const Case& c : cases) {
        const Points result = simplify_part(c.input, c.tolerance);
        ASSERT_EQ(result.size(), c.expected.size()) << c.tolerance;
        for (std::size_t i = 0; i < result.size(); ++i) {
            EXPECT_EQ(result[i].x, c.expected[i].x);
            // NaN is not equal to itself, so a NaN in both places has to be accepted separately.
            EXPECT_TRUE(result[i].y == c.expected[i].y || (std::isnan(result[i].y) && std::isnan(c.expected[i].y)));
        }
    }
}

TEST(Simplify_part, a_line_of_a_million_points_needs_no_deep_recursion)
{
    // A convex, ever steeper curve with a tolerance that keeps nearly every
    // point: the ranges waiting on the explicit stack stand in for a deep
    // recursion.
    Points line;
    // The last y is about e^20, near 4.8 * 10^8, so the curve stays finite over the million
    // points.
    for (int i = 0; i < 1000000; ++i)
        line.emplace_back(i, std::pow(1.00002, i));
    const Points result = simplify_part(line, 1e-9);
    EXPECT_EQ(result.front(), line.front());
    EXPECT_EQ(result.back(), line.back());
    EXPECT_LE(result.size(), line.size());

    // A zigzag whose far points tie peels off one point per step: the work
    // budget keeps the input instead of measuring 10^12 distances.
    Points zigzag;
    for (int i = 0; i < 1000000; ++i)
        zigzag.emplace_back(i, i % 2);
    const auto start = std::chrono::steady_clock::now();
    // The full size shows that the input was returned as it was, and the time limit that the
    // attempt was given up early.
    EXPECT_EQ(simplify_part(zigzag, 0.01).size(), zigzag.size());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // Balanced input well within the budget is simplified.
    Points short_zigzag(zigzag.begin(), zigzag.begin() + 1000);
    // No point lies more than 1 from the line between the ends, which is below the tolerance of 2,
    // so the two ends are left.
    EXPECT_EQ(simplify_part(short_zigzag, 2).size(), 2u);
}

TEST(Wrap_period, shifts_into_the_half_open_period_by_division)
{
    struct Case
    {
        double x;
        double width;
        double wrapped;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The period runs from -500, included, to 500, excluded, so 500 becomes -500 while -500 stays.
    // 2600 goes back three widths to -400. A width of zero or less and an infinite x are left
    // alone.
    const Case cases[] = { { 500, 1000, -500 }, { -500, 1000, -500 }, { 499, 1000, 499 }, { 2600, 1000, -400 },
        { -2600, 1000, 400 }, { 7, 0, 7 }, { 7, -1, 7 }, { inf, 1000, inf }, { 1, 1e-300, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(c.x + wrap_shift(c.x, c.width), c.wrapped) << c.x << " in " << c.width;
    EXPECT_EQ(wrap_shift(std::numeric_limits<double>::quiet_NaN(), 1000), 0);
    // Taking off one width at a time would never end here, since 1e300 - 1 is 1e300 again in a
    // double.
    const double far = 1e300 + wrap_shift(1e300, 1);
    EXPECT_TRUE(std::isfinite(far));
}

TEST(Feature_family, a_point_at_the_period_edge_moves_one_period_left)
{
    const double w = 1000;
    const double unit = 2;
    Feature_family family({ 0, 1 });
    family.geometry_kind = Feature_family::point;
    family.symbol_size = 8;
    // This makes 8 * 2 * 0.5 + 2 = 10. The point at 495 would reach to 505, past the edge at 500,
    // so it moves to -505 and its envelope starts at -515.
    const double margin = 8 * unit * 0.5 + unit;
    family.working_parts = parts_of({ { { w / 2 - margin / 2, 10 } } });
    family.update_point_envelope(unit, w);
    const Point_2D p = family.working_parts[0].points()[0];
    EXPECT_EQ(p.x, -w / 2 - margin / 2);
    EXPECT_EQ(family.label_envelope.xmin, p.x - margin);
    EXPECT_EQ(family.label_envelope.ymax, 10 + margin);
    EXPECT_EQ(family.last_unit_size, unit);
    // The same unit size again changes nothing.
    family.working_parts = parts_of({ { { 0, 0 } } });
    family.update_point_envelope(unit, w);
    EXPECT_EQ(family.label_envelope.xmin, p.x - margin);

    Feature_family several({ 0, 2 });
    several.geometry_kind = Feature_family::point;
    several.working_parts = parts_of({ { { 400, 0 } }, { { 300, 5 } } });
    // The shift is found once and applied to all points, so 400 and 300 become -600 and -700 and
    // keep their distance. The envelope then starts at -700 - 200 = -900.
    several.update_point_envelope(200, w); // margin 200: 600 goes to -400
    EXPECT_EQ(several.working_parts[0].points()[0].x, -600);
    EXPECT_EQ(several.working_parts[1].points()[0].x, -700);
    EXPECT_EQ(several.label_envelope.xmin, -900);
    EXPECT_TRUE(several.points_outside_view(Test_extent(Envelope_2D(0, 0, 100, 100))));
    // The first point's x is taken into the period: -600 is seen at 400.
    EXPECT_FALSE(several.points_outside_view(Test_extent(Envelope_2D(350, -10, 450, 10), 1000, w)));
}

} // namespace feature_geometry_test
