// The planar operations of GeometryEngine: their checks and messages as
// tables, unit reconciliation, projection's refusals, the error slot of each
// thread, engine failures turned into neutral results, refused NaN and
// infinite coordinates, bounded densification, results that do not alias
// their inputs, and the engine operators and offset settings asked for.

#include "geometry/GeometryEngine.h"
#include "geometry/Envelope.h"

#include "core/AngularUnit.h"
#include "core/LinearUnit.h"

#include "geometry/Geometry_impl.h"
#include "geometry/geometry_from_engine.h"

#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/distance/Operator_distance.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"
#include "geometry/topology_operators/edit/Operator_offset.h"
#include "geometry/topology_operators/relational/Operator_contains.h"
#include "geometry/topology_operators/relational/Operator_crosses.h"
#include "geometry/topology_operators/relational/Operator_disjoint.h"
#include "geometry/topology_operators/relational/Operator_equals.h"
#include "geometry/topology_operators/relational/Operator_touches.h"
#include "geometry/topology_operators/relational/Operator_within.h"

#include "engine_error_marker.h"
#include "geometry_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <thread>
#include <type_traits>
#include <vector>

using namespace VexaRuntimeQt;
using namespace geometry_fixtures;

namespace GeometryEngineTest {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double pi = 3.14159265358979323846;

// The shared texts are compared exactly. Those that begin with a colon follow the name of the
// operation, as in "contains:Input geometries contain a different spatial reference."; this one is
// left without a name by the operations that use it.
const QString inputs_empty = QStringLiteral("Input geometries cannot be empty.");
const QString other_reference = QStringLiteral(":Input geometries contain a different spatial reference.");
// Buffer with a unit and project leave this text without a name or colon, so their cases below
// spell it out.
const QString no_reference = QStringLiteral(":Spatial Reference cannot be empty");
const QString non_finite = QStringLiteral("Input geometries cannot have NaN or infinite coordinates.");
const QString non_finite_distance = QStringLiteral("The distance must be a finite number.");
const QString unit_kinds
    = QStringLiteral("The input unit and the spatial reference unit are not of the same unit type.");

using engine_error_marker::leave_marker;
using engine_error_marker::marker;
using engine_error_marker::message;

// Puts a marker text into the error slot before each test. An operation that succeeds must leave
// it there, which tells an untouched slot from one that was cleared or overwritten.
class GeometryEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { leave_marker(); }
};

SpatialReference wgs84()
{
    return SpatialReference(4326);
}

using Relation = bool (*)(const Geometry&, const Geometry&);
using Pair_of
    = std::function<std::pair<Geometry, Geometry>(const SpatialReference& first, const SpatialReference& second)>;

// One relation with a pair that satisfies it. The pair is built on demand because the test needs
// the same shapes in several combinations of references, so that only the references can cause a
// refusal.
struct Relation_case
{
    const char* name;
    Relation relation;
    // A pair the relation holds for, in the two references.
    Pair_of holding;
};

// The last two arguments of the square helper here are its side and its reference, after the lower
// left corner: square(1, 1, 1, b) spans 1 to 2 on both axes.
const Relation_case relation_cases[] = {
    { "contains", &GeometryEngine::contains,
        [](const auto& a, const auto& b) {
            // The square from 1 to 2 lies inside the one from 0 to 4 without meeting its boundary.
            return std::pair<Geometry, Geometry>(square(0, 0, 4, a), square(1, 1, 1, b));
        } },
    { "crosses", &GeometryEngine::crosses,
        [](const auto& a, const auto& b) {
            // The line runs at y = 1 from x = -1 to 5, entering the square at x = 0 and leaving it
            // at x = 4, so it has parts inside and outside.
            return std::pair<Geometry, Geometry>(polyline({ { -1, 1 }, { 5, 1 } }, a), square(0, 0, 4, b));
        } },
    { "disjoint", &GeometryEngine::disjoint,
        [](const auto& a, const auto& b) {
            return std::pair<Geometry, Geometry>(square(0, 0, 1, a), square(5, 5, 1, b));
        } },
    { "equals", &GeometryEngine::equals,
        [](const auto& a, const auto& b) {
            return std::pair<Geometry, Geometry>(square(0, 0, 1, a), square(0, 0, 1, b));
        } },
    { "touches", &GeometryEngine::touches,
        [](const auto& a, const auto& b) {
            // The squares share the edge at x = 1 and nothing of their interiors.
            return std::pair<Geometry, Geometry>(square(0, 0, 1, a), square(1, 0, 1, b));
        } },
    { "within", &GeometryEngine::within,
        [](const auto& a, const auto& b) {
            // The pair of contains with its sides exchanged.
            return std::pair<Geometry, Geometry>(square(1, 1, 1, a), square(0, 0, 4, b));
        } },
};

// Drives each relation through its refusals and then two successes. Every refusal answers false,
// which is also a valid answer, so only the message tells them apart; that is why the pairs used
// are ones for which the relation holds.
TEST_F(GeometryEngineTest, RelationsCheckTheirInputsAndLeaveTheSlotOnSuccess)
{
    for (const Relation_case& c : relation_cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        const auto [a, b] = c.holding(wgs84(), wgs84());

        // The check for emptiness comes before those of the references: neither empty input here
        // carries a reference, yet the message is the one about emptiness.
        EXPECT_FALSE(c.relation(a, Geometry()));
        EXPECT_EQ(message(), inputs_empty);
        EXPECT_FALSE(c.relation(Polygon(), b));
        EXPECT_EQ(message(), inputs_empty);

        // Identical numbers in 4326 and 3857 are refused, not projected to a common reference.
        const auto [a4326, b3857] = c.holding(wgs84(), SpatialReference(3857));
        EXPECT_FALSE(c.relation(a4326, b3857));
        EXPECT_EQ(message(), name + other_reference);

        // A missing first reference has its own message, although the two references also differ
        // here.
        const auto [a_none, b_wgs84] = c.holding(SpatialReference(), wgs84());
        EXPECT_FALSE(c.relation(a_none, b_wgs84));
        EXPECT_EQ(message(), name + no_reference);

        // A second input without a reference passes; a success leaves the slot.
        EXPECT_TRUE(c.relation(a, b));
        // The two inputs are not treated alike: the first must have a reference, while the second
        // may lack one and is then taken to be in the first's.
        const auto [a_wgs84, b_none] = c.holding(wgs84(), SpatialReference());
        EXPECT_TRUE(c.relation(a_wgs84, b_none));
        // This holds because message() puts the marker back after reading the slot. If it did not,
        // the text of the last refusal would still be there.
        EXPECT_EQ(GeometryEngine::lastError(), marker);
    }
}

// A distance is never negative, so -1 cannot be mistaken for the 0 of two shapes that meet. The
// cases cover emptiness on either side, both reference checks, and a NaN or infinite coordinate in
// the second input.
TEST_F(GeometryEngineTest, DistanceIsMinusOneOnEveryFailure)
{
    const struct
    {
        Geometry first;
        Geometry second;
        QString message;
    } cases[] = {
        { square(0, 0, 1), Point(), inputs_empty },
        { Geometry(), square(0, 0, 1), inputs_empty },
        { square(0, 0, 1, SpatialReference()), square(3, 0, 1), QStringLiteral("distance") + no_reference },
        { square(0, 0, 1), square(3, 0, 1, SpatialReference(3857)), QStringLiteral("distance") + other_reference },
        { square(0, 0, 1), polygon({ { 3, 0 }, { 3, nan }, { 4, 1 } }), non_finite },
        { square(0, 0, 1), polyline({ { 3, 0 }, { inf, 1 } }), non_finite },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeometryEngine::distance(c.first, c.second), -1.0);
        EXPECT_EQ(message(), c.message);
    }
    // The squares span 0 to 1 and 3 to 4 in x, which leaves a gap of 2. The second has no
    // reference and is accepted.
    EXPECT_DOUBLE_EQ(GeometryEngine::distance(square(0, 0, 1), square(3, 0, 1, SpatialReference())), 2.0);
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

// An operation answering a geometry, with the message it must leave and a
// test of its answer.
struct Geometry_case
{
    const char* label;
    // Called only once the table is complete, so that the message read afterwards comes from this
    // operation alone.
    std::function<Geometry()> run;
    // The marker stands here for an operation that must not report anything, even if it had
    // nothing to do.
    QString message;
    std::function<bool(const Geometry&)> answer;
};

// A null geometry is empty and of the base type. An empty polygon is empty too, so the type has to
// be checked to tell the two neutral results apart.
bool null_geometry(const Geometry& g)
{
    return g.isEmpty() && g.geometryType() == GeometryTypeGeometry;
}

// The expected geometry is captured by value, because several callers pass a temporary that is
// gone when the predicate runs.
std::function<bool(const Geometry&)> same_as(const Geometry& expected)
{
    return [expected](const Geometry& g) { return g.equals(expected); };
}

// Pins which neutral result belongs to which refusal. Most refusals answer a null geometry, a
// refused buffer answers an empty polygon, a projection that cannot be set up answers an empty
// envelope, and an offset of a point hands the point back along with its message.
TEST_F(GeometryEngineTest, GeometryOperationsAnswerTheirNeutralResultWithTheirMessage)
{
    const Polygon a = square(0, 0, 2);
    // In a projected reference with a linear unit, so that the angular unit below conflicts with
    // it.
    const Polyline line = polyline({ { 0, 0 }, { 10, 0 } }, SpatialReference(3857));
    const Polygon unreferenced = square(0, 0, 2, SpatialReference());
    const Polygon web = square(0, 0, 2, SpatialReference(3857));
    const Polygon with_nan = polygon({ { 0, 0 }, { nan, 1 }, { 1, 1 } });
    const LinearUnit meter(9001);
    const AngularUnit degree(9102);
    // The lambdas capture the locals above by reference, which is sound because they run in the
    // loop of this same function. Rows that expect the marker are answers without an error:
    // clipping by an empty envelope, densifying by NaN and offsetting by 0 give the input back
    // unchanged, while densifying by 0 or a negative length is refused.
    const Geometry_case cases[] = {
        { "difference of an empty input", [&] { return GeometryEngine::difference(a, Polygon()); }, inputs_empty,
            null_geometry },
        { "difference, other references", [&] { return GeometryEngine::difference(a, web); },
            QStringLiteral("difference") + other_reference, null_geometry },
        { "intersect of an empty input", [&] { return GeometryEngine::intersect(Geometry(), a); }, inputs_empty,
            null_geometry },
        { "intersect, no first reference", [&] { return GeometryEngine::intersect(unreferenced, a); },
            QStringLiteral("intersect") + no_reference, null_geometry },
        { "intersect of NaN", [&] { return GeometryEngine::intersect(a, with_nan); }, non_finite, null_geometry },
        { "join of nothing", [] { return GeometryEngine::join({}); },
            QStringLiteral("join:Input geometries cannot be empty."), null_geometry },
        { "join, other references",
            [&] {
                // The list's first geometry is in 4326 and its second in 3857; join checks the
                // references across its list as the two-input operations do.
                return GeometryEngine::join({ a, web });
            },
            QStringLiteral("join") + other_reference, null_geometry },
        { "simplify of an empty input", [] { return GeometryEngine::simplify(Polyline()); }, inputs_empty,
            null_geometry },
        { "simplify, no reference", [&] { return GeometryEngine::simplify(unreferenced); },
            QStringLiteral("simplify") + no_reference, null_geometry },
        { "clip by an empty envelope", [&] { return GeometryEngine::clip(a, Envelope()); }, marker, same_as(a) },
        { "clip of an empty input",
            [] { return GeometryEngine::clip(Polygon(), Envelope(0, 0, 1, 1, SpatialReference(4326))); }, marker,
            [](const Geometry& g) { return g.isEmpty() && g.geometryType() == GeometryTypePolygon; } },
        { "clip, other references",
            [&] { return GeometryEngine::clip(a, Envelope(0, 0, 1, 1, SpatialReference(3857))); },
            QStringLiteral("clip") + other_reference, null_geometry },
        { "densify by 0", [&] { return GeometryEngine::densify(a, 0); },
            QStringLiteral("maxSegmentLength cannot be negative."), null_geometry },
        { "densify by -1", [&] { return GeometryEngine::densify(a, -1); },
            QStringLiteral("maxSegmentLength cannot be negative."), null_geometry },
        { "densify by NaN", [&] { return GeometryEngine::densify(a, nan); }, marker, same_as(a) },
        { "offset by 0", [&] { return GeometryEngine::offset(line, &meter, 0); }, marker, same_as(line) },
        { "offset, no reference", [&] { return GeometryEngine::offset(unreferenced, &meter, 1); },
            QStringLiteral("offset") + no_reference, null_geometry },
        { "offset in degrees of a projected line", [&] { return GeometryEngine::offset(line, &degree, 1); }, unit_kinds,
            null_geometry },
        { "offset of a point", [] { return GeometryEngine::offset(Point(1, 2, SpatialReference(3857)), nullptr, 1); },
            QStringLiteral("Failed to create offset geometries. Point and Multipoint geometries are not supported."),
            same_as(Point(1, 2, SpatialReference(3857))) },
        { "offset by NaN", [&] { return GeometryEngine::offset(line, &meter, nan); }, non_finite_distance,
            null_geometry },
        { "offset of a polygon by infinity", [&] { return GeometryEngine::offset(web, nullptr, -inf); },
            non_finite_distance, null_geometry },
        { "buffer by NaN", [&] { return GeometryEngine::buffer(web, nan); }, non_finite_distance,
            [](const Geometry& g) { return g.isEmpty() && g.geometryType() == GeometryTypePolygon; } },
        // The buffer's area overflows a double.
        { "buffer by 1e300", [&] { return GeometryEngine::buffer(web, 1e300); },
            QStringLiteral("The result is too large to be measured."),
            [](const Geometry& g) { return g.isEmpty() && g.geometryType() == GeometryTypePolygon; } },
        { "buffer in degrees of a projected line", [&] { return GeometryEngine::buffer(line, 1, &degree); }, unit_kinds,
            [](const Geometry& g) { return g.isEmpty() && g.geometryType() == GeometryTypePolygon; } },
        { "buffer in a unit, no reference", [&] { return GeometryEngine::buffer(unreferenced, 1, &meter); },
            QStringLiteral("Spatial Reference cannot be empty"),
            [](const Geometry& g) { return g.isEmpty() && g.geometryType() == GeometryTypePolygon; } },
        { "project, no reference", [&] { return GeometryEngine::project(unreferenced, SpatialReference(3857)); },
            QStringLiteral("Spatial Reference cannot be empty"), null_geometry },
        { "project to no reference", [&] { return GeometryEngine::project(a, SpatialReference()); },
            QStringLiteral("Spatial Reference cannot be empty"), null_geometry },
        { "project from a local system",
            [&] { return GeometryEngine::project(square(0, 0, 1, SpatialReference(&meter)), wgs84()); },
            QStringLiteral("Failed to create the ProjectionTransformation."),
            [](const Geometry& g) { return g.isEmpty() && g.geometryType() == GeometryTypeEnvelope; } },
        { "normalize in a system that does not wrap",
            [] { return GeometryEngine::normalizeCentralMeridian(Point(900000, 0, SpatialReference(32632))); }, marker,
            same_as(Point(900000, 0, SpatialReference(32632))) },
        { "normalize of an empty input", [] { return GeometryEngine::normalizeCentralMeridian(Polygon()); }, marker,
            null_geometry },
    };
    for (const Geometry_case& c : cases) {
        SCOPED_TRACE(c.label);
        // The operation must run before message() is called, since it is what fills the slot.
        // Reading the message restores the marker, so each row starts from the same state.
        const Geometry result = c.run();
        EXPECT_TRUE(c.answer(result));
        EXPECT_EQ(message(), c.message);
    }
}

// An area is never NaN: a square whose coordinates' products overflow is
// larger than a double holds, a polygon with a NaN vertex measures nothing.
TEST_F(GeometryEngineTest, AreasAtTheEdgeOfTheDoublesAreNeverNaN)
{
    // Finite itself, but the square below has sides of 2e300 and so an area of 4e600, far beyond
    // the largest double of about 1.8e308. Sides of 2e200 overflow as well, with 4e400.
    const double big = 1e300;
    const struct
    {
        const char* label;
        Polygon shape;
        double area;
    } cases[] = {
        { "square at 1e300", polygon({ { -big, -big }, { -big, big }, { big, big }, { big, -big } }), inf },
        { "square at 1e200", polygon({ { -1e200, -1e200 }, { -1e200, 1e200 }, { 1e200, 1e200 }, { 1e200, -1e200 } }),
            inf },
        { "NaN vertex", polygon({ { 0, 0 }, { 0, nan }, { 1, 1 }, { 1, 0 } }), 0 },
        { "infinite vertex", polygon({ { 0, 0 }, { 0, inf }, { 1, 1 }, { 1, 0 } }), 0 },
        { "plain square", square(0, 0, 2), 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // An exact comparison works for infinity, and a NaN would fail it against any expected
        // value, since NaN equals nothing.
        EXPECT_EQ(c.shape.calculateArea2D(), c.area);
        // Only the size of the ring's area is compared, so the test does not depend on the sign
        // that goes with the ring's direction.
        EXPECT_EQ(std::fabs(c.shape.calculateRingArea2D(0)), c.area);
    }
    // The envelope multiplies its width and height of 2e300 to the same infinity.
    EXPECT_EQ(Envelope(-big, -big, big, big, SpatialReference(3857)).calculateArea2D(), inf);
}

// Uses a second input without a reference throughout, so a result in 4326 can have taken it only
// from the first.
TEST_F(GeometryEngineTest, SuccessfulOperationsAnswerInTheFirstInputsReference)
{
    const Polygon a = square(0, 0, 2);
    const Polygon b = square(1, 1, 2, SpatialReference());
    // The squares span 0 to 2 and 1 to 3, so they share the unit square from 1 to 2. That leaves 4
    // - 1 = 3 for the difference and 4 + 4 - 1 = 7 for the union.
    EXPECT_DOUBLE_EQ(GeometryEngine::intersect(a, b).calculateArea2D(), 1.0);
    EXPECT_DOUBLE_EQ(GeometryEngine::difference(a, b).calculateArea2D(), 3.0);
    EXPECT_DOUBLE_EQ(GeometryEngine::join({ a, b }).calculateArea2D(), 7.0);
    // The envelope covers x from 1 to 5 and y from -1 to 1, of which the square keeps 1 to 2 by 0
    // to 1.
    EXPECT_DOUBLE_EQ(GeometryEngine::clip(a, Envelope(1, -1, 5, 1, SpatialReference(4326))).calculateArea2D(), 1.0);
    // The buffer comes as a Polygon and is wrapped, because the elements of a braced list in a
    // range-for must all have one type.
    for (const Geometry& g : { GeometryEngine::intersect(a, b), GeometryEngine::join({ a, b }),
             GeometryEngine::simplify(a), Geometry(GeometryEngine::buffer(a, 1)), GeometryEngine::densify(a, 0.5) })
        EXPECT_EQ(g.spatialReference().wkid(), 4326);
    // Each side of length 2 is cut into four segments of 0.5, giving 4 * 4 = 16 vertices; the
    // closing vertex is not counted.
    EXPECT_EQ(MultiPath(GeometryEngine::densify(a, 0.5)).pointCount(), 16);
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

// The distance is converted from the given unit into that of the geometry's reference, metres
// here, before the engine sees it.
TEST_F(GeometryEngineTest, BufferAndOffsetConvertAnotherLinearUnitIntoTheReferences)
{
    const LinearUnit foot(9002);
    const LinearUnit meter(9001);
    const Point centre(0, 0, SpatialReference(3857));
    // 100 feet are 30.48 m. The factor for the regular polygon below is about 3.1394 instead of
    // pi, which makes the expected area about 2917 square metres; measured against a true circle,
    // the tolerance of 1e-6 would fail.
    const double feet_radius = 100 * 0.3048;
    // The engine draws circles with 96 vertices: its area is that polygon's.
    const double polygon_area = 0.5 * 96 * std::sin(2 * pi / 96);
    EXPECT_NEAR(
        GeometryEngine::buffer(centre, 100, &foot).calculateArea2D(), polygon_area * feet_radius * feet_radius, 1e-6);
    // Naming the reference's own unit must give the same area as passing no unit in the next
    // check.
    EXPECT_NEAR(GeometryEngine::buffer(centre, 100, &meter).calculateArea2D(), polygon_area * 100 * 100, 1e-6);
    EXPECT_NEAR(GeometryEngine::buffer(centre, 100).calculateArea2D(), polygon_area * 100 * 100, 1e-6);

    const Polyline line = polyline({ { 0, 0 }, { 1000, 0 } }, SpatialReference(3857));
    const MultiPath moved(GeometryEngine::offset(line, &foot, 10));
    // Stops here if the result is not a two-vertex line, since the next check reads a vertex. A
    // straight line has no corner, so the offset adds no join vertices.
    ASSERT_EQ(moved.pointCount(), 2);
    // 10 feet are 3.048 m. The absolute value leaves open to which side of the line a positive
    // distance goes.
    EXPECT_NEAR(std::fabs(moved.point(0).y()), 3.048, 1e-9);
    // Without a unit the distance is in the data's units.
    EXPECT_NEAR(std::fabs(MultiPath(GeometryEngine::offset(line, nullptr, 10)).point(0).y()), 10, 1e-9);
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

TEST_F(GeometryEngineTest, ProjectStartsPointsFromWgs84AndNormalizeFoldsIntoTheWorld)
{
    // The overload that takes bare numbers reads them as longitude and latitude in 4326. It must
    // agree with projecting a point that states that reference.
    const Point projected = GeometryEngine::project(10, 50, SpatialReference(3857));
    const Point expected(GeometryEngine::project(Point(10, 50, wgs84()), SpatialReference(3857)));
    EXPECT_TRUE(projected.equals(expected));
    EXPECT_EQ(projected.spatialReference().wkid(), 3857);
    // Longitude 10 in radians times the sphere's radius of 6378137 m.
    EXPECT_NEAR(projected.x(), 1113194.9079327357, 1e-6);

    // 190 degrees lies 10 past the antimeridian and folds to 190 - 360 = -170. The latitude is not
    // concerned.
    const Point folded(GeometryEngine::normalizeCentralMeridian(Point(190, 10, wgs84())));
    EXPECT_DOUBLE_EQ(folded.x(), -170);
    // Folding changes the coordinates, not the reference. The envelope below, from 170 to 190,
    // straddles the antimeridian, so its folded halves lie at opposite ends of the world.
    EXPECT_EQ(folded.spatialReference().wkid(), 4326);
    // An envelope comes back as a polygon.
    EXPECT_EQ(GeometryEngine::normalizeCentralMeridian(Envelope(170, 0, 190, 10, wgs84())).geometryType(),
        GeometryTypePolygon);
}

// First the refusals, then the answers. The single queries signal a refusal by a vertex index of
// -1, the query for several vertices by an empty list.
TEST_F(GeometryEngineTest, ProximityQueriesCheckTheirInputsAndAnswerInTheGeometrysReference)
{
    const Polygon a = square(0, 0, 2);
    // The query has no reference, so the reference of the answers below can come only from the
    // geometry.
    const Point query(3, 1, SpatialReference());
    EXPECT_EQ(GeometryEngine::nearestCoordinate(a, Point()).vertexIndex(), -1);
    EXPECT_EQ(message(), inputs_empty);
    EXPECT_EQ(GeometryEngine::nearestVertex(Polygon(), query).vertexIndex(), -1);
    EXPECT_EQ(message(), inputs_empty);
    EXPECT_TRUE(GeometryEngine::nearestVertices(a, Point(3, 1, SpatialReference(3857)), 5, 2).isEmpty());
    EXPECT_EQ(message(), QStringLiteral("nearestVertices") + other_reference);
    EXPECT_EQ(GeometryEngine::nearestCoordinate(square(0, 0, 2, SpatialReference()), query).vertexIndex(), -1);
    EXPECT_EQ(message(), QStringLiteral("nearestCoordinate") + no_reference);

    // From (3, 1) the nearest place on the square from 0 to 2 is (2, 1), in the middle of an edge
    // and at distance 1. No vertex is that close.
    const Proximity2DResult nearest = GeometryEngine::nearestCoordinate(a, query);
    EXPECT_DOUBLE_EQ(nearest.distance(), 1);
    EXPECT_DOUBLE_EQ(nearest.coordinate().x(), 2);
    EXPECT_EQ(nearest.coordinate().spatialReference().wkid(), 4326);
    // All four vertices lie within 10 of the query, so it is the last argument that limits the
    // answer to 3.
    const QList<Proximity2DResult> vertices = GeometryEngine::nearestVertices(a, query, 10, 3);
    ASSERT_EQ(vertices.size(), 3);
    // The results come nearest first. (2, 0) and (2, 2) are both at the square root of 2, so the
    // check must admit equality.
    EXPECT_LE(vertices[0].distance(), vertices[1].distance());
    EXPECT_EQ(vertices[2].coordinate().spatialReference().wkid(), 4326);
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

// Reading the slot leaves it as it is; passing true returns the text and empties the slot in the
// same call.
TEST_F(GeometryEngineTest, LastErrorClearsOnlyWhenAsked)
{
    GeometryEngine::join({});
    EXPECT_EQ(GeometryEngine::lastError(), QStringLiteral("join:Input geometries cannot be empty."));
    EXPECT_EQ(GeometryEngine::lastError(true), QStringLiteral("join:Input geometries cannot be empty."));
    EXPECT_TRUE(GeometryEngine::lastError().isEmpty());
    // Fails once more, because the slot is empty by now and clearError() needs a message to
    // remove.
    GeometryEngine::join({});
    GeometryEngine::clearError();
    EXPECT_TRUE(GeometryEngine::lastError().isEmpty());
}

// A failure on one thread does not replace another thread's message: the
// two threads fail in turn and each then reads its own.
TEST_F(GeometryEngineTest, EachThreadReadsItsOwnLastError)
{
    // The two promises fix the order: the first thread fails, then the second fails, and only then
    // does the first read. With a slot shared by the threads, the first would find the second's
    // message.
    std::promise<void> first_failed;
    std::promise<void> second_failed;
    std::future<void> first_done = first_failed.get_future();
    std::future<void> second_done = second_failed.get_future();
    QString first_read;
    QString second_read;
    std::thread first([&] {
        GeometryEngine::join({});
        first_failed.set_value();
        // Waiting here, between the failure and the read, is what gives the second thread the
        // chance to overwrite the message.
        second_done.wait();
        first_read = GeometryEngine::lastError();
    });
    std::thread second([&] {
        first_done.wait();
        // A failure with a different text from that of join, so each message shows which thread it
        // came from.
        GeometryEngine::contains(Geometry(), Geometry());
        second_failed.set_value();
        second_read = GeometryEngine::lastError();
    });
    // Both strings are written by the threads. Joining before reading them makes those writes
    // visible here.
    first.join();
    second.join();
    EXPECT_EQ(first_read, QStringLiteral("join:Input geometries cannot be empty."));
    EXPECT_EQ(second_read, inputs_empty);
    // The test's own thread never failed, so its slot still holds the marker from SetUp().
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

// Copies of one geometry share its implementation and so its reference: the
// unit checks read the reference's engine unit, which nothing changes, so
// threads at once reach the same answers (a sanitizer build sees no race).
TEST_F(GeometryEngineTest, CopiesOfOneGeometryConvertUnitsOnManyThreadsAtOnce)
{
    // The reference is in metres, so each buffer in feet on the threads needs a conversion and has
    // to read the shared reference's unit.
    const Polyline line = polyline({ { 0, 0 }, { 1000, 0 } }, SpatialReference(3857));
    // 10 feet written directly in the reference's metres, as a distance that needs no conversion.
    // It is computed before the threads start and only read afterwards.
    const double expected = GeometryEngine::buffer(line, 3.048, nullptr).calculateArea2D();
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized while they run. Each thread writes just its
    // own element, so the vector needs no lock.
    std::vector<double> areas(8);
    for (int t = 0; t < 8; ++t) {
        // The copy is made while the lambda is built, on the starting thread, and shares its
        // implementation with line. The index is captured by value because the loop goes on
        // changing t.
        threads.emplace_back([&areas, copy = line, t] {
            const LinearUnit foot(9002);
            // Repeated so that the threads overlap in time; the area of the last round is the one
            // that is kept.
            for (int i = 0; i < 50; ++i)
                areas[std::size_t(t)] = GeometryEngine::buffer(copy, 10, &foot).calculateArea2D();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Compared only after all threads are joined, and relative to the expected area.
    for (double area : areas)
        EXPECT_NEAR(area, expected, 1e-6 * expected);
}

// Engine failures of inputs that pass the checks end as the neutral result
// with the engine's own text; nothing is thrown.
TEST_F(GeometryEngineTest, EngineFailuresBecomeNeutralResultsWithTheEnginesText)
{
    // Neither empty nor of a different reference than the query, so the engine itself is what
    // turns the envelope down.
    const Envelope envelope(0, 0, 2, 2, wgs84());
    const Point query(3, 1, wgs84());
    EXPECT_EQ(GeometryEngine::nearestVertex(envelope, query).vertexIndex(), -1);
    // Kept in a variable, because reading the message puts the marker back and a second read would
    // no longer find the text.
    const QString proximity_text = message();
    EXPECT_FALSE(proximity_text.isEmpty());
    EXPECT_NE(proximity_text, marker);

    // The same query with a radius of 10 succeeds above for a count of 3; here a count of 0 is
    // what the engine refuses.
    EXPECT_TRUE(GeometryEngine::nearestVertices(square(0, 0, 2), query, 10, 0).isEmpty());
    EXPECT_NE(message(), marker);

    // A geometry with no type at all gives an empty polygon here. The test asks only that some
    // message replaced the marker, since its wording is the engine's.
    const Polygon empty_buffer = GeometryEngine::buffer(Geometry(), 1);
    EXPECT_TRUE(empty_buffer.isEmpty());
    EXPECT_NE(message(), marker);
}

// One bad coordinate among good ones is enough for a refusal. The operations that answer a
// geometry run from a table, and those with other results are checked one by one after it.
TEST_F(GeometryEngineTest, NanAndInfiniteCoordinatesAreRefusedByEveryOperation)
{
    const Polygon good = square(0, 0, 2);
    for (const double bad : { nan, inf, -inf }) {
        SCOPED_TRACE(bad);
        // Only the second vertex's y is bad, so a check that looked at the first vertex alone
        // would miss it.
        const Polygon p = polygon({ { 0, 0 }, { 0, bad }, { 1, 1 }, { 1, 0 } });
        const Point q(bad, 1, wgs84());
        const LinearUnit meter(9001);
        // Where an operation takes two geometries, the bad one is passed second, which shows that
        // the check does not stop at the first input.
        const std::function<Geometry()> operations[] = {
            [&] { return GeometryEngine::buffer(p, 1); },
            [&] { return GeometryEngine::clip(p, Envelope(0, 0, 0.5, 0.5, wgs84())); },
            [&] { return GeometryEngine::densify(p, 0.1); },
            [&] { return GeometryEngine::difference(good, p); },
            [&] { return GeometryEngine::intersect(good, p); },
            [&] {
                return GeometryEngine::join({ good, p });
            },
            [&] { return GeometryEngine::simplify(p); },
            [&] { return GeometryEngine::offset(p, nullptr, 0.1); },
            [&] { return GeometryEngine::project(p, SpatialReference(3857)); },
            [&] { return GeometryEngine::normalizeCentralMeridian(p); },
            [&] { return GeometryEngine::geodesicDensifyGeometry(p, 1000, &meter); },
        };
        for (const auto& operation : operations) {
            // Only emptiness is asked for, because the type of the neutral result differs: buffer
            // answers an empty polygon where others answer a null geometry.
            EXPECT_TRUE(operation().isEmpty());
            EXPECT_EQ(message(), non_finite);
        }
        // For a relation the neutral answer is false, so it is the message that proves the
        // refusal.
        EXPECT_FALSE(GeometryEngine::within(p, good));
        EXPECT_EQ(message(), non_finite);
        // Here the query point is the bad input and the geometry is sound. The check on its
        // message is looser: any text but the marker will do.
        EXPECT_EQ(GeometryEngine::nearestCoordinate(good, q).vertexIndex(), -1);
        EXPECT_NE(message(), marker);
        // The measures answer -1 on refusal, as distance does.
        EXPECT_EQ(GeometryEngine::geodesicLength(p), -1);
        EXPECT_EQ(message(), non_finite);
        EXPECT_EQ(GeometryEngine::geodesicArea(p), -1);
        EXPECT_EQ(message(), non_finite);
    }
}

// A request for ten million vertices is refused before the engine makes any.
TEST_F(GeometryEngineTest, DensifyingPastTheVertexLimitIsRefusedAtOnce)
{
    // A length of 10000 cut into pieces of 1e-3 makes ten million segments, more than twice the
    // limit of 4194304. Pieces of 1 make 10000 segments and so the 10001 vertices expected below.
    const Polyline line = polyline({ { 0, 0 }, { 10000, 0 } }, SpatialReference(3857));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(GeometryEngine::densify(line, 1e-3).isEmpty());
    EXPECT_EQ(message(), QStringLiteral("The result would have more than 4194304 vertices."));
    // The geodesic variant keeps to the same limit and leaves the same text.
    EXPECT_TRUE(GeometryEngine::geodesicDensifyGeometry(line, 1e-3, nullptr).isEmpty());
    EXPECT_EQ(message(), QStringLiteral("The result would have more than 4194304 vertices."));
    // Below the limit the densification runs.
    EXPECT_EQ(MultiPath(GeometryEngine::densify(line, 1)).pointCount(), 10001);
    // Generous: the refusals take microseconds, the run of 10^4 vertices little more.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

// Operators answer an input they leave unchanged as the very engine object;
// the result must not change when the input is edited afterwards.
TEST_F(GeometryEngineTest, ResultsDoNotShareTheEngineGeometryOfTheirInputs)
{
    // Spans 1 to 2, chosen so that none of the three operations has anything to change: the clip
    // envelope contains it, the union has a single member, and the projection goes to the
    // reference it already has.
    Polygon inside = square(1, 1, 1);
    const Geometry clipped = GeometryEngine::clip(inside, Envelope(0, 0, 10, 10, wgs84()));
    const Geometry united = GeometryEngine::join({ inside });
    const Geometry projected = GeometryEngine::project(inside, wgs84());
    // Drags one corner away, which changes the polygon's area. A result that shared the engine
    // geometry would no longer measure 1.
    inside.setXY(0, 5, 5);
    for (const Geometry& result : { clipped, united, projected }) {
        EXPECT_DOUBLE_EQ(result.calculateArea2D(), 1.0);
        EXPECT_DOUBLE_EQ(result.queryEnvelope().xMin(), 1.0);
    }
}

// The codes the operations ask the factory for name the operators they mean.
TEST(GeometryEngineOperatorsTest, TheFactoryCodesNameTheOperatorsUsed)
{
    namespace vg = Vexa_runtimecore::Geometry;
    // These tests ask the engine directly and do not look at the error slot, so they do without
    // the fixture that sets the marker.
    const auto factory = vg::Operator_factory_local::get_instance();
    // The second argument is a null pointer that is never dereferenced; it only carries the type
    // to test for. A code without an operator and a code for another operator both make the cast
    // null and the answer false.
    const auto is = [&](int code, auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        return std::dynamic_pointer_cast<Kind>(factory->get_operator(vg::Operator_type(code))) != nullptr;
    };
    // The codes are written as plain numbers, so renumbering the enumeration would fail here and
    // not silently select another operator.
    EXPECT_TRUE(is(2, (vg::Operator_equals*)nullptr));
    EXPECT_TRUE(is(3, (vg::Operator_disjoint*)nullptr));
    EXPECT_TRUE(is(5, (vg::Operator_touches*)nullptr));
    EXPECT_TRUE(is(6, (vg::Operator_crosses*)nullptr));
    EXPECT_TRUE(is(7, (vg::Operator_within*)nullptr));
    EXPECT_TRUE(is(8, (vg::Operator_contains*)nullptr));
    EXPECT_TRUE(is(10000, (vg::Operator_intersection*)nullptr));
    EXPECT_TRUE(is(10001, (vg::Operator_union*)nullptr));
    EXPECT_TRUE(is(10002, (vg::Operator_difference*)nullptr));
    EXPECT_TRUE(is(10004, (vg::Operator_clip*)nullptr));
    EXPECT_TRUE(is(10100, (vg::Operator_distance*)nullptr));
    EXPECT_TRUE(is(10101, (vg::Operator_buffer*)nullptr));
    EXPECT_TRUE(is(10103, (vg::Operator_simplify*)nullptr));
    EXPECT_TRUE(is(10108, (vg::Operator_offset*)nullptr));
    EXPECT_TRUE(is(10201, (vg::Operator_densify_by_length*)nullptr));
    EXPECT_TRUE(is(10300, (vg::Operator_project*)nullptr));
    EXPECT_TRUE(is(10404, (vg::Operator_import_from_JSON*)nullptr));
    EXPECT_TRUE(is(10405, (vg::Operator_export_to_JSON*)nullptr));
    EXPECT_TRUE(is(10500, (vg::Operator_proximity_2D*)nullptr));
}

// Offset joins squarely (join type 3) with both further settings 0: the
// engine's own answer for those settings, not a round or mitred one.
TEST(GeometryEngineOperatorsTest, OffsetJoinsSquarelyWithBothSettingsZero)
{
    namespace vg = Vexa_runtimecore::Geometry;
    // The right angle at (10, 0) is what the test depends on: on a straight line the join types
    // could not be told apart.
    const Polyline corner = polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, SpatialReference(3857));
    // A static cast makes no check at run time, so the type asked for must really name this
    // operator.
    const auto offset_operator = std::static_pointer_cast<vg::Operator_offset>(
        vg::Operator_factory_local::get_instance()->get_operator(vg::Operator_type::Offset));
    // Calls the engine's operator with the same line, reference and distance as the public call,
    // leaving only the join type open. The two zeros are the further settings.
    const auto engine_offset = [&](int join) {
        const auto cursor
            = offset_operator->execute(std::make_shared<vg::Simple_geometry_cursor>(corner.get_impl()->get_geometry()),
                corner.spatialReference().get_spatial_reference(), 2.0, join, 0.0, 0.0, nullptr);
        // The cursor holds a single input, so the first result is taken. It is given the line's
        // reference again, so that the comparison with the public result is between geometries in
        // the same reference.
        return Polyline(geometry_from_engine(cursor->next(), corner.spatialReference()));
    };
    const Polyline ours(GeometryEngine::offset(corner, nullptr, 2));
    EXPECT_TRUE(ours.equals(engine_offset(3)));
    // The two inequalities give the equality above its weight: they show that the join type
    // changes the result for this line, so agreement with type 3 is no coincidence.
    EXPECT_FALSE(ours.equals(engine_offset(0)));
    EXPECT_FALSE(ours.equals(engine_offset(1)));
}

} // namespace GeometryEngineTest
