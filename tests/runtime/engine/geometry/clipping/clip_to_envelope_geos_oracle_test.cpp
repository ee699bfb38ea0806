// Clipping beside GEOS's intersection with the rectangle, the oracle linked
// into this test only, on seeded random polygons and polylines.
#include "geometry/clipping/clip_to_envelope.h"

#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace clip_to_envelope_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_ptr = std::unique_ptr<GEOSGeometry, Geos_deleter>;

// A clockwise comb: a bar with teeth out of its top, turned by a multiple of
// a right angle, so that rectangles cut its teeth from every side and the
// clipped rings run back and forth along the sides.
std::unique_ptr<Polygon> comb(Random_shapes& random, int most_teeth = 6)
{
    const double x0 = random.uniform(-60, -20);
    const double y0 = random.uniform(-60, -20);
    const double height = random.uniform(5, 30);
    std::vector<Point_2D> ring { { x0, y0 }, { x0, y0 + height } };
    double x = x0;
    const int teeth = random.integer(1, most_teeth);
    // Narrower teeth when there are many, so the comb keeps its size.
    const double width = 90.0 / most_teeth;
    for (int i = 0; i < teeth; ++i) {
        const double start = x + random.uniform(0.2, 1) * width;
        const double end = start + random.uniform(0.2, 1) * width;
        const double top = y0 + height + random.uniform(10, 100);
        ring.insert(ring.end(), { { start, y0 + height }, { start, top }, { end, top }, { end, y0 + height } });
        x = end;
    }
    const double right = x + random.uniform(2, 15);
    ring.insert(ring.end(), { { right, y0 + height }, { right, y0 } });
    const int turn = random.integer(0, 3);
    auto polygon = std::make_unique<Polygon>();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Point_2D p = ring[i];
        for (int k = 0; k < turn; ++k)
            p = { p.y, -p.x };
        if (i == 0)
            polygon->start_path(p.x, p.y);
        else
            polygon->line_to(p.x, p.y);
    }
    polygon->close_all_paths();
    return polygon;
}

std::unique_ptr<Polygon> random_polygon(Random_shapes& random, int kind)
{
    switch (kind) {
    case 0: {
        // One draw per statement, so every compiler makes the same shapes.
        const int holes = random.integer(0, 4);
        const double radius = random.uniform(20, 70);
        const Point_2D centre = random.point_in(Envelope_2D(-20, -20, 20, 20));
        return random.polygon_with_holes(centre, radius, holes, false);
    }
    case 1:
        return comb(random);
    case 3:
        // Large enough to be loaded run by run rather than whole.
        return comb(random, 60);
    default: {
        // Several parts: a comb and a star apart from it.
        auto parts = comb(random);
        const int holes = random.integer(0, 2);
        const double radius = random.uniform(10, 30);
        const Point_2D centre = random.point_in(Envelope_2D(40, 40, 80, 80));
        const auto star = random.polygon_with_holes(centre, radius, holes, false);
        parts->add(*star, false);
        return parts;
    }
    }
}

Envelope_2D random_rectangle(Random_shapes& random)
{
    const Point_2D a = random.point_in(Envelope_2D(-80, -80, 80, 80));
    const double height = random.uniform(1, 120);
    const double width = random.uniform(1, 120);
    return Envelope_2D(a.x, a.y, a.x + width, a.y + height);
}

double geos_area(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    double area = 0;
    GEOSArea_r(context, g, &area);
    return area;
}

TEST(Clip_to_envelope_geos_oracle, polygons_agree_with_the_intersection)
{
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    const Geos_deleter deleter { context };
    Random_shapes random(75);
    for (int round = 0; round < 800; ++round) {
        // Parts drawn apart may still overlap: such a draw is made again.
        std::shared_ptr<Geometry> polygon = random_polygon(random, round % 4);
        Geos_ptr input(to_geos(context, *polygon), deleter);
        while (GEOSisValid_r(context, input.get()) != 1) {
            polygon = random_polygon(random, round % 4);
            input.reset(to_geos(context, *polygon));
        }
        if (round % 5 == 4) {
            // Accelerated: the raster answers tiles inside or outside, and
            // the segment tree loads only the strip through the rectangle.
            polygon->get_impl()->build_raster_accelerator(0.0, 1);
            polygon->get_impl()->build_segment_quad_tree();
        }
        const Envelope_2D rectangle = random_rectangle(random);
        const std::shared_ptr<Geometry> clipped = clip_to_envelope(polygon, rectangle, 0);

        const Geos_ptr box(to_geos(context, Envelope(rectangle)), deleter);
        const Geos_ptr expected(GEOSIntersection_r(context, input.get(), box.get()), deleter);
        ASSERT_TRUE(expected) << round;
        const double expected_area = geos_area(context, expected.get());
        const double scale = 1e-9 * polygon->calculate_area_2D();
        // Exteriors clockwise and holes counter-clockwise: the signed ring
        // areas add up to the area enclosed.
        EXPECT_NEAR(clipped->calculate_area_2D(), expected_area, scale) << round;
        // Rings are nested by their even-odd parity, which does not depend
        // on their order or orientation.
        const Geos_ptr lines(to_geos_lines(context, *clipped), deleter);
        const Geos_ptr area(GEOSBuildArea_r(context, lines.get()), deleter);
        ASSERT_TRUE(area) << round;
        const Geos_ptr difference(GEOSSymDifference_r(context, area.get(), expected.get()), deleter);
        ASSERT_TRUE(difference) << round;
        EXPECT_LE(geos_area(context, difference.get()), scale) << round;
    }
}

TEST(Clip_to_envelope_geos_oracle, polylines_agree_with_the_intersection)
{
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    const Geos_deleter deleter { context };
    Random_shapes random(751);
    for (int round = 0; round < 600; ++round) {
        const int vertices = random.integer(2, 30);
        const int paths = random.integer(1, 4);
        std::shared_ptr<Geometry> polyline = random.polyline(Envelope_2D(-60, -60, 60, 60), paths, vertices, 40);
        const Envelope_2D rectangle = random_rectangle(random);
        const std::shared_ptr<Geometry> clipped = clip_to_envelope(polyline, rectangle, 0);
        const Geos_ptr input(to_geos(context, *polyline), deleter);
        const Geos_ptr box(to_geos(context, Envelope(rectangle)), deleter);
        const Geos_ptr expected(GEOSIntersection_r(context, input.get(), box.get()), deleter);
        ASSERT_TRUE(expected) << round;
        double expected_length = 0;
        GEOSLength_r(context, expected.get(), &expected_length);
        EXPECT_NEAR(clipped->calculate_length_2D(), expected_length, 1e-9 * expected_length + 1e-12) << round;
        // Every piece lies in the rectangle.
        Envelope_2D bounds;
        clipped->query_envelope_2D(bounds);
        EXPECT_TRUE(bounds.is_empty() || rectangle.contains(bounds)) << round;
    }
}

} // namespace clip_to_envelope_geos_oracle_test
