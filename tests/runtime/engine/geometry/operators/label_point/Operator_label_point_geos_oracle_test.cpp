// The label point beside GEOS (libgeos-dev, linked into this test only): on
// random simple polygons, star-shaped with up to four holes and C-shaped
// (a band around most of a circle, with or without a hole in the band), the
// label point lies strictly inside (GEOSContains_r).

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/label_point/Operator_label_point.h"

#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Operator_label_point_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::Random_shapes;

constexpr double pi = 3.14159265358979323846;

// Between radii inner and outer about the centre, over the angles from start
// to start + span (less than a full turn), vertices jittered along the band;
// an optional hole sits in the middle of the band, running the other way.
std::unique_ptr<Polygon> c_shape(Random_shapes& random, const Point_2D& centre, double outer, bool hole)
{
    auto polygon = std::make_unique<Polygon>();
    const double inner = outer * random.uniform(0.3, 0.6);
    const double start = random.uniform(0, 2 * pi);
    const double span = random.uniform(1.2 * pi, 1.85 * pi);
    const int steps = random.integer(6, 20);
    const auto at = [&](double radius, double angle) {
        return Point_2D(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    };
    for (int i = 0; i <= steps; ++i) {
        const Point_2D p = at(outer * random.uniform(0.9, 1.0), start + span * i / steps);
        if (i == 0)
            polygon->start_path(p.x, p.y);
        else
            polygon->line_to(p.x, p.y);
    }
    for (int i = steps; i >= 0; --i) {
        const Point_2D p = at(inner * random.uniform(1.0, 1.1), start + span * i / steps);
        polygon->line_to(p.x, p.y);
    }
    // The band's edges keep out of radii 1.1 inner to 0.79 outer: the outer
    // chords span at most 0.97 radians.
    if (hole) {
        const double low = 1.1 * inner;
        const double high = 0.79 * outer;
        const Point_2D middle = at((low + high) / 2, start + span / 2);
        const double radius = (high - low) / 4;
        for (int i = 0; i < 8; ++i) {
            const Point_2D p
                = middle + Point_2D(radius * std::cos(-2 * pi * i / 8), radius * std::sin(-2 * pi * i / 8));
            if (i == 0)
                polygon->start_path(p.x, p.y);
            else
                polygon->line_to(p.x, p.y);
        }
    }
    return polygon;
}

TEST(Operator_label_point_geos_oracle, the_label_point_lies_strictly_inside)
{
    const auto label = std::static_pointer_cast<Operator_label_point>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Label_point));
    const Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_shapes random(19118);
    for (int i = 0; i < 600; ++i) {
        const Point_2D centre = random.point_in(Envelope_2D(-1000, -1000, 1000, 1000));
        const double radius = random.uniform(1, 100);
        std::shared_ptr<Polygon> polygon;
        if (i % 2 == 0) {
            // One draw per statement, so every compiler makes the same shapes.
            const bool reversed = random.integer(0, 1) == 1;
            const int holes = random.integer(0, 4);
            polygon = random.polygon_with_holes(centre, radius, holes, reversed);
        } else {
            polygon = c_shape(random, centre, radius, random.integer(0, 1) == 1);
        }
        const auto point = std::static_pointer_cast<Point>(label->execute(polygon, nullptr));
        const Point_2D xy = point->get_xy();
        GEOSGeometry* peer = Testing::to_geos(context, *polygon);
        GEOSGeometry* peer_point = GEOSGeom_createPointFromXY_r(context, xy.x, xy.y);
        EXPECT_EQ(GEOSContains_r(context, peer, peer_point), 1) << "shape " << i << ": " << xy.x << " " << xy.y;
        GEOSGeom_destroy_r(context, peer_point);
        GEOSGeom_destroy_r(context, peer);
    }
}

} // namespace Operator_label_point_geos_oracle_test
