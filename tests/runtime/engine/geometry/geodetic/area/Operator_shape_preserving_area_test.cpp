#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/geodetic/area/Equal_area_zone_cache.h"
#include "geometry/geodetic/area/Operator_geodetic_area.h"
#include "geometry/geodetic/area/Operator_shape_preserving_area.h"
#include "geometry/geodetic/area/adaptive_sub_area.h"
#include "geometry/geodetic/area/area_by_refinement.h"
#include "geometry/geodetic/area/calculate_shape_preserving_area.h"
#include "geometry/geodetic/area/create_equal_area_reference.h"
#include "geometry/geodetic/area/equal_area_zones.h"
#include "geometry/geodetic/area/pannable_band_area.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Operator_shape_preserving_area_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

constexpr int internal_error = 19;

const char* const radian_wgs84 = "GEOGCS[\"GCS_WGS_1984_Radians\",DATUM[\"D_WGS_1984\","
                                 "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                                 "UNIT[\"Radian\",1.0]]";
const char* const grad_wgs84 = "GEOGCS[\"GCS_WGS_1984_Grads\",DATUM[\"D_WGS_1984\","
                               "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                               "UNIT[\"Grad\",0.01570796326794897]]";

double area(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr)
{
    return Operator_shape_preserving_area::local()->execute(geometry, sr, nullptr);
}

using Rings = std::vector<Vertices>;

std::shared_ptr<Polygon> polygon_of(const Rings& rings)
{
    auto shape = std::make_shared<Polygon>();
    for (const Vertices& ring : rings) {
        shape->start_path(ring[0].first, ring[0].second);
        for (std::size_t i = 1; i < ring.size(); ++i)
            shape->line_to(ring[i].first, ring[i].second);
    }
    return shape;
}

Rings mapped(const Rings& rings, const std::function<std::pair<double, double>(double, double)>& map)
{
    Rings result;
    for (const Vertices& ring : rings) {
        Vertices out;
        for (const auto& v : ring)
            out.push_back(map(v.first, v.second));
        result.push_back(out);
    }
    return result;
}

// The area between the equator and latitude phi per radian of longitude on
// WGS 84 with axis 1 (the authalic strip function).
double strip(double phi)
{
    const double e2 = wgs84_f * (2 - wgs84_f);
    const double s = std::sin(phi);
    if (s == 0)
        return 0;
    const double es = std::sqrt(e2) * s;
    return (1 - e2) / 2 * s * (1 / (1 - e2 * s * s) + std::atanh(es) / es);
}

// Longitude and latitude (radians) of a point of a system's plane.
using To_geographic = std::function<std::pair<double, double>(double, double)>;

// The area bounded by the rings, each edge straight in the system's own
// coordinates: a^2 times the integral of S(phi) dlambda along every edge,
// followed in those coordinates (composite 5-point Gauss-Legendre over 64
// pieces per edge, dlambda/dt by a central difference). Clockwise rings
// count positive. A constant subtracted from S per ring (a closed ring's
// longitudes sum to nothing) keeps small rings far from the equator free of
// cancellation.
double quadrature_area(const Rings& rings, const To_geographic& to_geographic)
{
    static const double nodes[5]
        = { -0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640 };
    static const double weights[5]
        = { 0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665, 0.2369268850561891 };
    const int pieces = 64;
    const double h = 1e-6;
    double total = 0;
    for (const Vertices& ring : rings) {
        const double reference = strip(to_geographic(ring[0].first, ring[0].second).second);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto& p = ring[i == 0 ? ring.size() - 1 : i - 1];
            const auto& q = ring[i];
            auto at = [&](double t) {
                return to_geographic(p.first + t * (q.first - p.first), p.second + t * (q.second - p.second));
            };
            if (at(0.0).first == at(1.0).first && p.first == q.first)
                continue;
            for (int k = 0; k < pieces; ++k) {
                for (int j = 0; j < 5; ++j) {
                    const double t = (k + 0.5 + 0.5 * nodes[j]) / pieces;
                    const double dlon = (at(t + h).first - at(t - h).first) / (2 * h);
                    total += weights[j] * 0.5 / pieces * (strip(at(t).second) - reference) * dlon;
                }
            }
        }
    }
    return wgs84_a * wgs84_a * total;
}

std::pair<double, double> degrees_to_radians(double lon, double lat)
{
    return { lon * degree, lat * degree };
}

// Web Mercator on the sphere of WGS 84's axis, whose latitudes are read as
// geodetic ones.
std::pair<double, double> to_web_mercator(double lon, double lat)
{
    return { wgs84_a * lon * degree, wgs84_a * std::log(std::tan(pi / 4 + lat * degree / 2)) };
}

std::pair<double, double> from_web_mercator(double x, double y)
{
    return { x / wgs84_a, std::atan(std::sinh(y / wgs84_a)) };
}

// A seeded random star-shaped ring around the centre, simple by
// construction; clockwise, or counter-clockwise for a hole. The angles are
// spread evenly with a random jitter, so that every edge keeps more than a
// tenth of the radius from the centre; radii are between a quarter and all
// of the radius.
Vertices star(std::mt19937_64& random, double lon, double lat, double radius, int count, bool clockwise)
{
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::uniform_real_distribution<double> reach(0.25 * radius, radius);
    const double phase = jitter(random) * 2 * pi;
    Vertices ring;
    for (int i = 0; i < count; ++i) {
        const double a = phase + (i + jitter(random)) * 2 * pi / count * (clockwise ? -1 : 1);
        const double r = reach(random);
        ring.emplace_back(lon + r * std::cos(a), lat + r * std::sin(a));
    }
    return ring;
}

// A hole that every ring of star() around the same centre holds.
Vertices hole(std::mt19937_64& random, double lon, double lat, double radius, int count)
{
    return star(random, lon, lat, 0.1 * radius, count, false);
}

struct Random_polygon
{
    Rings rings;
    std::string label;
};

// Cells from 0.01 to 20 degrees across, within 85 degrees of the equator;
// some across the equator, some across 180 degrees of longitude, every
// third with a hole.
std::vector<Random_polygon> random_polygons()
{
    std::mt19937_64 random(113);
    const double radii[] = { 0.01, 0.1, 1, 5, 20 };
    std::vector<Random_polygon> polygons;
    for (int i = 0; i < 30; ++i) {
        const double radius = radii[i % 5];
        std::uniform_real_distribution<double> lon(-180, 180);
        std::uniform_real_distribution<double> lat(-(85 - radius), 85 - radius);
        double centre_lon = lon(random);
        double centre_lat = lat(random);
        if (i % 7 == 3)
            centre_lat = 0.3 * radius;
        if (i % 6 == 2)
            centre_lon = 180 - 0.4 * radius;
        Random_polygon polygon;
        polygon.rings.push_back(star(random, centre_lon, centre_lat, radius, 5 + i % 9, true));
        if (i % 3 == 0)
            polygon.rings.push_back(hole(random, centre_lon, centre_lat, radius, 4 + i % 4));
        polygon.label = "radius " + std::to_string(radius) + " at " + std::to_string(centre_lon) + ", "
            + std::to_string(centre_lat) + (polygon.rings.size() > 1 ? " with a hole" : "");
        polygons.push_back(polygon);
    }
    return polygons;
}

double relative_error(double value, double expected)
{
    return std::fabs(value - expected) / std::fabs(expected);
}

// GeographicLib's area of the rings with every edge followed through n
// points in the system's coordinates, at n and 2n points and extrapolated
// to the limit: the geodesic chords' error falls as 1/n². Clockwise rings
// count positive.
double peer_area(const Rings& rings, const To_geographic& to_geographic)
{
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    const auto with = [&](int per_edge) {
        double total = 0;
        for (const Vertices& ring : rings) {
            GeographicLib::PolygonArea polygon(geodesic);
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const auto& p = ring[i];
                const auto& q = ring[(i + 1) % ring.size()];
                for (int k = 0; k < per_edge; ++k) {
                    const double t = double(k) / per_edge;
                    const auto g
                        = to_geographic(p.first + t * (q.first - p.first), p.second + t * (q.second - p.second));
                    polygon.AddPoint(g.second / degree, g.first / degree);
                }
            }
            double perimeter = 0;
            double area = 0;
            polygon.Compute(false, true, perimeter, area);
            total -= area;
        }
        return total;
    };
    const double coarse = with(400);
    const double fine = with(800);
    return fine + (fine - coarse) / 3;
}

TEST(Operator_shape_preserving_area, kinds_of_geometry_and_refused_arguments)
{
    auto wgs84 = Spatial_reference::create(4326);
    EXPECT_EQ(area(*polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 } }), wgs84), 0.0);
    EXPECT_EQ(area(*multi_point({ { 0, 0 }, { 1, 1 } }), wgs84), 0.0);
    EXPECT_EQ(area(Point(1, 1), wgs84), 0.0);
    EXPECT_EQ(area(Polygon(), wgs84), 0.0);
    EXPECT_EQ(area(Envelope(), wgs84), 0.0);

    const Vertices corners = { { 10, 20 }, { 10, 25 }, { 14, 25 }, { 14, 20 } };
    EXPECT_EQ(area(Envelope(10, 20, 14, 25), wgs84), area(*polygon(corners), wgs84));

    // Z, M and identifiers are dropped before measuring.
    auto with_attributes = polygon(corners);
    with_attributes->add_attribute(Semantics::z);
    with_attributes->add_attribute(Semantics::m);
    for (int i = 0; i < with_attributes->get_point_count(); ++i) {
        with_attributes->set_attribute(Semantics::z, i, 0, 1000.0 * i);
        with_attributes->set_attribute(Semantics::m, i, 0, 7.0 * i);
    }
    EXPECT_EQ(area(*with_attributes, wgs84), area(*polygon(corners), wgs84));
    EXPECT_TRUE(with_attributes->has_attribute(Semantics::z)) << "the caller's copy keeps them";

    // The geodetic area's shape-preserving curve type is this operator.
    EXPECT_EQ(
        Operator_geodetic_area::local()->execute(*polygon(corners), wgs84, 4, nullptr), area(*polygon(corners), wgs84));

    expect_engine_error([&] { area(*polygon(corners), nullptr); }, invalid_argument, "");
    expect_engine_error([&] { area(*polygon(corners), Spatial_reference::create_local()); }, invalid_argument, "");
}

TEST(Operator_shape_preserving_area, a_vertex_that_is_not_a_number_is_refused_by_name)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> bad[] = { { nan, 25 }, { 14, nan }, { inf, 25 }, { 14, -inf } };
    for (int wkid : { 4326, 3857 }) {
        auto sr = Spatial_reference::create(wkid);
        const double s = wkid == 4326 ? 1.0 : 100000.0;
        for (const auto& [x, y] : bad) {
            auto shape = polygon({ { 10 * s, 20 * s }, { 10 * s, 25 * s }, { 14 * s, 25 * s }, { 14 * s, 20 * s } });
            shape->set_xy(2, x * s, y * s);
            expect_engine_error(
                [&] { area(*shape, sr); }, invalid_argument, "shape-preserving area: a vertex is NaN or infinite");
        }
    }
}

// Random rings with and without holes against the quadrature of the strip
// function along their straight edges: in degrees, in radians, and drawn
// in Web Mercator, where a straight edge is a different curve of the
// earth.
TEST(Operator_shape_preserving_area, random_wgs84_polygons_against_the_strip_quadrature)
{
    auto degrees = Spatial_reference::create(4326);
    auto radians = Spatial_reference::create_from_wkt(radian_wgs84);
    auto mercator = Spatial_reference::create(3857);
    for (const Random_polygon& shape : random_polygons()) {
        SCOPED_TRACE(shape.label);
        const double expected = quadrature_area(shape.rings, degrees_to_radians);
        EXPECT_LT(relative_error(area(*polygon_of(shape.rings), degrees), expected), 1e-6) << "degrees";

        const Rings in_radians = mapped(shape.rings, degrees_to_radians);
        EXPECT_LT(relative_error(area(*polygon_of(in_radians), radians), expected), 1e-6) << "radians";

        const Rings in_mercator = mapped(shape.rings, to_web_mercator);
        const double expected_mercator = quadrature_area(in_mercator, from_web_mercator);
        EXPECT_LT(relative_error(area(*polygon_of(in_mercator), mercator), expected_mercator), 1e-6) << "Web Mercator";
    }
}

// A ring across 180 degrees (cut into strips and moved into range) and a
// cap wholly north of 85 degrees (measured by refinement), in degrees and
// in Web Mercator; the caller's polygon stays as it was.
TEST(Operator_shape_preserving_area, across_the_antimeridian_and_round_the_pole)
{
    auto degrees = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    const Rings across = { { { 170, -10 }, { 175, 30 }, { 195, 20 }, { 190, -20 } } };
    const Rings cap = { { { -180, 85.5 }, { -180, 90 }, { 180, 90 }, { 180, 85.5 } } };
    const Rings high = { { { -30, 86 }, { 40, 89 }, { 120, 87 }, { 110, 85.2 } } };
    for (const Rings& rings : { across, cap, high }) {
        const auto shape = polygon_of(rings);
        const auto copy = polygon_of(rings);
        const double expected = quadrature_area(rings, degrees_to_radians);
        EXPECT_LT(relative_error(area(*shape, degrees), expected), 1e-6) << rings[0][0].first;
        EXPECT_TRUE(shape->equals(*copy));
    }
    // The cap is the zone poleward of 85.5 degrees.
    const double zone = 2 * pi * wgs84_a * wgs84_a * (strip(pi / 2) - strip(85.5 * degree));
    EXPECT_LT(relative_error(area(*polygon_of(cap), degrees), zone), 1e-6);
    // The whole world: every strip and band at once.
    const double earth = 4 * pi * wgs84_a * wgs84_a * strip(pi / 2);
    EXPECT_LT(relative_error(area(Envelope(-180, -90, 180, 90), degrees), earth), 1e-6);

    for (const Rings& rings : { across, high }) {
        const Rings in_mercator = mapped(rings, to_web_mercator);
        const double expected = quadrature_area(in_mercator, from_web_mercator);
        EXPECT_LT(relative_error(area(*polygon_of(in_mercator), mercator), expected), 1e-6) << rings[0][0].first;
    }
}

// A system that does not wrap: straight edges of UTM zone 33N, followed on
// the earth through PROJ's inverse projection.
TEST(Operator_shape_preserving_area, polygons_of_a_system_that_does_not_pan)
{
    auto utm = Spatial_reference::create(32633);
    ASSERT_FALSE(utm->is_pannable());
    PJ_CONTEXT* context = proj_context_create();
    PJ* projection = proj_create_crs_to_crs(context, "EPSG:32633", "EPSG:4326", nullptr);
    ASSERT_NE(projection, nullptr);
    const To_geographic inverse = [&](double x, double y) {
        const PJ_COORD lonlat = proj_trans(projection, PJ_FWD, proj_coord(x, y, 0, 0));
        // EPSG:4326 is latitude first.
        return std::make_pair(lonlat.xy.y * degree, lonlat.xy.x * degree);
    };
    std::mt19937_64 random(33);
    for (double radius : { 50.0, 5000.0, 200000.0 }) {
        const Rings rings
            = { star(random, 500000, 5500000, radius, 9, true), hole(random, 500000, 5500000, radius, 5) };
        const double expected = quadrature_area(rings, inverse);
        EXPECT_LT(relative_error(area(*polygon_of(rings), utm), expected), 1e-6) << radius;
    }
    proj_destroy(projection);
    proj_context_destroy(context);
}

// Latitudes in grads reach 100: the bands are cut at the grad values of
// their degree limits, so nothing past 90 grads is lost.
TEST(Operator_shape_preserving_area, a_system_in_grads_measures_up_to_the_pole)
{
    auto grads = Spatial_reference::create_from_wkt(grad_wgs84);
    auto degrees = Spatial_reference::create(4326);
    const Rings in_degrees = { { { 10, 70 }, { 10, 88 }, { 30, 89 }, { 40, 72 } } };
    const Rings in_grads
        = mapped(in_degrees, [](double lon, double lat) { return std::make_pair(lon / 0.9, lat / 0.9); });
    const double expected = area(*polygon_of(in_degrees), degrees);
    EXPECT_LT(relative_error(area(*polygon_of(in_grads), grads), expected), 1e-8);
}

// Tiny polygons end the adaptive passes at their first result; larger ones
// take more passes, never more than seven per piece.
TEST(Operator_shape_preserving_area, passes_end_when_the_area_settles)
{
    auto wgs84 = Spatial_reference::create(4326);
    Shape_preserving_area_counts tiny;
    const double small = calculate_shape_preserving_area(
        *polygon({ { 10, 45 }, { 10, 45.000005 }, { 10.000005, 45.000005 }, { 10.000005, 45 } }), wgs84, nullptr,
        &tiny);
    EXPECT_GT(small, 0.0);
    EXPECT_LE(small, 1.0);
    EXPECT_EQ(tiny.adaptive_pieces, 1);
    EXPECT_EQ(tiny.adaptive_passes, 1);

    Shape_preserving_area_counts large;
    calculate_shape_preserving_area(*polygon({ { 0, 10 }, { 0, 60 }, { 50, 60 }, { 50, 10 } }), wgs84, nullptr, &large);
    EXPECT_GT(large.adaptive_pieces, 0);
    EXPECT_GT(large.adaptive_passes, large.adaptive_pieces);
    EXPECT_LE(large.adaptive_passes, 7 * large.adaptive_pieces);
    EXPECT_EQ(large.refinement_evaluations, 0) << "no cap and no fallback";

    Shape_preserving_area_counts cap;
    calculate_shape_preserving_area(*polygon({ { 0, 86 }, { 0, 88 }, { 50, 88 }, { 50, 86 } }), wgs84, nullptr, &cap);
    EXPECT_EQ(cap.adaptive_pieces, 0);
    EXPECT_GE(cap.refinement_evaluations, 2);
}

// Small and thin polygons where edges bend hardest or the equal-area plane
// stretches them most: near 85 degrees in Web Mercator (where the project
// operator used to densify their images along the wrong lines), and round
// the pole in degrees (where a halving that barely moved the sum ended the
// refinement). GeographicLib's polygon area is the oracle.
TEST(Operator_shape_preserving_area, small_high_and_polar_polygons_agree_with_the_peer)
{
    auto degrees = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    // Each was off by 6e-5, 5e-6 and 9e-7 before.
    const Rings fixtures[] = {
        { { { 107.789858, 86.469608 }, { 107.952465, 86.100574 }, { 108.059554, 85.424771 }, { 107.315848, 85.604420 },
            { 107.005826, 86.332410 }, { 107.411089, 86.478468 } } },
        { { { -75.669864, 87.308327 }, { -76.614951, 87.701248 }, { -75.280996, 88.808472 },
            { -74.769664, 87.280730 } } },
    };
    for (const Rings& rings : fixtures)
        EXPECT_LT(relative_error(area(*polygon_of(rings), degrees), peer_area(rings, degrees_to_radians)), 1e-7);

    std::mt19937_64 random(118);
    std::uniform_real_distribution<double> lon(-179, 179);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Polar: 0.02 to 1.5 degrees across, up to 89.9 degrees.
        std::uniform_real_distribution<double> polar_lat(85.5, 88.4);
        std::uniform_real_distribution<double> polar_radius(0.02, 1.5);
        const double sign = i % 2 == 0 ? 1 : -1;
        const Rings cap
            = { star(random, lon(random), sign * polar_lat(random), polar_radius(random), 4 + i % 6, true) };
        EXPECT_LT(relative_error(area(*polygon_of(cap), degrees), peer_area(cap, degrees_to_radians)), 1e-7) << "polar";

        // Web Mercator: 0.5 to 30 km across, some up to 85 degrees.
        std::uniform_real_distribution<double> lat(-84.5, 84.5);
        std::uniform_real_distribution<double> radius(0.005, 0.3);
        const double r = radius(random);
        const double centre = i % 3 == 0 ? sign * (84.9 - r) : lat(random);
        const Rings in_mercator = mapped({ star(random, lon(random), centre, r, 4 + i % 6, true) }, to_web_mercator);
        EXPECT_LT(
            relative_error(area(*polygon_of(in_mercator), mercator), peer_area(in_mercator, from_web_mercator)), 1e-7)
            << "Web Mercator at " << centre;
    }
}

// The refinement loop on made-up sequences: a halving that barely moves the
// result does not end it, and chord errors falling as the square of the
// step are extrapolated away.
TEST(Operator_shape_preserving_area, refinement_needs_two_settled_halvings_and_extrapolates_the_limit)
{
    const Initial_step initial { 1.0, 10.0 };
    const double exact = 5e8;
    int evaluations = 0;
    const double quadratic = halve_until_settled(initial, 1, 0.0, [&](double step) {
        ++evaluations;
        return exact * (1.0 - 1e-5 * step * step);
    });
    EXPECT_NEAR(quadratic, exact, exact * 1e-12);
    EXPECT_LT(evaluations, 9);

    // The first halving splits nothing that matters; the next ones do.
    const double stalling[] = { exact * 0.99, exact * 0.99, exact * 0.999, exact * 0.99975, exact * 0.9999375 };
    evaluations = 0;
    const double stalled = halve_until_settled(initial, 1, 0.0, [&](double) {
        const int i = evaluations++;
        return i < 5 ? stalling[i] : exact * (1.0 - 0.01 / std::pow(4.0, i - 1));
    });
    EXPECT_GT(evaluations, 5);
    EXPECT_NEAR(stalled, exact, exact * 1e-8);

    // Changes that do not shrink fourfold are not extrapolated: the last
    // value at the halving limit stands.
    evaluations = 0;
    const double uneven
        = halve_until_settled(initial, 1, 0.0, [&](double) { return exact + (evaluations++ % 2 == 0 ? 1e3 : -1e3); });
    EXPECT_EQ(evaluations, 9);
    EXPECT_EQ(uneven, exact + 1e3);
}

// The refinement's first step: twice the mean segment, or the planar length
// that matches 25 km on the earth when that is shorter.
TEST(Operator_shape_preserving_area, the_refinement_starts_at_twice_the_mean_segment_or_25_km)
{
    auto wgs84 = Spatial_reference::create(4326);
    const auto degree_square = polygon({ { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    const double on_earth = Operator_shape_preserving_length::local()->execute(*degree_square, wgs84, nullptr);
    const Initial_step wide = estimate_initial_step(*degree_square, wgs84, nullptr);
    EXPECT_DOUBLE_EQ(wide.step, 4.0 / (on_earth / 25000.0));
    EXPECT_DOUBLE_EQ(wide.count, 4.0 / wide.step);

    const auto small_square = polygon({ { 0, 0 }, { 0, 0.01 }, { 0.01, 0.01 }, { 0.01, 0 } });
    const Initial_step small = estimate_initial_step(*small_square, wgs84, nullptr);
    EXPECT_DOUBLE_EQ(small.step, 0.02);
    EXPECT_DOUBLE_EQ(small.count, 2.0);
}

// A middle-latitude piece wider than the pannable extent cannot be moved
// into it.
TEST(Operator_shape_preserving_area, a_piece_that_does_not_fit_the_pannable_extent)
{
    auto wgs84 = Spatial_reference::create(4326);
    Shape_preserving_area_context context;
    context.spatial_reference = wgs84;
    context.gcs = wgs84;
    const auto wide = polygon({ { -200, 0 }, { -200, 10 }, { 200, 10 }, { 200, 0 } });
    expect_engine_error([&] { calculate_pannable_sub_area_helper_(wide, Envelope_2D(-201, -60, 201, 75), context); },
        internal_error, "calculate_pannable_sub_area_helper_");

    // One that fits is moved by whole centring, not folded.
    Polygon outside;
    outside.add_envelope(Envelope(170, 0, 190, 10), false);
    EXPECT_TRUE(fit_into_pannable_extent(outside, *wgs84));
    Envelope_2D moved;
    outside.query_envelope_2D(moved);
    EXPECT_DOUBLE_EQ(moved.xmin, -10);
    EXPECT_DOUBLE_EQ(moved.xmax, 10);
}

// The equal-area system of a piece: the world cylindrical zone for a piece
// well inside the range, polar and equatorial azimuthal zones otherwise,
// and systems of the piece's own when no zone reaches it.
TEST(Operator_shape_preserving_area, equal_area_zones_and_systems)
{
    auto wgs84 = Spatial_reference::create(4326);
    const auto world = choose_equal_area_zone(*wgs84, Envelope_2D(10, 40, 20, 50), true);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->index, 6);
    EXPECT_EQ(world->central_meridian, 0.0);
    EXPECT_EQ(world->latitude_of_origin, 0.0);

    // The band calculation of a system that does not pan never takes zone 6.
    const auto north = choose_equal_area_zone(*wgs84, Envelope_2D(5, 55, 15, 65), false);
    ASSERT_TRUE(north);
    EXPECT_EQ(north->index, 0);
    EXPECT_EQ(north->latitude_of_origin, 90.0);

    struct Case
    {
        Envelope_2D envelope;
        int zone;
    };
    const Case cases[] = { { Envelope_2D(-10, 86, 10, 88), 0 }, { Envelope_2D(100, -88, 120, -86), 1 },
        { Envelope_2D(80, -10, 100, 10), 2 }, { Envelope_2D(170, -5, 178, 5), 3 }, { Envelope_2D(-100, 0, -80, 10), 4 },
        { Envelope_2D(-20, -30, 20, 30), 5 }, { Envelope_2D(-10, 40, 170, 44), -1 },
        { Envelope_2D(-170, -5, -160, 5), -1 } };
    for (const Case& c : cases) {
        const auto zone = choose_equal_area_zone(*wgs84, c.envelope, false);
        EXPECT_EQ(zone ? zone->index : -1, c.zone) << c.envelope.xmin << ", " << c.envelope.ymin;
    }

    // In radians the zone's angles are radians.
    auto radians = Spatial_reference::create_from_wkt(radian_wgs84);
    const auto south = choose_equal_area_zone(*radians, Envelope_2D(0.1, -1.5, 0.2, -1.45), true);
    ASSERT_TRUE(south);
    EXPECT_EQ(south->index, 1);
    EXPECT_DOUBLE_EQ(south->latitude_of_origin, -pi / 2);

    auto text
        = [&](const Envelope_2D& envelope) { return create_equal_area_reference(wgs84, envelope, false)->get_text(); };
    EXPECT_NE(text(Envelope_2D(-170, 80, 170, 84)).find("Lambert_Azimuthal_Equal_Area"), std::string::npos);
    EXPECT_NE(text(Envelope_2D(-10, 20, 170, 44)).find("Albers"), std::string::npos);
    EXPECT_NE(text(Envelope_2D(-10, -20, 170, 44)).find("Cylindrical_Equal_Area"), std::string::npos);
    EXPECT_NE(text(Envelope_2D(-10, -20, 170, 44)).find("EqualAreaPCS"), std::string::npos);
}

// Calls in one zone share one system; a slot is kept only for the very
// geographic system it was built on.
TEST(Operator_shape_preserving_area, the_zone_cache_builds_once_per_zone_and_system)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto radians = Spatial_reference::create_from_wkt(radian_wgs84);
    Equal_area_zone_cache& cache = Equal_area_zone_cache::instance();

    const auto first = create_equal_area_reference(wgs84, Envelope_2D(10, 40, 20, 50), true);
    EXPECT_NE(first->get_text().find("Cylindrical_Equal_Area"), std::string::npos);
    const long long builds = cache.get_build_count();
    const long long hits = cache.get_hit_count();
    EXPECT_EQ(create_equal_area_reference(wgs84, Envelope_2D(-60, -30, -50, -20), true), first);
    area(*polygon({ { 10, 40 }, { 10, 41 }, { 11, 41 }, { 11, 40 } }), wgs84);
    area(*polygon({ { 12, 42 }, { 12, 43 }, { 13, 43 }, { 13, 42 } }), wgs84);
    EXPECT_EQ(cache.get_build_count(), builds);
    EXPECT_GE(cache.get_hit_count() - hits, 3);

    const auto in_radians = create_equal_area_reference(radians, Envelope_2D(0.2, 0.7, 0.3, 0.8), true);
    EXPECT_NE(in_radians, first);
    EXPECT_NE(create_equal_area_reference(wgs84, Envelope_2D(10, 40, 20, 50), true), first)
        << "the radian system took the slot";
    EXPECT_EQ(cache.get_build_count() - builds, 2);
}

TEST(Operator_shape_preserving_area, progress_tracker_is_called_and_may_abandon)
{
    auto wgs84 = Spatial_reference::create(4326);
    std::mt19937_64 random(7);
    const auto shape = polygon(star(random, 0, 0, 40, 50, true));
    Progress_tracker tracker;
    static int calls = 0;
    calls = 0;
    tracker.callback = [](Progress_tracker*) { ++calls; };
    area(*shape, wgs84);
    Operator_shape_preserving_area::local()->execute(*shape, wgs84, &tracker);
    EXPECT_GT(calls, 0);

    tracker.callback = [](Progress_tracker*) { throw std::runtime_error("stop"); };
    EXPECT_THROW(Operator_shape_preserving_area::local()->execute(*shape, wgs84, &tracker), std::runtime_error);
}
// A piece with a vertex off the orthographic disk loses it on the way to
// the geographic system: the adaptive measure hands it to the refinement.
TEST(Operator_shape_preserving_area, a_piece_that_loses_vertices_is_measured_by_refinement)
{
    auto orthographic = Spatial_reference::create_from_wkt(
        "PROJCS[\"Orthographic_45N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
        "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
        "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Orthographic\"],PARAMETER[\"False_Easting\",0.0],"
        "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Longitude_Of_Center\",0.0],"
        "PARAMETER[\"Latitude_Of_Center\",45.0],UNIT[\"Meter\",1.0]]");
    Shape_preserving_area_context context;
    context.spatial_reference = orthographic;
    context.gcs = orthographic->get_gcs();
    context.transformation = Projection_transformation::create(orthographic, context.gcs);
    Shape_preserving_area_counts counts;
    context.counts = &counts;
    const auto inside = polygon({ { 0, 0 }, { 0, 100000 }, { 100000, 100000 }, { 100000, 0 } });
    calculate_sub_area_adaptive(inside, context);
    EXPECT_EQ(counts.adaptive_pieces, 1);
    EXPECT_EQ(counts.refinement_evaluations, 0);

    counts = {};
    const auto off_the_disk = polygon({ { 0, 0 }, { 0, 100000 }, { 6500000, 100000 }, { 100000, 0 } });
    calculate_sub_area_adaptive(off_the_disk, context);
    EXPECT_EQ(counts.adaptive_pieces, 0);
    EXPECT_GE(counts.refinement_evaluations, 2);
}

} // namespace Operator_shape_preserving_area_test
