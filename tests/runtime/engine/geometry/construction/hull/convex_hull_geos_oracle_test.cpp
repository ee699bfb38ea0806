// Hulls beside GEOS on seeded random multipoints, polylines and polygons with
// repeated and collinear points: the same vertex set, exactly.
#include "geometry/construction/hull/convex_hull_of_vertices.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace convex_hull_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Vertex_set = std::set<std::pair<double, double>>;

// Collects the vertices without their order or repeats, so hulls with different start vertices or
// directions compare equal. A hull that holds the same point twice matches a single point.
Vertex_set vertex_set(const Geometry& g)
{
    Vertex_set out;
    for (int i = 0, n = g.get_impl()->get_point_count(); i < n; ++i) {
        const Point_2D p = g.get_impl()->get_xy(i);
        out.insert({ p.x, p.y });
    }
    return out;
}

Vertex_set geos_vertex_set(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    Vertex_set out;
    // Returns a new geometry that the caller owns, hence the destroy call below. The points read
    // from it in the loop belong to it and are not destroyed separately.
    GEOSGeometry* points = GEOSGeom_extractUniquePoints_r(context, g);
    for (int i = 0, n = GEOSGetNumGeometries_r(context, points); i < n; ++i) {
        double x = 0.0;
        double y = 0.0;
        const GEOSGeometry* point = GEOSGetGeometryN_r(context, points, i);
        GEOSGeomGetX_r(context, point, &x);
        GEOSGeomGetY_r(context, point, &y);
        out.insert({ x, y });
    }
    GEOSGeom_destroy_r(context, points);
    return out;
}

// Coordinates on a coarse grid, so that collinear and repeated points are
// frequent.
void snap(Geometry& g, double cell)
{
    // Rounds in place to multiples of the cell: with a cell of 5, 12.4 / 5 = 2.48 rounds to 2 and
    // becomes 10.
    Multi_vertex_geometry_impl& impl = *g.get_impl();
    for (int i = 0; i < impl.get_point_count(); ++i) {
        const Point_2D p = impl.get_xy(i);
        impl.set_xy(i, std::round(p.x / cell) * cell, std::round(p.y / cell) * cell);
    }
}

TEST(Convex_hull_geos_oracle, vertex_sets_agree)
{
    Geos_context geos;
    // The fixed seed gives the same shapes in each run, so a failing round number can be
    // reproduced.
    Random_shapes random(105);
    const Envelope_2D area(-50, -50, 50, 50);
    // The remainder by 3 picks the kind of shape and the remainder by 2 the grid, so the six
    // combinations come up 100 times each.
    for (int round = 0; round < 600; ++round) {
        std::unique_ptr<Geometry> g;
        switch (round % 3) {
        case 0:
            g = random.multi_point(area, random.integer(3, 60));
            break;
        case 1: {
            // One draw per statement, so every compiler makes the same shapes.
            const int vertices = random.integer(2, 20);
            const int paths = random.integer(1, 3);
            g = random.polyline(area, paths, vertices, 10.0);
            break;
        }
        default:
            g = random.polygon_with_holes(Point_2D(0, 0), 40, random.integer(0, 3), false);
            break;
        }
        // Snapped before either hull is computed, so both sides see identical doubles. The 5.0
        // grid has just 21 values per axis in the area, which makes repeats common.
        snap(*g, round % 2 == 0 ? 5.0 : 0.001);
        const auto hull = convex_hull_of_vertices(*g);
        // A positive area checks the ring's direction, which the sets ignore. Hulls of one or two
        // vertices have no area.
        if (hull->get_impl()->get_point_count() >= 3) {
            EXPECT_GT(hull->calculate_area_2D(), 0.0);
        }
        GEOSGeometry* other = to_geos(geos.get(), *g);
        GEOSGeometry* expected = GEOSConvexHull_r(geos.get(), other);
        // Exact comparison is possible because a hull picks input vertices and computes no new
        // coordinates.
        EXPECT_EQ(vertex_set(*hull), geos_vertex_set(geos.get(), expected)) << round;
        GEOSGeom_destroy_r(geos.get(), expected);
        GEOSGeom_destroy_r(geos.get(), other);
    }
}

} // namespace convex_hull_geos_oracle_test
