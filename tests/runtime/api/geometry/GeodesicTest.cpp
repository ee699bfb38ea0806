// The geodesic values (ellipse and sector parameters, proximity and distance
// results) and the geodesic operations of GeometryEngine: their checks and
// messages, units, constructions, and their answers beside GeographicLib's
// on generated points and polygons.

#include "geometry/GeometryEngine.h"

#include "core/AngularUnit.h"
#include "core/AreaUnit.h"
#include "core/LinearUnit.h"

#include "engine_error_marker.h"
#include "geometry_fixtures.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>

using namespace VexaRuntimeQt;
using namespace geometry_fixtures;
using GeographicLib::Geodesic;

namespace GeodesicTest {

using engine_error_marker::leave_marker;
using engine_error_marker::marker;
using engine_error_marker::message;

SpatialReference wgs84()
{
    return SpatialReference(4326);
}

// The difference of two angles in degrees, folded into [0, 180].
double angle_gap(double a, double b)
{
    // The fold makes angles that name the same direction equal: 359.5 and -0.5 differ by 360,
    // which fmod turns into 0. 179 and -179 differ by 358, which the second step turns into 2.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(GeodesicValuesTest, EllipseParametersAreEmptyUntilAnAxisIsSet)
{
    GeodesicEllipseParameters parameters;
    EXPECT_TRUE(parameters.isEmpty());
    EXPECT_TRUE(std::isnan(parameters.semiAxis1Length()));
    EXPECT_EQ(parameters.geometryType(), GeometryTypePolygon);
    ASSERT_NE(parameters.unit(), nullptr);
    EXPECT_EQ(parameters.unit()->wkid(), 9001);
    // The first axis alone makes the parameters non-empty, although no centre has been set. The
    // missing centre is met only later, by the operation itself.
    parameters.setSemiAxis1Length(100);
    EXPECT_FALSE(parameters.isEmpty());
}

TEST(GeodesicValuesTest, SectorParametersAreEmptyOnlyWithoutTheirUnit)
{
    // Unlike the ellipse, new sector parameters already count as filled, because they come with a
    // unit.
    GeodesicSectorParameters parameters;
    EXPECT_FALSE(parameters.isEmpty());
    parameters.setUnit(nullptr);
    EXPECT_EQ(parameters.unit(), nullptr);
    EXPECT_TRUE(parameters.isEmpty());
    // Once the unit is gone an angle does not count as content, while a segment length does. A
    // maintainer who changes isEmpty has to keep this difference.
    parameters.setSectorAngle(90);
    EXPECT_TRUE(parameters.isEmpty());
    parameters.setMaxSegmentLength(10);
    EXPECT_FALSE(parameters.isEmpty());
}

TEST(GeodesicValuesTest, CopiesDetachOnChangeUnitsIncluded)
{
    GeodesicEllipseParameters ellipse;
    ellipse.setCenter(Point(1, 2, wgs84()));
    ellipse.setSemiAxis1Length(100);
    GeodesicEllipseParameters ellipse_copy = ellipse;
    const LinearUnit foot(9002);
    // The unit is changed through a pointer, so a shallow copy would show up here: the original
    // would turn to feet as well.
    ellipse_copy.setUnit(&foot);
    ellipse_copy.setSemiAxis1Length(5);
    ellipse_copy.setCenter(Point(3, 4, wgs84()));
    EXPECT_EQ(ellipse.unit()->wkid(), 9001);
    EXPECT_EQ(ellipse_copy.unit()->wkid(), 9002);
    EXPECT_DOUBLE_EQ(ellipse.semiAxis1Length(), 100);
    EXPECT_DOUBLE_EQ(ellipse.center().x(), 1);

    GeodesicSectorParameters sector;
    sector.setStartDirection(10);
    GeodesicSectorParameters sector_copy = sector;
    sector_copy.setStartDirection(20);
    sector_copy.setUnit(nullptr);
    EXPECT_DOUBLE_EQ(sector.startDirection(), 10);
    ASSERT_NE(sector.unit(), nullptr);
    // A copy that changes nothing keeps sharing, a changed one has its own unit.
    GeodesicSectorParameters untouched = sector;
    // The same address proves that the unit is shared and not cloned on copying. After the next
    // change the addresses differ while the unit is still the metre, so detaching clones it. Both
    // objects are alive during the comparison, so the addresses can be compared.
    EXPECT_EQ(untouched.unit(), sector.unit());
    untouched.setSectorAngle(45);
    EXPECT_NE(untouched.unit(), sector.unit());
    EXPECT_EQ(untouched.unit()->wkid(), 9001);
}

// The value keeps a clone, so the giver may delete its unit at once.
TEST(GeodesicValuesTest, UnitsGivenAreClonedNotBorrowed)
{
    GeodesicEllipseParameters parameters;
    auto kilometre = std::make_unique<LinearUnit>(9036);
    parameters.setUnit(kilometre.get());
    EXPECT_NE(parameters.unit(), kilometre.get());
    // The giver's unit is destroyed before the value is asked again, so a borrowed pointer would
    // dangle here.
    kilometre.reset();
    EXPECT_EQ(parameters.unit()->wkid(), 9036);

    auto foot = std::make_unique<LinearUnit>(9002);
    const GeodesicDistanceResult result(1, foot.get(), 2, 3);
    foot.reset();
    ASSERT_NE(result.unit(), nullptr);
    EXPECT_EQ(result.unit()->wkid(), 9002);
    const GeodesicDistanceResult copy = result;
    EXPECT_EQ(copy.unit()->wkid(), 9002);
}

TEST(GeodesicValuesTest, DefaultResultsFoundNothing)
{
    const Proximity2DResult nothing;
    // The index is what tells a miss from a hit: a distance of 0 is also the answer for a point
    // that lies exactly on a vertex.
    EXPECT_EQ(nothing.vertexIndex(), -1);
    EXPECT_EQ(nothing.distance(), 0);
    EXPECT_TRUE(nothing.coordinate().isEmpty());
    EXPECT_TRUE(nothing.coordinate().spatialReference().isEmpty());

    const Proximity2DResult found(Point(1, 2, SpatialReference(3857)), 3, 4.5);
    EXPECT_EQ(found.vertexIndex(), 3);
    EXPECT_EQ(found.distance(), 4.5);
    EXPECT_TRUE(found.coordinate().equals(Point(1, 2, SpatialReference(3857))));
    const Proximity2DResult copy = found;
    EXPECT_EQ(copy.vertexIndex(), 3);

    const GeodesicDistanceResult none;
    // A missing distance is NaN and not 0, which would be a real answer for two equal points. The
    // failing distance operations below are recognised by this value.
    EXPECT_TRUE(std::isnan(none.distance()));
    EXPECT_TRUE(std::isnan(none.azimuthFrom1To2()));
    EXPECT_TRUE(std::isnan(none.azimuthFrom2To1()));
    EXPECT_EQ(none.unit(), nullptr);
}

class GeodesicOperationsTest : public ::testing::Test
{
protected:
    // Leaves a known text as the last error before each test. A call that still shows this text
    // afterwards has reported nothing of its own.
    void SetUp() override { leave_marker(); }
};

TEST_F(GeodesicOperationsTest, EveryCheckAnswersItsNeutralResultAndMessage)
{
    const Polygon g = square(0, 0, 1);
    const Point p(0, 0, wgs84());
    const Point q(1, 1, wgs84());
    const LinearUnit meter(9001);
    const AngularUnit degree(9102);
    // Each object fails one check and passes those before it. The axis is set so that isEmpty is
    // false. This one and point_type have no centre either, so their expected messages also fix
    // the order: unit and output type are checked before the centre.
    GeodesicEllipseParameters unitless;
    unitless.setSemiAxis1Length(100);
    unitless.setUnit(nullptr);
    GeodesicEllipseParameters point_type;
    point_type.setSemiAxis1Length(100);
    point_type.setGeometryType(GeometryTypePoint);
    GeodesicEllipseParameters unreferenced;
    // The centre is a real point whose reference is empty, so the parameters pass the test for a
    // missing centre and reach the one for the reference.
    unreferenced.setCenter(Point(0, 0, SpatialReference()));
    unreferenced.setSemiAxis1Length(100);
    GeodesicSectorParameters sector_unreferenced;
    sector_unreferenced.setCenter(Point(0, 0, SpatialReference()));
    sector_unreferenced.setSemiAxis1Length(100);

    // Each row makes one call, tells whether the answer was the neutral one (-1, NaN or empty) and
    // names the message it must leave. Rows that expect the marker are failures that stay silent.
    // A segment length of 0 is refused with the message for negative ones.
    const struct
    {
        const char* label;
        std::function<bool()> neutral;
        QString message;
    } cases[] = {
        { "length of an empty geometry", [] { return GeometryEngine::geodesicLength(Polyline()) == -1; },
            QStringLiteral("Input geometries cannot be empty.") },
        { "length, no reference",
            [] { return GeometryEngine::geodesicLength(square(0, 0, 1, SpatialReference())) == -1; },
            QStringLiteral("geodesicLength:Spatial Reference cannot be empty") },
        { "area of an empty geometry", [] { return GeometryEngine::geodesicArea(Polygon()) == -1; },
            QStringLiteral("The input geometry cannot be empty.") },
        { "densify of an empty geometry",
            [&] { return GeometryEngine::geodesicDensifyGeometry(Polygon(), 10, &meter).isEmpty(); }, marker },
        { "densify by 0", [&] { return GeometryEngine::geodesicDensifyGeometry(g, 0, &meter).isEmpty(); },
            QStringLiteral("maxSegmentLength cannot be negative.") },
        { "densify in degrees", [&] { return GeometryEngine::geodesicDensifyGeometry(g, 10, &degree).isEmpty(); },
            QStringLiteral("unit for maxSegmentLength has to be a LinearUnit.") },
        { "densify of geographic data without a unit",
            [&] { return GeometryEngine::geodesicDensifyGeometry(g, 10, nullptr).isEmpty(); },
            QStringLiteral("Unable to determine the unit for maxSegmentLength.") },
        { "distance of an empty point",
            [&] { return std::isnan(GeometryEngine::geodesicDistanceBetweenPoints(Point(), q).distance()); },
            QStringLiteral("Input points cannot be empty.") },
        { "distance in degrees",
            [&] { return std::isnan(GeometryEngine::geodesicDistanceBetweenPoints(p, q, &degree).distance()); },
            QStringLiteral("Unit for return distance should be in Linear units.") },
        { "distance, other references",
            [&] {
                // Both points are good by themselves, and only their references differ, 4326
                // against 3857. The operation refuses the pair and does not project one of them.
                return std::isnan(
                    GeometryEngine::geodesicDistanceBetweenPoints(p, Point(1, 1, SpatialReference(3857))).distance());
            },
            QStringLiteral("geodesicDistanceBetweenPoints:Input geometries contain a different spatial reference.") },
        { "move of no points", [] { return GeometryEngine::geodesicMovePoints({}, 10, 0).isEmpty(); },
            QStringLiteral("geodesicMovePoints:Input geometries cannot be empty.") },
        { "move in degrees", [&] { return GeometryEngine::geodesicMovePoints({ p }, 10, 0, &degree).isEmpty(); },
            QStringLiteral("Distance must be specified in Linear Units.") },
        { "ellipse of new parameters",
            [] { return GeometryEngine::createGeodesicEllipse(GeodesicEllipseParameters()).isEmpty(); },
            QStringLiteral("Input parameters cannot be empty.") },
        { "ellipse without a unit", [&] { return GeometryEngine::createGeodesicEllipse(unitless).isEmpty(); },
            QStringLiteral("Unit for axis length should be in Linear units.") },
        { "ellipse of points", [&] { return GeometryEngine::createGeodesicEllipse(point_type).isEmpty(); },
            QStringLiteral("Output geometry type must be polygon, polyline or multipoint") },
        { "ellipse without a centre",
            [] {
                // The axis is set so that the parameters are not empty. The default centre then
                // gives an empty geometry without a message, unlike a centre that only lacks its
                // reference.
                GeodesicEllipseParameters no_centre;
                no_centre.setSemiAxis1Length(100);
                return GeometryEngine::createGeodesicEllipse(no_centre).isEmpty();
            },
            marker },
        { "ellipse, no reference", [&] { return GeometryEngine::createGeodesicEllipse(unreferenced).isEmpty(); },
            QStringLiteral("createGeodesicEllipse:Spatial Reference cannot be empty") },
        { "sector of parameters without a unit",
            [] {
                // New sector parameters are not empty, so the unit has to be taken away to reach
                // this message. New ellipse parameters reach it as they are.
                GeodesicSectorParameters sector;
                sector.setUnit(nullptr);
                return GeometryEngine::createGeodesicSector(sector).isEmpty();
            },
            QStringLiteral("Input parameters cannot be empty.") },
        { "sector, no reference", [&] { return GeometryEngine::createGeodesicSector(sector_unreferenced).isEmpty(); },
            QStringLiteral("createGeodesicSector:Spatial Reference cannot be empty") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The call has to come first, since it leaves the text read on the next line. A silent row
        // stands directly after one with a message, so message() has to put the marker back once
        // it has read a text.
        EXPECT_TRUE(c.neutral());
        EXPECT_EQ(message(), c.message);
    }
}

// A local system has no ellipsoid: the engine refuses, and the operations
// answer their neutral result instead of passing the engine's error on.
TEST_F(GeodesicOperationsTest, ALocalSystemGivesNeutralResults)
{
    const LinearUnit meter(9001);
    const SpatialReference local(&meter);
    EXPECT_EQ(GeometryEngine::geodesicLength(square(0, 0, 1, local)), -1);
    // The engine's wording is not fixed here. It is enough that some message replaced the marker.
    EXPECT_NE(message(), marker);
    EXPECT_EQ(GeometryEngine::geodesicArea(square(0, 0, 1, local)), -1);
    EXPECT_NE(message(), marker);
    EXPECT_TRUE(
        std::isnan(GeometryEngine::geodesicDistanceBetweenPoints(Point(0, 0, local), Point(1, 1, local)).distance()));
    EXPECT_NE(message(), marker);
    EXPECT_TRUE(GeometryEngine::geodesicMovePoints({ Point(0, 0, local) }, 10, 0).isEmpty());
    EXPECT_NE(message(), marker);
    GeodesicEllipseParameters parameters;
    parameters.setCenter(Point(0, 0, local));
    parameters.setSemiAxis1Length(10);
    parameters.setMaxSegmentLength(1);
    EXPECT_TRUE(GeometryEngine::createGeodesicEllipse(parameters).isEmpty());
}

TEST_F(GeodesicOperationsTest, AreaWithoutAUnitIsInTheSquareOfTheDatasLinearUnit)
{
    // California zone 3 in US survey feet.
    const SpatialReference feet(2227);
    ASSERT_FALSE(feet.isEmpty());
    const Polygon in_feet = square(6000000, 2000000, 50000, feet);
    // The same shape in degrees serves as the yardstick: its reference has no linear unit, so its
    // area comes in square metres.
    const Polygon geographic(GeometryEngine::project(in_feet, wgs84()));
    const double square_meters = GeometryEngine::geodesicArea(geographic);
    // The factor is metres per foot, about 0.3048006 for the US survey foot. It has to be squared
    // for an area: square metres divided by foot * foot give square feet.
    const double foot = feet.unit()->baseFactor();
    EXPECT_NEAR(foot, 1200.0 / 3937.0, 1e-12);
    EXPECT_NEAR(GeometryEngine::geodesicArea(in_feet) / (square_meters / (foot * foot)), 1.0, 1e-9);
    // The ratio above would also hold for two areas that were wrong in the same way. A square of
    // 50,000 feet, about 15,240 m, on a side covers some 2.3e8 square metres, so this floor checks
    // the size itself.
    EXPECT_GT(square_meters, 2e8);
    // Lengths without a unit stay in metres.
    EXPECT_NEAR(GeometryEngine::geodesicLength(in_feet) / GeometryEngine::geodesicLength(geographic), 1.0, 1e-9);
    // Read once at the end, so it covers all the calls of the test: none of them may have left a
    // message.
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

TEST_F(GeodesicOperationsTest, DensifyConvertsTheSegmentLengthIntoMetres)
{
    const Polyline line = polyline({ { 0, 0 }, { 1, 0 } });
    const LinearUnit kilometre(9036);
    const double length = GeometryEngine::geodesicLength(line);
    const MultiPath dense(GeometryEngine::geodesicDensifyGeometry(line, 10, &kilometre));
    // One degree along the equator is about 111,319 m. In steps of 10 km that makes 11.13, so 12
    // segments and 13 points. Had the 10 been taken as metres, there would be more than 11,000.
    EXPECT_EQ(dense.pointCount(), int(std::ceil(length / 10000)) + 1);
    EXPECT_EQ(dense.spatialReference().wkid(), 4326);
    // A projected reference lends its linear unit.
    const Polyline web = polyline({ { 0, 0 }, { 100000, 0 } }, SpatialReference(3857));
    // The expected count uses the measured length and not the 100,000 of the coordinates: dividing
    // that by 10,000 lies right on the edge of ceil, where a rounding error decides between 10 and
    // 11 segments.
    const double web_length = GeometryEngine::geodesicLength(web);
    EXPECT_EQ(MultiPath(GeometryEngine::geodesicDensifyGeometry(web, 10000)).pointCount(),
        int(std::ceil(web_length / 10000)) + 1);
}

TEST_F(GeodesicOperationsTest, DistanceAnswersMetresAndDegreesOrTheUnitGiven)
{
    const Point p(2.35, 48.85, wgs84());
    const Point q(-0.12, 51.5, wgs84());
    double s12 = 0, azi1 = 0, azi2 = 0;
    // GeographicLib takes latitude before longitude, Point takes x, the longitude, first. Every
    // comparison with it in these tests swaps the two.
    Geodesic::WGS84().Inverse(48.85, 2.35, 51.5, -0.12, s12, azi1, azi2);
    const GeodesicDistanceResult metres = GeometryEngine::geodesicDistanceBetweenPoints(p, q);
    // A null unit is how the result says that the distance is in metres, as no unit was asked for.
    EXPECT_EQ(metres.unit(), nullptr);
    EXPECT_NEAR(metres.distance(), s12, 1e-6);
    EXPECT_NEAR(angle_gap(metres.azimuthFrom1To2(), azi1), 0, 1e-9);
    const LinearUnit kilometre(9036);
    const GeodesicDistanceResult kilometres = GeometryEngine::geodesicDistanceBetweenPoints(p, q, &kilometre);
    // The tolerance is in kilometres: 1e-9 km is the same micrometre that was allowed above.
    EXPECT_NEAR(kilometres.distance(), s12 / 1000, 1e-9);
    ASSERT_NE(kilometres.unit(), nullptr);
    EXPECT_EQ(kilometres.unit()->wkid(), 9036);
}

TEST_F(GeodesicOperationsTest, EllipseWithoutASecondAxisIsACircleOfGeodesicRadius)
{
    GeodesicEllipseParameters parameters;
    parameters.setCenter(Point(10, 45, wgs84()));
    const LinearUnit foot(9002);
    parameters.setUnit(&foot);
    parameters.setSemiAxis1Length(10000);
    // A second axis of 0 stands for "the same as the first", so the axis direction set below has
    // no effect on the shape.
    parameters.setSemiAxis2Length(0);
    parameters.setAxisDirection(30);
    parameters.setMaxSegmentLength(100);
    const Polygon circle(GeometryEngine::createGeodesicEllipse(parameters));
    ASSERT_FALSE(circle.isEmpty());
    EXPECT_EQ(circle.spatialReference().wkid(), 4326);
    const double radius = 10000 * 0.3048;
    // The engine counts floor(2 pi r / segment + 0.5) points: no lower bound
    // than the largest count is passed.
    EXPECT_EQ(circle.pointCount(), int(std::floor(2 * 3.14159265358979323846 * radius / (100 * 0.3048) + 0.5)));
    // Every 17th of the 628 points is measured, 37 in all, spread over the whole circle.
    for (int i = 0; i < circle.pointCount(); i += 17) {
        double s12 = 0;
        Geodesic::WGS84().Inverse(45, 10, circle.point(i).y(), circle.point(i).x(), s12);
        EXPECT_NEAR(s12, radius, 1e-6);
    }
    parameters.setGeometryType(GeometryTypeMultiPoint);
    EXPECT_EQ(GeometryEngine::createGeodesicEllipse(parameters).geometryType(), GeometryTypeMultiPoint);
    parameters.setGeometryType(GeometryTypePolyline);
    EXPECT_EQ(GeometryEngine::createGeodesicEllipse(parameters).geometryType(), GeometryTypePolyline);

    // Segments of a millionth of a foot would need about 6.3e10 points. The request has to be
    // refused from the count, before any vertex is made.
    parameters.setMaxSegmentLength(1e-6);
    EXPECT_TRUE(GeometryEngine::createGeodesicEllipse(parameters).isEmpty());
    EXPECT_EQ(message(), QStringLiteral("The result would have more than 4194304 vertices."));
}

TEST_F(GeodesicOperationsTest, SectorArcLiesOnTheEllipseAndItsTipOnTheCentre)
{
    GeodesicSectorParameters parameters;
    parameters.setCenter(Point(-70, -30, wgs84()));
    parameters.setSemiAxis1Length(5000);
    parameters.setSemiAxis2Length(0);
    parameters.setAxisDirection(0);
    parameters.setStartDirection(0);
    parameters.setSectorAngle(90);
    parameters.setMaxSegmentLength(50);
    const Polygon sector(GeometryEngine::createGeodesicSector(parameters));
    ASSERT_FALSE(sector.isEmpty());
    int on_arc = 0;
    int at_centre = 0;
    for (const Point& vertex : sector.points()) {
        double s12 = 0;
        Geodesic::WGS84().Inverse(-30, -70, vertex.y(), vertex.x(), s12);
        // Each comparison adds 1 or 0, so the two counters sort the vertices by their distance
        // from the centre, to within a micrometre.
        on_arc += std::fabs(s12 - 5000) < 1e-6;
        at_centre += s12 < 1e-6;
    }
    // A quarter of the circle is about 7854 m, which in steps of 50 m gives at least 157 vertices
    // on the arc.
    EXPECT_GE(on_arc, int(5000 * 3.14159265358979323846 / 2 / 50));
    // Exactly one vertex at the tip also shows that the list does not repeat it to close the ring.
    EXPECT_EQ(at_centre, 1);
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

// Random pairs over the whole globe, short of the near-antipodal ones where
// the inverse problem has no unique answer. The engine's inverse solution is
// good to about 1e-11 of the distance (up to 0.07 mm over 10,000 km, its
// azimuths to 4e-9 degrees) where GeographicLib's is good to 15 nm: the
// tolerances are the engine's. Moved points agree to 1e-9 degrees.
TEST_F(GeodesicOperationsTest, DistanceAndMoveAgreeWithGeographicLib)
{
    std::mt19937_64 random(20260200);
    std::uniform_real_distribution<double> latitude(-89, 89);
    std::uniform_real_distribution<double> longitude(-180, 180);
    std::uniform_real_distribution<double> azimuth(-180, 180);
    std::uniform_real_distribution<double> distance(1, 1.5e7);
    const Geodesic& geodesic = Geodesic::WGS84();
    const double distance_tolerance = 1e-4;
    const double azimuth_tolerance = 1e-8;
    const double degree = 0.017453292519943295;
    int compared = 0;
    for (int i = 0; i < 1000; ++i) {
        const double lat1 = latitude(random), lon1 = longitude(random);
        const double lat2 = latitude(random), lon2 = longitude(random);
        // GeographicLib's azi2 is the heading of the line as it continues past the second point.
        // The way back is its opposite, which is why 180 is added in the check below.
        double s12 = 0, azi1 = 0, azi2 = 0;
        geodesic.Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        // Half the way round the globe is about 2.0004e7 m, so this leaves out pairs that lie
        // within some 500 km of being antipodal.
        if (s12 > 1.95e7)
            continue;
        ++compared;
        const GeodesicDistanceResult ours
            = GeometryEngine::geodesicDistanceBetweenPoints(Point(lon1, lat1, wgs84()), Point(lon2, lat2, wgs84()));
        ASSERT_NEAR(ours.distance(), s12, distance_tolerance) << lat1 << " " << lon1 << " " << lat2 << " " << lon2;
        ASSERT_NEAR(angle_gap(ours.azimuthFrom1To2(), azi1), 0, azimuth_tolerance);
        // The azimuth back from the second point.
        ASSERT_NEAR(angle_gap(ours.azimuthFrom2To1(), azi2 + 180), 0, azimuth_tolerance);

        const double heading = azimuth(random), length = distance(random);
        double lat_moved = 0, lon_moved = 0;
        geodesic.Direct(lat1, lon1, heading, length, lat_moved, lon_moved);
        const QList<Point> moved = GeometryEngine::geodesicMovePoints({ Point(lon1, lat1, wgs84()) }, length, heading);
        ASSERT_EQ(moved.size(), 1);
        ASSERT_NEAR(moved[0].y(), lat_moved, 1e-9);
        // The gap is folded because a move may cross the 180 degree meridian, and scaled by the
        // cosine because near a pole a tiny step changes the longitude a lot.
        ASSERT_NEAR(angle_gap(moved[0].x(), lon_moved) * std::cos(lat_moved * degree), 0, 1e-9);
        ASSERT_EQ(moved[0].spatialReference().wkid(), 4326);
    }
    // Guards the skip above: without it the test would pass even if hardly any pair had been
    // compared.
    EXPECT_GT(compared, 900);
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

// Star-shaped rings of 5 to 40 vertices around random centres, up to a few
// degrees across.
TEST_F(GeodesicOperationsTest, LengthAndAreaAgreeWithGeographicLibsPolygonArea)
{
    std::mt19937_64 random(20260201);
    // With radii of up to 4 degrees the rings stay within 79 degrees of latitude and 174 of
    // longitude, so none reaches a pole or crosses the 180 degree meridian.
    std::uniform_real_distribution<double> centre_latitude(-75, 75);
    std::uniform_real_distribution<double> centre_longitude(-170, 170);
    std::uniform_real_distribution<double> radius(0.01, 4);
    std::uniform_int_distribution<int> vertex_count(5, 40);
    for (int i = 0; i < 200; ++i) {
        const double lat0 = centre_latitude(random), lon0 = centre_longitude(random);
        const int n = vertex_count(random);
        std::vector<XY> ring;
        GeographicLib::PolygonArea oracle(Geodesic::WGS84());
        for (int k = 0; k < n; ++k) {
            // Clockwise, as rings of outer boundaries are kept.
            const double angle = -2 * 3.14159265358979323846 * k / n;
            // Each vertex has its own radius but the angle moves in one direction, by at most 72
            // degrees with 5 vertices. The ring is therefore irregular and yet cannot cross
            // itself.
            const double r = radius(random);
            const XY xy { lon0 + r * std::cos(angle), lat0 + r * std::sin(angle) };
            ring.push_back(xy);
            // The oracle gets the same vertices in the same order, latitude first.
            oracle.AddPoint(xy.second, xy.first);
        }
        double perimeter = 0, area = 0;
        // The second flag asks for a signed area, which is negative for a clockwise ring. The
        // comparison below takes its absolute value.
        oracle.Compute(false, true, perimeter, area);
        const Polygon shape = polygon(ring);
        // Ratios are compared and not differences, since the rings range from about a kilometre to
        // several hundred kilometres across and one absolute tolerance would not suit them all.
        ASSERT_NEAR(GeometryEngine::geodesicLength(shape) / perimeter, 1.0, 1e-6);
        ASSERT_NEAR(GeometryEngine::geodesicArea(shape) / std::fabs(area), 1.0, 1e-6);
    }
    EXPECT_EQ(GeometryEngine::lastError(), marker);
}

} // namespace GeodesicTest
