/*
 * Checks ellipses, sectors and the local azimuthal equidistant reference used for geodesic shapes,
 * with GeographicLib as the independent measure. The helpers build ellipses in wkid 4326 and turn
 * a vertex into its distance and azimuth from the centre. Engine angles are radians
 * counterclockwise from east for the ellipse's direction, whereas the peer reports degrees
 * clockwise from north: direction 0 therefore appears as azimuth 90. Most expected counts follow
 * from a length divided by the segment length, held between a minimum and the given maximum.
 */
#include "geodetic_test_support.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_ellipse.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_sector.h"
#include "geometry/geodetic/ellipse_and_sector/create_local_azimuthal_equidistant.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

namespace {

const GeographicLib::Geodesic& peer()
{
    // A function-local static: it is constructed once, on first use, and the reference returned
    // stays valid for the rest of the run.
    static const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    return geodesic;
}

// Distance and azimuth (degrees) of a vertex from the centre.
std::pair<double, double> from_center(const Point_2D& center, const Point_2D& vertex)
{
    double s = 0, azi1 = 0, azi2 = 0;
    // Latitude goes first, so y is passed before x. The result is in metres and degrees, and the
    // azimuth at the vertex, azi2, is not passed on.
    peer().Inverse(center.y, center.x, vertex.y, vertex.x, s, azi1, azi2);
    return { s, azi1 };
}

// The axes may be given in either order. The result is cast without a check, which holds for the
// Polygon, Polyline and Multi_point types used here.
std::shared_ptr<Multi_vertex_geometry> ellipse(int type, const Point_2D& center, double a1, double a2, double direction,
    double segment, std::uint32_t max_points = 2147483647u)
{
    return std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_ellipse_by_segment_length(
        type, Spatial_reference::create(4326), center, a1, a2, direction, segment, max_points, nullptr));
}

} // namespace

TEST(Geodesic_ellipse, a_circle_has_its_count_its_radius_and_runs_clockwise)
{
    const Point_2D center(-75, 40);
    auto circle = ellipse(Geometry_type::Polygon, center, 1000, 1000, 0, 100);
    // 2 * pi * 1000 / 100 = 62.8, hence 63 vertices.
    ASSERT_EQ(circle->get_point_count(), 63);
    for (int i = 0; i < 63; ++i)
        EXPECT_NEAR(from_center(center, circle->get_xy(i)).first, 1000.0, 1e-6) << i;
    // Clockwise: the engine's exterior rings have a positive area.
    EXPECT_GT(static_cast<const Polygon&>(*circle).calculate_ring_area_2D(0), 0.0);

    auto open = ellipse(Geometry_type::Polyline, center, 1000, 1000, 0, 100);
    ASSERT_EQ(open->get_point_count(), 64);
    // The closing vertex must equal the first one exactly, not just within a tolerance.
    EXPECT_EQ(open->get_xy(63), open->get_xy(0));
    EXPECT_EQ(ellipse(Geometry_type::Multi_point, center, 1000, 1000, 0, 100)->get_point_count(), 63);

    // One segment of 1000 km is far longer than the circle's 6283 m, so the lower bound applies.
    EXPECT_EQ(ellipse(Geometry_type::Polygon, center, 1000, 1000, 0, 1e6)->get_point_count(), 10) << "at least 10";
    // At 1 m per segment the circle would need 6283 vertices; the maximum wins.
    EXPECT_EQ(ellipse(Geometry_type::Polygon, center, 1000, 1000, 0, 1, 40)->get_point_count(), 40);
}

TEST(Geodesic_ellipse, vertices_lie_where_the_direct_problem_puts_them)
{
    const Point_2D center(12, -33);
    const double a = 5000, b = 2000, direction = 0.3;
    // Passed as b, a: the longer axis comes second and must still be the one laid along the
    // direction.
    auto shape = ellipse(Geometry_type::Multi_point, center, b, a, direction, 250);
    const int n = shape->get_point_count();
    for (int k = 0; k < n; ++k) {
        // The negative sign runs the parameter clockwise, matching the order of the built
        // vertices. Dividing by n and not n - 1 leaves the start unrepeated, as a Multi_point
        // requires.
        const double u = -2 * pi * k / n;
        // East and north offsets of the ellipse point after turning it counterclockwise by the
        // direction.
        const double x = a * std::cos(u) * std::cos(direction) - b * std::sin(u) * std::sin(direction);
        const double y = a * std::cos(u) * std::sin(direction) + b * std::sin(u) * std::cos(direction);
        double lat = 0, lon = 0;
        // The offsets become a bearing and a length from the centre, for which the swapped atan2
        // arguments give the angle from north. The peer then walks that far along the geodesic to
        // the expected position.
        peer().Direct(center.y, center.x, std::atan2(x, y) / degree, std::hypot(x, y), lat, lon);
        double s = 0;
        peer().Inverse(lat, lon, shape->get_xy(k).y, shape->get_xy(k).x, s);
        // The bound is 1 mm on the ground, not a difference in degrees.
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
    // East is azimuth 90, which corresponds to direction 0.
    EXPECT_NEAR(first.second, 90, 1e-9);
}

TEST(Geodesic_ellipse, counts_are_bounded_and_bad_lengths_refused)
{
    const Point_2D center(5, 5);
    // A zero second axis counts like a circle: no fall back to the maximum.
    EXPECT_EQ(ellipse(Geometry_type::Multi_point, center, 1000, 0, 0, 100)->get_point_count(), 63);
    // Both zero: the ten-point minimum at the centre.
    auto dot = ellipse(Geometry_type::Multi_point, center, 0, 0, 0, 100);
    ASSERT_EQ(dot->get_point_count(), 10);
    // Any index up to 9 would do; the ellipse has no extent, so its vertices fall on the centre.
    EXPECT_NEAR(dot->get_xy(7).x, 5, 1e-12);

    auto sr = Spatial_reference::create(4326);
    // Keeps the type, reference, centre and direction fixed, so that a refusal can be traced to
    // the argument a call varies.
    auto make = [&](double a1, double a2, double segment, std::uint32_t max_points) {
        construct_geodesic_ellipse_by_segment_length(
            Geometry_type::Polygon, sr, center, a1, a2, 0, segment, max_points, nullptr);
    };
    expect_engine_error([&] { make(1000, 1000, 100, 0); }, invalid_argument, "max_point_count");
    const double nan = std::nan("");
    // Zero, negative, NaN and infinite lengths are refused alike. The cast turns the float macro
    // INFINITY into the double that the list needs.
    for (double segment : { 0.0, -5.0, nan, double(INFINITY) }) {
        SCOPED_TRACE(segment);
        expect_engine_error([&] { make(1000, 1000, segment, 100); }, invalid_argument, "max_segment_length");
    }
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
    // The radius is in metres on the ellipsoid and not in map units, so the count is the same 63
    // as in degrees.
    ASSERT_EQ(shape->get_point_count(), 63);
    // On the equator Mercator is true to scale east-west.
    EXPECT_NEAR(shape->get_xy(0).x, 1000, 1e-3);
    EXPECT_NEAR(shape->get_xy(0).y, 0, 1e-6);
}

TEST(Geodesic_ellipse, a_continental_ellipse_keeps_its_radii_and_one_reaching_the_antipode_is_still_built)
{
    const double radius = 5e6;
    auto wide = ellipse(Geometry_type::Multi_point, Point_2D(0, 0), radius, radius, 0, 1e6, 30);
    // 2 * pi * 5e6 / 1e6 is about 31.4, just over the maximum of 30, which therefore sets the
    // count.
    ASSERT_EQ(wide->get_point_count(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR(from_center({ 0, 0 }, wide->get_xy(i)).first, radius, 1e-3) << i;

    // Within 10 m of the antipodal distance (half the meridian, 20003931 m,
    // from a point of the equator): built, not refused.
    auto far = ellipse(Geometry_type::Multi_point, Point_2D(0, 0), 20003925, 20003925, 0, 1e7, 30);
    EXPECT_EQ(far->get_type(), Geometry_type::Multi_point);
}

TEST(Local_azimuthal_equidistant, is_named_as_published_and_centred_on_the_point)
{
    auto local = create_local_azimuthal_equidistant(Spatial_reference::create(4326), Point_2D(10, 20));
    const std::string text = local->get_text();
    // Both names have to occur in the same definition text, which is printed if either is absent.
    EXPECT_NE(text.find("INTERNALAzimutalEquidistant"), std::string::npos) << text;
    EXPECT_NE(text.find("Azimuthal_Equidistant"), std::string::npos) << text;
    EXPECT_EQ(local->get_coordinate_system_type(), 2);
}

TEST(Geodesic_sector, a_quarter_runs_clockwise_from_east_to_south)
{
    const Point_2D center(20, 45);
    auto sr = Spatial_reference::create(4326);
    auto sector = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_sector_by_segment_length(
        Geometry_type::Polyline, sr, center, 1000, 1000, 0, 0, pi / 2, 50, 1000, nullptr));
    const int count = sector->get_point_count();
    // Arc of round(pi/2 * 1000 / 50) = 31 points, radii of 20 points each
    // sharing the centre and the arc's ends; the Polyline ends on its first
    // point.
    ASSERT_EQ(count, 31 + 19 + 19);
    EXPECT_EQ(sector->get_xy(count - 1), sector->get_xy(0));
    // Thirty steps of 3 degrees lead from azimuth 90 to 180, with both ends being vertices.
    for (int j = 0; j < 31; ++j) {
        const auto polar = from_center(center, sector->get_xy(j));
        EXPECT_NEAR(polar.first, 1000, 1e-6);
        EXPECT_NEAR(polar.second, 90 + 90.0 * j / 30, 1e-6) << j;
    }
    // Index 49 is the end of the first radius: 31 arc vertices, then 19 more that do not repeat
    // the arc's last vertex.
    EXPECT_NEAR(from_center(center, sector->get_xy(31 + 18)).first, 0, 1e-6) << "through the centre";

    auto polygon = construct_geodesic_sector_by_segment_length(
        Geometry_type::Polygon, sr, center, 1000, 1000, 0, 0, pi / 2, 50, 1000, nullptr);
    // The ring closes by itself, so one vertex fewer than in the Polyline: 68 instead of 69.
    EXPECT_EQ(static_cast<const Multi_vertex_geometry&>(*polygon).get_point_count(), 31 + 19 + 18);
}

TEST(Geodesic_sector, a_full_turn_sweeps_the_whole_ellipse_and_counts_are_bounded)
{
    auto sr = Spatial_reference::create(4326);
    // An angle of 7 radians is more than a full turn and is cut to 2 * pi, so vertices 0 and 39
    // both lie due east.
    auto full = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_sector(
        Geometry_type::Multi_point, sr, Point_2D(0, 0), 40, 10, nullptr, 1000, 1000, 0, 0, 7));
    // The arc starts and ends due east, going round through south.
    EXPECT_NEAR(from_center({ 0, 0 }, full->get_xy(0)).second, 90, 1e-6);
    // 40 vertices make 39 steps of 9.23 degrees; the fifth step reaches azimuth 136.2.
    EXPECT_NEAR(from_center({ 0, 0 }, full->get_xy(5)).second, 90 + 360.0 * 5 / 39, 1e-6);
    EXPECT_NEAR(from_center({ 0, 0 }, full->get_xy(39)).second, 90, 1e-6);

    // Arc pi * 1000 and radius 1000 points shrink to share the maximum of
    // 100: 50 and 50.
    auto capped = std::static_pointer_cast<Multi_vertex_geometry>(construct_geodesic_sector_by_segment_length(
        Geometry_type::Multi_point, sr, Point_2D(0, 0), 1000, 0, 0, 0, pi, 1, 100, nullptr));
    // Uncapped, the arc would take about 3142 points and the radius 1000. The limit of 100 covers
    // the arc and one radius; the second radius comes on top, less the centre and the arc's start
    // that it shares, for 147 points.
    EXPECT_EQ(capped->get_point_count(), 50 + 49 + 48);

    expect_engine_error(
        [&] {
            construct_geodesic_sector(Geometry_type::Polygon, Spatial_reference::create_local(), Point_2D(0, 0), 10, 10,
                nullptr, 1, 1, 0, 0, 1);
        },
        invalid_argument, "construct_geodesic_sector: local sr");
    expect_engine_error(
        [&] {
            // The other arguments are valid, so the maximum of 0 alone causes the refusal.
            construct_geodesic_sector_by_segment_length(
                Geometry_type::Polygon, sr, Point_2D(0, 0), 1, 1, 0, 0, 1, 10, 0, nullptr);
        },
        invalid_argument, "max_point_count");
}
