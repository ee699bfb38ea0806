#include "geometry/projecting/project/Operator_project.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/Proj_peer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace project_proj_oracle_test {

using namespace Vexa_runtimecore::Geometry;

using Testing::Proj_peer;

struct Oracle_case
{
    int wkid;
    const char* peer;
    double lon_min, lon_max, lat_limit;
    double metres, degrees; // the largest differences allowed
};

// Compact shapes round random centres (no side is 20 times another, so the
// projected input's thin-polygon densification stays out of the way): a
// multipoint, a polyline and a polygon of the same vertices.
std::vector<std::shared_ptr<Multi_vertex_geometry>> random_shapes(std::mt19937& random, const Oracle_case& c)
{
    std::uniform_real_distribution<double> lon_of(c.lon_min + 1, c.lon_max - 1);
    std::uniform_real_distribution<double> lat_of(-c.lat_limit + 1, c.lat_limit - 1);
    std::vector<std::shared_ptr<Multi_vertex_geometry>> shapes;
    for (int k = 0; k < 20; ++k) {
        const double lon = lon_of(random);
        const double lat = lat_of(random);
        auto points = std::make_shared<Multi_point>();
        auto line = std::make_shared<Polyline>();
        auto ring = std::make_shared<Polygon>();
        for (int i = 0; i < 12; ++i) {
            // Clockwise, as the engine's exterior rings run.
            const double angle = -2 * 3.141592653589793 * i / 12;
            const double x = lon + 0.8 * std::cos(angle);
            const double y = lat + 0.8 * std::sin(angle);
            points->add(Point(x, y));
            if (i == 0) {
                line->start_path(x, y);
                ring->start_path(x, y);
            } else {
                line->line_to(x, y);
                ring->line_to(x, y);
            }
        }
        shapes.push_back(points);
        shapes.push_back(line);
        shapes.push_back(ring);
    }
    return shapes;
}

void expect_vertices(
    const Geometry& result, const std::vector<Point_2D>& expected, double tolerance, const std::string& what)
{
    // A ring clipped to a horizon may start at another vertex: each vertex
    // is matched with the nearest expected one.
    const auto& vertices = static_cast<const Multi_vertex_geometry&>(result);
    ASSERT_EQ(vertices.get_point_count(), int(expected.size())) << what;
    double worst = 0;
    for (int i = 0; i < vertices.get_point_count(); ++i) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const Point_2D& e : expected)
            nearest = std::min(
                nearest, std::max(std::fabs(vertices.get_xy(i).x - e.x), std::fabs(vertices.get_xy(i).y - e.y)));
        worst = std::max(worst, nearest);
    }
    EXPECT_LE(worst, tolerance) << what;
}

TEST(Project_oracle, vertices_match_proj_both_ways)
{
    const Oracle_case cases[] = {
        { 3857, "EPSG:3857", -179.0, 179.0, 84.0, 1e-6, 1e-11 },
        // The projection engine's transverse Mercator series and PROJ's
        // differ by up to 1.3e-6 m within 3 degrees of the central meridian
        // (up to 1e-4 m at the zone's edges); the operator adds nothing.
        { 32633, "EPSG:32633", 12.0, 18.0, 80.0, 2e-6, 2e-11 },
    };
    std::mt19937 random(94);
    const auto project = Operator_project::local();
    const auto wgs84 = Spatial_reference::create(4326);
    for (const Oracle_case& c : cases) {
        const Proj_peer peer(c.peer);
        const auto target = Spatial_reference::create(c.wkid);
        const auto forward = Projection_transformation::create(wgs84, target);
        const auto inverse = Projection_transformation::create(target, wgs84);
        for (const auto& shape : random_shapes(random, c)) {
            const std::string what = std::string(c.peer) + " type " + std::to_string(shape->get_type());
            const auto projected = project->execute(shape, forward, nullptr);
            expect_vertices(*projected, peer.convert(*shape, PJ_FWD), c.metres, what + " forward");
            const auto& projected_vertices = static_cast<const Multi_vertex_geometry&>(*projected);
            const auto back = project->execute(projected, inverse, nullptr);
            expect_vertices(*back, peer.convert(projected_vertices, PJ_INV), c.degrees, what + " inverse");
        }
    }
}

} // namespace project_proj_oracle_test
