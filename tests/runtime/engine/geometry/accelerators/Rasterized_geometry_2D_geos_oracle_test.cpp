// The raster of random polygons with holes (rings either way round) beside
// GEOS (libgeos-dev, linked into this test only), at the three degrees: an
// inside cell is inside the polygon and farther than the tolerance from its
// boundary, an outside cell outside it and as far, and every point within the
// tolerance of the boundary lands on a border cell. Some polygons are
// stretched twenty times along x, so the raster's axes scale differently.

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"

#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Rasterized_geometry_2D_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

constexpr double pi = 3.14159265358979323846;

// The GEOS view of one polygon, held twice: as an area for containment and as lines for distances,
// because the distance from an area is zero for every point inside it. Both are prepared since
// each polygon is asked about many points.
class Peer
{
public:
    // Members are initialised in the order they are declared, so the context must stay first and
    // each geometry ahead of its prepared form.
    Peer(const Geos_context& context, const Polygon& polygon)
        : context_(context.get())
        , area_(to_geos(context_, polygon))
        , rings_(to_geos_lines(context_, polygon))
        , prepared_area_(GEOSPrepare_r(context_, area_))
        , prepared_rings_(GEOSPrepare_r(context_, rings_))
    { }
    // A prepared geometry refers to the geometry it was made from, so it has to go first.
    ~Peer()
    {
        GEOSPreparedGeom_destroy_r(context_, prepared_rings_);
        GEOSPreparedGeom_destroy_r(context_, prepared_area_);
        GEOSGeom_destroy_r(context_, rings_);
        GEOSGeom_destroy_r(context_, area_);
    }
    // The raw pointers are owned; a copy would destroy them a second time.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // GEOS answers 1 for true, 0 for false and 2 for an error, hence the comparison with 1. Points
    // on the boundary are not contained.
    bool contains(const Point_2D& p) const { return ask(p, GEOSPreparedContains_r) == 1; }
    double distance_to_boundary(const Point_2D& p) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context_, p.x, p.y);
        // If GEOS writes no distance, the zero remains and fails the caller's check that the point
        // is farther than the tolerance.
        double d = 0;
        GEOSPreparedDistance_r(context_, prepared_rings_, point, &d);
        GEOSGeom_destroy_r(context_, point);
        return d;
    }

private:
    template <typename Predicate>
    char ask(const Point_2D& p, Predicate predicate) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context_, p.x, p.y);
        const char answer = predicate(context_, prepared_area_, point);
        GEOSGeom_destroy_r(context_, point);
        return answer;
    }

    GEOSContextHandle_t context_;
    GEOSGeometry* area_;
    GEOSGeometry* rings_;
    const GEOSPreparedGeometry* prepared_area_;
    const GEOSPreparedGeometry* prepared_rings_;
};

TEST(Rasterized_geometry_2D_geos_oracle, cells_agree_with_the_polygon)
{
    // Declared outside the loops so that it outlives every Peer, whose destructor still uses the
    // handle.
    const Geos_context context;
    Random_shapes random(20150);
    for (const int degree : { 0, 1, 2 }) {
        int decided = 0;
        for (int shape = 0; shape < 12; ++shape) {
            const double tolerance = shape < 6 ? 0.01 : 1.0;
            const auto polygon = random.polygon_with_holes({ 0, 0 }, 100, 4, shape % 2 == 1);
            auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
            Transformation_2D stretch;
            // Shapes 2, 5, 8 and 11 are stretched. This comes before the envelope, the raster and
            // the peer are made, so all of them see the same shape.
            stretch.xx = shape % 3 == 2 ? 20.0 : 1.0;
            impl.apply_transformation(stretch);
            Envelope_2D around;
            impl.query_envelope_2D(around);
            // The margin lets some samples fall beyond the polygon's extent.
            around.inflate(around.get_width() * 0.05, around.get_height() * 0.05);
            ASSERT_TRUE(impl.build_raster_accelerator(tolerance, degree));
            // The reference stays valid only while the implementation holds its record, so the
            // polygon must not change from here on.
            const Rasterized_geometry_2D& raster = *impl.get_accelerators()->get_raster();
            const Peer peer(context, *polygon);
            for (int i = 0; i < 1000; ++i) {
                const Point_2D p = random.point_in(around);
                const int answer = raster.query_point_in_geometry(p.x, p.y);
                // Border means undecided and claims nothing that could be compared with GEOS; only
                // the other two answers are checked and counted.
                if (answer == Rasterized_geometry_2D::border)
                    continue;
                ++decided;
                ASSERT_GT(peer.distance_to_boundary(p), tolerance) << degree << ": " << p.x << " " << p.y;
                ASSERT_EQ(peer.contains(p), answer == Rasterized_geometry_2D::inside)
                    << degree << ": " << p.x << " " << p.y;
            }
            // Points within the tolerance of an edge, on either side.
            const int count = impl.get_point_count();
            for (int i = 0; i < 2000; ++i) {
                const int v = random.integer(0, count - 1);
                const int path = impl.find_path_index(v);
                // The path end is one past its last vertex, so the last vertex pairs with the
                // path's first: with vertices 4 to 7 and end 8, v = 7 gives 4. That covers the
                // closing edge.
                const int next = v + 1 < impl.get_path_end(path) ? v + 1 : impl.get_path_start(path);
                const Point_2D a = impl.get_xy(v);
                const Point_2D b = impl.get_xy(next);
                const double t = random.uniform(0, 1);
                const double angle = random.uniform(0, 2 * pi);
                const double r = random.uniform(0, tolerance);
                // A point on the edge at fraction t, moved by at most the tolerance in any
                // direction, so it cannot be farther than that from the boundary.
                const Point_2D near(
                    a.x + (b.x - a.x) * t + r * std::cos(angle), a.y + (b.y - a.y) * t + r * std::sin(angle));
                ASSERT_EQ(raster.query_point_in_geometry(near.x, near.y), Rasterized_geometry_2D::border)
                    << degree << ": " << near.x << " " << near.y;
            }
        }
        // Twelve shapes of 1000 samples give 12000 points, so more than half must be decided.
        // Without this a raster answering border everywhere would pass.
        EXPECT_GT(decided, 6000) << "the raster decides most points at degree " << degree;
    }
}

} // namespace Rasterized_geometry_2D_geos_oracle_test
