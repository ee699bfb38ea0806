#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/geodetic/area/Geodetic_area_calculator.h"
#include "geometry/geodetic/area/Operator_geodetic_area.h"
#include "geometry/geodetic/area/loxodrome_area.h"
#include "geometry/geodetic/area/make_equal_area_spatial_reference.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <proj.h>

#include <algorithm>
#include <cmath>

namespace Operator_geodetic_area_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

double area(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, int curve_type)
{
    return Operator_geodetic_area::local()->execute(geometry, sr, curve_type, nullptr);
}

// The peer's area of the ring (longitude, latitude in degrees), unsigned:
// the smaller of the two parts of the globe the ring divides.
double peer_area(const Vertices& ring, int curve_type)
{
    double perimeter = 0.0;
    double result = 0.0;
    if (curve_type == 1) {
        const GeographicLib::Rhumb rhumb(wgs84_a, wgs84_f);
        GeographicLib::PolygonAreaRhumb polygon(rhumb);
        for (const auto& v : ring)
            polygon.AddPoint(v.second, v.first);
        polygon.Compute(false, true, perimeter, result);
    } else {
        const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
        GeographicLib::PolygonArea polygon(geodesic);
        for (const auto& v : ring)
            polygon.AddPoint(v.second, v.first);
        polygon.Compute(false, true, perimeter, result);
    }
    return std::fabs(result);
}

// A seeded random star-shaped ring around the centre: simple by
// construction, clockwise, radii between a quarter and all of the radius.
Vertices random_ring(std::mt19937_64& random, double lon, double lat, double radius, int count)
{
    std::uniform_real_distribution<double> angle(0.0, 2.0 * pi);
    std::uniform_real_distribution<double> reach(0.25 * radius, radius);
    std::vector<double> angles;
    for (int i = 0; i < count; ++i)
        angles.push_back(angle(random));
    std::sort(angles.begin(), angles.end(), std::greater<double>());
    Vertices ring;
    for (double a : angles) {
        const double r = reach(random);
        ring.emplace_back(lon + r * std::cos(a), lat + r * std::sin(a));
    }
    return ring;
}

Vertices reversed(Vertices ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

TEST(Operator_geodetic_area, kinds_of_geometry_and_refused_arguments)
{
    auto wgs84 = Spatial_reference::create(4326);
    EXPECT_EQ(area(*polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 } }), wgs84, 0), 0.0);
    EXPECT_EQ(area(*multi_point({ { 0, 0 }, { 1, 1 } }), wgs84, 0), 0.0);
    EXPECT_EQ(area(Point(1, 1), wgs84, 1), 0.0);
    EXPECT_EQ(area(Polygon(), wgs84, 0), 0.0);

    const Vertices corners = { { 10, 20 }, { 10, 25 }, { 14, 25 }, { 14, 20 } };
    for (int curve_type : { 0, 1, 2, 3 }) {
        EXPECT_DOUBLE_EQ(area(Envelope(10, 20, 14, 25), wgs84, curve_type), area(*polygon(corners), wgs84, curve_type))
            << "curve type " << curve_type;
    }

    expect_engine_error([&] { area(*polygon(corners), nullptr, 0); }, invalid_argument, "");
    expect_engine_error([&] { area(*polygon(corners), Spatial_reference::create_local(), 0); }, invalid_argument, "");
    expect_engine_error([&] { area(*polygon(corners), Spatial_reference::create_local(), 4); }, invalid_argument, "");
}

// Star-shaped rings of growing size on both sides of the equator, across it
// and poleward of 45 degrees (where the polar azimuthal projection does the
// work), against the peer's polygon areas.
TEST(Operator_geodetic_area, random_wgs84_polygons_against_the_peer)
{
    auto wgs84 = Spatial_reference::create(4326);
    std::mt19937_64 random(96);
    struct Place
    {
        double lon, lat, radius;
    };
    const Place places[] = { { 0, 0, 0.01 }, { 10, 5, 1 }, { -60, -30, 5 }, { 120, 0, 20 }, { 30, 60, 10 },
        { -100, -70, 8 }, { 170, 40, 9 }, { 0, 80, 6 } };
    for (const Place& place : places) {
        for (int sample = 0; sample < 3; ++sample) {
            const Vertices ring = random_ring(random, place.lon, place.lat, place.radius, 12);
            const auto shape = polygon(ring);
            for (int curve_type : { 0, 1 }) {
                const double expected = std::fabs(peer_area(ring, curve_type));
                // The closed form for loxodromes cancels large strip terms
                // in tiny rings across the equator: a tenth of a square
                // metre there.
                const double tolerance = curve_type == 0 ? expected * 1e-8 : expected * 1e-10 + 0.1;
                EXPECT_NEAR(area(*shape, wgs84, curve_type), expected, tolerance)
                    << "curve type " << curve_type << " around " << place.lon << ", " << place.lat << " radius "
                    << place.radius;
            }
            // Great elliptic arcs and normal sections run within metres to
            // tens of metres of the geodesic over these distances.
            const double geodesic = area(*shape, wgs84, 0);
            EXPECT_NEAR(area(*shape, wgs84, 2), geodesic, geodesic * 1e-4);
            EXPECT_NEAR(area(*shape, wgs84, 3), geodesic, geodesic * 1e-4);
        }
    }
}

TEST(Operator_geodetic_area, orientation_holes_and_sign)
{
    auto wgs84 = Spatial_reference::create(4326);
    const Vertices clockwise = { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    for (int curve_type : { 0, 1 })
        EXPECT_DOUBLE_EQ(
            area(*polygon(reversed(clockwise)), wgs84, curve_type), area(*polygon(clockwise), wgs84, curve_type));

    // A hole subtracts, for the geodesic family and for loxodromes.
    auto with_hole = polygon(clockwise);
    const Vertices hole = { { 2, 2 }, { 4, 2 }, { 4, 4 }, { 2, 4 } };
    with_hole->start_path(hole[0].first, hole[0].second);
    for (std::size_t i = 1; i < hole.size(); ++i)
        with_hole->line_to(hole[i].first, hole[i].second);
    for (int curve_type : { 0, 1 }) {
        const double expected = peer_area(clockwise, curve_type) - peer_area(hole, curve_type);
        EXPECT_NEAR(area(*with_hole, wgs84, curve_type), expected, expected * 1e-8);
    }
}

TEST(Operator_geodetic_area, loxodromes_between_the_poles_and_degenerate_ellipsoids)
{
    auto wgs84 = Spatial_reference::create(4326);
    EXPECT_TRUE(std::isnan(area(*polygon({ { 0, 90 }, { 0, -90 }, { 10, -90 }, { 10, 90 } }), wgs84, 1)));
    // A band from the equator to the pole: the area between them per radian.
    const double band = area(*polygon({ { 0, 0 }, { 0, 90 }, { 90, 90 }, { 90, 0 } }), wgs84, 1);
    EXPECT_NEAR(band, std::fabs(peer_area({ { 0, 0 }, { 0, 90 }, { 90, 90 }, { 90, 0 } }, 1)), 1e-2);

    // On the sphere the strip function is sin(phi) and the mean over a rhumb
    // line from the equator to phi is -ln(cos(phi)) / psi(phi).
    const double phi = 30 * degree;
    const double mean = -std::log(std::cos(phi)) / std::atanh(std::sin(phi));
    EXPECT_NEAR(loxodrome_edge_area(0, 0, 1, phi, 0.0), mean, 1e-14);
    EXPECT_NEAR(loxodrome_edge_area(0, -phi, 1, 0, 0.0), -mean, 1e-14) << "mirrored in the south";
    EXPECT_DOUBLE_EQ(loxodrome_edge_area(0, phi, 2, phi, 0.0), 2 * std::sin(phi)) << "along a parallel";
    EXPECT_DOUBLE_EQ(loxodrome_edge_area(0, pi / 2, 2, pi / 2, 0.0), 2.0) << "at the pole";
    // The degenerate e2 = 1 has no area off the poles and no NaN.
    EXPECT_EQ(loxodrome_edge_area(0, 0.1, 1, 0.5, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(loxodrome_edge_area(0, pi / 2, 1, pi / 2, 1.0), 0.5);
}

TEST(Operator_geodetic_area, radian_and_degree_systems_agree)
{
    auto degrees = Spatial_reference::create(4326);
    auto radians = Spatial_reference::create_from_wkt(
        "GEOGCS[\"GCS_WGS_1984_Radians\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Radian\",1.0]]");
    const Vertices ring = { { 5, 40 }, { 7, 44 }, { 12, 43 }, { 11, 38 } };
    Vertices in_radians;
    for (const auto& v : ring)
        in_radians.emplace_back(v.first * degree, v.second * degree);
    for (int curve_type : { 0, 1 }) {
        const double expected = area(*polygon(ring), degrees, curve_type);
        EXPECT_NEAR(area(*polygon(in_radians), radians, curve_type), expected, expected * 1e-9)
            << "curve type " << curve_type;
    }
}

// The temporary system: polar azimuthal poleward of 45 degrees, cylindrical
// elsewhere, in metres, on the radian geographic system.
TEST(Operator_geodetic_area, equal_area_system_choice)
{
    const auto radian_gcs = make_radian_geographic_reference(*Spatial_reference::create(4326));
    const auto polar = make_equal_area_spatial_reference(radian_gcs, Envelope_2D { 0.1, 0.8, 0.3, 1.0 });
    const auto cylindrical = make_equal_area_spatial_reference(radian_gcs, Envelope_2D { 0.1, -0.2, 0.3, 1.0 });
    EXPECT_NE(polar->get_text().find("Lambert_Azimuthal_Equal_Area"), std::string::npos) << polar->get_text();
    EXPECT_NE(cylindrical->get_text().find("Cylindrical_Equal_Area"), std::string::npos) << cylindrical->get_text();
    EXPECT_NE(polar->get_text().find("EqualAreaPCS"), std::string::npos);
}

// Edges under 50 m in the equal-area system are not refined: the area is the
// planar area of the projected ring there.
TEST(Operator_geodetic_area, short_edges_give_the_planar_equal_area)
{
    auto wgs84 = Spatial_reference::create(4326);
    const Vertices ring = { { 12, 47 }, { 12, 47.0003 }, { 12.0004, 47.0003 }, { 12.0004, 47 } };
    Vertices in_radians;
    for (const auto& v : ring)
        in_radians.emplace_back(v.first * degree, v.second * degree);
    auto projected = polygon(in_radians);
    Envelope_2D extent;
    projected->query_envelope_2D(extent);
    project_vertices_forward(
        make_equal_area_spatial_reference(make_radian_geographic_reference(*wgs84), extent), *projected);
    const double planar = std::fabs(projected->calculate_area_2D());
    EXPECT_NEAR(area(*polygon(ring), wgs84, 0), planar, planar * 1e-12);
    EXPECT_NEAR(planar, peer_area(ring, 0), planar * 1e-8);

    // No edge is refined, so the first two levels agree at once.
    Geodetic_area_calculator calculator(wgs84, 0, nullptr);
    EXPECT_NEAR(calculator.calculate(*polygon(ring)), planar, planar * 1e-12);
    EXPECT_EQ(calculator.get_midpoint_count(), 0);
    EXPECT_EQ(calculator.get_level_count(), 2);
}

// A polygon in Web Mercator across the edge of its pannable range is cut
// and folded (or moved) before measuring; the caller's polygon stays as it
// was.
TEST(Operator_geodetic_area, pannable_projected_polygons_are_moved_or_folded)
{
    auto mercator = Spatial_reference::create(3857);
    const double half_world = 20037508.342789244;
    struct Case
    {
        double lon_min, lon_max;
    };
    for (const Case c : { Case { 175, 185 }, Case { 185, 195 }, Case { -10, 10 } }) {
        const Vertices lonlat = { { c.lon_min, 10 }, { c.lon_min, 20 }, { c.lon_max, 20 }, { c.lon_max, 10 } };
        Vertices xy;
        for (const auto& v : lonlat)
            xy.emplace_back(v.first / 180.0 * half_world, std::log(std::tan(pi / 4 + v.second * degree / 2)) * wgs84_a);
        // Web Mercator's y is on the sphere; the peer's ring is the same
        // vertices back in longitude and latitude.
        Vertices back;
        for (const auto& v : xy)
            back.emplace_back(
                v.first / half_world * 180.0, (2 * std::atan(std::exp(v.second / wgs84_a)) - pi / 2) / degree);
        const auto shape = polygon(xy);
        const auto copy = polygon(xy);
        const double expected = std::fabs(peer_area(back, 0));
        EXPECT_NEAR(area(*shape, mercator, 0), expected, expected * 1e-8) << c.lon_min << " to " << c.lon_max;
        EXPECT_TRUE(shape->equals(*copy));
    }
}

TEST(Operator_geodetic_area, progress_tracker_is_called_and_may_abandon)
{
    auto wgs84 = Spatial_reference::create(4326);
    std::mt19937_64 random(7);
    const auto shape = polygon(random_ring(random, 0, 0, 40, 50));
    Progress_tracker tracker;
    static int calls = 0;
    calls = 0;
    tracker.callback = [](Progress_tracker*) { ++calls; };
    Operator_geodetic_area::local()->execute(*shape, wgs84, 0, &tracker);
    EXPECT_GT(calls, 0);

    tracker.callback = [](Progress_tracker*) { throw std::runtime_error("stop"); };
    EXPECT_THROW(Operator_geodetic_area::local()->execute(*shape, wgs84, 0, &tracker), std::runtime_error);
}

} // namespace Operator_geodetic_area_test
