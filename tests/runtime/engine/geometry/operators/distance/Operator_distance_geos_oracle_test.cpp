// The distance operator beside GEOS's GEOSDistance_r (libgeos-dev, linked
// into this test only) on random pairs among points, multipoints, polylines,
// polygons with holes (both ring orientations) and envelopes: the distances
// agree within 1e-9 relative, and exactly where GEOS finds 0; the two closest
// points lie on their geometries and as far apart as the distance; a random
// cap keeps the distance below it and gives NaN above.

#include "geometry/operators/distance/Operator_distance.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/distance/Closest_point_info.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Operator_distance_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

const Envelope_2D area(0, 0, 100, 100);
constexpr double relative = 1e-9;
// Coordinates stay within a few hundred: an absolute allowance for points.
constexpr double near_zero = 1e-9;

Operator_distance& distance()
{
    return static_cast<Operator_distance&>(
        *Operator_factory_local::get_instance()->get_operator(Operator_type::Distance));
}

class Distance_oracle : public ::testing::Test
{
protected:
    std::unique_ptr<Geometry> random_geometry()
    {
        switch (shapes_.integer(0, 4)) {
        case 0: {
            const Point_2D p = shapes_.point_in(area);
            return std::make_unique<Point>(p.x, p.y);
        }
        case 1:
            return shapes_.multi_point(area, shapes_.integer(1, 30));
        case 2: {
            // One draw per statement, so every compiler makes the same shapes.
            const double step = shapes_.uniform(1, 20);
            const int vertices = shapes_.integer(2, 30);
            const int paths = shapes_.integer(1, 3);
            return shapes_.polyline(area, paths, vertices, step);
        }
        case 3: {
            const bool reversed = shapes_.integer(0, 1) == 1;
            const int holes = shapes_.integer(0, 4);
            const double radius = shapes_.uniform(3, 40);
            const Point_2D centre = shapes_.point_in(area);
            return shapes_.polygon_with_holes(centre, radius, holes, reversed);
        }
        default: {
            const Point_2D a = shapes_.point_in(area);
            const Point_2D b = shapes_.point_in(area);
            return std::make_unique<Envelope>(a.x, a.y, b.x, b.y);
        }
        }
    }

    // One to five long walks in the area, of at least fewest vertices each.
    std::unique_ptr<Polyline> walk(const Envelope_2D& within, int fewest)
    {
        const double step = shapes_.uniform(0.5, 3);
        const int vertices = shapes_.integer(fewest, 400);
        const int paths = shapes_.integer(1, 5);
        return shapes_.polyline(within, paths, vertices, step);
    }

    double geos_distance_to(const GEOSGeometry* g, const Point_2D& p)
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos_.get(), p.x, p.y);
        double d = 0;
        GEOSDistance_r(geos_.get(), g, point, &d);
        GEOSGeom_destroy_r(geos_.get(), point);
        return d;
    }

    Geos_context geos_;
    Random_shapes shapes_ { 109 };
};

TEST_F(Distance_oracle, random_pairs)
{
    int zeros = 0;
    for (int i = 0; i < 4000 && !HasFailure(); ++i) {
        const auto a = random_geometry();
        const auto b = random_geometry();
        GEOSGeometry* ga = to_geos(geos_.get(), *a);
        GEOSGeometry* gb = to_geos(geos_.get(), *b);
        double expected = 0;
        ASSERT_EQ(GEOSDistance_r(geos_.get(), ga, gb, &expected), 1);
        SCOPED_TRACE(::testing::Message() << "pair " << i << ": types " << a->get_type() << ", " << b->get_type());

        Closest_point_info n1;
        Closest_point_info n2;
        const double d = distance().execute(*a, *b, nullptr, &n1, &n2, std::numeric_limits<double>::quiet_NaN());
        if (expected == 0) {
            ++zeros;
            EXPECT_EQ(d, 0);
        } else {
            EXPECT_NEAR(d, expected, relative * expected);
        }
        EXPECT_NEAR(geos_distance_to(ga, n1.point), 0, near_zero);
        EXPECT_NEAR(geos_distance_to(gb, n2.point), 0, near_zero);
        EXPECT_NEAR(std::hypot(n1.point.x - n2.point.x, n1.point.y - n2.point.y), d, near_zero);

        const double cap = shapes_.uniform(0, 2 * d + 1);
        const double capped = distance().execute(*a, *b, nullptr, nullptr, nullptr, cap);
        if (d < cap * (1 - relative)) {
            EXPECT_NEAR(capped, d, relative * d);
        } else if (d > cap * (1 + relative)) {
            EXPECT_TRUE(std::isnan(capped)) << capped << " under cap " << cap;
        }
        EXPECT_EQ(distance().execute(*b, *a, nullptr), d) << "the same distance either way";
        GEOSGeom_destroy_r(geos_.get(), ga);
        GEOSGeom_destroy_r(geos_.get(), gb);
    }
    // Enough pairs touch or overlap to test the zero answers.
    EXPECT_GT(zeros, 400);
}

// Long paths, so that the search passes over runs of segments within them
// (and runs that span paths), beside short ones and points.
TEST_F(Distance_oracle, long_paths)
{
    // The second geometry mostly apart from the first, so that most pairs
    // are measured to the end rather than stopped at a crossing.
    const Envelope_2D apart(60, 60, 200, 200);
    int zeros = 0;
    for (int i = 0; i < 300 && !HasFailure(); ++i) {
        const auto a = walk(area, 50);
        std::unique_ptr<Geometry> b;
        if (i % 3 == 0)
            b = random_geometry();
        else
            b = walk(apart, 2);
        GEOSGeometry* ga = to_geos(geos_.get(), *a);
        GEOSGeometry* gb = to_geos(geos_.get(), *b);
        double expected = 0;
        ASSERT_EQ(GEOSDistance_r(geos_.get(), ga, gb, &expected), 1);
        Closest_point_info n1;
        Closest_point_info n2;
        const double d = distance().execute(*a, *b, nullptr, &n1, &n2, std::numeric_limits<double>::quiet_NaN());
        SCOPED_TRACE(::testing::Message() << "pair " << i);
        if (expected == 0) {
            ++zeros;
            EXPECT_EQ(d, 0);
        } else {
            EXPECT_NEAR(d, expected, relative * expected);
        }
        EXPECT_NEAR(geos_distance_to(ga, n1.point), 0, near_zero);
        EXPECT_NEAR(geos_distance_to(gb, n2.point), 0, near_zero);
        EXPECT_NEAR(std::hypot(n1.point.x - n2.point.x, n1.point.y - n2.point.y), d, near_zero);
        GEOSGeom_destroy_r(geos_.get(), ga);
        GEOSGeom_destroy_r(geos_.get(), gb);
    }
    EXPECT_LT(zeros, 150);
}

} // namespace Operator_distance_geos_oracle_test
