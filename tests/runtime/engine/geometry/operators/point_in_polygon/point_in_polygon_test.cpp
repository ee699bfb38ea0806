/*
 * Checks point location against answers worked out by hand and, for curved rings, against densely
 * cut straight copies. Small helpers build polygons ring by ring or segment by segment and set the
 * fill rule on the implementation; the tests then ask about the whole polygon, its outer rings,
 * one path, or one path inside another. Answers are 1 for inside, 0 for outside and -1 for the
 * boundary. Tables of cases put the same rings and point to both fill rules, since the two can
 * differ on overlaps and on horizontal edges.
 */
#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include "geometry/errors/Geometry_exception.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace point_in_polygon_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;

using Ring = std::vector<Point_2D>;

Multi_path_impl& impl_of(Multi_path& multipath)
{
    return static_cast<Multi_path_impl&>(*multipath.get_impl());
}

// Needs at least one vertex. The last vertex is not joined to the first here: a polygon closes the
// ring itself, while a polyline stays open, which the path tests use.
void add_ring(Multi_path& multipath, const Ring& ring)
{
    multipath.start_path(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i)
        multipath.line_to(ring[i].x, ring[i].y);
}

std::unique_ptr<Polygon> polygon_of(const std::vector<Ring>& rings, int fill_rule = 0)
{
    auto polygon = std::make_unique<Polygon>();
    for (const Ring& ring : rings)
        add_ring(*polygon, ring);
    impl_of(*polygon).set_fill_rule(fill_rule);
    return polygon;
}

// Clockwise, so of positive area; a hole runs the other way.
const Ring square { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
const Ring hole_against { { 3, 3 }, { 7, 3 }, { 7, 7 }, { 3, 7 } };
const Ring hole_along { { 3, 3 }, { 3, 7 }, { 7, 7 }, { 7, 3 } };

constexpr int odd_even = 0;
constexpr int winding = 1;

struct Case
{
    const char* what;
    std::vector<Ring> rings;
    Point_2D point;
    double tolerance;
    int odd_even_answer;
    int winding_answer;
};

// Each case under both rules. A vertex on the ray through (8, 5) counts as
// for (8, 5 - e): once between a segment below and one above, twice
// between two below, never between two above.
TEST(point_in_polygon, vertices_on_the_ray_count_as_for_the_point_moved_down)
{
    // The ray runs left. For the notch from below, (8, 5) meets the tip twice and the left side
    // once, 3 crossings, so it is inside; for the notch from above the tip adds none and the left
    // side alone gives 1.
    const std::vector<Case> cases {
        { "ray through a vertex with one segment on each side", { { { 0, 5 }, { 5, 10 }, { 10, 5 }, { 5, 0 } } },
            { 8, 5 }, 0, 1, 1 },
        { "ray through two such vertices", { { { 0, 5 }, { 5, 10 }, { 10, 5 }, { 5, 0 } } }, { 12, 5 }, 0, 0, 0 },
        { "ray over the tip of a notch from below",
            { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 6, 0 }, { 4, 5 }, { 2, 0 } } }, { 8, 5 }, 0, 1, 1 },
        { "ray under the tip of a notch from above",
            { { { 0, 0 }, { 0, 10 }, { 2, 10 }, { 4, 5 }, { 6, 10 }, { 10, 10 }, { 10, 0 } } }, { 8, 5 }, 0, 1, 1 },
        { "ray along a horizontal edge of a step",
            { { { 0, 0 }, { 0, 5 }, { 3, 5 }, { 3, 10 }, { 10, 10 }, { 10, 0 } } }, { 8, 5 }, 0, 1, 1 },
        { "ray along the bottom edge, outside below it", { { { 0, 5 }, { 0, 10 }, { 10, 10 }, { 10, 5 } } }, { 12, 5 },
            0, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_point_in_polygon(*polygon_of(c.rings, odd_even), c.point, c.tolerance), c.odd_even_answer)
            << c.what;
        EXPECT_EQ(is_point_in_polygon(*polygon_of(c.rings, winding), c.point, c.tolerance), c.winding_answer) << c.what;
    }
}

TEST(point_in_polygon, the_boundary_with_and_without_a_tolerance)
{
    // At tolerance 0 the winding answers on horizontal edges are those of the point moved down:
    // (5, 10) drops into the square and gives 1, (5, 0) drops out and gives 0. The odd-even answer
    // there is -1. The corner case (10.05, 10.05) is 0.071 from the vertex, within 0.1, so a test
    // against the envelope has to allow for the tolerance.
    const std::vector<Case> cases {
        { "tolerance 0: a vertex", { square }, { 10, 10 }, 0, -1, -1 },
        { "tolerance 0: the first vertex", { square }, { 0, 0 }, 0, -1, -1 },
        { "tolerance 0: inside the top edge", { square }, { 5, 10 }, 0, -1, 1 },
        { "tolerance 0: inside the bottom edge", { square }, { 5, 0 }, 0, -1, 0 },
        { "tolerance 0: on a vertical edge counts by its crossing", { square }, { 0, 5 }, 0, 1, 1 },
        { "outside within the tolerance", { square }, { 10.05, 5 }, 0.1, -1, -1 },
        { "inside within the tolerance", { square }, { 9.95, 5 }, 0.1, -1, -1 },
        { "outside beyond the tolerance", { square }, { 10.2, 5 }, 0.1, 0, 0 },
        { "outside the envelope by less than the tolerance, near a corner", { square }, { 10.05, 10.05 }, 0.1, -1, -1 },
        { "outside the envelope by more than the tolerance", { square }, { 10.5, 5 }, 0.1, 0, 0 },
        { "inside", { square }, { 2, 2 }, 0.1, 1, 1 },
        { "an empty polygon", {}, { 0, 0 }, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_point_in_polygon(*polygon_of(c.rings, odd_even), c.point, c.tolerance), c.odd_even_answer)
            << c.what;
        EXPECT_EQ(is_point_in_polygon(*polygon_of(c.rings, winding), c.point, c.tolerance), c.winding_answer) << c.what;
    }
}

TEST(point_in_polygon, holes_by_fill_rule_and_outer_rings_ignore_them)
{
    const Point_2D in_hole(5, 5);
    const auto against_odd_even_ = polygon_of({ square, hole_against }, odd_even);
    const auto against_winding_ = polygon_of({ square, hole_against }, winding);
    const auto along_odd_even_ = polygon_of({ square, hole_along }, odd_even);
    const auto along_winding_ = polygon_of({ square, hole_along }, winding);
    const Polygon& against_odd_even = *against_odd_even_;
    const Polygon& against_winding = *against_winding_;
    const Polygon& along_odd_even = *along_odd_even_;
    const Polygon& along_winding = *along_winding_;

    // From (5, 5) the ray crosses x = 3 and x = 0. Two crossings are even, so odd-even gives 0
    // whichever way the hole runs; the winding sum is 0 only with opposed rings.
    EXPECT_EQ(is_point_in_polygon(against_odd_even, in_hole, 0), 0);
    EXPECT_EQ(is_point_in_polygon(against_winding, in_hole, 0), 0);
    EXPECT_EQ(is_point_in_polygon(along_odd_even, in_hole, 0), 0);
    // Two rings the same way round wind the hole twice.
    EXPECT_EQ(is_point_in_polygon(along_winding, in_hole, 0), 1);
    EXPECT_EQ(is_point_in_polygon(against_winding, { 1, 5 }, 0), 1);
    EXPECT_EQ(is_point_in_polygon(against_odd_even, { 3, 5 }, 1e-9), -1);

    EXPECT_EQ(is_point_in_outer_rings(against_odd_even, in_hole, 0), 1);
    EXPECT_EQ(is_point_in_outer_rings(against_odd_even, { 11, 5 }, 0), 0);
    EXPECT_EQ(is_point_in_outer_rings(against_odd_even, { 10, 5 }, 1e-9), -1);
    // A hole's boundary is not looked at either.
    EXPECT_EQ(is_point_in_outer_rings(against_odd_even, { 3, 5 }, 1e-9), 1);
    // A second exterior ring counts on its own, whatever came before it.
    const auto two = polygon_of({ square, hole_against, { { 20, 0 }, { 20, 10 }, { 30, 10 }, { 30, 0 } } });
    EXPECT_EQ(is_point_in_outer_rings(*two, { 25, 5 }, 0), 1);
    EXPECT_EQ(is_point_in_outer_rings(*two, { 15, 5 }, 0), 0);
    EXPECT_EQ(is_point_in_outer_rings(Polygon(), { 0, 0 }, 0), 0);
}

TEST(point_in_polygon, the_fill_rule_is_odd_even_by_default_and_travels_with_copies)
{
    EXPECT_EQ(impl_of(*std::make_unique<Polygon>()).get_fill_rule(), 0);
    // At (5, 5) the winding rule gives 1 and odd-even 0, so an answer of 1 after copy_to, clone
    // and the converting constructor shows that each carried the rule along.
    const auto along = polygon_of({ square, hole_along }, winding);
    Polygon copied;
    along->copy_to(copied);
    EXPECT_EQ(impl_of(copied).get_fill_rule(), winding);
    EXPECT_EQ(is_point_in_polygon(copied, { 5, 5 }, 0), 1);
    const auto cloned = along->clone();
    EXPECT_EQ(is_point_in_polygon(static_cast<const Polygon&>(*cloned), { 5, 5 }, 0), 1);
    const Polygon converted(static_cast<const Multi_path&>(*along));
    EXPECT_EQ(is_point_in_polygon(converted, { 5, 5 }, 0), 1);
}

TEST(point_in_polygon, a_path_alone_by_the_odd_even_rule)
{
    const auto polygon = polygon_of({ square, hole_along }, winding);
    EXPECT_EQ(is_point_in_path(*polygon, 1, 0, { 5, 5 }), 1);
    EXPECT_EQ(is_point_in_path(*polygon, 0, 0, { 5, 5 }), 1);
    EXPECT_EQ(is_point_in_path(*polygon, 1, 0, { 1, 1 }), 0);
    EXPECT_EQ(is_point_in_path(*polygon, 1, 0.5, { 7.2, 5 }), -1);
    // Outside the path's own envelope, though inside the polygon's.
    EXPECT_EQ(is_point_in_path(*polygon, 1, 0.5, { 8, 5 }), 0);
    // An open path of a polyline counts its own segments only: no closing
    // segment along the bottom.
    Polyline polyline;
    add_ring(polyline, square);
    EXPECT_EQ(is_point_in_path(polyline, 0, 0, { 5, 5 }), 1);
    EXPECT_EQ(is_point_in_path(polyline, 0, 0, { 5, 0 }), 0);
    EXPECT_EQ(is_point_in_path(*polygon, 0, 0, { 5, 0 }), -1);
}

TEST(point_in_polygon, path_inside_path_decides_by_the_first_midpoint_off_the_boundary)
{
    // Path 1 shares its first segment with path 0's left side: that midpoint
    // is on the boundary, the next one decides.
    const auto polygon = polygon_of({ square, { { 0, 0 }, { 0, 5 }, { 5, 5 }, { 5, 0 } } });
    // Midpoints of path 1: (0, 2.5) lies on path 0's left side and is passed over, then (2.5, 5)
    // is inside and gives true.
    EXPECT_TRUE(is_path_inside_path(*polygon, 1, 1e-9, 0));
    // The other way round, (0, 5) is a corner of path 1 and is passed over; (5, 10) is outside it
    // and gives false.
    EXPECT_FALSE(is_path_inside_path(*polygon, 0, 1e-9, 1));

    const auto twins = polygon_of({ square, square });
    EXPECT_THROW(is_path_inside_path(*twins, 0, 1e-9, 1), Internal_error_exception);

    Polyline lone;
    add_ring(lone, square);
    const Point_2D none[1] {};
    // Adds a path with no points, which has no segment to take a midpoint from; this throws a
    // different exception from the undecided twins. The array holds one unused point because C++
    // allows no array of length 0.
    impl_of(lone).insert_path(-1, none, 0, 0, true);
    EXPECT_THROW(is_path_inside_path(lone, 1, 1e-9, 0), Corrupted_geometry_exception);
}

// A circle of radius 5 from two half circles, and a square whose right side
// is a Bezier bulging out to x = 17.5.
std::unique_ptr<Polygon> circle()
{
    auto polygon = std::make_unique<Polygon>();
    Elliptic_arc upper;
    upper.construct_three_point({ 5, 0 }, { -5, 0 }, { 0, 5 });
    Elliptic_arc lower;
    lower.construct_three_point({ -5, 0 }, { 5, 0 }, { 0, -5 });
    // true starts a path with the arc and false carries on the current one. The lower arc must
    // begin where the upper ends, at (-5, 0), for the two to form one ring.
    impl_of(*polygon).add_segment(upper, true);
    impl_of(*polygon).add_segment(lower, false);
    return polygon;
}

std::unique_ptr<Polygon> bulging_square(const Point_2D& control_1, const Point_2D& control_2)
{
    auto polygon = std::make_unique<Polygon>();
    impl_of(*polygon).add_segment(Line(0, 0, 0, 10), true);
    impl_of(*polygon).add_segment(Line(0, 10, 10, 10), false);
    Cubic_bezier side;
    side.set_start_xy(10, 10);
    side.set_end_xy(10, 0);
    side.set_control_points(control_1, control_2);
    impl_of(*polygon).add_segment(side, false);
    return polygon;
}

TEST(point_in_polygon, curves_count_where_they_cross_not_where_they_end)
{
    const auto round_ = circle();
    const auto bulge_ = bulging_square({ 20, 10 }, { 20, 0 });
    const Polygon& round = *round_;
    const Polygon& bulge = *bulge_;
    // Points either side of the arc: (3.5, 3.5) is 4.95 from the centre and (3.6, 3.6) is 5.09. At
    // y = 0 the arcs meet, so the ray from (4.9, 0) passes through their shared end (-5, 0), which
    // must count once.
    const std::vector<std::pair<Point_2D, int>> in_circle {
        { { 0, 0 }, 1 },
        { { 4.9, 0 }, 1 },
        { { -4.9, 0 }, 1 },
        { { 0, 4.9 }, 1 },
        { { 3.5, 3.5 }, 1 },
        { { 3.6, 3.6 }, 0 },
        { { 6, 0 }, 0 },
        { { -6, 0 }, 0 },
        { { 0, -5.1 }, 0 },
    };
    for (const auto& [point, answer] : in_circle)
        EXPECT_EQ(is_point_in_polygon(round, point, 0), answer) << point.x << " " << point.y;
    EXPECT_EQ(is_point_in_polygon(round, { 5.05, 0 }, 0.1), -1);
    EXPECT_EQ(is_point_in_polygon(round, { 5, 0 }, 0), -1);
    // Half way along, the side's x is (10 + 3 * 20 + 3 * 20 + 10) / 8 = 17.5. These points lie
    // beyond x = 10, where the curve's ends are, so counting by the ends alone would call them
    // outside.
    EXPECT_EQ(is_point_in_polygon(bulge, { 15, 5 }, 0), 1);
    EXPECT_EQ(is_point_in_polygon(bulge, { 17, 5 }, 0), 1);
    EXPECT_EQ(is_point_in_polygon(bulge, { 18, 5 }, 0), 0);
    EXPECT_EQ(is_point_in_polygon(bulge, { 17.5, 5 }, 1e-6), -1);
}

double distance_to_ring(const Ring& ring, const Point_2D& p)
{
    double best = INFINITY;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point_2D& a = ring[i];
        const Point_2D& b = ring[(i + 1) % ring.size()];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // Projects p on the edge and clamps to its ends. For the edge (0, 10) to (10, 10) and p =
        // (5, 12), t = 0.5 and the distance is 2. Consecutive vertices must differ, as the squared
        // length divides.
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + dx * t - p.x, a.y + dy * t - p.y));
    }
    return best;
}

// The curved polygon answers as its finely densified copy does wherever a
// point is not within rounding of the boundary: a circle, and squares whose
// side is a Bezier crossing a horizontal line up to three times, under both
// rules.
TEST(point_in_polygon, curved_rings_agree_with_their_densified_copies)
{
    std::vector<std::unique_ptr<Polygon>> curved;
    curved.push_back(circle());
    curved.push_back(bulging_square({ 20, 10 }, { 20, 0 }));
    curved.push_back(bulging_square({ 25, -5 }, { -5, 15 }));
    // The control points pull this side above y = 10 and then below y = 0: y is about 12.7 a
    // quarter of the way along and -2.7 at three quarters.
    curved.push_back(bulging_square({ 20, 25 }, { 20, -15 }));
    std::mt19937_64 random(154);
    std::uniform_real_distribution<double> coordinate(-8, 22);
    for (const auto& owned : curved) {
        Polygon& polygon = *owned;
        // Every segment cut into 1000 straight pieces.
        Ring fine;
        const auto segments = polygon.query_segment_iterator();
        while (segments->next_path())
            while (const Segment* segment = segments->next_segment())
                for (int i = 0; i < 1000; ++i)
                    fine.push_back(segment->get_coord_2D(i / 1000.0));
        for (const int rule : { odd_even, winding }) {
            impl_of(polygon).set_fill_rule(rule);
            const auto dense = polygon_of({ fine }, rule);
            int inside = 0;
            for (int i = 0; i < 1500; ++i) {
                const Point_2D p(coordinate(random), coordinate(random));
                // Chords stray from the curve, so near it the copy may differ. Equal pieces of a
                // half circle of radius 5 stray by about 6e-6, far below the 1e-3 skipped.
                if (distance_to_ring(fine, p) < 1e-3)
                    continue;
                const int expected = is_point_in_polygon(*dense, p, 0);
                ASSERT_EQ(is_point_in_polygon(polygon, p, 0), expected) << p.x << " " << p.y << " rule " << rule;
                inside += expected;
            }
            // Expected answers are 0 or 1 here, so the sum counts points inside. The circle fills
            // about 9 percent of the sampled square, some 130 of 1500 points.
            EXPECT_GT(inside, 50);
        }
    }
}

} // namespace point_in_polygon_test
