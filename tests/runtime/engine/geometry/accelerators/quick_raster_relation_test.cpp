/*
 * Checks the quick answers about two geometries that are read from a raster of either one, without
 * an exact computation. Rectangles are made with or without a raster, which decides whether a pair
 * can be answered at all. Where no raster settles the matter the result is undecided, which says
 * nothing about the geometries' true relation. The tolerance of the call, empty points and the
 * optional interior test each change what may be concluded.
 */
#include "geometry/accelerators/quick_raster_relation.h"

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace quick_raster_relation_test {

using namespace Vexa_runtimecore::Geometry;

// A negative level leaves the polygon without a raster; from 0 up one is built with tolerance
// 0.01.
std::unique_ptr<Polygon> rectangle(double xmin, double ymin, double xmax, double ymax, int raster_level = -1)
{
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(xmin, ymin);
    polygon->line_to(xmin, ymax);
    polygon->line_to(xmax, ymax);
    polygon->line_to(xmax, ymin);
    if (raster_level >= 0)
        static_cast<Multi_path_impl&>(*polygon->get_impl()).build_raster_accelerator(0.01, raster_level);
    return polygon;
}

// A ring whose envelope reaches beyond the big square's border while one of
// its vertices lies deep inside it.
std::unique_ptr<Polygon> straddling()
{
    // The envelope runs from 50 to 150 in x, past the border at 100, so containment can't be
    // concluded; (50, 50) is the vertex deep inside.
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(50, 50);
    polygon->line_to(150, 60);
    polygon->line_to(150, 40);
    return polygon;
}

// Equal to the tolerance the rasters are built with, so that they may be used.
constexpr double t = 0.01;

TEST(quick_raster_relation, decides_from_either_raster)
{
    const auto big = rectangle(0, 0, 100, 100, 1);
    const auto big_plain = rectangle(0, 0, 100, 100);
    const auto small = rectangle(40, 40, 60, 60);
    const auto small_rastered = rectangle(40, 40, 60, 60, 1);
    const auto far = rectangle(300, 300, 310, 310, 0);
    const auto crossing = straddling();
    const Point inside_point(20, 20);
    const Point outside_point(-50, 20);
    const Point edge_point(0, 50);
    // The table keeps references, so the geometries above must outlive it. Several pairs appear
    // twice with one thing changed: the straddling ring is undecided until the interior test is
    // asked for, and the small square is undecided once the big one lacks a raster. A point on the
    // border stays undecided even with the interior test.
    const struct
    {
        const char* what;
        const Geometry& a;
        const Geometry& b;
        bool interior_test;
        int expected;
    } cases[] = {
        { "a small polygon inside b's raster", *small, *big, false, Raster_relation::a_within_b },
        { "b inside a's raster", *big, *small, false, Raster_relation::b_within_a },
        { "far apart, both rasters", *big, *far, false, Raster_relation::disjoint },
        { "far apart, only a's raster", *far, *big_plain, false, Raster_relation::disjoint },
        { "no raster at all", *small, *big_plain, false, Raster_relation::undecided },
        { "a vertex deep inside b, asked for", *crossing, *big, true, Raster_relation::interiors_meet },
        { "the same, not asked for", *crossing, *big, false, Raster_relation::undecided },
        { "a vertex deep inside a, asked for", *big, *crossing, true, Raster_relation::interiors_meet },
        { "a point inside", inside_point, *big, false, Raster_relation::a_within_b },
        { "a point outside", outside_point, *big, true, Raster_relation::disjoint },
        { "a point on the border", edge_point, *big, true, Raster_relation::undecided },
        { "b's raster undecided, a's decides", *big, *small_rastered, false, Raster_relation::b_within_a },
    };
    for (const auto& c : cases)
        EXPECT_EQ(quick_raster_relation(c.a, c.b, c.interior_test, t), c.expected) << c.what;
}

TEST(quick_raster_relation, containment_by_raster_asks_the_other_way_round)
{
    const auto big = rectangle(0, 0, 100, 100, 1);
    const auto small = rectangle(40, 40, 60, 60);
    const auto far = rectangle(300, 300, 310, 310);
    // The codes are 1 for b inside a, 2 for a inside b, 4 for disjoint and 0 for no answer.
    EXPECT_EQ(test_containment_by_raster(*big, *small, t), 1) << "b lies inside a";
    EXPECT_EQ(test_containment_by_raster(*small, *big, t), 2) << "a lies inside b";
    EXPECT_EQ(test_containment_by_raster(*big, *far, t), 4);
    // Plainly disjoint, yet 0, because neither of the two has a raster.
    EXPECT_EQ(test_containment_by_raster(*small, *far, t), 0);
    EXPECT_EQ(test_containment_by_raster(*straddling(), *big, t), 0) << "no interior test here";
}

TEST(quick_raster_relation, a_raster_decides_only_within_its_tolerance)
{
    // Built for 0.01; a call with tolerance 2.5 must not take the inside
    // cells 2 from the border for its interior.
    const auto big = rectangle(0, 0, 100, 100, 2);
    // Its left edge lies 2 units inside the border: well clear at tolerance 0.01, but within reach
    // of the border at 2.5.
    const auto near_edge = rectangle(2, 40, 3, 41);
    const auto far = rectangle(300, 300, 310, 310);
    EXPECT_EQ(quick_raster_relation(*near_edge, *big, false, 0.01), Raster_relation::a_within_b);
    EXPECT_EQ(quick_raster_relation(*near_edge, *big, false, 2.5), Raster_relation::undecided);
    // Even a rectangle 200 units away is left undecided, so the larger tolerance rules out the
    // disjoint answer as well as containment.
    EXPECT_EQ(quick_raster_relation(*far, *big, false, 2.5), Raster_relation::undecided);
    EXPECT_EQ(test_containment_by_raster(*big, *near_edge, 2.5), 0);
}

TEST(quick_raster_relation, an_empty_point_asked_of_a_raster_throws)
{
    // Level 0 is enough: as soon as there is a raster, the point's coordinates are needed,
    // whichever argument it is.
    const auto big = rectangle(0, 0, 100, 100, 0);
    const Point empty;
    EXPECT_THROW(quick_raster_relation(empty, *big, false, t), Empty_geometry_exception);
    EXPECT_THROW(quick_raster_relation(*big, empty, false, t), Empty_geometry_exception);
    EXPECT_THROW(test_containment_by_raster(*big, empty, t), Empty_geometry_exception);
    // With no raster on either side the empty point is never read, so the answer is 0 instead of
    // an exception.
    EXPECT_EQ(quick_raster_relation(empty, *rectangle(0, 0, 1, 1), false, t), 0) << "no raster asks nothing";
}

TEST(quick_raster_relation, any_vertex_inside_raster_reads_each_vertex)
{
    const auto big = rectangle(0, 0, 100, 100, 1);
    // Only a reference into the polygon's accelerators, so the polygon must stay alive and
    // unchanged while it is used.
    const auto& raster = *big->get_impl()->get_accelerators()->get_raster();
    Multi_point points;
    EXPECT_FALSE(any_vertex_inside_raster(*points.get_impl(), raster)) << "no vertices";
    points.add(Point(-5, -5));
    // A vertex on the border does not count as inside, so the answer stays false until (50, 50) is
    // added.
    points.add(Point(0, 50));
    EXPECT_FALSE(any_vertex_inside_raster(*points.get_impl(), raster));
    points.add(Point(50, 50));
    EXPECT_TRUE(any_vertex_inside_raster(*points.get_impl(), raster));
}

} // namespace quick_raster_relation_test
