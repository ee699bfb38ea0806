#include "geometry/projecting/project/Operator_project.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/Proj_peer.h"
#include "support/Geos_context.h"
#include "support/Geos_geometry.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace project_proj_oracle_test {

using namespace Vexa_runtimecore::Geometry;

using Testing::Geos_context;
using Testing::Geos_geometry;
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

// A strip as one clockwise ring: from corner, length along the direction
// (cos angle, sin angle), width to its left.
std::shared_ptr<Polygon> strip(Point_2D corner, double angle, double length, double width)
{
    const Point_2D along(length * std::cos(angle), length * std::sin(angle));
    const Point_2D left(-width * std::sin(angle), width * std::cos(angle));
    auto ring = std::make_shared<Polygon>();
    ring->start_path(corner.x, corner.y);
    ring->line_to(corner.x + left.x, corner.y + left.y);
    ring->line_to(corner.x + left.x + along.x, corner.y + left.y + along.y);
    ring->line_to(corner.x + along.x, corner.y + along.y);
    return ring;
}

// The ring's outline sampled every step units, closed, converted by PROJ.
std::vector<Point_2D> outline_by_proj(const Polygon& ring, double step, const Proj_peer& peer)
{
    std::vector<double> x, y;
    const int count = ring.get_point_count();
    for (int i = 0; i <= count; ++i) {
        const Point_2D from = ring.get_xy(i % count);
        if (i == count) {
            x.push_back(from.x);
            y.push_back(from.y);
            break;
        }
        const Point_2D to = ring.get_xy((i + 1) % count);
        const int pieces = std::max(1, int(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / step)));
        for (int k = 0; k < pieces; ++k) {
            x.push_back(from.x + (to.x - from.x) * k / pieces);
            y.push_back(from.y + (to.y - from.y) * k / pieces);
        }
    }
    peer.convert(x, y, PJ_INV);
    std::vector<Point_2D> out;
    for (std::size_t i = 0; i < x.size(); ++i)
        out.emplace_back(x[i], y[i]);
    return out;
}

// The larger of the two one-sided distances between PROJ's dense outline
// and the projected ring: each sample's distance to the ring's segments,
// and each vertex's distance to the outline's.
double outline_distance(const std::vector<Point_2D>& truth, const Geometry& projected)
{
    const Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, static_cast<unsigned>(truth.size()), 2);
    for (std::size_t i = 0; i < truth.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, static_cast<unsigned>(i), truth[i].x, truth[i].y);
    const Geos_geometry truth_line(context, GEOSGeom_createLineString_r(context, sequence));
    const Geos_geometry ring(context, Testing::to_geos_lines(context, projected));
    double worst = 0;
    const auto farthest = [&](const GEOSGeometry* target, const std::vector<Point_2D>& points) {
        const GEOSPreparedGeometry* prepared = GEOSPrepare_r(context, target);
        for (const Point_2D& p : points) {
            const Geos_geometry point(context, GEOSGeom_createPointFromXY_r(context, p.x, p.y));
            double distance = std::numeric_limits<double>::infinity();
            GEOSPreparedDistance_r(context, prepared, point.get(), &distance);
            worst = std::max(worst, distance);
        }
        GEOSPreparedGeom_destroy_r(context, prepared);
    };
    farthest(ring.get(), truth);
    std::vector<Point_2D> vertices;
    const auto& multipath = static_cast<const Multi_vertex_geometry&>(projected);
    for (int i = 0; i < multipath.get_point_count(); ++i)
        vertices.push_back(multipath.get_xy(i));
    farthest(truth_line.get(), vertices);
    return worst;
}

// A polygon far longer than it is wide is cut into pieces before it is
// inverse-projected, so its two long sides stay apart. The pieces stay few
// for strips of metres across a zone or out to a horizon, and the outline
// still follows PROJ's own within the output's tolerance.
TEST(Project_oracle, thin_polygons_take_few_pieces_and_follow_proj)
{
    struct Thin_case
    {
        const char* what;
        int wkid;
        const char* peer; // null where the engine's series and PROJ part ways
        std::shared_ptr<Polygon> shape;
    };
    // An export area of 184 bytes: a metre high, reaching out to the
    // transverse Mercator's horizon.
    auto to_the_horizon = std::make_shared<Polygon>();
    to_the_horizon->start_path(0, 0);
    to_the_horizon->line_to(0, 1);
    to_the_horizon->line_to(2.2e19, 1);
    to_the_horizon->line_to(2.2e19, 0);
    const Thin_case cases[] = {
        { "800 km by 10 m across a UTM zone", 32633, "EPSG:32633", strip({ 100000, 5000000 }, 0, 800000, 10) },
        { "2,000 km by 10 m north along a UTM zone's edge", 32633, "EPSG:32633",
            strip({ 780000, 3000000 }, 3.141592653589793 / 2, 2000000, 10) },
        { "1,000 km by 2 m in an Arctic stereographic", 3995, "EPSG:3995",
            strip({ -500000, -2000000 }, 0, 1000000, 2) },
        { "1,000 km by 2 m in an Arctic azimuthal", 3574, "EPSG:3574", strip({ -500000, -2000000 }, 0, 1000000, 2) },
        { "1 m high out to the horizon of CRTM05", 5367, nullptr, to_the_horizon },
    };
    const auto wgs84 = Spatial_reference::create(4326);
    const double tolerance = wgs84->get_tolerance(0);
    for (const Thin_case& c : cases) {
        const auto to_wgs84 = Projection_transformation::create(Spatial_reference::create(c.wkid), wgs84);
        const auto start = std::chrono::steady_clock::now();
        const auto projected = Operator_project::local()->execute(c.shape, to_wgs84, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_FALSE(projected->is_empty()) << c.what;
        // 12 million vertices and 5 s for the horizon strip, 160,002 for the
        // strip across the zone, when every piece was as long as the width.
        EXPECT_LE(static_cast<const Polygon&>(*projected).get_point_count(), 20010) << c.what;
        EXPECT_LT(seconds, 3.0) << c.what;
        Envelope_2D extent;
        projected->query_envelope_2D(extent);
        EXPECT_TRUE(extent.xmin >= -180 && extent.xmax <= 180 && extent.ymin >= -90 && extent.ymax <= 90) << c.what;
        if (c.peer != nullptr) {
            const Proj_peer peer(c.peer);
            EXPECT_LE(outline_distance(outline_by_proj(*c.shape, 10.0, peer), *projected), tolerance) << c.what;
        }
    }
}

} // namespace project_proj_oracle_test
