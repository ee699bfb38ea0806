/*
 * Checks that geodetic densification cuts segments into pieces within a length or deviation limit
 * while keeping ends, directions, attributes and poles right. Shape tests go through
 * Geodetic_densify::densify with coordinates in the units of their spatial reference; segment
 * tests call the lower functions directly, with longitude and latitude in radians and lengths in
 * metres. A limit of 0.0 is switched off as long as the other one is positive. The segment tests
 * reuse one point list and empty it before the next call, so that each count covers a single call.
 * Most expected counts follow from the line's length divided by the limit.
 */
#include "geometry/construction/geodesic/Geodetic_densify.h"

#include "common/errors/Exception.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/densify_geodetic_segment.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/support/simple_shapes.h"
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/math/pe_ellipsoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Geodetic_densify_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;
using Shape = Vexa_runtimecore::Geometry::Geometry;
using Testing::line;
using Testing::wgs84;

constexpr double pi = 3.141592653589793;
// Converts degrees to radians for the functions that work on single segments; densify itself takes
// WGS84 shapes in degrees.
constexpr double degree = pi / 180.0;
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
// Squared eccentricity from the flattening, e2 = 2f - f * f, about 0.00669438. The segment
// functions take this value, not the flattening.
const double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
// NaN compares false with everything, so a limit check has to be written as "is positive" to
// refuse it; a check for "zero or less" would let it through.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Passes when the call throws a Common::Exception with the expected code and method name. An
// exception of another type is not caught here and fails the test through gtest. The result is 1
// for a throw and 0 for none.
int expect_invalid_argument(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Common::Exception& e) {
        EXPECT_EQ(e.code(), 3);
        EXPECT_EQ(e.message(), "Geometry::Geodetic_densify::densify");
        return 1;
    }
    // Reached when the call returned normally, which must fail the test rather than pass
    // unnoticed.
    ADD_FAILURE() << "no Invalid_argument";
    return 0;
}

TEST(Geodetic_densify, refuses_a_null_geometry_and_a_call_without_any_limit)
{
    // The length limit of 1000 is valid here, so the null geometry is the one reason left for the
    // refusal.
    expect_invalid_argument([] { Geodetic_densify::densify(nullptr, wgs84(), geodesic, nullptr, 1000.0, 0.0); });
    // Neither a positive length nor a positive deviation would never stop
    // refining: refused before any work.
    const auto polyline = line({ { 0, 0 }, { 10, 10 } });
    // Nine pairs of zero, negative and NaN limits. A single positive value in either place would
    // make the call valid, so neither list may contain one.
    for (double length : { 0.0, -1.0, not_a_number })
        for (double deviation : { 0.0, -5.0, not_a_number })
            expect_invalid_argument(
                [&] { Geodetic_densify::densify(polyline, wgs84(), geodesic, nullptr, length, deviation); });
}

TEST(Geodetic_densify, returns_empty_geometries_points_and_multipoints_themselves)
{
    // These shapes have no segment to cut. Comparing the shared pointers checks that the very same
    // object comes back, not an equal copy.
    auto point = std::make_shared<Point>(10.0, 20.0);
    auto multipoint = std::make_shared<Multi_point>();
    multipoint->add(Point(1.0, 2.0));
    multipoint->add(Point(100.0, 50.0));
    auto empty = std::make_shared<Polyline>();
    for (const std::shared_ptr<Shape>& g : std::initializer_list<std::shared_ptr<Shape>> { point, multipoint, empty })
        EXPECT_EQ(Geodetic_densify::densify(g, wgs84(), geodesic, nullptr, 1000.0, 0.0), g);
}

TEST(Geodetic_densify, cuts_a_segment_two_and_a_half_limits_long_into_three_equal_pieces)
{
    const Point_2D p(0.0, 0.0);
    // Half a degree east and 0.3 degrees north, in radians.
    const Point_2D q(0.5 * degree, 0.3 * degree);
    double length = 0.0;
    // The true length sets the limit below, so the ratio of 2.5 holds whatever the ellipsoid gives
    // for this pair.
    geodesic_inverse(wgs84_a, wgs84_e2, p.x, p.y, q.x, q.y, &length, nullptr, nullptr);
    Geodetic_point_list points;
    Geodetic_parameter_list parameters;
    double offset = 0.0;
    // The limit is length / 2.5, so 2.5 is rounded up to three pieces, each about 0.83 of the
    // limit. The deviation limit of 0.0 leaves the length as the sole criterion.
    densify_geodetic_segment(
        geodesic, p, q, nullptr, nullptr, &parameters, points, offset, wgs84_a, wgs84_e2, length / 2.5, 0.0, 1e-10);
    // Three pieces have four points. The later checks index up to 3, so a wrong size must stop the
    // test here.
    ASSERT_EQ(points.size(), 4);
    // Parameters are fractions of the way from p to q. They are compared exactly, so they must be
    // computed as i / 3 and not by adding up steps.
    EXPECT_EQ(parameters[1], 1.0 / 3.0);
    EXPECT_EQ(parameters[2], 2.0 / 3.0);
    EXPECT_EQ(points[0].x, p.x);
    EXPECT_EQ(points[3].y, q.y);
    for (int i = 0; i < 3; ++i) {
        double piece = 0.0;
        // Measures each piece again along the geodesic: equal fractions must mean equal ground
        // lengths, to a micrometre.
        geodesic_inverse(
            wgs84_a, wgs84_e2, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, &piece, nullptr, nullptr);
        EXPECT_NEAR(piece, length / 3.0, 1e-6);
    }
    // A segment within the limit keeps its two ends.
    points.resize(0);
    // The limit equals the length exactly, which still counts as within it. This call also shows
    // that the parameter list may be null.
    densify_geodetic_segment(
        geodesic, p, q, nullptr, nullptr, nullptr, points, offset, wgs84_a, wgs84_e2, length, 0.0, 1e-10);
    EXPECT_EQ(points.size(), 2);
}

TEST(Geodetic_densify, shape_preserving_halves_a_line_into_four_pieces_on_the_line)
{
    // A chord of 2.5 limits: halving gives four pieces, not three.
    double chord = 0.0;
    // Shape-preserving pieces are measured here along the great ellipse. Halving 2.5 limits gives
    // 1.25, still too long, and halving again gives 0.625, hence four pieces.
    pe_great_elliptic_inverse(wgs84_a, wgs84_e2, 0.0, 0.0, 1.0 * degree, 0.5 * degree, &chord, nullptr, nullptr);
    const auto polyline = line({ { 0.0, 0.0 }, { 1.0, 0.5 } });
    const auto result = Geodetic_densify::densify(polyline, wgs84(), shape_preserving, nullptr, chord / 2.5, 0.0);
    const auto& densified = static_cast<const Polyline&>(*result);
    ASSERT_EQ(densified.get_point_count(), 5);
    for (int i = 0; i < 5; ++i) {
        // The vertices divide the line evenly in degrees, not in ground length: vertex 2 is at
        // (0.5, 0.25).
        EXPECT_DOUBLE_EQ(densified.get_xy(i).x, 0.25 * i);
        EXPECT_DOUBLE_EQ(densified.get_xy(i).y, 0.125 * i);
    }

    // In a projection every new vertex stays on the projected line.
    const auto mercator = Spatial_reference::create(3857);
    // The line rises 350000 over 700000, a slope of 0.5, which the check below relies on.
    const auto projected = line({ { 1000000.0, 2000000.0 }, { 1700000.0, 2350000.0 } });
    const auto on_line = Geodetic_densify::densify(projected, mercator, shape_preserving, nullptr, 20000.0, 5.0);
    const auto& vertices = static_cast<const Polyline&>(*on_line);
    // The line is about 783 km long on the map, so a limit of 20 km puts the count well above 30.
    EXPECT_GT(vertices.get_point_count(), 30);
    for (int i = 0; i < vertices.get_point_count(); ++i) {
        const Point_2D v = vertices.get_xy(i);
        // Zero on the line: half the way east must equal the way north. At the far end 700000 *
        // 0.5 - 350000 = 0.
        EXPECT_NEAR((v.x - 1000000.0) * 0.5 - (v.y - 2000000.0), 0.0, 1e-6);
    }
}

// Two neighbouring polygons run through their common edge in opposite directions. If the new
// vertices differed even in the last bit, thin gaps or overlaps would appear between them, so the
// coordinates are compared exactly.
TEST(Geodetic_densify, gives_both_directions_of_a_shared_edge_the_same_vertices)
{
    const auto forward = line({ { -20.0, 10.0 }, { 35.0, 55.0 } });
    const auto backward = line({ { 35.0, 55.0 }, { -20.0, 10.0 } });
    for (int curve : { geodesic, loxodrome, great_elliptic, normal_section }) {
        const auto a = Geodetic_densify::densify(forward, wgs84(), curve, nullptr, 50000.0, 10.0);
        const auto b = Geodetic_densify::densify(backward, wgs84(), curve, nullptr, 50000.0, 10.0);
        const auto& pa = static_cast<const Polyline&>(*a);
        const auto& pb = static_cast<const Polyline&>(*b);
        ASSERT_EQ(pa.get_point_count(), pb.get_point_count()) << curve;
        const int n = pa.get_point_count();
        // The ends are roughly 6900 km apart, so pieces of 50 km need well over 100 vertices. This
        // keeps the comparison from passing on the two end points alone.
        EXPECT_GT(n, 100);
        for (int i = 0; i < n; ++i) {
            // Vertex i from one end must match vertex i from the other, hence the index n - 1 - i.
            EXPECT_EQ(pa.get_xy(i).x, pb.get_xy(n - 1 - i).x);
            EXPECT_EQ(pa.get_xy(i).y, pb.get_xy(n - 1 - i).y);
        }
    }
}

TEST(Geodetic_densify, unwraps_across_the_antimeridian_and_cuts_at_180)
{
    // The short way between these longitudes is 2 degrees across the antimeridian, not 358 degrees
    // back through longitude 0.
    const auto polyline = line({ { 179.0, 0.0 }, { -179.0, 0.0 } });
    const auto result = Geodetic_densify::densify(polyline, wgs84(), geodesic, nullptr, 10000.0, 0.0);
    const auto& densified = static_cast<const Polyline&>(*result);
    // One path on each side of the antimeridian; a single path would have to jump across the whole
    // map.
    ASSERT_EQ(densified.get_path_count(), 2);
    Envelope_2D envelope;
    densified.query_envelope_2D(envelope);
    EXPECT_GE(envelope.xmin, -180.0);
    EXPECT_LE(envelope.xmax, 180.0);
    // Both pieces end on the antimeridian, on the equator.
    int on_seam = 0;
    for (int i = 0; i < densified.get_point_count(); ++i) {
        const Point_2D v = densified.get_xy(i);
        EXPECT_NEAR(v.y, 0.0, 1e-9);
        // Compared exactly: a seam vertex must be at 180 or -180 itself, or the two pieces would
        // not meet.
        if (std::fabs(v.x) == 180.0)
            ++on_seam;
    }
    // One path ends on the seam and the other starts on it, which makes two vertices.
    EXPECT_EQ(on_seam, 2);
    // 222 km in pieces of at most 10 km.
    EXPECT_GE(densified.get_point_count(), 24);
}

// A pole is a point on the ground but a whole line in longitude and latitude. Extra vertices at
// the pole's latitude carry the change of longitude, so that the drawn path follows the meridians
// instead of slanting between them.
TEST(Geodetic_densify, adds_pole_vertices_where_a_segment_leaves_or_passes_a_pole)
{
    double offset = 0.0;
    Geodetic_point_list points;
    // From the north pole: the pole vertex at the end's longitude follows.
    densify_geodetic_segment(geodesic, { 0.0, pi / 2 }, { 30 * degree, 0.0 }, nullptr, nullptr, nullptr, points, offset,
        wgs84_a, wgs84_e2, 1e6, 0.0, 1e-10);
    ASSERT_GE(points.size(), 4);
    EXPECT_EQ(points[0].x, 0.0);
    EXPECT_NEAR(points[1].x, 30 * degree, 1e-12); // the longitude of the first solved point
    EXPECT_EQ(points[1].y, pi / 2);
    for (int i = 2; i < points.size(); ++i)
        EXPECT_NEAR(points[i].x, 30 * degree, 1e-12);

    // Opposite meridians: over the pole, with both pole vertices.
    points.resize(0);
    offset = 0.0;
    // Starts as NaN so that the check for 0.0 below proves that the call wrote the azimuth.
    double azimuth = not_a_number;
    // The way over the pole covers 80 + 70 = 150 degrees, about 16700 km. That is within the limit
    // of 20000 km, so no vertex is added for length.
    densify_geodetic_segment(geodesic, { 0.0, 10 * degree }, { pi, 20 * degree }, &azimuth, nullptr, nullptr, points,
        offset, wgs84_a, wgs84_e2, 2e7, 0.0, 1e-10);
    // An azimuth of 0 points due north, towards the pole.
    EXPECT_EQ(azimuth, 0.0);
    // Two ends and two pole vertices. The first takes the longitude of the start and the second
    // that of the end.
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points[1].x, 0.0);
    EXPECT_EQ(points[1].y, pi / 2);
    EXPECT_EQ(points[2].x, pi);
    EXPECT_EQ(points[2].y, pi / 2);

    // Both ends at one pole: no pole vertex, no refinement.
    points.resize(0);
    // The second latitude rounds back to pi / 2, since doubles of this size are 2.2e-16 apart. The
    // longitudes differ, yet both ends are the same place.
    densify_geodetic_segment_by_deviation(
        geodesic, { 0.0, pi / 2 }, { 1.0, pi / 2 - 1e-16 }, nullptr, points, offset, wgs84_a, wgs84_e2, 1.0, 1e-10);
    EXPECT_EQ(points.size(), 2);
}

TEST(Geodetic_densify, pole_tests_allow_the_rounding_of_a_latitude)
{
    // About 9.1e-15 radians: (1.5708 + 1.0) * 3.55e-15. Below, 0.9 of it must still count as the
    // pole and twice as much must not.
    const double slack = ((pi / 2 + pi / 2) * 0.5 + 1.0) * 3.552713678800501e-15;
    EXPECT_TRUE(is_pole_latitude(pi / 2));
    EXPECT_TRUE(is_north_pole_latitude(pi / 2 - slack * 0.9));
    EXPECT_FALSE(is_north_pole_latitude(pi / 2 - slack * 2.0));
    EXPECT_TRUE(is_south_pole_latitude(-pi / 2 + slack * 0.9));
    EXPECT_TRUE(starts_at_pole({ 0.0, pi / 2 }, { 1.0, 0.0 }));
    // Both ends lie at the north pole, so no segment leaves it and the rule does not apply.
    EXPECT_FALSE(starts_at_pole({ 0.0, pi / 2 }, { 1.0, pi / 2 }));
    EXPECT_TRUE(ends_at_pole({ 1.0, 0.0 }, { 0.0, -pi / 2 }));
    EXPECT_TRUE(passes_over_pole({ 0.0, 0.1 }, { pi, 0.2 }, 1e-10));
    // A segment that starts at the pole does not pass over it, though its longitudes are pi apart.
    // The cases must stay separate, or the pole vertices would be added twice.
    EXPECT_FALSE(passes_over_pole({ 0.0, pi / 2 }, { pi, 0.2 }, 1e-10));
}

TEST(Geodetic_densify, quarter_meridian_by_series_then_by_the_elliptic_integral)
{
    // Either side of e2 = 0.006884661117170036 it is the meridian arc to the pole.
    for (double e2 : { 0.0, wgs84_e2, 0.0068846611171, 0.00688466111718, 0.05, 0.3 })
        EXPECT_NEAR(quarter_meridian(wgs84_a, e2), pe_meridian_arc(wgs84_a, e2, pi / 2), 1e-6) << e2;
    // On a unit sphere the quarter meridian is a quarter circle, pi / 2.
    EXPECT_DOUBLE_EQ(quarter_meridian(1.0, 0.0), pi / 2);
}

TEST(Geodetic_densify, samples_from_the_middle_outward)
{
    // Room for five fractions, the largest count asked for below.
    double f[5];
    // The step is 1 / (count + 1), here 0.2, going out from 0.5 by turns below and above: 0.5,
    // 0.3, 0.7, 0.1. With an even count the last fraction has no partner, so 0.9 is left out.
    sample_fractions(4, f);
    EXPECT_EQ(f[0], 0.5);
    EXPECT_EQ(f[1], 0.3);
    EXPECT_EQ(f[2], 0.7);
    EXPECT_DOUBLE_EQ(f[3], 0.1);
    // An odd count is symmetric: a step of 0.25 gives 0.5, 0.25, 0.75.
    sample_fractions(3, f);
    EXPECT_EQ(f[1], 0.25);
    EXPECT_EQ(f[2], 0.75);
    sample_fractions(5, f);
    EXPECT_DOUBLE_EQ(f[3], 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(f[4], 5.0 / 6.0);
}

TEST(Geodetic_densify, gives_an_empty_geometry_of_its_kind_outside_the_valid_region)
{
    // Both latitudes are beyond 90 degrees, so nothing of the line is left. The caller still gets
    // an empty polyline, not null.
    const auto beyond_pole = line({ { 0.0, 91.0 }, { 10.0, 95.0 } });
    const auto result = Geodetic_densify::densify(beyond_pole, wgs84(), geodesic, nullptr, 1000.0, 0.0);
    EXPECT_EQ(result->get_type(), beyond_pole->get_type());
    EXPECT_TRUE(result->is_empty());

    const auto mercator = Spatial_reference::create(3857);
    auto polygon = std::make_shared<Polygon>();
    // A box 1e8 wide whose nearest side is 9e8 from the origin, far outside the projection's range
    // of about 2e7 each way.
    polygon->add_envelope(Envelope(-1e9, 1e9, -0.9e9, 1.1e9), false);
    const auto outside = Geodetic_densify::densify(polygon, mercator, shape_preserving, nullptr, 1000.0, 0.0);
    EXPECT_EQ(outside->get_type(), polygon->get_type());
    EXPECT_TRUE(outside->is_empty());
}

TEST(Geodetic_densify, densifies_an_envelope_as_a_polygon_and_a_segment_as_a_polyline)
{
    const auto envelope = std::make_shared<Envelope>(0.0, 0.0, 2.0, 1.0);
    // The sides are about 223 and 111 km long. Pieces of at most 20 km take 12 on each long side
    // and 6 on each short one, 36 in all.
    const auto ring = Geodetic_densify::densify(envelope, wgs84(), geodesic, nullptr, 20000.0, 0.0);
    ASSERT_EQ(ring->get_type(), Polygon().get_type());
    EXPECT_GT(static_cast<const Polygon&>(*ring).get_point_count(), 30);
    // Square degrees: 2 by 1. The upper side bows slightly north as a geodesic, which the
    // tolerance allows for.
    EXPECT_NEAR(ring->calculate_area_2D(), 2.0, 1e-3);

    const auto segment = std::make_shared<Line>(0.0, 0.0, 1.0, 1.0);
    const auto path = Geodetic_densify::densify(segment, wgs84(), geodesic, nullptr, 20000.0, 0.0);
    ASSERT_EQ(path->get_type(), Polyline().get_type());
    // The diagonal is about 157 km long, so it needs 8 pieces and 9 vertices.
    EXPECT_GT(static_cast<const Polyline&>(*path).get_point_count(), 7);
}

TEST(Geodetic_densify, interpolates_attributes_and_keeps_them_finite_on_zero_length_segments)
{
    auto polyline = std::make_shared<Polyline>();
    polyline->add_attribute(Semantics::m);
    Point p(0.0, 0.0);
    p.set_m(0.0);
    polyline->start_path(p);
    p.set_m(5.0);
    // Same position as the first vertex but M 5 instead of 0. Interpolating by length over this
    // segment would divide zero by zero, and the NaN would end up in M.
    polyline->line_to(p); // a segment of no length
    p.set_xy(0.0, 1.0);
    p.set_m(10.0);
    polyline->line_to(p);
    for (int curve : { geodesic, shape_preserving }) {
        const auto result = Geodetic_densify::densify(polyline, wgs84(), curve, nullptr, 10000.0, 0.0);
        const auto& densified = static_cast<const Polyline&>(*result);
        // One degree of latitude is about 110.6 km, so 10 km pieces give at least 12 on the second
        // segment.
        ASSERT_GT(densified.get_point_count(), 12) << curve;
        double previous = -1.0;
        for (int i = 0; i < densified.get_point_count(); ++i) {
            const double m = densified.get_attribute_as_dbl(Semantics::m, i, 0);
            ASSERT_TRUE(std::isfinite(m)) << curve << " vertex " << i;
            // M may repeat but not fall. The start value of -1 lies below the smallest M, 0.
            EXPECT_GE(m, previous);
            previous = m;
            // The first vertex is skipped because its M is 0 at latitude 0, where the formula
            // gives 5.
            if (i >= 2) { // along the meridian, M grows with the latitude
                EXPECT_NEAR(m, 5.0 + 5.0 * densified.get_xy(i).y, 0.05);
            }
        }
    }
}

// The horizon is held by the spatial reference and shared by its users. Clipping that changed it
// in place, or handed it out as the result, would spoil later operations in the same system.
TEST(Geodetic_densify, leaves_the_cached_horizon_polygon_unchanged)
{
    const auto mercator = Spatial_reference::create(3857);
    const auto& impl = static_cast<const Spatial_reference_impl&>(*mercator);
    const auto horizon = impl.get_projected_horizon();
    ASSERT_TRUE(horizon);
    // A deep copy taken before the call, to compare the vertices with afterwards.
    const std::unique_ptr<Shape> before = horizon->clone();
    auto everything = std::make_shared<Polygon>();
    // Larger than the projection's range on all sides, so clipping leaves the horizon's own shape:
    // the case in which returning the cached polygon would be tempting.
    everything->add_envelope(Envelope(-1e8, -1e8, 1e8, 1e8), false);
    const auto result = Geodetic_densify::densify(everything, mercator, shape_preserving, nullptr, 1e6, 0.0);
    EXPECT_FALSE(result->is_empty());
    EXPECT_NE(result.get(), static_cast<const Shape*>(horizon.get()));
    EXPECT_TRUE(horizon->equals(*before));
}

TEST(Geodetic_densify, projected_input_comes_back_in_its_own_system_along_the_geodesic)
{
    const auto utm = Spatial_reference::create(32633);
    const auto polyline = line({ { 400000.0, 5000000.0 }, { 600000.0, 5300000.0 } });
    const auto result = Geodetic_densify::densify(polyline, utm, geodesic, nullptr, 20000.0, 0.0);
    const auto& densified = static_cast<const Polyline&>(*result);
    // The line is about 360.6 km long on the grid, a little over 18 limits, so there must be at
    // least 19 vertices.
    EXPECT_GE(densified.get_point_count(), 19);
    // The ends pass through geographic coordinates and back, so they are checked to a millimetre
    // and not exactly.
    EXPECT_NEAR(densified.get_xy(0).x, 400000.0, 1e-3);
    EXPECT_NEAR(densified.get_xy(densified.get_point_count() - 1).y, 5300000.0, 1e-3);
}

} // namespace Geodetic_densify_test
