/*
 * Measures geometries with the geodetic length operator and compares the results with sums
 * computed by GeographicLib, with published lengths, and with the shape-preserving operator. The
 * tests go through one wrapper that passes no progress tracker. For projected systems PROJ turns
 * longitude and latitude into input coordinates, while the expected length is still taken from the
 * original degrees, so projecting back is tested along with measuring. Curve type 1 stands for
 * loxodromes and 0 for geodesics.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/geodetic/length/Operator_geodetic_length.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <proj.h>

#include <cmath>

namespace Operator_geodetic_length_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

double length(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, int curve_type)
{
    return Operator_geodetic_length::local()->execute(geometry, sr, curve_type, nullptr);
}

// The peer's sum over the segments (closed rings with their closing side).
double peer_length(const Vertices& vertices, bool closed, int curve_type)
{
    // Both solvers take the ellipsoid from the shared constants and return metres.
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    const GeographicLib::Rhumb rhumb(wgs84_a, wgs84_f);
    double total = 0.0;
    const std::size_t n = vertices.size();
    // An open line of 3 vertices gives 2 segments; closed, i also reaches 2 and the modulo joins
    // vertex 2 to vertex 0. The test is written as i + 1 < n because n is unsigned: n - 1 would
    // wrap around for an empty list. With n = 0 the loop does not run, so the modulo never divides
    // by zero.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        const auto& p = vertices[i];
        const auto& q = vertices[(i + 1) % n];
        double s = 0.0;
        double azimuth = 0.0;
        // GeographicLib takes latitude first, hence second before first. A value other than 1
        // falls back to the geodesic.
        if (curve_type == 1)
            rhumb.Inverse(p.second, p.first, q.second, q.first, s, azimuth);
        else
            geodesic.Inverse(p.second, p.first, q.second, q.first, s);
        total += s;
    }
    return total;
}

// WGS 84 longitude and latitude into a projected system, by PROJ.
Vertices projected_by_peer(const Vertices& vertices, const char* target)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", target, nullptr);
    // EPSG:4326 itself has latitude first; the normalized transformation takes longitude first, as
    // the vertices are stored. It is a new object beside raw, so both are destroyed, and the
    // context that they belong to goes last.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    Vertices out;
    for (const auto& v : vertices) {
        const PJ_COORD c = proj_trans(transformation, PJ_FWD, proj_coord(v.first, v.second, 0, 0));
        out.emplace_back(c.xy.x, c.xy.y);
    }
    proj_destroy(transformation);
    proj_destroy(raw);
    proj_context_destroy(context);
    return out;
}

TEST(Operator_geodetic_length, one_degree_of_the_equator_and_the_kinds_of_geometry)
{
    auto wgs84 = Spatial_reference::create(4326);
    const double degree_of_equator = 111319.49079327357;
    // The equator is a circle of the semi-major axis, so one degree is 6378137 * pi / 180 =
    // 111319.4908 m.
    EXPECT_NEAR(length(*polyline({ { 0, 0 }, { 1, 0 } }), wgs84, 0), degree_of_equator, 1e-6);
    EXPECT_EQ(length(*polyline({ { 0, 0 }, { 1, 0 } }), wgs84, 7), length(*polyline({ { 0, 0 }, { 1, 0 } }), wgs84, 0))
        << "an unknown curve type measures geodesics";
    // A bare segment must give exactly the length of the polyline with the same ends.
    EXPECT_EQ(length(Line(0, 0, 1, 0), wgs84, 0), length(*polyline({ { 0, 0 }, { 1, 0 } }), wgs84, 0));

    // Perimeters: a polygon's rings, an envelope's four sides.
    const Vertices square = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } };
    EXPECT_NEAR(length(*polygon(square), wgs84, 0), peer_length(square, true, 0), 1e-6);
    // The envelope has the same corners as the square, so the closed peer sum covers its four
    // sides, here as loxodromes.
    EXPECT_NEAR(length(Envelope(0, 0, 1, 1), wgs84, 1), peer_length(square, true, 1), 1e-5);

    // Points have no extent and an empty polyline has no segments, so the results are exactly
    // zero, without a tolerance.
    EXPECT_EQ(length(Point(3, 4), wgs84, 0), 0.0);
    EXPECT_EQ(length(*multi_point({ { 0, 0 }, { 1, 1 } }), wgs84, 0), 0.0);
    EXPECT_EQ(length(Polyline(), wgs84, 0), 0.0);

    // Curve type 4 is the shape-preserving measure.
    auto parallel = polyline({ { 0, 60 }, { 10, 60 } });
    // Compared exactly: both calls must arrive at the same number.
    EXPECT_EQ(
        length(*parallel, wgs84, 4), Operator_shape_preserving_length::local()->execute(*parallel, wgs84, nullptr));
}

TEST(Operator_geodetic_length, a_curve_is_measured_through_its_densified_chords)
{
    auto wgs84 = Spatial_reference::create(4326);
    // A half circle of radius 1 degree: its chords follow it within the
    // reference's tolerance, so its length exceeds the straight diameter.
    Polyline arc;
    arc.start_path(-1, 0);
    arc.line_to(1, 0);
    Elliptic_arc half;
    // The ends are (-1, 0) and (1, 0) and the arc passes through (0, 1), which makes the centre
    // (0, 0) and the radius 1.
    half.construct_three_point({ -1, 0 }, { 1, 0 }, { 0, 1 });
    Polyline curved(half.get_description());
    static_cast<Multi_path_impl*>(curved.get_impl())->add_segment(half, true);
    const double straight = length(arc, wgs84, 0);
    const double around = length(curved, wgs84, 0);
    // In the plane, a half circle is pi / 2 = 1.571 times its diameter. The bounds 1.5 and 1.6
    // leave room for the chords and for the ellipsoid, where a degree of latitude is slightly
    // shorter than one of longitude near the equator.
    EXPECT_GT(around, straight * 1.5);
    EXPECT_LT(around, straight * 1.6);
}

TEST(Operator_geodetic_length, a_missing_or_local_reference_is_refused_before_anything_else)
{
    const Polyline empty;
    // An empty polyline measures 0 under a valid reference, so the error here shows that the
    // reference is checked before the geometry is found empty.
    expect_engine_error([&] { length(empty, nullptr, 0); }, invalid_argument, "");
    expect_engine_error([&] { length(empty, Spatial_reference::create_local(), 0); }, invalid_argument, "");
    expect_engine_error([&] { length(*polyline({ { 0, 0 }, { 1, 1 } }), nullptr, 1); }, invalid_argument, "");
}

TEST(Operator_geodetic_length, a_projected_polyline_is_measured_in_its_geographic_system_and_left_unchanged)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    const Vertices lonlat = { { -10, 50 }, { 5, 55 }, { 20, 48 } };
    auto projected = polyline(projected_by_peer(lonlat, "EPSG:3857"));
    // The middle vertex is kept to show that measuring does not write geographic coordinates back
    // into the caller's polyline.
    const auto before = projected->get_xy(1);
    EXPECT_NEAR(length(*projected, mercator, 0), peer_length(lonlat, false, 0), 1e-3);
    EXPECT_EQ(projected->get_xy(1), before);

    // Beyond the pannable latitude band the line is cut before projecting.
    auto beyond = polyline({ { 0, 0 }, { 0, 1e9 } });
    // The line runs north along the zero meridian from the equator. Cut at the band's limit it
    // must stay finite and below the distance from equator to pole, about 10001966 m.
    const double cut = length(*beyond, mercator, 0);
    EXPECT_TRUE(std::isfinite(cut));
    EXPECT_LT(cut, 10002e3) << "no more than the quarter meridian";
    EXPECT_EQ(beyond->get_xy(1), Point_2D(0, 1e9));
}

// Seeded random polylines and polygons away from the antimeridian and the
// poles, in degrees and through Web Mercator and UTM 33N, beside the peer.
TEST(Operator_geodetic_length, agrees_with_the_peer_on_random_lines_and_rings)
{
    auto wgs84 = Spatial_reference::create(4326);
    std::mt19937_64 random(95);
    struct Case
    {
        int wkid;
        const char* peer;
        double lon_min, lon_max, lat_min, lat_max, tolerance;
    };
    // A null peer name means the degrees are used as they are. The UTM box keeps to 12 to 18
    // degrees east, the zone's own width. Tolerances are relative to the length.
    const Case cases[] = {
        { 4326, nullptr, -170, 170, -80, 80, 1e-9 },
        { 3857, "EPSG:3857", -170, 170, -80, 80, 1e-9 },
        { 32633, "EPSG:32633", 12, 18, 30, 60, 1e-9 },
    };
    for (const Case& c : cases) {
        auto sr = Spatial_reference::create(c.wkid);
        for (int trial = 0; trial < 20; ++trial) {
            // The count runs from 2 to 8 vertices. Trials 0, 7 and 14 have only two, so they test
            // the line but not the ring.
            const Vertices lonlat = random_vertices(random, 2 + trial % 7, c.lon_min, c.lon_max, c.lat_min, c.lat_max);
            const Vertices xy = c.peer ? projected_by_peer(lonlat, c.peer) : lonlat;
            for (int curve : { 0, 1 }) {
                SCOPED_TRACE(testing::Message() << c.wkid << " trial " << trial << " curve " << curve);
                // The loxodrome solvers and the peer's series meet within 1e-8.
                const double tolerance = curve == 0 ? c.tolerance : 1e-8;
                // Expected lengths come from the degrees, not from xy, so an error in projecting
                // back would show as a difference.
                const double line = peer_length(lonlat, false, curve);
                EXPECT_NEAR(length(*polyline(xy), sr, curve), line, line * tolerance);
                if (lonlat.size() >= 3) {
                    const double ring = peer_length(lonlat, true, curve);
                    EXPECT_NEAR(length(*polygon(xy), sr, curve), ring, ring * tolerance);
                }
            }
        }
    }
}

// The peer's published polyline lengths.
TEST(Operator_geodetic_length, published_planimeter_lengths)
{
    auto wgs84 = Spatial_reference::create(4326);
    struct Published
    {
        const char* name;
        Vertices vertices;
        double length;
        double tolerance;
    };
    const Published cases[] = {
        // GeographicLib's polygontest.cpp, Planimeter19.
        { "Planimeter19", { { 1, 1 }, { 2, 2 } }, 156876.149, 0.5e-3 },
        // PROJ's geodtest.c, Planimeter0.
        { "Planimeter0", { { 0, 90 }, { 0, 0 }, { 90, 0 } }, 20020719, 1 },
    };
    // The lines stay open, so no closing side is counted. Planimeter0 goes from the pole down to
    // the equator, about 10001966 m, then 90 degrees along it, about 10018754 m: together about
    // 20020720 m, within the tolerance of 1 m.
    for (const Published& p : cases) {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(length(*polyline(p.vertices), wgs84, 0), p.length, p.tolerance);
    }
}

} // namespace Operator_geodetic_length_test
