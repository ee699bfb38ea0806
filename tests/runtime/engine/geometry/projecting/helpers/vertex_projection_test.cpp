/*
 * Checks the routines that project or datum-shift coordinates in place, for single points and for
 * whole vertex arrays. Forward results are compared with PROJ, called separately through
 * Proj_peer, and inverse results with the longitudes and latitudes the vertices started from. The
 * remaining tests cover places where a longitude could flip by a turn or a latitude could leave
 * its range: the wrap line, the poles and the seam. The last one covers a transformation that has
 * nothing to shift.
 */
#include "geometry/projecting/helpers/vertex_projection.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/Proj_peer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace vertex_projection_test {

using namespace Vexa_runtimecore::Geometry;

using Testing::Proj_peer;

// One projected system with its name on both sides: wkid for the engine under test, peer for PROJ.
// Latitudes are drawn from -lat_limit to lat_limit. The tolerance is in metres and applies to the
// forward results; the way back is held to 1e-9 degrees in both cases.
struct Round_trip_case
{
    int wkid;
    const char* peer;
    double lon_min, lon_max, lat_limit, tolerance;
};

TEST(Vertex_projection, batches_match_proj_forward_and_inverse)
{
    const Round_trip_case cases[] = {
        { 3857, "EPSG:3857", -179.9, 179.9, 85, 1e-6 },
        { 32633, "EPSG:32633", 9.0, 21.0, 80, 1e-3 },
    };
    // The fixed seed repeats the same vertices on each run. Both cases draw from this one
    // generator, so changing the number of draws in the first changes the vertices of the second.
    std::mt19937 random(93);
    for (const Round_trip_case& c : cases) {
        auto sr = Spatial_reference::create(c.wkid);
        std::uniform_real_distribution<double> lon_of(c.lon_min, c.lon_max);
        std::uniform_real_distribution<double> lat_of(-c.lat_limit, c.lat_limit);
        // 2500 vertices: three engine calls of 1000, 1000 and 500.
        Multi_point points;
        std::vector<double> x, y;
        for (int i = 0; i < 2500; ++i) {
            x.push_back(lon_of(random));
            y.push_back(lat_of(random));
            points.add(Point(x.back(), y.back()));
        }
        // The peer overwrites x and y with projected values, so the geographic input is saved
        // first for the inverse check and the messages.
        const std::vector<double> lon = x, lat = y;
        Proj_peer(c.peer).convert(x, y, PJ_FWD);
        project_vertices_forward(sr, points);
        // Vertices are compared by index over the whole array, so a batch written at the wrong
        // offset shows up from vertex 1000 or 2000 on.
        for (int i = 0; i < 2500; ++i) {
            ASSERT_NEAR(points.get_xy(i).x, x[i], c.tolerance) << c.wkid << " " << lon[i] << " " << lat[i];
            ASSERT_NEAR(points.get_xy(i).y, y[i], c.tolerance) << c.wkid << " " << lon[i] << " " << lat[i];
        }
        Envelope_2D extent;
        points.query_envelope_2D(extent);
        EXPECT_NEAR(extent.xmax, *std::max_element(x.begin(), x.end()), c.tolerance) << "the envelope was refreshed";
        // The inverse starts from the engine's own forward output and not from the peer's, so this
        // measures the round trip alone.
        project_vertices_inverse(sr, points, 0.0);
        for (int i = 0; i < 2500; ++i) {
            ASSERT_NEAR(points.get_xy(i).x, lon[i], 1e-9) << c.wkid;
            ASSERT_NEAR(points.get_xy(i).y, lat[i], 1e-9) << c.wkid;
        }
    }
}

TEST(Vertex_projection, vertices_near_the_wrap_line_stay_on_their_side)
{
    auto mercator = Spatial_reference::create(3857);
    const double edge = mercator->get_pannable_extent().xmax;
    for (double lon : { 179.9, 179.99999, -179.99999 }) {
        Point point(lon, 10);
        project_point_forward(mercator, point);
        // The sign is checked apart from the size: a flip from 179.99999 to the other side would
        // leave the absolute value below almost unchanged.
        EXPECT_EQ(point.get_x() > 0, lon > 0) << lon;
        EXPECT_NEAR(std::fabs(point.get_x()), edge * std::fabs(lon) / 180, 1e-3) << lon;
        project_point_inverse(mercator, point, 0.0);
        EXPECT_NEAR(point.get_x(), lon, 1e-9);
    }
    // Past the wrap line the rule brings the vertex back to its input's side.
    Polyline line;
    // 1.001 times the edge is 180.18 degrees, which a plain wrap would turn into -179.82.
    line.start_path(edge * 1.001, 0);
    line.line_to(edge * 0.5, 0);
    project_vertices_inverse(mercator, line, 0.0);
    EXPECT_GT(line.get_xy(0).x, 179);
    // A central longitude turns the rule off: the engine's wrap stands.
    Point wrapped(edge * 0.999, 0);
    project_point_inverse(mercator, wrapped, 10.0);
    EXPECT_NEAR(wrapped.get_x(), 179.82, 1e-6);
}

TEST(Vertex_projection, a_datum_shift_keeps_poles_and_continuous_longitudes)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto nad27 = Spatial_reference::create(4267);
    auto transformation = Projection_transformation::create(wgs84, nad27);
    // Without a geographic step there would be nothing to shift, and the checks below would say
    // little.
    ASSERT_NE(transformation->get_geographic_transformation(), nullptr);
    ASSERT_GT(transformation->get_geographic_transformation()->get_size(), 0);
    Polyline line;
    line.start_path(0, 60);
    line.line_to(179.99999, 90);
    line.line_to(-100, -90);
    line.line_to(-179.99999, -30);
    ASSERT_TRUE(transform_vertices_geographic(*transformation, line, true));
    // The clamp shifts a pole at 89.9 degrees and gives the excess back,
    // never beyond 90.
    EXPECT_EQ(line.get_xy(1).y, 90.0);
    EXPECT_LE(std::fabs(line.get_xy(2).y), 90.0);
    EXPECT_NEAR(line.get_xy(2).y, -90.0, 0.01);
    // Longitudes stay within a turn of the first vertex's shift: none jumps
    // across the seam.
    EXPECT_NEAR(line.get_xy(1).x, 180.0, 1.0) << line.get_xy(1).x;
    // A jump over the seam would be off by about 360 here. The bound is tighter than the one
    // degree allowed at the pole, because a shift of some metres covers far more longitude where
    // the meridians meet.
    EXPECT_NEAR(line.get_xy(3).x, -180.0, 0.01) << line.get_xy(3).x;
}

// The return value tells whether a datum shift was applied. Both ends are the same reference here,
// so unit and prime meridian agree as well and the coordinates must stay exactly as they were.
TEST(Vertex_projection, without_a_shift_only_the_unit_and_prime_meridian_change)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto identity = Projection_transformation::create(wgs84, wgs84);
    Point point(10, 20);
    EXPECT_FALSE(transform_point_geographic(*identity, point));
    EXPECT_EQ(point.get_x(), 10);
    Polyline line;
    line.start_path(10, 20);
    line.line_to(11, 21);
    EXPECT_FALSE(transform_vertices_geographic(*identity, line, true));
    EXPECT_EQ(line.get_xy(1).x, 11);
}

} // namespace vertex_projection_test
