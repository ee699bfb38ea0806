// Geodesic buffers beside GeographicLib: every vertex of a buffer lies at the
// distance from the input (less the deviation at most), and the input lies
// inside its buffer.

#include "geometry/construction/geodesic/Geodesic_bufferer.h"

#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Geodesic_bufferer_geographiclib_oracle_test {

using namespace Vexa_runtimecore::Geometry;

// GeographicLib takes latitude before longitude, in degrees, and answers in metres. Points here
// hold longitude in x and latitude in y, so each call passes y first.
const GeographicLib::Geodesic& earth()
{
    return GeographicLib::Geodesic::WGS84();
}

// Even-odd test of a point against all rings (degrees, no antimeridian).
bool inside(const Polygon& polygon, double x, double y)
{
    bool in = false;
    // One flag is toggled across the rings, so a point within a hole is crossed twice and counts
    // as outside.
    for (int p = 0; p < polygon.get_path_count(); ++p) {
        const int start = polygon.get_path_start(p);
        const int end = polygon.get_path_end(p);
        // j trails i and starts at the last vertex, which brings in the closing edge without a
        // repeated first point.
        for (int i = start, j = end - 1; i < end; j = i++) {
            const Point_2D a = polygon.get_xy(i);
            const Point_2D b = polygon.get_xy(j);
            // The edge counts only if one end is strictly above y and the other is not. A vertex
            // at the height of the ray is thus not counted twice, and horizontal edges drop out
            // before the division by b.y - a.y could be by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
    }
    return in;
}

// The input's vertices densified along geodesics at spacing s.
std::vector<Point_2D> dense_geodesics(const std::vector<Point_2D>& vertices, double s)
{
    std::vector<Point_2D> dense;
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        const GeographicLib::GeodesicLine l
            = earth().InverseLine(vertices[i].y, vertices[i].x, vertices[i + 1].y, vertices[i + 1].x);
        // Rounding up keeps the pieces no longer than s: 2500 m at a spacing of 1000 m gives n = 3
        // and points at 0, 833 and 1667 m. The far end is left out because the next segment starts
        // with it.
        const int n = int(std::ceil(l.Distance() / s));
        for (int k = 0; k < n; ++k) {
            double lat = 0.0;
            double lon = 0.0;
            l.Position(l.Distance() * k / n, lat, lon);
            dense.emplace_back(lon, lat);
        }
    }
    // The last vertex starts no segment, so it is added here; the list must not be empty.
    dense.push_back(vertices.back());
    return dense;
}

// Measures against each dense point in turn, so the cost of a check is the buffer's vertices times
// the dense points. An empty list would give infinity.
double distance_to(const std::vector<Point_2D>& dense, const Point_2D& v)
{
    double best = INFINITY;
    for (const Point_2D& p : dense) {
        double s = 0.0;
        earth().Inverse(p.y, p.x, v.y, v.x, s);
        best = std::fmin(best, s);
    }
    return best;
}

TEST(Geodesic_bufferer_oracle, point_buffers_lie_at_the_distance)
{
    const auto wgs84 = Spatial_reference::create(4326);
    // The radii and centres keep the circles clear of the poles and of the antimeridian, which the
    // planar inside test needs.
    for (double d : { 1000.0, 30000.0, 500000.0, 2000000.0 }) {
        for (const Point_2D& centre : { Point_2D(0.0, 0.0), Point_2D(23.5, 48.2), Point_2D(-120.0, -33.0) }) {
            const auto result = Geodesic_bufferer::buffer(
                std::make_shared<Point>(centre.x, centre.y), wgs84, geodesic, nullptr, d, 0.0);
            const auto& polygon = static_cast<const Polygon&>(*result);
            ASSERT_GT(polygon.get_point_count(), 8);
            for (int i = 0; i < polygon.get_point_count(); ++i) {
                const Point_2D v = polygon.get_xy(i);
                double s = 0.0;
                earth().Inverse(centre.y, centre.x, v.y, v.x, s);
                // The tolerance grows with the radius, from about 2 micrometres at 1 km to about 2
                // mm at 2000 km.
                EXPECT_NEAR(s, d, 1e-6 + 1e-9 * d) << d << " vertex " << i;
            }
            EXPECT_TRUE(inside(polygon, centre.x, centre.y));
        }
    }
}

TEST(Geodesic_bufferer_oracle, polyline_and_polygon_buffers_lie_within_the_distance_and_cover_the_input)
{
    const auto wgs84 = Spatial_reference::create(4326);
    // Clockwise, as the engine's exterior rings run.
    const std::vector<Point_2D> path = { { 11.0, 44.0 }, { 13.0, 43.5 }, { 12.5, 41.0 }, { 10.0, 40.0 } };
    for (double d : { 1000.0, 50000.0, 300000.0 }) {
        for (bool ring : { false, true }) {
            std::shared_ptr<Multi_path> input;
            if (ring)
                input = std::make_shared<Polygon>();
            else
                input = std::make_shared<Polyline>();
            input->start_path(path[0].x, path[0].y);
            for (size_t i = 1; i < path.size(); ++i)
                input->line_to(path[i].x, path[i].y);
            std::vector<Point_2D> closed = path;
            // The polygon closes itself, but the dense copy needs the first corner again to cover
            // the closing edge.
            if (ring)
                closed.push_back(path[0]);
            const auto result = Geodesic_bufferer::buffer(input, wgs84, geodesic, nullptr, d, 0.0);
            const auto& polygon = static_cast<const Polygon&>(*result);
            ASSERT_FALSE(polygon.is_empty());
            // Repeats the default that a deviation of 0 asks the bufferer to choose: 1 m at 1 km,
            // 10 m at 50 km and 100 m at 300 km. If that default changes, the lower bound below
            // has to follow.
            double deviation = d > 50000 ? 100.0 : (d > 10000 ? 10.0 : 1.0);
            if (d / deviation < 500)
                deviation = d / 500;
            // At 50 km the spacing is 1000 m and the slack 1000² / 400000 = 2.5 m, so vertices
            // must lie between about 49987.5 and 50002.5 m from the input.
            const double spacing = d / 50.0;
            const std::vector<Point_2D> dense = dense_geodesics(closed, spacing);
            // Dense vertices stand for the input: the nearest of them is at
            // most spacing² / (8 d) farther than the line itself.
            const double slack = spacing * spacing / (8.0 * d) + 1e-6;
            for (int i = 0; i < polygon.get_point_count(); ++i) {
                const Point_2D v = polygon.get_xy(i);
                const double s = distance_to(dense, v);
                if (ring && inside(static_cast<const Polygon&>(*input), v.x, v.y))
                    continue; // a vertex of the input ring itself
                EXPECT_GE(s, d - deviation - 1e-6 - slack) << d << " ring " << ring << " vertex " << i;
                EXPECT_LE(s, d + slack) << d << " ring " << ring << " vertex " << i;
            }
            // The distance bounds alone would accept a buffer with a piece missing; this shows
            // that the input is covered along its whole length.
            for (const Point_2D& p : dense)
                EXPECT_TRUE(inside(polygon, p.x, p.y)) << d << " ring " << ring;
        }
    }
}

} // namespace Geodesic_bufferer_geographiclib_oracle_test
