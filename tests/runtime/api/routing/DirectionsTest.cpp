// Directions read from a route service's directions features, their tables
// and their geometry decoded on demand.

#include "geometry/Point.h"
#include "geometry/Polyline.h"
#include "routing/DirectionsEvent.h"
#include "routing/RoutingDirection.h"
#include "routing/Routing_direction_impl.h"

#include "compressed_line.h"

#include <gtest/gtest.h>


using namespace VexaRuntimeQt;

// Checks the conversions between service literals, solver codes and the routing enumerations, and
// how a direction is read from JSON. Reading keeps the geometry as compressed text; the first call
// of geometry() decodes it and later calls reuse the result. The tests reach into the
// implementation object where the public methods can't tell two states apart.
TEST(DirectionsTest, LiteralTables)
{
    EXPECT_EQ(maneuver_from_rest_string("vexaDMTTurnLeft"), RoutingManeuverTurnLeft);
    // Maneuver literals are matched with their case, whereas the string type literals below are
    // accepted in capitals too.
    EXPECT_EQ(maneuver_from_rest_string("VEXADMTTURNLEFT"), RoutingManeuverUnknown);
    EXPECT_EQ(directions_string_type_from_rest_string("VEXADSTSTREETNAME"), DirectionsStringTypeStreetName);
    // Solver codes for maneuvers run from 0 to 31, so 32 is the first one outside; for string
    // types 17 is the last, and 18 falls back to the general type.
    EXPECT_EQ(maneuver_from_solver_code(32), RoutingManeuverUnknown);
    EXPECT_EQ(maneuver_from_solver_code(31), RoutingManeuverDoorPassage);
    EXPECT_EQ(directions_string_type_from_solver_code(18), DirectionsStringTypeGeneral);
    EXPECT_EQ(directions_string_type_from_solver_code(17), DirectionsStringTypeExit);
    // Values on both sides of the table must give an empty string rather than an index outside it.
    for (int outside : { 32, -1 })
        EXPECT_EQ(maneuver_to_rest_string(outside), "");
    EXPECT_EQ(directions_string_type_to_rest_string(18), "");
    // Every member round-trips.
    for (int m = 0; m < 32; ++m)
        EXPECT_EQ(maneuver_from_rest_string(maneuver_to_rest_string(m)), m);
    for (int t = 0; t < 18; ++t)
        EXPECT_EQ(directions_string_type_from_rest_string(directions_string_type_to_rest_string(t)), t);
    EXPECT_EQ(DirectionsString(DirectionsStringTypeStreetName, "x").toString(),
        "DirectionsString [type=vexaDSTStreetName, value=x]");
}

TEST(DirectionsTest, FeatureReadsAttributesGeometryAndStrings)
{
    const QString line = compressed_line({ { 1, 2 }, { 2, 1 } }, 2);
    RoutingDirection direction;
    // The ETA needs more than 32 bits, so reading it through an int would lose its value.
    direction.fromJson(QStringLiteral(R"({"attributes":{"length":1.5,"time":2.25,"ETA":1420070400000,
        "maneuverType":"vexaDMTTurnRight","text":"Turn right"},"compressedGeometry":"%1",
        "strings":[{"string":"Main St","stringType":"vexaDSTStreetName"},{"string":"","stringType":"vexaDSTExit"},
        {"string":"x","stringType":""},7,{}]})")
            .arg(line));
    EXPECT_EQ(direction.length(), 1.5);
    EXPECT_EQ(direction.time(), 2.25);
    EXPECT_EQ(direction.eta(), 1420070400000);
    EXPECT_EQ(direction.maneuver(), RoutingManeuverTurnRight);
    EXPECT_EQ(direction.text(), "Turn right");
    // One of the five entries survives: the empty string, the empty type, the bare number and the
    // empty object are dropped.
    ASSERT_EQ(direction.directionsStrings().size(), 1);
    EXPECT_EQ(direction.directionsStrings().at(0).value(), "Main St");
    const Polyline decoded(direction.geometry());
    // An assertion, because point(1) below needs the second point to exist.
    ASSERT_EQ(decoded.pointCount(), 2);
    EXPECT_EQ(decoded.point(1).x(), 2);
    EXPECT_EQ(decoded.point(1).y(), 1);

    // Without "attributes": only geometry, its text, the reference and the strings change.
    direction.fromJson(QStringLiteral(R"({"compressedGeometry":"%1"})").arg(compressed_line({ { 5, 5 }, { 6, 6 }, { 7, 5 } }, 1)));
    EXPECT_EQ(direction.text(), "Turn right");
    EXPECT_EQ(direction.time(), 2.25);
    EXPECT_TRUE(direction.directionsStrings().isEmpty());
    // The two-point line was already decoded above, so three points here show that fromJson also
    // discards the decoded geometry.
    EXPECT_EQ(Polyline(direction.geometry()).pointCount(), 3);

    // Not JSON: the attributes stay, the rest empties.
    direction.fromJson("no json");
    EXPECT_EQ(direction.maneuver(), RoutingManeuverTurnRight);
    // The kept text is checked directly, since geometry() gives an empty line for undecodable text
    // as well.
    EXPECT_TRUE(direction.get_impl().compressed_geometry.isEmpty());
}

TEST(DirectionsTest, GeometryDecodedOnceOrEmpty)
{
    RoutingDirection never;
    // With nothing read yet the geometry is empty but still has the polyline type.
    EXPECT_EQ(never.geometry().geometryType(), Polyline().geometryType());
    EXPECT_TRUE(never.geometry().isEmpty());

    RoutingDirection lazy;
    // Setting the text directly goes around fromJson, which would drop the decoded line along with
    // the old text.
    lazy.get_impl().compressed_geometry = compressed_line({ { 0, 0 }, { 3, 4 } }, 10);
    const Geometry first = lazy.geometry();
    // Changing the kept text changes nothing once decoded.
    lazy.get_impl().compressed_geometry = QStringLiteral("bad");
    EXPECT_EQ(Polyline(lazy.geometry()).pointCount(), 2);
    EXPECT_EQ(Polyline(first).point(1).y(), 4);

    // A text that does not decode gives an empty line; no error.
    RoutingDirection broken;
    broken.fromJson(R"({"compressedGeometry":"+1+A"})");
    EXPECT_TRUE(broken.geometry().isEmpty());

    // Copies are independent.
    RoutingDirection copy(lazy);
    // If the copy shared its implementation with the source, both would now read 99.
    copy.get_impl().set_time(99);
    EXPECT_NE(lazy.time(), 99);
}
