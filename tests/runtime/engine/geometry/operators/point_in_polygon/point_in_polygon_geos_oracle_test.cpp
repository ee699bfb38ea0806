// is_point_in_polygon beside GEOS (libgeos-dev, linked into this test only):
// random star-shaped polygons with star-shaped holes, every ring running
// either way round, and 10^4 random points. Away from the boundary the
// answers are GEOS's containment under the odd-even rule, and under the
// winding rule once the holes run against the exterior ring. Vertices with
// tolerance 0, and points within half the tolerance of an edge, are on the
// boundary.

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace point_in_polygon_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;

using Ring = std::vector<Point_2D>;

constexpr double pi = 3.14159265358979323846;

// Vertices at increasing angles around the centre, radii drawn from
// [low, high]: counter-clockwise, of negative area.
Ring star(std::mt19937_64& random, const Point_2D& centre, double low, double high, int count)
{
    std::uniform_real_distribution<double> radius(low, high);
    // Jitter stays below 0.9 of a slot, so neighbouring angles differ by at least 0.1 slot and at
    // most 1.9. With 12 vertices a slot is 30 degrees and the widest gap 57, which keeps the
    // centre inside the ring.
    std::uniform_real_distribution<double> jitter(0.0, 0.9);
    Ring ring;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * pi * (i + jitter(random)) / count;
        const double r = radius(random);
        ring.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return ring;
}

// Rings as star makes them: counter-clockwise and without the first vertex repeated.
// engine_polygon and Geos both build from this, each closing the rings its own way.
struct Shape
{
    Ring exterior;
    std::vector<Ring> holes;
};

// An exterior ring of radius 60 to 100 about the origin and four holes of
// radius 4 to 10 about (+-30, 0) and (0, +-30), which cannot meet.
Shape random_shape(std::mt19937_64& random)
{
    Shape shape;
    // Neighbouring exterior vertices are at most 1.9 * 7.2 = 13.68 degrees apart, so the edges
    // stay more than 59 from the origin, while the holes reach at most 40.
    shape.exterior = star(random, { 0, 0 }, 60, 100, 50);
    for (const Point_2D& centre : { Point_2D(30, 0), Point_2D(-30, 0), Point_2D(0, 30), Point_2D(0, -30) })
        shape.holes.push_back(star(random, centre, 4, 10, 12));
    return shape;
}

std::unique_ptr<Polygon> engine_polygon(
    const Shape& shape, bool exterior_clockwise, const std::vector<bool>& hole_clockwise, int fill_rule)
{
    auto polygon = std::make_unique<Polygon>();
    // The ring comes by value, so reversing it leaves the shape as it was for the next polygon
    // built from it and for GEOS.
    const auto add = [&](Ring ring, bool clockwise) {
        if (clockwise)
            std::reverse(ring.begin(), ring.end());
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
    };
    add(shape.exterior, exterior_clockwise);
    for (std::size_t h = 0; h < shape.holes.size(); ++h)
        add(shape.holes[h], hole_clockwise[h]);
    static_cast<Multi_path_impl&>(*polygon->get_impl()).set_fill_rule(fill_rule);
    return polygon;
}

// Keeps the GEOS calls on one context. Geometries returned by polygon and boundary belong to the
// caller, who hands them to destroy while this object still lives.
class Geos
{
public:
    GEOSGeometry* polygon(const Shape& shape) const
    {
        std::vector<GEOSGeometry*> holes;
        for (const Ring& hole : shape.holes)
            holes.push_back(ring(hole));
        // The new polygon takes over the exterior and hole geometries, so destroying it frees them
        // too; the array of pointers stays with the vector.
        return GEOSGeom_createPolygon_r(context_.get(), ring(shape.exterior), holes.data(), unsigned(holes.size()));
    }
    bool contains(const GEOSGeometry* polygon, const Point_2D& p) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context_.get(), p.x, p.y);
        const char answer = GEOSContains_r(context_.get(), polygon, point);
        GEOSGeom_destroy_r(context_.get(), point);
        // GEOSContains_r gives 1 for yes, 0 for no and 2 for an error, so an error reads as not
        // contained. A point on the boundary is not contained either.
        return answer == 1;
    }
    double distance(const GEOSGeometry* geometry, const Point_2D& p) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context_.get(), p.x, p.y);
        double d = 0;
        GEOSDistance_r(context_.get(), geometry, point, &d);
        GEOSGeom_destroy_r(context_.get(), point);
        return d;
    }
    // The rings as lines, in a new geometry of its own. The distance to the polygon itself would
    // be 0 for points inside it.
    GEOSGeometry* boundary(const GEOSGeometry* polygon) const { return GEOSBoundary_r(context_.get(), polygon); }
    void destroy(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context_.get(), geometry); }

private:
    GEOSGeometry* ring(const Ring& points) const
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_.get(), unsigned(points.size() + 1), 2);
        // GEOS wants a ring closed by its first point: 12 vertices become 13 coordinates, and i =
        // 12 wraps round to points[0].
        for (std::size_t i = 0; i <= points.size(); ++i) {
            const Point_2D& p = points[i % points.size()];
            GEOSCoordSeq_setXY_r(context_.get(), sequence, unsigned(i), p.x, p.y);
        }
        // The ring takes over the sequence, which must not be destroyed separately.
        return GEOSGeom_createLinearRing_r(context_.get(), sequence);
    }

    Testing::Geos_context context_;
};

TEST(point_in_polygon_geos_oracle, away_from_the_boundary_inside_and_outside_agree)
{
    const Geos geos;
    std::mt19937_64 random(20154);
    std::bernoulli_distribution coin(0.5);
    std::uniform_real_distribution<double> coordinate(-105, 105);
    int compared = 0;
    int inside = 0;
    for (int shape_index = 0; shape_index < 10; ++shape_index) {
        const Shape shape = random_shape(random);
        const bool exterior_clockwise = coin(random);
        // Odd-even counting does not see direction, so its holes run by coin toss. Under the
        // winding rule a hole must oppose the exterior ring to bring the sum inside it to 0.
        std::vector<bool> any_way;
        std::vector<bool> against;
        for (std::size_t h = 0; h < shape.holes.size(); ++h) {
            any_way.push_back(coin(random));
            against.push_back(!exterior_clockwise);
        }
        const auto odd_even = engine_polygon(shape, exterior_clockwise, any_way, 0);
        const auto winding = engine_polygon(shape, exterior_clockwise, against, 1);
        GEOSGeometry* peer = geos.polygon(shape);
        GEOSGeometry* boundary = geos.boundary(peer);
        for (int i = 0; i < 1000; ++i) {
            // One draw per statement, so every compiler makes the same points.
            const double y = coordinate(random);
            const double x = coordinate(random);
            const Point_2D p(x, y);
            if (geos.distance(boundary, p) <= 1e-6)
                continue;
            const int expected = geos.contains(peer, p) ? 1 : 0;
            ASSERT_EQ(is_point_in_polygon(*odd_even, p, 0), expected) << p.x << " " << p.y;
            ASSERT_EQ(is_point_in_polygon(*winding, p, 0), expected) << p.x << " " << p.y;
            // Compared points are more than 1e-6 from the boundary, so a tolerance of 1e-7 may not
            // turn an answer into -1.
            ASSERT_EQ(is_point_in_polygon(*odd_even, p, 1e-7), expected) << p.x << " " << p.y;
            ++compared;
            inside += expected;
        }
        geos.destroy(boundary);
        geos.destroy(peer);
    }
    EXPECT_GT(compared, 9900);
    // Guards against agreement on nothing but outside points: were both sides to answer 0
    // throughout, the comparisons would pass.
    EXPECT_GT(inside, 3000);
}

TEST(point_in_polygon_geos_oracle, vertices_and_points_near_edges_are_on_the_boundary)
{
    std::mt19937_64 random(154);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> angle(0, 2 * pi);
    const double tolerance = 1e-3;
    for (int shape_index = 0; shape_index < 5; ++shape_index) {
        const Shape shape = random_shape(random);
        // With the exterior clockwise and the holes counter-clockwise, both fill rules describe
        // the same area, so one expectation serves both.
        const std::vector<bool> holes_clockwise(shape.holes.size(), false);
        for (const int fill_rule : { 0, 1 }) {
            const auto polygon = engine_polygon(shape, true, holes_clockwise, fill_rule);
            std::vector<Ring> rings { shape.exterior };
            rings.insert(rings.end(), shape.holes.begin(), shape.holes.end());
            for (const Ring& ring : rings) {
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const Point_2D& a = ring[i];
                    const Point_2D& b = ring[(i + 1) % ring.size()];
                    ASSERT_EQ(is_point_in_polygon(*polygon, a, 0), -1) << "vertex " << a.x << " " << a.y;
                    const double t = unit(random);
                    const double direction = angle(random);
                    // The offset is 0.0005 from a point of the edge, so the distance to the edge
                    // is at most that, which leaves the other half of the tolerance for rounding.
                    const Point_2D near(a.x + (b.x - a.x) * t + 0.5 * tolerance * std::cos(direction),
                        a.y + (b.y - a.y) * t + 0.5 * tolerance * std::sin(direction));
                    ASSERT_EQ(is_point_in_polygon(*polygon, near, tolerance), -1) << near.x << " " << near.y;
                }
            }
        }
    }
}

} // namespace point_in_polygon_geos_oracle_test
