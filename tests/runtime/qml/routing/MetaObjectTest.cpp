// The routing types' meta-objects against their published tables: each
// type's own properties and signals, in declaration order (the signal order
// differs from the property order where the tables say so), and its
// invokable methods.

#include "routing/QmlAttributeParameter.h"
#include "routing/QmlAttributeParameterValue.h"
#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlClosestFacilityTask.h"
#include "routing/QmlClosestFacilityTaskParameters.h"
#include "routing/QmlCostAttribute.h"
#include "routing/QmlDirectionsEvent.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlLocalRouteTask.h"
#include "routing/QmlLocalRouteTaskParameters.h"
#include "routing/QmlNAFeatures.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlNAFeaturesAsLayer.h"
#include "routing/QmlNAMessage.h"
#include "routing/QmlNAResult.h"
#include "routing/QmlNATaskParameters.h"
#include "routing/QmlNetworkDescription.h"
#include "routing/QmlOnlineRouteTask.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlRestrictionAttribute.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRouteTask.h"
#include "routing/QmlRouteTaskParameters.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlServiceAreaResult.h"
#include "routing/QmlServiceAreaTask.h"
#include "routing/QmlServiceAreaTaskParameters.h"
#include "routing/QmlSolveCondition.h"
#include "routing/QmlStopGraphic.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

namespace RoutingMetaObjectTest {

// Names the properties a type declares itself, in declaration order. The static meta-object is
// enough, so no object has to be created.
QStringList ownProperties(const QMetaObject& meta)
{
    QStringList names;
    // propertyCount() includes the inherited properties, which come first in the index. Starting
    // at propertyOffset() skips them, so a property moved to a base class disappears from this
    // list.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    return names;
}

// Names the public methods of one kind that a type declares itself. Signal gives its signals and
// Method its invokables; slots are a kind of their own and turn up in neither list.
QStringList ownMethods(const QMetaObject& meta, QMetaMethod::MethodType type)
{
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Invokables declared protected or private are left out, since the tables describe only
        // what is public. The name is taken without its parameters, so an overload appears as the
        // same name again. A default argument does the same, because moc writes an extra entry for
        // the shorter call. Either one makes the list longer than a table that has the name once.
        if (method.methodType() == type && method.access() == QMetaMethod::Public)
            names << QString::fromLatin1(method.name());
    }
    return names;
}

// Turns property names into the names of their change signals and keeps the order: "url", "hasZ"
// becomes "urlChanged", "hasZChanged". The caller passes the names in signal order, which may
// differ from property order, and leaves out properties without a signal of their own.
QStringList changed(const QStringList& names)
{
    QStringList signalNames;
    for (const QString& name : names)
        signalNames << name + QStringLiteral("Changed");
    return signalNames;
}

// One type's expected meta-object. The three lists hold only what the type adds to its base class,
// and an empty list is a claim as well: the type must then declare nothing of that kind.
struct Table
{
    // Used only to label failures; nothing compares it with the class name in the meta-object.
    const char* type;
    const QMetaObject* meta;
    QStringList properties;
    // Full signal names, suffix included. The member can't simply be called signals, because Qt's
    // headers define that word as a macro by default.
    QStringList signalNames;
    QStringList methods;
};

// The order is part of what is checked, so moving a Q_PROPERTY or a signal within its class fails
// this test even when no name changes. A property or signal added to one of these classes needs
// its place in the row below.
TEST(QmlRoutingMetaObjects, declareThePublishedOrders)
{
    // The signals of NATaskParameters without their suffix. There are 17 for the 20 properties in
    // its row, since the three String companions have no signal of their own.
    const QStringList naSignals { "returnZ", "useHierarchy", "outputGeometryPrecision", "outputGeometryPrecisionUnits",
        "restrictUTurns", "restrictionAttributeNames", "impedanceAttributeName", "accumulateAttributeNames",
        "outputLines", "outSpatialReference", "returnPointBarriers", "returnPolylineBarriers", "returnPolygonBarriers",
        "attributeParameterValues", "pointBarriers", "polylineBarriers", "polygonBarriers" };
    // Each row gives the label, the meta-object, then properties, signals and invokables. Where
    // the two orders differ, the signal names are written out again: in RouteTaskParameters
    // "stops" is the ninth property but the fourth signal, and LocalRouteTask has the property
    // network before database but the signal databaseChanged before networkChanged. Properties
    // such as "json" that have no change signal are missing from the signal list. The order of the
    // rows themselves doesn't matter.
    const std::vector<Table> tables {
        { "AttributeParameter", &QmlAttributeParameter::staticMetaObject, { "name", "defaultValue" }, {}, {} },
        { "AttributeParameterValue", &QmlAttributeParameterValue::staticMetaObject,
            { "attributeName", "parameterName", "value", "json" },
            changed({ "attributeName", "parameterName", "value" }), {} },
        { "CostAttribute", &QmlCostAttribute::staticMetaObject, { "name", "units", "unitsString", "parameters" }, {},
            {} },
        { "RestrictionAttribute", &QmlRestrictionAttribute::staticMetaObject,
            { "name", "restrictionUsageName", "parameters" }, {}, {} },
        { "NetworkDescription", &QmlNetworkDescription::staticMetaObject,
            { "name", "costAttributes", "restrictionAttributes", "supportedDirectionsLanguages",
                "supportedDirectionsStyles", "restrictionUsageParameterValues", "json" },
            {}, {} },
        { "NAFeatures", &QmlNAFeatures::staticMetaObject, { "json" }, {}, {} },
        { "NAFeaturesAsFeature", &QmlNAFeaturesAsFeature::staticMetaObject,
            { "features", "url", "hasZ", "doNotLocateOnRestrictedElements", "compressedRequest" },
            changed({ "features", "url", "hasZ", "doNotLocateOnRestrictedElements", "compressedRequest" }),
            { "addFeature", "addFeatures", "setFeatures", "clearFeatures" } },
        { "NAFeaturesAsLayer", &QmlNAFeaturesAsLayer::staticMetaObject,
            { "layerName", "where", "spatialFilter", "doNotLocateOnRestrictedElements" },
            changed({ "layerName", "where", "spatialFilter", "doNotLocateOnRestrictedElements" }), {} },
        { "StopGraphic", &QmlStopGraphic::staticMetaObject,
            { "name", "routeName", "sequence", "timeWindowStart", "timeWindowEnd" },
            changed({ "name", "routeName", "sequence", "timeWindowStart", "timeWindowEnd" }), { "clone" } },
        { "NATaskParameters", &QmlNATaskParameters::staticMetaObject,
            { "returnZ", "useHierarchy", "outputGeometryPrecision", "outputGeometryPrecisionUnits",
                "outputGeometryPrecisionUnitsString", "restrictUTurns", "restrictUTurnsString",
                "restrictionAttributeNames", "impedanceAttributeName", "accumulateAttributeNames", "outputLines",
                "outputLinesString", "outSpatialReference", "returnPointBarriers", "returnPolylineBarriers",
                "returnPolygonBarriers", "attributeParameterValues", "pointBarriers", "polylineBarriers",
                "polygonBarriers" },
            changed(naSignals), {} },
        { "RouteTaskParameters", &QmlRouteTaskParameters::staticMetaObject,
            { "returnDirections", "returnRoutes", "returnStops", "ignoreInvalidLocations", "findBestSequence",
                "preserveFirstStop", "preserveLastStop", "useTimeWindows", "stops", "startTime", "directionsLanguage",
                "directionsStyleName", "directionsLengthUnit", "directionsLengthUnitString",
                "directionsTimeAttributeName" },
            changed({ "returnDirections", "returnRoutes", "returnStops", "stops", "ignoreInvalidLocations",
                "findBestSequence", "preserveFirstStop", "preserveLastStop", "useTimeWindows", "startTime",
                "directionsLanguage", "directionsStyleName", "directionsLengthUnit", "directionsTimeAttributeName" }),
            {} },
        { "LocalRouteTaskParameters", &QmlLocalRouteTaskParameters::staticMetaObject, { "task" }, { "taskChanged" },
            {} },
        { "OnlineRouteTaskParameters", &QmlOnlineRouteTaskParameters::staticMetaObject,
            { "directionsOutputType", "directionsOutputTypeString", "json" }, { "directionsOutputTypeChanged" }, {} },
        { "ClosestFacilityTaskParameters", &QmlClosestFacilityTaskParameters::staticMetaObject,
            { "facilities", "incidents", "returnDirections", "directionsLanguage", "directionsOutputType",
                "directionsOutputTypeString", "directionsStyleName", "directionsLengthUnit",
                "directionsLengthUnitString", "directionsTimeAttributeName", "returnCFRoutes", "returnFacilities",
                "returnIncidents", "defaultCutoff", "defaultTargetFacilityCount", "travelDirection",
                "travelDirectionString", "timeOfDay", "timeOfDayUsage", "timeOfDayUsageString", "json" },
            changed({ "facilities", "incidents", "returnDirections", "directionsLanguage", "directionsOutputType",
                "directionsStyleName", "directionsLengthUnit", "directionsTimeAttributeName", "returnCFRoutes",
                "returnFacilities", "returnIncidents", "defaultCutoff", "defaultTargetFacilityCount", "travelDirection",
                "timeOfDay", "timeOfDayUsage" }),
            {} },
        { "ServiceAreaTaskParameters", &QmlServiceAreaTaskParameters::staticMetaObject,
            { "facilities", "defaultBreaks", "excludeSourcesFromPolygons", "mergeSimilarPolygonRanges",
                "outputPolygons", "outputPolygonsString", "overlapLines", "overlapPolygons", "splitLinesAtBreaks",
                "splitPolygonsAtBreaks", "trimOuterPolygon", "trimPolygonDistance", "trimPolygonDistanceUnits",
                "trimPolygonDistanceUnitsString", "isReturnFacilities", "timeOfDay", "travelDirection",
                "travelDirectionString", "json" },
            changed({ "facilities", "defaultBreaks", "excludeSourcesFromPolygons", "mergeSimilarPolygonRanges",
                "outputPolygons", "overlapLines", "overlapPolygons", "splitLinesAtBreaks", "splitPolygonsAtBreaks",
                "trimOuterPolygon", "trimPolygonDistance", "trimPolygonDistanceUnits", "isReturnFacilities",
                "timeOfDay", "travelDirection" }),
            {} },
        { "NAResult", &QmlNAResult::staticMetaObject,
            { "barriers", "pointBarriers", "polylineBarriers", "polygonBarriers", "messages" }, {}, {} },
        { "RoutingResult", &QmlRoutingResult::staticMetaObject, { "routes", "stops", "json" }, {}, {} },
        { "ClosestFacilityResult", &QmlClosestFacilityResult::staticMetaObject,
            { "routes", "facilities", "incidents", "json" }, {}, {} },
        { "ServiceAreaResult", &QmlServiceAreaResult::staticMetaObject,
            { "serviceAreaPolygons", "serviceAreaPolylines", "facilities", "json" }, {}, {} },
        { "Route", &QmlRoute::staticMetaObject,
            { "route", "routeId", "routeName", "totalMinutes", "totalDriveMinutes", "totalMiles", "totalKilometers",
                "totalWaitMinutes", "totalViolationMinutes", "totalStopMinutes", "envelope", "routingDirections" },
            {}, { "totalCost" } },
        { "RoutingDirection", &QmlRoutingDirection::staticMetaObject,
            { "length", "time", "text", "eta", "geometry", "maneuver", "maneuverString", "directionsStrings",
                "directionsEvents", "json" },
            {}, {} },
        { "DirectionsEvent", &QmlDirectionsEvent::staticMetaObject, { "eta", "geometry", "directionsStrings" }, {},
            {} },
        { "DirectionsString", &QmlDirectionsString::staticMetaObject, { "directionsStringType", "typeString", "value" },
            {}, {} },
        { "NAMessage", &QmlNAMessage::staticMetaObject, { "type", "description", "json" }, {}, {} },
        { "SolveCondition", &QmlSolveCondition::staticMetaObject, { "solveCode", "details" }, {},
            { "messagesForCondition" } },
        { "RouteTask", &QmlRouteTask::staticMetaObject,
            { "networkDescription", "solveResult", "solveError", "solveStatus" }, { "solveStatusChanged" }, {} },
        { "LocalRouteTask", &QmlLocalRouteTask::staticMetaObject, { "network", "database", "defaultParameters" },
            { "databaseChanged", "networkChanged" }, { "solve" } },
        { "OnlineRouteTask", &QmlOnlineRouteTask::staticMetaObject,
            { "url", "credentials", "defaultParameters", "networkDescription" }, { "urlChanged", "credentialsChanged" },
            { "solve" } },
        { "ClosestFacilityTask", &QmlClosestFacilityTask::staticMetaObject,
            { "defaultParameters", "url", "credentials", "solveResult", "solveError", "solveStatus" },
            { "urlChanged", "credentialsChanged", "solveStatusChanged" }, { "solve" } },
        { "ServiceAreaTask", &QmlServiceAreaTask::staticMetaObject,
            { "url", "credentials", "defaultParameters", "solveResult", "solveError", "solveStatus" },
            { "urlChanged", "credentialsChanged", "solveStatusChanged" }, { "solve" } },
    };
    // The checks are EXPECTs, so a mismatch in one type doesn't keep the later types from being
    // compared.
    for (const Table& table : tables) {
        // Adds the type's name to failures in this turn of the loop. Without it the message would
        // show two lists and not say whose they are.
        SCOPED_TRACE(table.type);
        // Two string lists are equal only with the same length, the same names and the same order,
        // so missing, extra and swapped entries all fail.
        EXPECT_EQ(ownProperties(*table.meta), table.properties);
        EXPECT_EQ(ownMethods(*table.meta, QMetaMethod::Signal), table.signalNames);
        // Only invokables are compared here. A public slot added to a type passes unnoticed,
        // because its kind is neither Signal nor Method.
        EXPECT_EQ(ownMethods(*table.meta, QMetaMethod::Method), table.methods);
    }
}

// A string companion shares its enumeration's signal; list and constant
// properties have none.
TEST(QmlRoutingMetaObjects, companionsShareTheirEnumerationsSignal)
{
    // The struct needs no name, as this array is its only use. A row pairs a companion property
    // with the signal of the enumeration it spells out, written in full: "outputLinesString" goes
    // with "outputLinesChanged".
    const struct
    {
        const QMetaObject* meta;
        const char* property;
        const char* signal;
    } cases[] {
        { &QmlNATaskParameters::staticMetaObject, "outputGeometryPrecisionUnitsString",
            "outputGeometryPrecisionUnitsChanged" },
        { &QmlNATaskParameters::staticMetaObject, "restrictUTurnsString", "restrictUTurnsChanged" },
        { &QmlNATaskParameters::staticMetaObject, "outputLinesString", "outputLinesChanged" },
        { &QmlRouteTaskParameters::staticMetaObject, "directionsLengthUnitString", "directionsLengthUnitChanged" },
        { &QmlOnlineRouteTaskParameters::staticMetaObject, "directionsOutputTypeString",
            "directionsOutputTypeChanged" },
        { &QmlClosestFacilityTaskParameters::staticMetaObject, "timeOfDayUsageString", "timeOfDayUsageChanged" },
        { &QmlServiceAreaTaskParameters::staticMetaObject, "trimPolygonDistanceUnitsString",
            "trimPolygonDistanceUnitsChanged" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        // indexOfProperty() also finds inherited properties, so unlike the tables above this
        // lookup would still work if a companion moved to a base class. An unknown name gives
        // index -1 and with it an invalid property.
        const QMetaProperty property = c.meta->property(c.meta->indexOfProperty(c.property));
        // An ASSERT leaves the whole test, so after a missing property neither the remaining rows
        // nor the constant check below are run.
        ASSERT_TRUE(property.isValid());
        // A companion is text to read. The value is changed through the enumeration property,
        // whose signal then tells bindings on both of them to read again.
        EXPECT_FALSE(property.isWritable());
        // Wrapped in QByteArray so that the characters are compared; two bare char pointers would
        // be compared by address. A property without a notify signal gives an empty name, which
        // fails here too.
        EXPECT_EQ(QByteArray(property.notifySignal().name()), QByteArray(c.signal));
    }
    const QMetaObject& description = QmlNetworkDescription::staticMetaObject;
    // Walks the type's own properties instead of a list of names, so a property added later is
    // held to the same rule without a change here.
    for (int i = description.propertyOffset(); i < description.propertyCount(); ++i) {
        // "json" is the one exception. With the seven properties in the table above, six are left
        // to check: the name, both attribute lists, the languages, the styles and the restriction
        // usage values.
        if (QByteArray(description.property(i).name()) != "json") {
            // A constant property promises QML that its value stays the same for the object's
            // lifetime, so bindings need no signal. A property here that could change would have
            // to give up the flag and gain a signal, which also changes its row in the table.
            EXPECT_TRUE(description.property(i).isConstant()) << description.property(i).name();
        }
    }
}

} // namespace RoutingMetaObjectTest
