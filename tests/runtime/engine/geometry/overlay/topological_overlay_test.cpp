/*
 * Runs difference, intersection and symmetric difference on small operands whose results can be
 * worked out by hand, and checks the type, content and often the identity of what comes back.
 * Operands are parsed from text or built directly, then passed through thin wrappers with one
 * common signature, so that a table of cases can hold the operation as a value. Identity checks
 * compare raw pointers, which shows that an operand came back without a new geometry being made.
 * The later tests go below the drivers, to the quiet chains and to the type conversions round an
 * overlay.
 */
#include "geometry/overlay/topological_overlay.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/Quiet_chains.h"
#include "geometry/overlay/overlay_operands.h"
#include "geometry/overlay/wavy_circle.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace topological_overlay_test {

using namespace Vexa_runtimecore::Geometry;

using Operand = std::shared_ptr<Geometry>;
using Driver = std::function<Operand(const Operand&, const Operand&)>;

Operand wkt(const char* text)
{
    return read_xml_operand(text);
}

// This wrapper and the two after it fix the last two arguments to null, which leaves the
// two-operand signature of Driver. That lets the three operations stand beside each other in the
// case tables.
Operand difference(const Operand& a, const Operand& b)
{
    return topological_difference(a, b, nullptr, nullptr);
}

Operand intersection(const Operand& a, const Operand& b)
{
    return topological_intersection(a, b, nullptr, nullptr);
}

Operand symmetric_difference(const Operand& a, const Operand& b)
{
    return topological_symmetric_difference(a, b, nullptr, nullptr);
}

// The cast is needed to reach get_impl from a const geometry. The result is const again, so a test
// can read the implementation through it but not change it.
const Multi_vertex_geometry_impl& impl_of(const Geometry& g)
{
    return *const_cast<Geometry&>(g).get_impl();
}

TEST(Topological_overlay, shortcuts_return_the_operand_itself)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand line = wkt("LINESTRING (-5 5, 15 5)");
    const Operand far_square = wkt("POLYGON ((20 0, 20 10, 30 10, 30 0, 20 0))");
    const Operand empty = wkt("POLYGON EMPTY");
    struct Case
    {
        const char* name;
        Driver driver;
        Operand a;
        Operand b;
        Operand expected;
    };
    // A difference gives back a whenever b can take no area from it: b is a line, is empty or lies
    // apart, or a itself is empty. A symmetric difference gives back the square from either side,
    // so the order of the operands must not matter there.
    const Case cases[] = {
        { "polygon minus polyline", difference, square, line, square },
        { "minus an empty polygon", difference, square, empty, square },
        { "minus a polygon apart", difference, square, far_square, square },
        { "empty minus polygon", difference, empty, square, empty },
        { "polygon ^ polyline", symmetric_difference, square, line, square },
        { "polyline ^ polygon", symmetric_difference, line, square, square },
        { "empty ^ polygon", symmetric_difference, empty, square, square },
        { "polygon ^ empty", symmetric_difference, square, empty, square },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.driver(c.a, c.b).get(), c.expected.get()) << c.name;
}

TEST(Topological_overlay, difference_envelope_test_has_no_tolerance)
{
    // b's envelope ends a hair short of a's: a comes back untouched, without
    // a graph, though its vertex lies within the tolerance of b.
    const Operand a = wkt("MULTIPOINT ((0 0), (5 5))");
    // The y range of b is the single value -1e-15 and that of a begins at 0, so the envelopes miss
    // each other by 1e-15 and the early exit applies.
    const Operand b = wkt("MULTIPOINT ((0 -1e-15), (-1 -1e-15))");
    EXPECT_EQ(difference(a, b).get(), a.get());
    // Now the envelopes share the point (0, 0), so the early exit does not apply: the common point
    // is removed and (5, 5) alone is left.
    const Operand touching = wkt("MULTIPOINT ((0 0), (-1 0))");
    const auto result = difference(a, touching);
    ASSERT_EQ(result->get_type(), Geometry_type::Multi_point);
    const auto& points = static_cast<const Multi_point&>(*result);
    ASSERT_EQ(points.get_point_count(), 1);
    EXPECT_EQ(points.get_xy(0), Point_2D(5, 5));
}

TEST(Topological_overlay, intersection_of_operands_far_apart_is_an_empty_geometry_of_the_lower_type)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    struct Case
    {
        Operand a;
        Operand b;
        int type;
    };
    // The operand of lower dimension decides the type, so square and line give a Polyline in
    // either order. With points the order does matter: a Point as a gives an empty Point, while a
    // Point as b gives an empty Multi_point.
    const Case cases[] = {
        { square, wkt("POLYGON ((20 0, 20 10, 30 10, 30 0, 20 0))"), Geometry_type::Polygon },
        { square, wkt("LINESTRING (20 0, 30 0)"), Geometry_type::Polyline },
        { wkt("LINESTRING (20 0, 30 0)"), square, Geometry_type::Polyline },
        { wkt("POINT (20 20)"), square, Geometry_type::Point },
        { square, wkt("POINT (20 20)"), Geometry_type::Multi_point },
        { square, wkt("POLYGON EMPTY"), Geometry_type::Polygon },
    };
    for (const Case& c : cases) {
        const auto result = intersection(c.a, c.b);
        EXPECT_EQ(result->get_type(), c.type);
        EXPECT_TRUE(result->is_empty());
    }
}

TEST(Topological_overlay, intersection_reaches_two_root_two_tolerances_beyond_b)
{
    const Operand a = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    Envelope_2D extent;
    a->query_envelope_2D(extent);
    extent.merge(Point_2D(13, 10));
    // With t for the tolerance the reach is about 2.83 t. The near point then lies 0.71 t outside
    // the side x = 10 and must still meet it; the far one lies 4.24 t outside and must miss it.
    const double reach = 2.0 * std::sqrt(2.0) * calculate_tolerance(0.0, extent, true);
    // A point just inside the reach takes the shape road and lands on a's
    // side; just outside it gives the empty Point at once.
    const auto near = std::make_shared<Point>(10 + reach * 0.25, 5);
    const auto far = std::make_shared<Point>(10 + reach * 1.5, 5);
    EXPECT_FALSE(intersection(near, a)->is_empty());
    EXPECT_TRUE(intersection(far, a)->is_empty());
    EXPECT_EQ(intersection(far, a)->get_type(), Geometry_type::Point);
}

TEST(Topological_overlay, envelope_and_polygon_results_are_simple_polygons)
{
    const Operand envelope = std::make_shared<Envelope>(0, 0, 10, 10);
    const Operand triangle = wkt("POLYGON ((5 5, 5 20, 20 5, 5 5))");
    // The extent covers both operands, 0 to 10 for the envelope and 5 to 20 for the triangle. The
    // tolerance has to come from this joint extent, because it is compared for exact equality
    // below.
    Envelope_2D extent(0, 0, 20, 20);
    const double tolerance = calculate_tolerance(0.0, extent, true);
    struct Case
    {
        const char* name;
        Driver driver;
        double area;
    };
    // The triangle's long side runs along x + y = 25 and the envelope's corner (10, 10) lies
    // inside it, so the overlap is the square from 5 to 10, area 25. That leaves 100 - 25 = 75 of
    // the envelope, and the triangle's own area is 15 * 15 / 2 = 112.5.
    const Case cases[] = {
        { "intersection", intersection, 25.0 },
        { "difference", difference, 75.0 },
        { "symmetric difference", symmetric_difference, 75.0 + 112.5 - 25.0 },
    };
    for (const Case& c : cases) {
        const auto result = c.driver(envelope, triangle);
        ASSERT_EQ(result->get_type(), Geometry_type::Polygon) << c.name;
        EXPECT_NEAR(result->calculate_area_2D(), c.area, 1e-9) << c.name;
        double simple_at = 0;
        // The call also fills simple_at, the tolerance for which the result is marked simple.
        // Checking it against the expected tolerance shows that the mark was set for this overlay
        // and not for some other value.
        EXPECT_EQ(impl_of(*result).get_is_known_simple(tolerance, simple_at), 2) << c.name;
        EXPECT_EQ(simple_at, tolerance) << c.name;
    }
}

// Intersection and difference of two Points give a Point, even when nothing is left. A symmetric
// difference can hold two points, so it gives a Multi_point in both cases here, including the
// empty one for equal points.
TEST(Topological_overlay, points_keep_the_point_types)
{
    const Operand p = wkt("POINT (1 2)");
    const Operand same = wkt("POINT (1 2)");
    const Operand other = wkt("POINT (3 4)");
    const auto equal_points = symmetric_difference(p, same);
    EXPECT_EQ(equal_points->get_type(), Geometry_type::Multi_point);
    EXPECT_TRUE(equal_points->is_empty());
    const auto both = symmetric_difference(p, other);
    ASSERT_EQ(both->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*both).get_point_count(), 2);
    const auto meet = intersection(p, same);
    ASSERT_EQ(meet->get_type(), Geometry_type::Point);
    EXPECT_EQ(static_cast<const Point&>(*meet).get_xy(), Point_2D(1, 2));
    const auto rest = difference(p, other);
    ASSERT_EQ(rest->get_type(), Geometry_type::Point);
    EXPECT_EQ(static_cast<const Point&>(*rest).get_xy(), Point_2D(1, 2));
    EXPECT_TRUE(difference(p, same)->is_empty());
    EXPECT_EQ(difference(p, same)->get_type(), Geometry_type::Point);
}

TEST(Topological_overlay, difference_of_multipoints_drops_the_clustered_points)
{
    const auto result = difference(wkt("MULTIPOINT ((0 0), (1 1), (2 2))"), wkt("MULTIPOINT ((1 1), (5 5))"));
    ASSERT_EQ(result->get_type(), Geometry_type::Multi_point);
    const auto& points = static_cast<const Multi_point&>(*result);
    ASSERT_EQ(points.get_point_count(), 2);
    // The sum makes the check independent of the order of the points. Of the pairs that a could
    // leave, only (0, 0) with (2, 2) adds up to (2, 2); a pair that kept (1, 1) would give (1, 1)
    // or (3, 3).
    EXPECT_EQ(points.get_xy(0) + points.get_xy(1), Point_2D(2, 2));
}

TEST(Topological_overlay, intersection_by_dimension_fills_the_entries_of_each_dimension)
{
    // Far apart: only the empty Point, at entry 0.
    const auto apart
        = topological_intersection_by_dimension(wkt("POINT (50 50)"), wkt("LINESTRING (0 0, 10 0)"), nullptr, nullptr);
    // The entries are indexed by dimension, and an entry that does not apply is null and not an
    // empty geometry. The pointer is therefore asserted before it is used.
    ASSERT_TRUE(apart[0]);
    EXPECT_EQ(apart[0]->get_type(), Geometry_type::Point);
    EXPECT_TRUE(apart[0]->is_empty());
    EXPECT_FALSE(apart[1]);
    EXPECT_FALSE(apart[2]);

    // Squares sharing a side and touching at a corner: no area, the side, the corner.
    const auto touching = topological_intersection_by_dimension(wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"),
        wkt("MULTIPOLYGON (((10 0, 10 5, 20 5, 20 0, 10 0)), ((-5 10, -5 15, 0 15, 0 10, -5 10)))"), nullptr, nullptr);
    // Two polygons can meet in any dimension, so all three entries must be set, the area one too
    // although it is empty. The first square of b shares x = 10 from y = 0 to 5, which gives the
    // length 5; the second meets a only at (0, 10).
    ASSERT_TRUE(touching[2] && touching[1] && touching[0]);
    EXPECT_EQ(touching[2]->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(touching[2]->is_empty());
    EXPECT_EQ(touching[1]->get_type(), Geometry_type::Polyline);
    EXPECT_DOUBLE_EQ(touching[1]->calculate_length_2D(), 5.0);
    ASSERT_EQ(touching[0]->get_type(), Geometry_type::Multi_point);
    const auto& corner = static_cast<const Multi_point&>(*touching[0]);
    // A count of one also shows that the ends of the shared side, (10, 0) and (10, 5), are not
    // repeated as points: they already belong to the line entry.
    ASSERT_EQ(corner.get_point_count(), 1);
    EXPECT_EQ(corner.get_xy(0), Point_2D(0, 10));
}

// The stand-ins of the quiet runs refuse an overlay they cannot have come
// from (the driver then overlays the whole operands): a chord's end kept
// without the chord, or a ring that neither follows an operand's ring from
// its first vertex nor starts at its lowest vertex.
TEST(Topological_overlay, quiet_runs_refuse_results_they_cannot_have_given)
{
    // The radii wave by 5 percent, so they stay within 9.5 to 10.5 and 7.6 to 8.4. The centres are
    // about 12.4 apart, less than the smallest sum 17.1, so the two rings do overlap.
    std::vector<Operand> operands { Testing::wavy_circle(0, 0, 10, 400), Testing::wavy_circle(12, 3, 8, 300) };
    const Quiet_chains chains(operands, { 1, 1 }, 1e-10, Quiet_chains::Run_test::along_chord);
    ASSERT_FALSE(chains.empty());
    // Read after the chains were built from the operands, because the test needs the ring with its
    // quiet runs already replaced by chords. The vertices of the untouched circle would not be the
    // ones that restore_overlay expects.
    const auto& shortened = static_cast<const Multi_path_impl&>(*operands[0]->get_impl());
    const int n = shortened.get_point_count();
    std::vector<Point_2D> ring(static_cast<std::size_t>(n));
    shortened.query_coordinates_2D(ring.data(), n, 0, n);
    const auto polygon_of = [](const std::vector<Point_2D>& points) {
        auto polygon = std::make_shared<Polygon>();
        static_cast<Multi_path_impl&>(*polygon->get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
        return polygon;
    };
    // As it is, the shortened ring is a ring the topology may give back.
    EXPECT_NE(chains.restore_overlay(*polygon_of(ring), 1e-12), nullptr);
    // Without the first chord's far end: its near end stays, the chord goes.
    std::vector<Point_2D> cut = ring;
    // The first chord runs from vertex 0 to vertex 1, so erasing index 1 leaves a chord end in the
    // ring with no chord going out of it.
    cut.erase(cut.begin() + 1);
    EXPECT_EQ(chains.restore_overlay(*polygon_of(cut), 1e-12), nullptr);
    // Started half way round, neither at the operand's start nor at its
    // lowest vertex.
    std::vector<Point_2D> turned = ring;
    // The rotation keeps the points and their cyclic order and changes only the start, so the
    // refusal can come from nothing but the start vertex.
    std::rotate(turned.begin(), turned.begin() + n / 2, turned.end());
    EXPECT_EQ(chains.restore_overlay(*polygon_of(turned), 1e-12), nullptr);
}

TEST(Overlay_operands, normalize_and_restore_follow_the_type_table)
{
    const Operand polygon = wkt("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))");
    const Operand point = wkt("POINT (1 2)");
    // A polygon needs no conversion and comes back as the same object. The other types are turned
    // into multi-vertex ones, and the length and area checks show that the coordinates survive:
    // the line to (3, 4) keeps length 5.
    EXPECT_EQ(normalize_operand(polygon).get(), polygon.get());
    EXPECT_EQ(normalize_operand(point)->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(normalize_operand(std::make_shared<Line>(0, 0, 1, 1))->get_type(), Geometry_type::Polyline);
    EXPECT_DOUBLE_EQ(normalize_operand(std::make_shared<Line>(0, 0, 3, 4))->calculate_length_2D(), 5.0);
    EXPECT_DOUBLE_EQ(normalize_operand(std::make_shared<Envelope>(0, 0, 2, 3))->calculate_area_2D(), 6.0);
    const auto empty_envelope = normalize_operand(std::make_shared<Envelope>());
    EXPECT_EQ(empty_envelope->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(empty_envelope->is_empty());

    const Operand two_points = wkt("MULTIPOINT ((1 2), (3 4))");
    struct Case
    {
        Operand result;
        Operand a;
        char operation;
        int type;
    };
    // The type depends on the raw result, on the first operand and on the operation. When a is a
    // Point, '-' and '&' turn the result into a Point, while '^' gives a Multi_point even from a
    // single Point. With a polygon as a, the Multi_point stays as it is.
    const Case cases[] = {
        { std::make_shared<Envelope>(0, 0, 1, 1), polygon, '&', Geometry_type::Polygon },
        { std::make_shared<Line>(0, 0, 1, 1), polygon, '-', Geometry_type::Polyline },
        { two_points, point, '-', Geometry_type::Point },
        { two_points, point, '&', Geometry_type::Point },
        { two_points, point, '^', Geometry_type::Multi_point },
        { two_points, polygon, '&', Geometry_type::Multi_point },
        { point, point, '^', Geometry_type::Multi_point },
        { point, point, '&', Geometry_type::Point },
    };
    for (const Case& c : cases)
        EXPECT_EQ(restore_result_type(c.result, c.a, c.operation)->get_type(), c.type) << c.operation;
    // When a Point is wanted from several points, the first one is taken, here (1, 2) and not (3,
    // 4).
    const auto first = restore_result_type(two_points, point, '&');
    EXPECT_EQ(static_cast<const Point&>(*first).get_xy(), Point_2D(1, 2));
    // With no first point to take, the conversion must still give an empty geometry.
    EXPECT_TRUE(restore_result_type(wkt("MULTIPOINT EMPTY"), point, '-')->is_empty());
    EXPECT_EQ(restore_result_type(two_points, polygon, '&').get(), two_points.get());
}

} // namespace topological_overlay_test
