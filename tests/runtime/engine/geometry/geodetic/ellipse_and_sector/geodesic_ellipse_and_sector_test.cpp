/*
 * Checks the geodesic ellipse and sector builders against GeographicLib, used as an independent
 * peer. Built vertices are turned back into distance and azimuth by from_center, or computed a
 * second time from the ellipse's parametric form and the peer's direct problem. The builders take
 * directions in radians counterclockwise from east, while the peer uses azimuths in degrees
 * clockwise from north, so the tests convert between the two. In wkid 4326 a point holds longitude
 * in x and latitude in y, the reverse of the peer's argument order. Further tests cover vertex
 * counts, refused arguments, a projected reference and shapes that nearly reach the antipode.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_ellipse.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_sector.h"
#include "geometry/geodetic/ellipse_and_sector/create_local_azimuthal_equidistant.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace geodesic_ellipse_and_sector_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

const GeographicLib::Geodesic& peer()
{
    // Built on the first call and then shared by the tests, so from_center can be called per
    // vertex without setting the ellipsoid up again.
    static const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    return geodesic;
}

// Distance and azimuth (degrees) of a vertex from the centre.
std::pair<double, double> from_center(const Point_2D& center, const Point_2D& vertex)
{
    double s = 0, azi1 = 0, azi2 = 0;
    // The peer wants latitude before longitude, hence y before x. Of the two azimuths only azi1,
    // the one at the centre, is returned; azi2 belongs to the far end of the line.
    peer().Inverse(center.y, center.x, vertex.y, vertex.x, s, azi1, azi2);
    return { s, azi1 };
}

// Fixes the reference to wkid 4326, so the centre is in degrees while the axes and the segment are
// in metres. The default maximum is 2^31 - 1, large enough that the segment length alone decides
// the count unless a test passes a cap.
std::shared_ptr<Multi_vertex_geometry> ellipse(int type, const Point_2D& center, double a1, double a2, double direction,
    double segment, std::uint32_t max_points = 2147483647u)
{
    return std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_ellipse_by_segment_length(
        type, Spatial_reference::create(4326), center, a1, a2, direction, segment, max_points, nullptr));
}

TEST(Geodesic_ellipse, a_circle_has_its_count_its_radius_and_runs_clockwise)
{
    const Point_2D center(-75, 40);
    auto circle = ellipse(Geometry_type::Polygon, center, 1000, 1000, 0, 100);
    // The circumference is 2 * pi * 1000 = 6283 m; over segments of 100 m that is 62.8, which
    // gives 63 vertices.
    ASSERT_EQ(circle->get_point_count(), 63);
    for (int i = 0; i < 63; ++i)
        EXPECT_NEAR(from_center(center, circle->get_xy(i)).first, 1000.0, 1e-6) << i;
    // Clockwise: the engine's exterior rings have a positive area.
    EXPECT_GT(static_cast<const Polygon&>(*circle).calculate_ring_area_2D(0), 0.0);

    auto open = ellipse(Geometry_type::Polyline, center, 1000, 1000, 0, 100);
    // A Polyline has to repeat its first vertex to close, 63 + 1 = 64. The Polygon closes
    // implicitly and the Multi_point has nothing to close, so both stay at 63.
    ASSERT_EQ(open->get_point_count(), 64);
    EXPECT_EQ(open->get_xy(63), open->get_xy(0));
    EXPECT_EQ(ellipse(Geometry_type::Multi_point, center, 1000, 1000, 0, 100)->get_point_count(), 63);

    // 6283 m over 1e6 m would round to no vertex at all; the lower bound lifts the count to 10.
    EXPECT_EQ(ellipse(Geometry_type::Polygon, center, 1000, 1000, 0, 1e6)->get_point_count(), 10) << "at least 10";
    // Segments of 1 m would ask for 6283 vertices, so here the cap of 40 decides.
    EXPECT_EQ(ellipse(Geometry_type::Polygon, center, 1000, 1000, 0, 1, 40)->get_point_count(), 40);
}

TEST(Geodesic_ellipse, vertices_lie_where_the_direct_problem_puts_them)
{
    const Point_2D center(12, -33);
    const double a = 5000, b = 2000, direction = 0.3;
    // The smaller axis is passed first, yet the expected values below use a = 5000 as the axis
    // along the direction: the builder has to sort the two itself.
    auto shape = ellipse(Geometry_type::Multi_point, center, b, a, direction, 250);
    const int n = shape->get_point_count();
    for (int k = 0; k < n; ++k) {
        // The parameter decreases with k, which makes the expected order clockwise. At k = 0 it is
        // 0 and the vertex is the major axis' end, about (4777, 1478) m east and north of the
        // centre.
        const double u = -2 * pi * k / n;
        // The ellipse point (a cos u, b sin u) rotated counterclockwise by the direction; x counts
        // east and y north.
        const double x = a * std::cos(u) * std::cos(direction) - b * std::sin(u) * std::sin(direction);
        const double y = a * std::cos(u) * std::sin(direction) + b * std::sin(u) * std::cos(direction);
        double lat = 0, lon = 0;
        // With x before y, atan2 measures from north clockwise, which is the azimuth the peer
        // expects. The planar length can be used as geodesic distance because an azimuthal
        // equidistant layout keeps distance and bearing from its centre.
        peer().Direct(center.y, center.x, std::atan2(x, y) / degree, std::hypot(x, y), lat, lon);
        double s = 0;
        // Comparing by the distance between the two positions gives a tolerance in metres, here 1
        // mm, that means the same at any latitude.
        peer().Inverse(lat, lon, shape->get_xy(k).y, shape->get_xy(k).x, s);
        EXPECT_LT(s, 1e-3) << k;
    }
}

TEST(Geodesic_ellipse, the_larger_axis_follows_the_direction_whichever_is_given_first)
{
    const Point_2D center(0, 0);
    auto shape = ellipse(Geometry_type::Multi_point, center, 500, 2000, 0, 50);
    // The first vertex is the major axis' end: 2000 m due east.
    const auto first = from_center(center, shape->get_xy(0));
    EXPECT_NEAR(first.first, 2000, 1e-6);
    EXPECT_NEAR(first.second, 90, 1e-9);
}

TEST(Geodesic_ellipse, counts_are_bounded_and_bad_lengths_refused)
{
    const Point_2D center(5, 5);
    // A zero second axis counts like a circle: no fall back to the maximum.
    // Both zero: the ten-point minimum at the centre. Every type keeps its
    // points, the flat polygon too.
    struct Flat
    {
        // Geometry type to build, followed by the counts expected with one axis zero and with both
        // zero. The Polyline's are one higher for its closing vertex.
        int type;
        int line_count;
        int dot_count;
    };
    for (const Flat& f : { Flat { Geometry_type::Multi_point, 63, 10 }, Flat { Geometry_type::Polygon, 63, 10 },
             Flat { Geometry_type::Polyline, 64, 11 } }) {
        SCOPED_TRACE(f.type);
        auto flat = ellipse(f.type, center, 1000, 0, 0.4, 100);
        ASSERT_EQ(flat->get_point_count(), f.line_count);
        EXPECT_EQ(flat->get_type(), f.type);
        // Laid along the major axis, the first vertex at its end.
        const auto first = from_center(center, flat->get_xy(0));
        EXPECT_NEAR(first.first, 1000, 1e-6);
        // A direction of 0.4 radians is 22.9 degrees counterclockwise from east, so the azimuth is
        // 90 - 22.9 = 67.1 degrees.
        EXPECT_NEAR(first.second, 90 - 0.4 / degree, 1e-9);
        auto dot = ellipse(f.type, center, 0, 0, 0, 100);
        ASSERT_EQ(dot->get_point_count(), f.dot_count);
        // Index 7 is valid for the three types, since the smallest count is 10; with no extent the
        // vertices coincide with the centre.
        EXPECT_NEAR(dot->get_xy(7).x, 5, 1e-12);
        EXPECT_NEAR(dot->get_xy(7).y, 5, 1e-12);
    }

    auto sr = Spatial_reference::create(4326);
    auto make = [&](double a1, double a2, double segment, std::uint32_t max_points) {
        construct_geodesic_ellipse_by_segment_length(
            Geometry_type::Polygon, sr, center, a1, a2, 0, segment, max_points, nullptr);
    };
    expect_engine_error([&] { make(1000, 1000, 100, 0); }, invalid_argument, "max_point_count");
    const double nan = std::nan("");
    // INFINITY is a float, so it needs the cast: the braced list deduces a single element type.
    for (double segment : { 0.0, -5.0, nan, double(INFINITY) }) {
        SCOPED_TRACE(segment);
        expect_engine_error([&] { make(1000, 1000, segment, 100); }, invalid_argument, "max_segment_length");
    }
    // An axis that is not finite is expected under the same text as a bad segment length, although
    // the segment of 100 is valid here.
    expect_engine_error([&] { make(nan, 1000, 100, 100); }, invalid_argument, "max_segment_length");
    expect_engine_error([&] { make(1000, INFINITY, 100, 100); }, invalid_argument, "max_segment_length");
    expect_engine_error(
        [&] {
            construct_geodesic_ellipse(
                Geometry_type::Polygon, Spatial_reference::create_local(), center, 20, nullptr, 1, 1, 0);
        },
        invalid_argument, "");
}

TEST(Geodesic_ellipse, a_projected_reference_takes_the_centre_and_the_vertices_through_its_system)
{
    auto mercator = Spatial_reference::create(3857);
    // (0, 0) is the origin of both systems.
    auto shape = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_ellipse_by_segment_length(
        Geometry_type::Multi_point, mercator, Point_2D(0, 0), 1000, 1000, 0, 100, 100, nullptr));
    // The count follows from the metric radius as in wkid 4326, 62.8 giving 63, and stays below
    // the cap of 100.
    ASSERT_EQ(shape->get_point_count(), 63);
    // On the equator Mercator is true to scale east-west.
    EXPECT_NEAR(shape->get_xy(0).x, 1000, 1e-3);
    EXPECT_NEAR(shape->get_xy(0).y, 0, 1e-6);
}

TEST(Geodesic_ellipse, a_continental_ellipse_keeps_its_radii)
{
    const double radius = 5e6;
    // The circumference over 1e6 m is about 31.4, so the cap of 30 is what fixes the count.
    auto wide = ellipse(Geometry_type::Multi_point, Point_2D(0, 0), radius, radius, 0, 1e6, 30);
    ASSERT_EQ(wide->get_point_count(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR(from_center({ 0, 0 }, wide->get_xy(i)).first, radius, 1e-3) << i;
}

TEST(Geodesic_ellipse, one_reaching_the_antipode_covers_the_earth_but_a_cap_round_the_antipode)
{
    // Within 10 m of the antipodal distance (half the meridian, 20003931 m,
    // from a point of the equator) the layout is larger than the local
    // projection's horizon, a disk a little short of the antipode: what comes
    // back is that horizon, the whole earth less a small cap.
    struct Case
    {
        // Both positions are longitude and latitude in degrees; the antipode is the centre's
        // longitude turned by 180 and its latitude negated.
        Point_2D center;
        Point_2D antipode;
    };
    // The first antipode lies on the antimeridian, where the cap is split between both edges of
    // the map; the second lies in the open, away from the equator.
    const Case cases[] = { { { 0, 0 }, { 180, 0 } }, { { 30, 45 }, { -150, -45 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << ", " << c.center.y);
        auto far = ellipse(Geometry_type::Polygon, c.center, 20003925, 20003925, 0, 1e6);
        // Type and emptiness are asserted before the static_cast below, which does not check the
        // type itself.
        ASSERT_EQ(far->get_type(), Geometry_type::Polygon);
        ASSERT_FALSE(far->is_empty());
        const auto& shape = static_cast<const Polygon&>(*far);

        Envelope_2D extent;
        shape.query_envelope_2D(extent);
        EXPECT_DOUBLE_EQ(extent.xmin, -180);
        EXPECT_DOUBLE_EQ(extent.xmax, 180);
        EXPECT_DOUBLE_EQ(extent.ymin, -90);
        EXPECT_DOUBLE_EQ(extent.ymax, 90);
        // The cap is under a degree across: a few square degrees at most.
        const double missing = 360.0 * 180.0 - shape.calculate_area_2D();
        // The whole map is 64800 square degrees. A cap of 100 km radius spans about 0.9 degrees,
        // so some 2.5 square degrees at the equator and about 1.4 times that at latitude 45. The
        // lower bound makes sure a hole is left at all.
        EXPECT_GT(missing, 0.5);
        EXPECT_LT(missing, 10.0);

        // The centre, the far side of the earth and both poles are in; the
        // antipode is not.
        for (const Point_2D& inside : { c.center, Point_2D(c.center.x + 90, 0), Point_2D(c.center.x - 90, 0),
                 Point_2D(0, 89.9), Point_2D(0, -89.9), Point_2D(c.antipode.x - 3, c.antipode.y) })
            EXPECT_EQ(is_point_in_polygon(shape, inside, 0.0), 1) << inside.x << ", " << inside.y;
        EXPECT_EQ(is_point_in_polygon(shape, c.antipode, 0.0), 0);

        // Away from the frame, the boundary is the horizon: a cap of well
        // under 100 km round the antipode.
        for (int i = 0; i < shape.get_point_count(); ++i) {
            const Point_2D vertex = shape.get_xy(i);
            // Vertices at latitude 90 or -90 belong to the map's frame. From the centre (0, 0) a
            // pole is only about 10002 km away, so it would fail the horizon check below.
            if (std::fabs(vertex.y) == 90)
                continue;
            const double distance = from_center(c.center, vertex).first;
            EXPECT_GT(distance, 20003925 - 1e5) << i;
            EXPECT_LT(distance, 20003925) << i;
        }
    }
}

TEST(Local_azimuthal_equidistant, is_named_as_published_and_centred_on_the_point)
{
    auto local = create_local_azimuthal_equidistant(Spatial_reference::create(4326), Point_2D(10, 20));
    const std::string text = local->get_text();
    EXPECT_NE(text.find("INTERNALAzimutalEquidistant"), std::string::npos) << text;
    EXPECT_NE(text.find("Azimuthal_Equidistant"), std::string::npos) << text;
    EXPECT_EQ(local->get_coordinate_system_type(), 2);
}

TEST(Geodesic_sector, a_quarter_runs_clockwise_from_east_to_south)
{
    const Point_2D center(20, 45);
    auto sr = Spatial_reference::create(4326);
    // The arguments after the two axes are the direction, the start angle, the swept angle, the
    // segment length and the maximum; a positive sweep runs clockwise.
    auto sector = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_sector_by_segment_length(
        Geometry_type::Polyline, sr, center, 1000, 1000, 0, 0, pi / 2, 50, 1000, nullptr));
    const int count = sector->get_point_count();
    // Arc of round(pi/2 * 1000 / 50) = 31 points, radii of 20 points each
    // sharing the centre and the arc's ends; the Polyline ends on its first
    // point.
    ASSERT_EQ(count, 31 + 19 + 19);
    EXPECT_EQ(sector->get_xy(count - 1), sector->get_xy(0));
    // Both ends of the arc are included, so 31 vertices span 30 steps of 3 degrees; vertex 10, for
    // instance, lies at azimuth 120.
    for (int j = 0; j < 31; ++j) {
        const auto polar = from_center(center, sector->get_xy(j));
        EXPECT_NEAR(polar.first, 1000, 1e-6);
        EXPECT_NEAR(polar.second, 90 + 90.0 * j / 30, 1e-6) << j;
    }
    // The arc takes indices 0 to 30. The first radius adds 19 vertices, 31 to 49, the last of
    // which is the centre.
    EXPECT_NEAR(from_center(center, sector->get_xy(31 + 18)).first, 0, 1e-6) << "through the centre";

    auto polygon = construct_geodesic_sector_by_segment_length(
        Geometry_type::Polygon, sr, center, 1000, 1000, 0, 0, pi / 2, 50, 1000, nullptr);
    // The second radius drops the vertex that would repeat the arc's start, leaving 18 instead of
    // the Polyline's 19.
    EXPECT_EQ(static_cast<const Multi_vertex_geometry&>(*polygon).get_point_count(), 31 + 19 + 18);
}

TEST(Geodesic_sector, a_full_turn_sweeps_the_whole_ellipse_and_counts_are_bounded)
{
    auto sr = Spatial_reference::create(4326);
    // The sweep of 7 radians exceeds 2 * pi = 6.28 and is limited to one full turn. The counts are
    // explicit: 40 for the arc and 10 for a radius.
    auto full = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_sector(
        Geometry_type::Multi_point, sr, Point_2D(0, 0), 40, 10, nullptr, 1000, 1000, 0, 0, 7));
    // The arc starts and ends due east, going round through south.
    EXPECT_NEAR(from_center({ 0, 0 }, full->get_xy(0)).second, 90, 1e-6);
    // Vertex 5 is at 90 + 46.2 = 136.2 degrees, still below 180, so the peer's azimuth has not
    // wrapped to negative values.
    EXPECT_NEAR(from_center({ 0, 0 }, full->get_xy(5)).second, 90 + 360.0 * 5 / 39, 1e-6);
    EXPECT_NEAR(from_center({ 0, 0 }, full->get_xy(39)).second, 90, 1e-6);

    // Arc pi * 1000 and radius 1000 points shrink to share the maximum of
    // 100: 50 and 50.
    auto capped = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_sector_by_segment_length(
        Geometry_type::Multi_point, sr, Point_2D(0, 0), 1000, 0, 0, 0, pi, 1, 100, nullptr));
    // The maximum bounds the arc plus one radius, not the total of 147. The first radius adds 49
    // to the arc's 50, and the second 48, since it shares both the centre and the arc's start.
    EXPECT_EQ(capped->get_point_count(), 50 + 49 + 48);

    expect_engine_error(
        [&] {
            construct_geodesic_sector(Geometry_type::Polygon, Spatial_reference::create_local(), Point_2D(0, 0), 10, 10,
                nullptr, 1, 1, 0, 0, 1);
        },
        invalid_argument, "construct_geodesic_sector: local sr");
    expect_engine_error(
        [&] {
            construct_geodesic_sector_by_segment_length(
                Geometry_type::Polygon, sr, Point_2D(0, 0), 1, 1, 0, 0, 1, 10, 0, nullptr);
        },
        invalid_argument, "max_point_count");
}

TEST(Geodesic_ellipse, centres_without_a_finite_position_lie_outside_the_horizon)
{
    const double nan = std::nan("");
    // NaN and infinity are tried in either coordinate while the other one stays valid, so a single
    // bad coordinate has to be enough for the refusal.
    for (const Point_2D& c :
        { Point_2D(nan, 10), Point_2D(10, nan), Point_2D(INFINITY, 10), Point_2D(10, -INFINITY) }) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.y);
        // The refusal must be the same whether the centre is given in degrees or in projected
        // metres, and for both builders with their own name in the text.
        for (const int wkid : { 4326, 3857 }) {
            const auto sr = Spatial_reference::create(wkid);
            expect_engine_error(
                [&] {
                    construct_geodesic_ellipse_by_segment_length(
                        Geometry_type::Polygon, sr, c, 1000, 500, 0, 100, 1000, nullptr);
                },
                invalid_argument, "construct_geodesic_ellipse: center point is outside the horizon");
            expect_engine_error(
                [&] {
                    construct_geodesic_sector(Geometry_type::Polygon, sr, c, 20, 10, nullptr, 1000, 500, 0, 0, 1.0);
                },
                invalid_argument, "construct_geodesic_sector: center point is outside the horizon");
        }
    }
}

} // namespace geodesic_ellipse_and_sector_test
