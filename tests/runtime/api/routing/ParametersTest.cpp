// The parameter classes' surface (meta-objects, adopted implementations,
// forwarding, the neutral route defaults) and their readers under outside
// input.

#include "routing/AttributeParameterValue.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/NA_features_impl.h"
#include "routing/NA_task_parameters_impl.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/Route_task_parameters_impl.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "routing/SolveCondition.h"
#include "routing/StopGraphic.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace VexaRuntimeQt;

namespace {

// A route parameters class over the neutral implementation, as the local
// parameters are one over theirs.
class Neutral_route_parameters : public RouteTaskParameters
{
public:
    // The implementation is allocated here and no pointer to it is kept, so its lifetime rests
    // with the base class. The second argument is the parent and stays null because the tests keep
    // the object on the stack.
    Neutral_route_parameters()
        : RouteTaskParameters(new Route_task_parameters_impl(), nullptr)
    { }
};

// Compact output keeps the 100000-element texts free of indentation, so the timed readers get no
// extra whitespace to scan.
QString json_text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// A class that lacks its own Q_OBJECT would report its base's name from metaObject(), and
// qobject_cast could not tell the two apart. The name table catches that for each public class,
// and the casts then check the inheritance between them.
TEST(ParametersTest, EveryClassHasItsOwnMetaObjectAndAdoptsItsImplementation)
{
    OnlineRouteTaskParameters route;
    ClosestFacilityTaskParameters closest;
    ServiceAreaTaskParameters area;
    NAFeaturesAsFeature features;
    NAFeaturesAsLayer layer;
    SolveCondition condition;
    const std::pair<const QObject*, const char*> objects[] = {
        { &route, "VexaRuntimeQt::OnlineRouteTaskParameters" },
        { &closest, "VexaRuntimeQt::ClosestFacilityTaskParameters" },
        { &area, "VexaRuntimeQt::ServiceAreaTaskParameters" },
        { &features, "VexaRuntimeQt::NAFeaturesAsFeature" },
        { &layer, "VexaRuntimeQt::NAFeaturesAsLayer" },
        { &condition, "VexaRuntimeQt::SolveCondition" },
    };
    for (const auto& [object, name] : objects)
        EXPECT_STREQ(object->metaObject()->className(), name);
    EXPECT_NE(qobject_cast<RouteTaskParameters*>(&route), nullptr);
    EXPECT_NE(qobject_cast<NATaskParameters*>(&area), nullptr);
    // The closest-facility parameters are a sibling of the route parameters and not a kind of
    // them, so the cast has to give null. Going through QObject first makes this a pure run-time
    // question to the meta-object.
    EXPECT_EQ(qobject_cast<RouteTaskParameters*>(static_cast<QObject*>(&closest)), nullptr);
    EXPECT_NE(qobject_cast<NAFeatures*>(&layer), nullptr);
    EXPECT_EQ(route.get_impl()->parent(), &route);
    EXPECT_EQ(area.get_impl()->parent(), &area);
    EXPECT_EQ(features.get_impl()->parent(), &features);
    // The condition's implementation is looked for among its QObject children, where exactly one
    // is expected.
    ASSERT_EQ(condition.children().size(), 1);

    // Destroying the public object ends the implementation.
    auto* owned = new ServiceAreaTaskParameters();
    // The pointer is fetched while the owner lives, since get_impl() cannot be called after the
    // delete.
    QObject* impl = owned->get_impl();
    bool ended = false;
    // QObject emits destroyed from its destructor and the lambda is called directly, so the flag
    // is already set when delete returns.
    QObject::connect(impl, &QObject::destroyed, [&ended] { ended = true; });
    delete owned;
    EXPECT_TRUE(ended);
}

// Setters of the neutral class forward to an implementation that drops what it gets, so each
// getter answers with a plain default: null, false, an invalid time, an empty text or enum value
// 0. The impedance attribute at the end is the counter-example, as it reads back what was set.
TEST(ParametersTest, RouteImplementationKeepsNothing)
{
    Neutral_route_parameters neutral;
    NAFeaturesAsFeature stops;
    neutral.setStops(&stops);
    neutral.setReturnDirections(true);
    neutral.setStartTime(QDateTime::currentDateTimeUtc());
    neutral.setDirectionsLanguage("de");
    neutral.setDirectionsLengthUnit(DirectionsLengthUnitMiles);
    EXPECT_EQ(neutral.stops(), nullptr);
    EXPECT_FALSE(neutral.returnDirections());
    EXPECT_FALSE(neutral.returnRoutes());
    EXPECT_FALSE(neutral.startTime().isValid());
    EXPECT_EQ(neutral.directionsLanguage(), "");
    // The comparison is with the raw value 0 and not with the miles unit set above.
    EXPECT_EQ(neutral.directionsLengthUnit(), DirectionsLengthUnit(0));
    // The common settings are the base's own.
    neutral.setImpedanceAttributeName("Minutes");
    EXPECT_EQ(neutral.impedanceAttributeName(), "Minutes");
}

// A setting nobody made must stay distinguishable from a real one. Server-default enumerators, NaN
// for doubles and the smallest int for counts serve as the unset marks, while the plain switches
// start as true or false.
TEST(ParametersTest, DefaultsOfTheOnlineClasses)
{
    OnlineRouteTaskParameters route;
    EXPECT_TRUE(route.returnDirections());
    EXPECT_TRUE(route.returnRoutes());
    EXPECT_FALSE(route.returnStops());
    EXPECT_EQ(route.directionsOutputType(), DirectionsOutputTypeStandard);
    EXPECT_EQ(route.directionsLengthUnit(), DirectionsLengthUnitServerDefault);
    EXPECT_EQ(route.outputLines(), NAOutputLineServerDefault);
    EXPECT_EQ(route.restrictUTurns(), UTurnRestrictionServerDefault);
    EXPECT_FALSE(route.useHierarchy());
    // NaN compares unequal even to itself, so EXPECT_EQ could never succeed here and std::isnan is
    // needed.
    EXPECT_TRUE(std::isnan(route.outputGeometryPrecision()));

    ClosestFacilityTaskParameters closest;
    EXPECT_TRUE(std::isnan(closest.defaultCutoff()));
    EXPECT_EQ(closest.defaultTargetFacilityCount(), std::numeric_limits<int>::min());
    EXPECT_EQ(closest.travelDirection(), NATravelDirectionServerDefault);
    EXPECT_EQ(closest.timeOfDayUsage(), NATimeOfDayUsageServerDefault);

    ServiceAreaTaskParameters area;
    EXPECT_FALSE(area.overlapPolygons());
    area.setOverlapPolygons(true);
    EXPECT_TRUE(area.overlapPolygons());
    // Switching overlapping polygons on must not bring a key for overlapping lines into the
    // written description.
    EXPECT_FALSE(area.json().contains("overlapLines"));
    area.setDefaultBreaks({ 5, 10 });
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(area.defaultBreaks(), (QList<double> { 5, 10 }));
    area.setOutputLines(NAOutputLineStraight);
    EXPECT_EQ(area.outputLines(), NAOutputLineStraight);
}

// The reader creates value objects on the heap and hands out bare pointers. Their parent is the
// implementation, so they end with the parameters and a caller must not delete them or keep them
// longer.
TEST(ParametersTest, ReaderValuesBelongToTheParameters)
{
    ClosestFacilityTaskParameters closest;
    closest.setJson(R"({"attributeParameterValues":[{"attributeName":"A","parameterName":"P","value":"1"},3]})");
    const QList<AttributeParameterValue*> values = closest.attributeParameterValues();
    // A fatal check, because at(1) below would be out of range on a shorter list.
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.at(0)->parent(), closest.get_impl());
    // A non-object element reads as a value with empty members.
    EXPECT_EQ(values.at(1)->attributeName(), "");
}

// Service descriptions are outside input: wrong types, huge lists.
TEST(ParametersTest, ReadersTakeOutsideInputInBoundedTime)
{
    QJsonArray names;
    QJsonArray values;
    for (int i = 0; i < 100000; ++i) {
        names.append(QString("R%1").arg(i));
        // Odd positions hold a number and even ones an array of one number, so the list starts
        // [0], 1, [2], 3. None is an object, which is what an attribute parameter value would be,
        // and half of them are not numbers, as breaks would be.
        values.append(i % 2 ? QJsonValue(i) : QJsonValue(QJsonArray { i }));
    }
    // One text carries keys for all three classes. Each reader picks the keys it knows and has to
    // pass over the others.
    const QString big = json_text({ { "restrictions", names }, { "accumulateAttributeNames", names },
        { "attributeParameterValues", values }, { "excludeSourcesFromPolygons", names }, { "defaultBreaks", values } });
    // The keys are real ones but their values have the wrong type, such as a text where a list
    // belongs or an array where a time belongs.
    const QString wrong = json_text({ { "impedance", QJsonArray { "a" } }, { "restrictions", "A,B" },
        { "restrictUTurns", QJsonObject { { "x", 1 } } }, { "outputSpatialReference", "4326" },
        { "useHierarchy", "maybe" }, { "startTime", QJsonArray {} }, { "defaultCutoffValue", "far" },
        { "facilityCount", QJsonObject {} }, { "directionsLanguage", QJsonArray { "de" } },
        { "overlapLines", QJsonArray {} }, { "trimPolygonDistance", "x" }, { "outputLines", 5 } });

    QElapsedTimer timer;
    timer.start();
    OnlineRouteTaskParameters route;
    ClosestFacilityTaskParameters closest;
    ServiceAreaTaskParameters area;
    // The order matters for the checks below: the huge lists go in first, the wrongly typed values
    // follow, and the last four texts hold no JSON object. What remains at the end is therefore
    // the effect of the second text on the first.
    for (const QString& text : { big, wrong, QString("[]"), QString("{"), QString("null"), QString() }) {
        route.setJson(text);
        closest.setJson(text);
        area.setJson(text);
    }
    // The limit is in milliseconds and spans all 18 reads, six texts for each of three objects. It
    // is wide enough for slow machines and still catches a reader whose cost grows with the square
    // of the list.
    EXPECT_LT(timer.elapsed(), 60000);

    // The huge lists were read once each and then kept by the texts that
    // were no description.
    EXPECT_EQ(route.restrictionAttributeNames().size(), 0); // "A,B" is no array: the list is cleared
    // The same "A,B" that emptied the route's list leaves the closest-facility list at its 100000
    // names, so the two readers differ on a value that is no array.
    EXPECT_EQ(closest.restrictionAttributeNames().size(), 100000);
    EXPECT_EQ(area.excludeSourcesFromPolygons().size(), 100000);
    // The second text has no attributeParameterValues key, and the route ends with no values
    // although the first text listed 100000.
    EXPECT_EQ(route.attributeParameterValues().size(), 0);
    // Texts that are no numbers leave the cutoff and count unset.
    EXPECT_TRUE(std::isnan(closest.defaultCutoff()));
    EXPECT_EQ(closest.defaultTargetFacilityCount(), std::numeric_limits<int>::min());
    // An array in place of the impedance name reads as an empty text; its element "a" is not
    // taken.
    EXPECT_EQ(route.impedanceAttributeName(), "");
    EXPECT_FALSE(route.useHierarchy());
    // A start time given as an empty array still ends as a valid time, unlike the never-set one of
    // the neutral class.
    EXPECT_TRUE(route.startTime().isValid());
}
