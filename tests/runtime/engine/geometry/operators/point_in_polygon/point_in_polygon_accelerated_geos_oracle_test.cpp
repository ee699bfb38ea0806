// is_point_in_polygon through a raster (degrees 0, 1 and 2), a segment quad
// tree, or both, beside GEOS (libgeos-dev, linked into this test only) and
// beside the plain walk of an unaccelerated copy: random polygons with holes,
// rings either way round, 10^4 random points per set of accelerators. The answers equal the walk's everywhere,
// and GEOS's containment away from the boundary; points within half the
// tolerance of an edge are on the boundary.

#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace point_in_polygon_accelerated_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

constexpr double pi = 3.14159265358979323846;

TEST(point_in_polygon_accelerated_geos_oracle, agrees_with_geos_and_with_the_walk)
{
    const Geos_context context;
    const auto handle = context.get();
    Random_shapes random(20154);
    const double tolerance = 1e-3;
    // -1 leaves the raster out, so { -1, true } tests the quad tree by itself, while { 0, true }
    // and { 2, true } test the two together.
    const struct
    {
        int degree; // of the raster; -1 for none
        bool quad_tree;
    } accelerations[] = { { 0, false }, { 1, false }, { 2, false }, { -1, true }, { 0, true }, { 2, true } };
    for (const auto& [degree, quad_tree] : accelerations) {
        int compared = 0;
        for (int shape = 0; shape < 10; ++shape) {
            // The copy is taken before anything is built, and only the copy gets accelerators;
            // plain stays the reference for the walk and for GEOS.
            const auto plain = random.polygon_with_holes({ 0, 0 }, 100, 4, shape % 2 == 1);
            Polygon fast;
            plain->copy_to(fast);
            auto& impl = static_cast<Multi_path_impl&>(*fast.get_impl());
            if (degree >= 0) {
                ASSERT_TRUE(impl.build_raster_accelerator(tolerance, degree));
            }
            if (quad_tree) {
                ASSERT_TRUE(impl.build_segment_quad_tree());
            }
            GEOSGeometry* area = to_geos(handle, *plain);
            // GEOS gives distance 0 from an area to a point within it, so distances are measured
            // to the rings as lines, which also works from inside.
            GEOSGeometry* rings = to_geos_lines(handle, *plain);
            const GEOSPreparedGeometry* prepared_area = GEOSPrepare_r(handle, area);
            const GEOSPreparedGeometry* prepared_rings = GEOSPrepare_r(handle, rings);
            for (int i = 0; i < 1000; ++i) {
                const Point_2D p = random.point_in(Envelope_2D(-105, -105, 105, 105));
                const int answer = is_point_in_polygon(fast, p, tolerance);
                ASSERT_EQ(answer, is_point_in_polygon(*plain, p, tolerance))
                    << degree << quad_tree << ": " << p.x << " " << p.y;
                GEOSGeometry* point = GEOSGeom_createPointFromXY_r(handle, p.x, p.y);
                double distance = 0;
                GEOSPreparedDistance_r(handle, prepared_rings, point, &distance);
                const bool contains = GEOSPreparedContains_r(handle, prepared_area, point) == 1;
                GEOSGeom_destroy_r(handle, point);
                // So close to an edge, rounding in either library may put the point on a different
                // side, so the GEOS answer is not compared.
                if (distance <= 1e-6)
                    continue;
                ++compared;
                // With a tolerance of 0.001, a point 0.002 from the rings must answer 0 or 1 as
                // GEOS does, and one 0.0005 away must answer -1 whichever side it is on.
                if (distance > tolerance)
                    ASSERT_EQ(answer, contains ? 1 : 0) << degree << quad_tree << ": " << p.x << " " << p.y;
                else
                    ASSERT_EQ(answer, -1) << degree << quad_tree << ": " << p.x << " " << p.y;
            }
            // A prepared geometry refers to the geometry it was made from, so it has to be
            // destroyed first.
            GEOSPreparedGeom_destroy_r(handle, prepared_rings);
            GEOSPreparedGeom_destroy_r(handle, prepared_area);
            GEOSGeom_destroy_r(handle, rings);
            GEOSGeom_destroy_r(handle, area);
            for (int i = 0; i < 300; ++i) {
                const int v = random.integer(0, impl.get_point_count() - 1);
                const int path = impl.find_path_index(v);
                // The path's end is one past its last vertex, and the last vertex is joined to the
                // first: on vertices 4 to 7 with end 8, v = 7 gives next = 4.
                const int next = v + 1 < impl.get_path_end(path) ? v + 1 : impl.get_path_start(path);
                const Point_2D a = impl.get_xy(v);
                const Point_2D b = impl.get_xy(next);
                const double t = random.uniform(0, 1);
                const double angle = random.uniform(0, 2 * pi);
                const double r = random.uniform(0, tolerance * 0.5);
                // A point of the edge moved by r, at most 0.0005, stays within half the tolerance
                // of that edge in whatever direction it goes. Uniform points seldom land so near,
                // so this loop places them.
                const Point_2D near(
                    a.x + (b.x - a.x) * t + r * std::cos(angle), a.y + (b.y - a.y) * t + r * std::sin(angle));
                ASSERT_EQ(is_point_in_polygon(fast, near, tolerance), -1)
                    << degree << quad_tree << ": " << near.x << " " << near.y;
            }
        }
        // At most 99 of the 10000 points may be skipped, so the GEOS comparison cannot pass by
        // having compared almost nothing.
        EXPECT_GT(compared, 9900) << degree << quad_tree;
    }
}

} // namespace point_in_polygon_accelerated_geos_oracle_test
