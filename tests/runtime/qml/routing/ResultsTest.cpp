// The result types as scripts read them: service literals of maneuvers and
// directions strings, texts, decimal arrival times, lists out of range,
// feature sets a result lacks, JSON of wrong kinds, and the solve
// condition's messages.

#include "RoutingFixture.h"

#include "features/QmlGraphic.h"
#include "geometry/QmlEnvelope.h"
#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlDirectionsEvent.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlNAMessage.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlServiceAreaResult.h"
#include "routing/QmlSolveCondition.h"
#include "routing/QmlStopGraphic.h"

#include "routing/Directions_event_impl.h"
#include "routing/Routing_direction_impl.h"

#include <QQmlListReference>

namespace RoutingResultsTest {

using namespace VexaRuntimeQt;

// Checks the wrapper types in-process, with no server involved. A test either fills a public value
// and wraps it, or writes a map through setJson, and then reads back through getters, property()
// and QQmlListReference, the way a script would reach them. List elements are read as objects the
// test has to free, so they go into a unique_ptr or are deleted by hand. The graphic behind a
// route's "route" property is the exception: repeated reads return the same object, so the tests
// hold it as a plain pointer.
class QmlRoutingResults : public RoutingFixture
{
};

TEST_F(QmlRoutingResults, maneuverAndStringLiterals)
{
    // The rows straddle the end of the literal table: 31 is the last value with a text, while 32,
    // 40 and -1 must give an empty string instead of reading outside the table.
    const struct
    {
        int maneuver;
        const char* literal;
    } maneuvers[] { { 0, "vexaDMTUnknown" }, { 9, "vexaDMTUTurn" }, { 18, "vexaDMTDepart" },
        { 31, "vexaDMTDoorPassage" }, { 32, "" }, { 40, "" }, { -1, "" } };
    for (const auto& c : maneuvers) {
        RoutingDirection direction;
        // The cast lets a number without an enumerator into the value. The wrapper has to hand
        // that raw number back unchanged, so 40 reads as 40 even though its string is empty.
        direction.get_impl().set_maneuver(static_cast<RoutingManeuver>(c.maneuver));
        QmlRoutingDirection wrapper(direction, nullptr);
        EXPECT_EQ(wrapper.maneuverString(), QLatin1String(c.literal)) << c.maneuver;
        EXPECT_EQ(int(wrapper.maneuver()), c.maneuver);
    }
    // Same boundary for the string types: 17 is the last with a literal and 18 the first without.
    // The value text must come through whatever the type is.
    const struct
    {
        int type;
        const char* literal;
    } types[] { { 0, "vexaDSTGeneral" }, { 1, "vexaDSTDepart" }, { 2, "vexaDSTArrive" }, { 17, "vexaDSTExit" },
        { 18, "" } };
    for (const auto& c : types) {
        QmlDirectionsString wrapper(
            DirectionsString(static_cast<DirectionsStringType>(c.type), QStringLiteral("Main St")), nullptr);
        EXPECT_EQ(wrapper.typeString(), QLatin1String(c.literal)) << c.type;
        EXPECT_EQ(wrapper.value(), QStringLiteral("Main St"));
    }
    QmlDirectionsString exit(DirectionsString(DirectionsStringTypeExit, QStringLiteral("12B")), nullptr);
    // Only the start and the end of the text are pinned, so the wording printed for the type
    // between them may change without breaking this test.
    EXPECT_TRUE(exit.toText().startsWith(QStringLiteral("DirectionsString [type="))) << exit.toText().toStdString();
    EXPECT_TRUE(exit.toText().endsWith(QStringLiteral(", value=12B]"))) << exit.toText().toStdString();
}

TEST_F(QmlRoutingResults, textsAndArrivalTimes)
{
    QmlNAMessage message(NAMessage(3, QStringLiteral("Stop unlocated")), nullptr);
    EXPECT_EQ(message.toText(), QStringLiteral("NAMessage [type=3, description=Stop unlocated]"));
    EXPECT_EQ(message.type(), 3);

    DirectionsEvent event;
    // A negative time must survive as text too, not turn into an empty string or a large unsigned
    // number.
    event.get_impl().set_eta(-1);
    QmlDirectionsEvent eventWrapper(event, nullptr);
    EXPECT_EQ(eventWrapper.eta(), QStringLiteral("-1"));
    RoutingDirection direction;
    // This value does not fit in 32 bits, whose signed maximum is 2147483647, so a narrowing
    // anywhere between the setter and the decimal text would show as different digits.
    direction.get_impl().set_eta(1700000000123);
    EXPECT_EQ(QmlRoutingDirection(direction, nullptr).eta(), QStringLiteral("1700000000123"));
}

// Out of range every list gives a wrapper of an empty value; a result
// without feature sets reads null for them; json reads empty.
TEST_F(QmlRoutingResults, emptyValuesAndMissingSets)
{
    QmlRoutingResult result;
    result.setJson({ { "messages",
        QVariantList { QVariantMap { { "type", 1 }, { "description", "first" } },
            QVariantMap { { "type", 2 }, { "description", "second" } } } } });
    QQmlListReference messages(&result, "messages");
    ASSERT_EQ(messages.count(), 2);
    std::unique_ptr<QObject> second(messages.at(1));
    EXPECT_EQ(second->property("description").toString(), QStringLiteral("second"));
    // Index 5 of a two-element list still yields an object. Scripts can therefore read properties
    // without a null check, and they see the defaults of an empty message.
    std::unique_ptr<QObject> outside(messages.at(5));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->property("description").toString(), QString());
    // Compared with a default-constructed message rather than a literal, so the test follows the
    // type's own default.
    EXPECT_EQ(outside->property("type").toInt(), NAMessage().type());
    QQmlListReference routes(&result, "routes");
    EXPECT_EQ(routes.count(), 0);
    // Even with a count of 0, index 0 gives a wrapper. Its nested graphic is null, though: the
    // empty-value rule covers list elements, not the object properties inside them.
    std::unique_ptr<QObject> route(routes.at(0));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->property("routeName").toString(), QString());
    EXPECT_EQ(route->property("route").value<QObject*>(), nullptr);
    EXPECT_EQ(result.stops(), nullptr);
    EXPECT_EQ(result.barriers(), nullptr);
    EXPECT_EQ(result.pointBarriers(), nullptr);
    // Writing JSON does not make it readable again: the messages set above were taken in, yet
    // json() stays empty.
    EXPECT_TRUE(result.json().isEmpty());

    QmlRoutingDirection direction;
    QQmlListReference strings(&direction, "directionsStrings");
    std::unique_ptr<QObject> string(strings.at(3));
    ASSERT_TRUE(string);
    EXPECT_EQ(string->property("value").toString(), QString());
    QQmlListReference events(&direction, "directionsEvents");
    std::unique_ptr<QObject> eventOutside(events.at(0));
    ASSERT_TRUE(eventOutside);
    // An empty event reads "0" and not an empty string, because the time is a number turned into
    // text.
    EXPECT_EQ(eventOutside->property("eta").toString(), QStringLiteral("0"));
    EXPECT_TRUE(direction.json().isEmpty());

    QmlClosestFacilityResult closest;
    EXPECT_EQ(closest.facilities(), nullptr);
    EXPECT_EQ(closest.incidents(), nullptr);
    EXPECT_TRUE(closest.toText().startsWith(QStringLiteral("ClosestFacilityResult [Facilities=")));
    QmlServiceAreaResult area;
    EXPECT_EQ(area.serviceAreaPolygons(), nullptr);
    EXPECT_TRUE(area.toText().startsWith(QStringLiteral("ServiceAreaResult [Facilities=")));
}

// A result read once keeps its cached routes; one whose list was not read
// yet shows what a json write gave it.
TEST_F(QmlRoutingResults, jsonWritesReachUnreadLists)
{
    // The nesting is the service's feature set shape: routes holds features, and a feature holds
    // attributes. A level left out here would give no route at all.
    const QVariantMap reply { { "routes",
        QVariantMap { { "features",
            QVariantList { QVariantMap {
                { "attributes", QVariantMap { { "Name", "A - B" }, { "Total_Kilometers", 2.5 } } } } } } } } };
    QmlRoutingResult unread;
    unread.setJson(reply);
    QQmlListReference routes(&unread, "routes");
    ASSERT_EQ(routes.count(), 1);
    std::unique_ptr<QObject> route(routes.at(0));
    // Not owned by the test: the second read below must return this same pointer, so deleting it
    // after the first would leave the route handing out a dead object.
    auto* graphic = route->property("route").value<QObject*>();
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->property("attributes").toMap().value("Name").toString(), QStringLiteral("A - B"));
    EXPECT_EQ(route->property("route").value<QObject*>(), graphic) << "one registered graphic wrapper";
}

// Wrong kinds under every key: the readers' defaults, nothing thrown.
TEST_F(QmlRoutingResults, jsonOfWrongKinds)
{
    // One sample of each kind a key may wrongly carry: null, number, string, list and map.
    const QVariantList values { QVariant(), 7, QStringLiteral("x"), QVariantList { 1, "a" },
        QVariantMap { { "a", 1 } } };
    for (const QVariant& value : values) {
        QmlRoutingResult result;
        QmlRoutingDirection direction;
        QmlNAMessage message;
        QmlClosestFacilityResult closest;
        QmlServiceAreaResult area;
        // The five objects are reused for the 13 keys, so a write also lands on what the previous
        // one left behind. With five values that makes 65 maps, each given to five types.
        for (const char* key : { "routes", "messages", "stops", "barriers", "features", "directions", "attributes",
                 "geometry", "type", "description", "maneuverType", "facilities", "saPolygons" }) {
            const QVariantMap map { { QLatin1String(key), value } };
            result.setJson(map);
            direction.setJson(map);
            message.setJson(map);
            closest.setJson(map);
            area.setJson(map);
        }
        QQmlListReference messages(&result, "messages");
        // There is nothing to compare here. Building and deleting the wrappers without a crash is
        // the check, since the number of messages depends on the value written.
        for (int i = 0; i < messages.count(); ++i)
            delete messages.at(i);
        QQmlListReference directionStrings(&direction, "directionsStrings");
        EXPECT_GE(directionStrings.count(), 0);
        EXPECT_FALSE(message.toText().isEmpty());
    }
}

// A reply of 10^5 maneuvers and routes without geometry: read as the
// public reader gives them.
TEST_F(QmlRoutingResults, largeRepliesAndRoutesWithoutGeometry)
{
    QVariantList maneuvers;
    for (int i = 0; i < 100000; ++i)
        maneuvers.append(QVariantMap { { "attributes",
            QVariantMap {
                { "length", 0.01 }, { "time", 0.1 }, { "text", "Go" }, { "maneuverType", "vexaDMTStraight" } } } });
    QmlRoutingResult result;
    // The directions entry and the route both carry the id 1, and the single route read back bears
    // the name "Long", which appears only under directions. The route feature has attributes but
    // no geometry, which the last checks rely on.
    result.setJson(
        { { "directions",
              QVariantList { QVariantMap { { "routeId", 1 }, { "routeName", "Long" }, { "features", maneuvers } } } },
            { "routes",
                QVariantMap { { "features",
                    QVariantList { QVariantMap { { "attributes", QVariantMap { { "ObjectID", 1 } } } } } } } } });
    QQmlListReference routes(&result, "routes");
    ASSERT_EQ(routes.count(), 1);
    std::unique_ptr<QObject> route(routes.at(0));
    EXPECT_EQ(route->property("routeName").toString(), QStringLiteral("Long"));
    QQmlListReference directions(route.get(), "routingDirections");
    EXPECT_EQ(directions.count(), 100000);
    // Reading the last index, 99999, shows that the list reaches its far end and that the literal
    // was turned into a maneuver and back.
    std::unique_ptr<QObject> last(directions.at(99999));
    EXPECT_EQ(last->property("maneuverString").toString(), QStringLiteral("vexaDMTStraight"));
    auto* graphic = route->property("route").value<QmlGraphic*>();
    ASSERT_TRUE(graphic) << "a route without geometry still has its graphic";
    // The envelope is taken over and freed by the test, unlike the graphic above. It must exist
    // even though there is no geometry to measure.
    std::unique_ptr<QmlEnvelope> envelope(route->property("envelope").value<QmlEnvelope*>());
    EXPECT_TRUE(envelope);
}

TEST_F(QmlRoutingResults, solveConditionMessages)
{
    QmlOnlineRouteTaskParameters parameters;
    QmlNAFeaturesAsFeature stops;
    QmlStopGraphic depot;
    depot.setName(QStringLiteral("Depot"));
    // Left without a name on purpose, so that its message has to fall back to the stop's index.
    QmlStopGraphic unnamed;
    stops.addFeatures(QVariantList { QVariant::fromValue<QObject*>(&depot), QVariant::fromValue<QObject*>(&unnamed) });
    parameters.setStops(&stops);
    // The details are positions in the stops: 0 finds the named graphic and gives "Depot was not
    // located", 1 finds the unnamed one and gives "Stop at index 1 was not located".
    QmlSolveCondition condition(QmlEnums::SolveCodeStopUnlocated, { 0, 1 }, nullptr);
    EXPECT_EQ(condition.solveCode(), QmlEnums::SolveCodeStopUnlocated);
    EXPECT_EQ(condition.details(), QList<int>({ 0, 1 }));
    EXPECT_EQ(condition.messagesForCondition(&parameters),
        QStringList({ "Depot was not located", "Stop at index 1 was not located" }));
    // Without parameters there are no stops to look the indexes up in, so the answer is an empty
    // list and not a set of generic messages.
    EXPECT_TRUE(condition.messagesForCondition(nullptr).isEmpty());
    QmlSolveCondition fromQml;
    EXPECT_EQ(fromQml.solveCode(), QmlEnums::SolveCodeUnknownError);
}

} // namespace RoutingResultsTest
