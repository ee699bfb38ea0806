// Element headings sampled from shapes over a real traversal of the view
// fixture's streets: the heading ties, the sampling distance per road class,
// the walk past a short shape's end, degenerate shapes, the per-leg cache,
// and random polylines against the sampling written out here once more.

#include "network_analyst/directions/evaluation/Azimuth_calculator.h"
#include "network_analyst/directions/evaluation/shape_headings.h"
#include "network_analyst/directions/evaluation/shape_leg.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace Azimuth_calculator_test {

namespace Common = Vexa_runtimecore::Common;
using namespace shape_leg;

TEST(Azimuth_calculator, headings_break_ties_at_two_to_the_minus_52)
{
    // Half of the tie limit, so a difference this small must count as zero.
    const double tiny = 0x1p-53;
    const struct
    {
        // Headings run clockwise from north, with x to the east and y to the north: from p (0, 0)
        // to q (1, 0) is 90. In the case around (5, 5) tiny is below half the spacing of doubles
        // at 5, so both sums round back to 5, the points coincide and the heading is 0.
        Geo::Point_2D p;
        Geo::Point_2D q;
        double expected;
    } cases[] = {
        { { 0, 0 }, { 0, 1 }, 0.0 },
        { { 0, 0 }, { 1, 0 }, 90.0 },
        { { 0, 1 }, { 0, 0 }, 180.0 },
        { { 1, 0 }, { 0, 0 }, 270.0 },
        { { 5, 5 }, { 5 + tiny, 5 - tiny }, 0.0 },
        { { 0, 0 }, { 1, tiny }, 90.0 },
        { { 0, 0 }, { -1, -tiny }, 270.0 },
        { { 0, 0 }, { tiny, -1 }, 180.0 },
        { { 0, 0 }, { -tiny, 1 }, 0.0 },
        { { 0, 0 }, { 1, 1 }, 45.0 },
        { { 0, 0 }, { -1, 1 }, 315.0 },
        { { 0, 0 }, { -1, -1 }, 225.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Na::heading(c.p, c.q), c.expected) << c.q.x << ", " << c.q.y;
}

TEST(Azimuth_calculator, headings_a_hair_west_of_north_stay_below_360)
{
    // Past the tie, but so close to north that the negative angle plus 360
    // rounds to 360; the largest heading below 360 still comes through.
    for (const double dx : { -3e-16, -4e-16, -4.9e-16 })
        EXPECT_EQ(Na::heading({ 0, 0 }, { dx, 1 }), 0.0) << dx;
    // Doubles just below 360 are about 5.7e-14 apart, so a negative angle survives the sum only
    // beyond about 2.84e-14 degrees. A dx of -4.9e-16 gives 2.81e-14 and rounds to 360, which must
    // come out as 0; -5e-16 gives 2.86e-14 and stays just below 360.
    for (const double dx : { -5e-16, -1e-15 }) {
        const double h = Na::heading({ 0, 0 }, { dx, 1 });
        EXPECT_LT(h, 360.0) << dx;
        EXPECT_GT(h, 359.9) << dx;
    }
}

TEST(Azimuth_calculator, samples_short_road_classes_at_the_step_and_others_at_ten_steps)
{
    Leg leg("azimuth_step");
    const Na::Azimuth_calculator geographic(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(4326));
    // The step is in the units of the spatial reference, degrees for 4326 and meters for 3857.
    EXPECT_EQ(geographic.step(), 8.98312e-6);
    Na::Azimuth_calculator projected(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857));
    EXPECT_EQ(projected.step(), 1.0);

    // East for 4 m, then north for 100 m: the step stays on the first leg of
    // the kink, ten steps reach 6 m up the second.
    const Points kink { { 0, 0 }, { 4, 0 }, { 4, 100 }, { 104, 100 } };
    // The second list holds the road classes: class 12 is sampled at one step, class 1 at ten.
    // Both elements share one shape, so only the class can make their headings differ.
    leg.set({ kink, kink }, { 12, 1 });
    projected.prepare(leg.traversal);
    EXPECT_DOUBLE_EQ(projected.azimuths(0, 0).first, 90.0);
    // Ten meters along the kink is 4 east and 6 north, the point (4, 6), and its bearing from the
    // start is about 33.7 degrees.
    EXPECT_DOUBLE_EQ(projected.azimuths(1, 0).first, std::atan2(4.0, 6.0) * 180.0 / M_PI);
    // The second azimuth is the heading into the end of the shape, here from (103, 100) to (104,
    // 100).
    EXPECT_DOUBLE_EQ(projected.azimuths(0, 0).second, 90.0);
}

TEST(Azimuth_calculator, walks_past_the_end_of_a_short_shape)
{
    // The line is 0.5 long with direction (0.6, 0.8), so a distance of 10 lies far beyond it and
    // is reached by extending the segment: (6, 8) from the start.
    const std::shared_ptr<Geo::Polyline> line = polyline({ { 0, 0 }, { 0.3, 0.4 } });
    const auto start = Na::point_at_distance(*line, 10.0, false);
    ASSERT_TRUE(start);
    EXPECT_NEAR(start->x, 6.0, 1e-12);
    EXPECT_NEAR(start->y, 8.0, 1e-12);
    const auto end = Na::point_at_distance(*line, 10.0, true);
    ASSERT_TRUE(end);
    // Measured back from the end at (0.3, 0.4): 0.3 - 6 and 0.4 - 8.
    EXPECT_NEAR(end->x, -5.7, 1e-12);
    EXPECT_NEAR(end->y, -7.6, 1e-12);
    // Coinciding vertices give no direction to extend, so there is no point to return.
    EXPECT_FALSE(Na::point_at_distance(*polyline({ { 1, 1 }, { 1, 1 }, { 1, 1 } }), 1.0, false));

    Leg leg("azimuth_short");
    Na::Azimuth_calculator calculator(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857));
    leg.set({ { { 0, 0 }, { 0.3, 0.4 } } });
    calculator.prepare(leg.traversal);
    const auto pair = calculator.azimuths(0, 0);
    EXPECT_DOUBLE_EQ(pair.first, std::atan2(0.3, 0.4) * 180.0 / M_PI);
    // Both samples lie on the line through the one segment, and both headings follow the direction
    // of travel, so they agree.
    EXPECT_DOUBLE_EQ(pair.second, pair.first);
}

TEST(Azimuth_calculator, degenerate_shapes_take_the_next_element_or_the_view)
{
    Leg leg("azimuth_degenerate");
    Na::Azimuth_calculator calculator(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857));
    const Points north { { 0, 0 }, { 0, 50 } };
    const Points point_twice { { 7, 7 }, { 7, 7 } };
    leg.set({ point_twice, point_twice, north, point_twice });
    calculator.prepare(leg.traversal);
    EXPECT_EQ(calculator.azimuths(0, 0), (Na::Azimuth_calculator::Azimuths { 0.0, 0.0 }));
    // Element 1 has no length and takes the pair of element 2, which runs due north.
    EXPECT_EQ(calculator.azimuths(1, 0), calculator.azimuths(2, 0));
    // The last element has no next one to borrow from and falls back to zeros.
    EXPECT_EQ(calculator.azimuths(3, 0), (Na::Azimuth_calculator::Azimuths { 0.0, 0.0 }));

    // A single element asks the network view.
    leg.set({ point_twice });
    calculator.prepare(leg.traversal);
    EXPECT_EQ(calculator.azimuths(0, 0), leg.view.get_from_to_azimuths(1));
}

TEST(Azimuth_calculator, elements_without_an_edge_take_the_next_element)
{
    // A leg that starts and ends at a junction: its first and last elements
    // cover no edge and have empty shapes.
    Leg leg("azimuth_junction_only");
    Na::Azimuth_calculator calculator(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857));
    leg.set({ {}, { { 0, 0 }, { 50, 50 } }, {} });
    // Set after leg.set, which fills the elements, and before prepare.
    leg.traversal.elements[0].edge_eid = -1;
    leg.traversal.elements[2].edge_eid = -1;
    calculator.prepare(leg.traversal);
    // Borrowed from element 1, whose diagonal runs at 45 degrees. An empty shape is accepted here
    // only because the element covers no edge; with an edge it throws, as the test of refused
    // shapes shows.
    EXPECT_EQ(calculator.azimuths(0, 0), (Na::Azimuth_calculator::Azimuths { 45.0, 45.0 }));
    EXPECT_EQ(calculator.azimuths(2, 0), (Na::Azimuth_calculator::Azimuths { 0.0, 0.0 }));

    leg.set({ {} });
    leg.traversal.elements[0].edge_eid = -1;
    calculator.prepare(leg.traversal);
    // A lone element without an edge gives zeros, whereas a lone element with an edge takes the
    // view's pair.
    EXPECT_EQ(calculator.azimuths(0, 0), (Na::Azimuth_calculator::Azimuths { 0.0, 0.0 }));
}

TEST(Azimuth_calculator, computes_each_pair_once_per_leg)
{
    Leg leg("azimuth_cache");
    Na::Azimuth_calculator calculator(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857));
    leg.set({ { { 0, 0 }, { 100, 0 } }, { { 100, 0 }, { 100, 100 } } });
    // The second argument of azimuths picks the shape: 0 is the element's own, and 1 is the first
    // entry of this adjacent list, a line running due south.
    leg.evaluator.adjacent[0] = { polyline({ { 100, 0 }, { 100, -100 } }) };
    calculator.prepare(leg.traversal);
    const auto first = calculator.azimuths(0, 0);
    EXPECT_EQ(calculator.azimuths(0, 1), (Na::Azimuth_calculator::Azimuths { 180.0, 180.0 }));
    EXPECT_EQ(calculator.azimuths(0, 0), first);
    EXPECT_EQ(calculator.azimuths(0, 1).first, 180.0);
    // Four calls asked for two different pairs, so each shape was read once and the repeats came
    // from the cache.
    EXPECT_EQ(leg.evaluator.reads, 2);

    calculator.prepare(leg.traversal);
    EXPECT_EQ(calculator.azimuths(0, 0), first);
    // Preparing again, even with the same traversal, discards the cached pairs, so the same
    // question costs a third read.
    EXPECT_EQ(leg.evaluator.reads, 3);
}

TEST(Azimuth_calculator, refuses_empty_shapes_and_indexes_outside_the_leg)
{
    Leg leg("azimuth_bad");
    Na::Azimuth_calculator calculator(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857));
    // Nothing has been prepared yet, which is reported as a wrong state and not as a bad index.
    EXPECT_THROW(calculator.azimuths(0, 0), Common::Illegal_state_exception);
    leg.set({ {}, { { 0, 0 }, { 1, 1 } } });
    calculator.prepare(leg.traversal);
    // The element covers an edge, so its empty shape is an error, although the next element has a
    // usable one.
    EXPECT_THROW(calculator.azimuths(0, 0), Geo::Empty_geometry_exception);
    EXPECT_THROW(calculator.azimuths(2, 0), Common::Out_of_range_exception);
    EXPECT_THROW(calculator.azimuths(-1, 0), Common::Out_of_range_exception);
    EXPECT_THROW(calculator.azimuths(1, -1), Common::Out_of_range_exception);
}

// The sampling once more: cumulative lengths, the segment that holds d (or
// the last positive one), and the bearing from atan2 folded by fmod.
double oracle_heading(double px, double py, double qx, double qy)
{
    // atan2 gives -180 to 180 degrees; adding 360 and folding brings that into 0 up to but
    // excluding 360, so -90 becomes 270. The coordinate differences are used as they are, for
    // degrees as well as meters.
    return std::fmod(std::atan2(qx - px, qy - py) * 180.0 / M_PI + 360.0, 360.0);
}

// Takes the points by value, so reversing them leaves the caller's shape alone. At least two
// points are needed, and neighbouring ones must differ, since t divides by the length of a
// segment.
std::pair<double, double> oracle_point(Points points, double d, bool from_end)
{
    if (from_end)
        std::reverse(points.begin(), points.end());
    std::vector<double> before { 0.0 };
    for (std::size_t n = 1; n < points.size(); ++n)
        before.push_back(
            before.back() + std::hypot(points[n].first - points[n - 1].first, points[n].second - points[n - 1].second));
    std::size_t segment = 1;
    while (segment + 1 < points.size() && before[segment] < d)
        ++segment;
    const double t = (d - before[segment - 1]) / (before[segment] - before[segment - 1]);
    return { points[segment - 1].first + t * (points[segment].first - points[segment - 1].first),
        points[segment - 1].second + t * (points[segment].second - points[segment - 1].second) };
}

TEST(Azimuth_calculator, agrees_with_the_sampling_on_random_polylines)
{
    Leg leg("azimuth_oracle");
    // A fixed seed, so a failing shape number can be reproduced by running the test again.
    std::mt19937_64 random(170);
    for (const int wkid : { 3857, 4326 }) {
        Na::Azimuth_calculator calculator(leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(wkid));
        // Vertices fall in a square reaching 30 steps either way from its center, while the sample
        // lies 10 steps along. It can therefore land on the first segment, beyond a bend, or past
        // the end of a short shape.
        const double spread = 30.0 * calculator.step();
        std::uniform_real_distribution<double> coordinate(-spread, spread);
        std::uniform_int_distribution<int> vertex_count(2, 9);
        std::vector<Points> shapes;
        for (int n = 0; n < 200; ++n) {
            Points points;
            for (int v = vertex_count(random); v > 0; --v)
                points.emplace_back(coordinate(random) + 10.0, coordinate(random) + 50.0);
            shapes.push_back(points);
        }
        leg.set(shapes);
        calculator.prepare(leg.traversal);
        // The shapes were set without road classes and are expected at ten steps, so the oracle
        // has to use the same distance.
        const double d = 10.0 * calculator.step();
        for (std::size_t n = 0; n < shapes.size(); ++n) {
            const Points& points = shapes[n];
            const auto near_start = oracle_point(points, d, false);
            const auto near_end = oracle_point(points, d, true);
            const auto pair = calculator.azimuths(static_cast<std::int32_t>(n), 0);
            EXPECT_NEAR(pair.first,
                oracle_heading(points.front().first, points.front().second, near_start.first, near_start.second), 1e-12)
                << wkid << " shape " << n;
            // Runs from the sample to the last vertex, the direction of travel; swapping the
            // points would turn the expected heading by 180 degrees.
            EXPECT_NEAR(pair.second,
                oracle_heading(near_end.first, near_end.second, points.back().first, points.back().second), 1e-12)
                << wkid << " shape " << n;
        }
    }
}

} // namespace Azimuth_calculator_test
