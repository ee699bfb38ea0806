// Cutting polygons by straight lines beside GEOS's intersections with the
// two half-planes of the line, the oracle linked into this test only.
#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "polygon_cut_steps.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace polygon_cut_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

// The reentrant GEOS calls need their context to free a geometry too, so each pointer carries the
// handle along. It does not own the context, which has to outlive every geometry made with it.
struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_ptr = std::unique_ptr<GEOSGeometry, Geos_deleter>;

double geos_area(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    double area = 0;
    GEOSArea_r(context, g, &area);
    return area;
}

// Every vertex lies on one ellipse and the angles never turn back, so the polygon is convex
// whatever is drawn.
std::unique_ptr<Polygon> convex(Random_shapes& random)
{
    // Points on an ellipse at increasing angles, clockwise.
    const double a = random.uniform(10, 40);
    const double b = random.uniform(10, 40);
    const int n = random.integer(3, 24);
    auto polygon = std::make_unique<Polygon>();
    for (int i = 0; i < n; ++i) {
        // Each vertex keeps to the inner 80% of its own sector, so no two meet or change places.
        // With n = 4 the first falls between -9° and -81°, the second between -99° and -171°.
        const double angle = -2 * M_PI * (i + random.uniform(0.1, 0.9)) / n;
        if (i == 0)
            polygon->start_path(a * std::cos(angle), b * std::sin(angle));
        else
            polygon->line_to(a * std::cos(angle), b * std::sin(angle));
    }
    polygon->close_all_paths();
    return polygon;
}

// A star without holes near the origin. One draw per statement, so every
// compiler makes the same shapes.
std::unique_ptr<Polygon> star(Random_shapes& random)
{
    const double radius = random.uniform(15, 40);
    const Point_2D centre = random.point_in(Envelope_2D(-5, -5, 5, 5));
    return random.polygon_with_holes(centre, radius, 0, false);
}

// The half-plane left of the line through p along d, as a large square.
Geos_ptr left_half_plane(GEOSContextHandle_t context, const Point_2D& p, const Point_2D& d)
{
    // The polygon must not reach past the far edges of the plane. An ellipse's vertices lie within
    // 40 of the origin and p within about 28.3, so 1000 leaves ample room.
    const double l = 1000;
    // This is d turned a quarter counterclockwise, which points left for someone going along d. As
    // d has length 1, so has n.
    const Point_2D n { -d.y, d.x };
    Polygon plane;
    // With p = (0, 0) and d = (1, 0) the ring is (-1000, 0), (-1000, 1000), (1000, 1000), (1000,
    // 0), which is clockwise and lies above the line.
    plane.start_path(p.x - d.x * l, p.y - d.y * l);
    plane.line_to(p.x - d.x * l + n.x * l, p.y - d.y * l + n.y * l);
    plane.line_to(p.x + d.x * l + n.x * l, p.y + d.y * l + n.y * l);
    plane.line_to(p.x + d.x * l, p.y + d.y * l);
    plane.close_all_paths();
    return Geos_ptr(to_geos(context, plane), Geos_deleter { context });
}

TEST(Polygon_cut_geos_oracle, straight_cutters_give_the_two_half_plane_intersections)
{
    // Declared first and so destroyed last, after all the geometries that are freed through its
    // handle.
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    const Geos_deleter deleter { context };
    Random_shapes random(143);
    int cut = 0;
    for (int round = 0; round < 300; ++round) {
        const std::unique_ptr<Polygon> polygon = round % 2 == 0 ? convex(random) : star(random);
        const Point_2D p = random.point_in(Envelope_2D(-20, -20, 20, 20));
        const double angle = random.uniform(0, 2 * M_PI);
        const Point_2D d { std::cos(angle), std::sin(angle) };
        Polyline cutter;
        // The cutter is a finite line, but 100 each way from p takes it right across an ellipse,
        // whose vertices are at most about 68.3 from p.
        cutter.start_path(p.x - 100 * d.x, p.y - 100 * d.y);
        cutter.line_to(p.x + 100 * d.x, p.y + 100 * d.y);
        const auto parts = cut_polygon(*polygon, cutter);

        const Geos_ptr input(to_geos(context, *polygon), deleter);
        const Geos_ptr left_plane = left_half_plane(context, p, d);
        // Turning d round makes the right side the left one, so one function builds both planes.
        const Geos_ptr right_plane = left_half_plane(context, p, { -d.x, -d.y });
        const Geos_ptr left(GEOSIntersection_r(context, input.get(), left_plane.get()), deleter);
        const Geos_ptr right(GEOSIntersection_r(context, input.get(), right_plane.get()), deleter);
        const double area = polygon->calculate_area_2D();
        // The allowance grows with the polygon: an area of 2000 allows 2e-6, both for a side that
        // counts as empty and for the difference from GEOS.
        const double scale = 1e-9 * area;
        // The line misses the polygon or only grazes it, so there is nothing to divide and the cut
        // must return no parts at all.
        if (geos_area(context, left.get()) <= scale || geos_area(context, right.get()) <= scale) {
            EXPECT_TRUE(parts.empty()) << round;
            continue;
        }
        ++cut;
        // Exactly two: a further entry would be a piece given to neither side, or a remainder that
        // no piece covered.
        ASSERT_EQ(parts.size(), 2u) << round;
        for (int side = 0; side < 2; ++side) {
            // A part may have several rings, as when the line crosses a star's arms. GEOS gets
            // them as plain lines and builds the area from those.
            const Geos_ptr lines(to_geos_lines(context, *parts[std::size_t(side)]), deleter);
            const Geos_ptr built(GEOSBuildArea_r(context, lines.get()), deleter);
            // Equal areas could still lie in different places. The symmetric difference is small
            // only where both cover the same ground.
            const Geos_ptr difference(
                GEOSSymDifference_r(context, built.get(), side == 0 ? left.get() : right.get()), deleter);
            EXPECT_LE(geos_area(context, difference.get()), scale) << round << " side " << side;
            // Building the area from lines takes no notice of ring direction, so the sign of the
            // part's own area is checked here.
            EXPECT_GT(parts[std::size_t(side)]->calculate_area_2D(), 0.0) << round;
        }
    }
    // Rounds without a real cut check very little, so more than a third of the 300 must have
    // divided the polygon.
    EXPECT_GT(cut, 100);
}

} // namespace polygon_cut_geos_oracle_test
