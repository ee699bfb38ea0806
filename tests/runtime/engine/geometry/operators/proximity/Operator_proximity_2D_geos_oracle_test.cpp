// The proximity operator beside GEOS (libgeos-dev, linked into this test
// only): on random polylines, polygons with holes in both ring orientations
// (with the interior test, and without it beside the polygons' rings) and
// multipoints, the nearest coordinate's distance agrees with
// GEOSDistance_r within 1e-9 relative, the coordinate lies at GEOS's nearest
// point (GEOSNearestPoints_r) and on the segment its vertex index names.
// Nearest and k nearest vertices agree with a brute-force sort.

#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include "geometry/multi_vertex/Multi_path.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Operator_proximity_2D_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

const Envelope_2D area(0, 0, 100, 100);
const Envelope_2D query_area(-20, -20, 120, 120);
constexpr double relative = 1e-9;

double distance(const Point_2D& a, const Point_2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distance_to_segment(const Point_2D& p, const Point_2D& a, const Point_2D& b)
{
    const Point_2D d = b - a;
    const double dd = d.x * d.x + d.y * d.y;
    const double t = dd == 0 ? 0 : std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / dd, 0.0, 1.0);
    return distance(p, { a.x + d.x * t, a.y + d.y * t });
}

// The vertex after v along its path, a closed path's last going round.
int segment_end(const Multi_path& multipath, int v)
{
    const int path = multipath.get_path_index_from_point_index(v);
    const bool closing = v == multipath.get_path_end(path) - 1;
    return closing ? multipath.get_path_start(path) : v + 1;
}

class Proximity_oracle : public ::testing::Test
{
protected:
    // The nearest coordinate of `geometry` against the nearest point of
    // `peer` (its GEOS twin, or its boundary when the interior is not
    // tested), for random query points.
    void check_nearest_coordinate(const Geometry& geometry, GEOSGeometry* peer, bool test_interior, int queries)
    {
        const bool multipath = geometry.get_dimension() > 0;
        for (int q = 0; q < queries && !HasFailure(); ++q) {
            const Point_2D query = shapes_.point_in(query_area);
            GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos_.get(), query.x, query.y);
            double peer_distance = 0;
            ASSERT_EQ(GEOSDistance_r(geos_.get(), peer, point, &peer_distance), 1);
            const Geos_point_pair nearest = read_pair(geos_.get(), GEOSNearestPoints_r(geos_.get(), peer, point));
            GEOSGeom_destroy_r(geos_.get(), point);

            const Proximity_2D_result r
                = Operator_proximity_2D::local()->get_nearest_coordinate(geometry, query, test_interior, false);
            SCOPED_TRACE(::testing::Message() << "query " << query.x << " " << query.y);
            EXPECT_NEAR(r.get_distance(), peer_distance, relative * std::max(1.0, peer_distance));
            EXPECT_NEAR(distance(r.get_coordinate(), { nearest.x1, nearest.y1 }), 0, relative * 100);
            EXPECT_NEAR(distance(r.get_coordinate(), query), r.get_distance(), relative * 100);
            const int v = r.get_vertex_index();
            if (r.get_distance() == 0 && test_interior) {
                EXPECT_EQ(v, 0);
                continue;
            }
            ASSERT_GE(v, 0);
            if (!multipath) {
                EXPECT_EQ(r.get_coordinate(), static_cast<const Multi_vertex_geometry&>(geometry).get_xy(v));
                continue;
            }
            const auto& mp = static_cast<const Multi_path&>(geometry);
            EXPECT_NEAR(distance_to_segment(r.get_coordinate(), mp.get_xy(v), mp.get_xy(segment_end(mp, v))), 0,
                relative * 100);
        }
    }

    // Nearest vertex and the k nearest within a radius against a sort of all
    // vertices by distance, then index.
    void check_vertices(const Geometry& geometry, int queries)
    {
        const auto& vertices = static_cast<const Multi_vertex_geometry&>(geometry);
        const int n = vertices.get_point_count();
        for (int q = 0; q < queries && !HasFailure(); ++q) {
            const Point_2D query = shapes_.point_in(query_area);
            std::vector<std::pair<double, int>> sorted;
            for (int i = 0; i < n; ++i) {
                const Point_2D xy = vertices.get_xy(i);
                sorted.emplace_back((xy.x - query.x) * (xy.x - query.x) + (xy.y - query.y) * (xy.y - query.y), i);
            }
            std::sort(sorted.begin(), sorted.end());
            const Proximity_2D_result nearest = Operator_proximity_2D::local()->get_nearest_vertex(geometry, query);
            EXPECT_EQ(nearest.get_vertex_index(), sorted[0].second);
            EXPECT_EQ(nearest.get_distance(), std::sqrt(sorted[0].first));

            const double radius = shapes_.uniform(0, 80);
            const int k = shapes_.integer(1, 12);
            const auto within = Operator_proximity_2D::local()->get_nearest_vertices(geometry, query, radius, k);
            std::size_t expected = 0;
            while (expected < sorted.size() && expected < std::size_t(k) && sorted[expected].first <= radius * radius)
                ++expected;
            ASSERT_EQ(within.size(), expected);
            for (std::size_t i = 0; i < expected; ++i) {
                EXPECT_EQ(within[i].get_vertex_index(), sorted[i].second);
                EXPECT_EQ(within[i].get_distance(), std::sqrt(sorted[i].first));
                EXPECT_EQ(within[i].get_coordinate(), vertices.get_xy(sorted[i].second));
            }
        }
    }

    // A star in the area with up to four holes, drawn one value per
    // statement so that every compiler makes the same shapes.
    std::unique_ptr<Polygon> star(bool reversed)
    {
        const int holes = shapes_.integer(0, 4);
        const double radius = shapes_.uniform(5, 60);
        const Point_2D centre = shapes_.point_in(area);
        return shapes_.polygon_with_holes(centre, radius, holes, reversed);
    }

    Geos_context geos_;
    Random_shapes shapes_ { 108 };
};

TEST_F(Proximity_oracle, polylines)
{
    for (int g = 0; g < 200 && !HasFailure(); ++g) {
        // One draw per statement, so every compiler makes the same shapes.
        const double step = shapes_.uniform(1, 30);
        const int vertices = shapes_.integer(2, 40);
        const int paths = shapes_.integer(1, 3);
        const auto polyline = shapes_.polyline(area, paths, vertices, step);
        GEOSGeometry* peer = to_geos(geos_.get(), *polyline);
        check_nearest_coordinate(*polyline, peer, false, 40);
        check_vertices(*polyline, 10);
        GEOSGeom_destroy_r(geos_.get(), peer);
    }
}

TEST_F(Proximity_oracle, polygon_boundaries_without_the_interior_test)
{
    for (int g = 0; g < 200 && !HasFailure(); ++g) {
        const auto polygon = star(g % 2 == 1);
        GEOSGeometry* boundary = to_geos_lines(geos_.get(), *polygon);
        check_nearest_coordinate(*polygon, boundary, false, 40);
        check_vertices(*polygon, 10);
        GEOSGeom_destroy_r(geos_.get(), boundary);
    }
}

TEST_F(Proximity_oracle, polygons_with_the_interior_test)
{
    for (int g = 0; g < 200 && !HasFailure(); ++g) {
        const auto polygon = star(g % 2 == 1);
        GEOSGeometry* peer = to_geos(geos_.get(), *polygon);
        check_nearest_coordinate(*polygon, peer, true, 40);
        GEOSGeom_destroy_r(geos_.get(), peer);
    }
}

TEST_F(Proximity_oracle, multipoints)
{
    for (int g = 0; g < 200 && !HasFailure(); ++g) {
        const auto points = shapes_.multi_point(area, shapes_.integer(1, 100));
        GEOSGeometry* peer = to_geos(geos_.get(), *points);
        check_nearest_coordinate(*points, peer, false, 20);
        check_vertices(*points, 20);
        GEOSGeom_destroy_r(geos_.get(), peer);
    }
}

} // namespace Operator_proximity_2D_geos_oracle_test
