// The QML query: each plain property compares before it stores and emits,
// ids travel as decimal text, order-by entries as maps, the JSON map carries
// every key of the REST query and reads back into the same query, a JSON
// write tells every binding in one fixed order, and what rtQuery hands a
// table is a copy.

#include "FeaturesFixture.h"

#include "Log_capture.h"
#include "SignalOrder.h"

#include "features/QmlQuery.h"
#include "geometry/QmlSpatialReference.h"
#include "values/QmlTimeExtent.h"

#include "core/TimeExtent.h"

#include <QQmlListReference>
#include <QSignalSpy>

#include <cmath>

namespace {

// Narrows an object built from QML text to the query type. qobject_cast gives null both for a null
// object and for one of another class, so callers assert the result before they use it.
QmlQuery* asQuery(QObject* object)
{
    return qobject_cast<QmlQuery*>(object);
}

} // namespace

using QueryTest = FeaturesFixture;

// Each row writes its value twice through the meta-object. A setter that compares emits for the
// first write alone, giving 1, while one that stores blindly gives 2. A row expecting 1 needs a
// value that differs from what the query holds at that point: returnGeometry is therefore written
// false, as an equal first write would emit nothing. All rows share one query, so
// maxAllowableOffset already holds 0.5 when its NaN row starts.
TEST_F(QueryTest, PlainPropertiesEmitOnlyOnAChange)
{
    QmlQuery query;
    // NaN compares unequal even to itself, so a comparing setter sees a change on both writes and
    // the row expects 2 emissions.
    const QVariant nan = std::numeric_limits<double>::quiet_NaN();
    const struct Case
    {
        const char* property;
        QVariant value;
        int emissions; // of two writes of the same value
    } cases[] = {
        { "text", QStringLiteral("oak"), 1 },
        { "where", QStringLiteral("STATUS = 1"), 1 },
        { "returnGeometry", false, 1 },
        { "returnZ", true, 1 },
        { "returnM", true, 1 },
        { "returnIdsOnly", true, 1 },
        { "returnCountOnly", true, 1 },
        { "returnDistinctValues", true, 1 },
        { "maxFeatures", 25, 1 },
        { "maxAllowableOffset", 0.5, 1 },
        { "maxAllowableOffset", nan, 2 },
        { "objectIds", QStringList { "5", "7" }, 1 },
        { "outFields", QStringList { "NAME" }, 1 },
        { "geometryPrecision", 3, 1 },
        { "spatialRelationship", int(QmlEnums::SpatialRelationshipWithin), 1 },
        { "geodatabaseVersion", QStringLiteral("v2"), 1 },
        { "groupByFieldsForStatistics", QStringList { "STATE" }, 1 },
        // Object and list values store and emit without comparing.
        { "orderByFields", QVariantList { QVariantMap { { "fieldName", "NAME" }, { "order", 1 } } }, 2 },
        { "outSpatialReference", QVariant::fromValue(new QmlSpatialReference(&query)), 2 },
    };
    for (const Case& c : cases) {
        const QMetaProperty property = query.metaObject()->property(query.metaObject()->indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid()) << c.property;
        // A fresh spy for each row, bound to the property's own notify signal, counts just the two
        // writes below and nothing from earlier rows.
        QSignalSpy spy(&query, property.notifySignal());
        ASSERT_TRUE(property.write(&query, c.value)) << c.property;
        ASSERT_TRUE(property.write(&query, c.value)) << c.property;
        EXPECT_EQ(spy.count(), c.emissions) << c.property;
    }
    // The relationship row wrote the enum as an int and no later row touches it, so its text form
    // can still be checked here.
    EXPECT_EQ(query.spatialRelationshipString(), QStringLiteral("vexaSpatialRelWithin"));
}

TEST_F(QueryTest, IdsAndOrderByEntriesKeepTheirScriptForms)
{
    QmlQuery* query = asQuery(make("Query { objectIds: [\"5\", \"x\", \"-9\"]\n"
                                   "  orderByFields: [{ fieldName: \"NAME\", order: 1 }, { fieldName: \"AREA\" }] }"));
    ASSERT_TRUE(query);
    // An id that is no number becomes 0 instead of being dropped, so the list keeps its length and
    // the positions of the others: "5", "x", "-9" reads back as "5", "0", "-9".
    EXPECT_EQ(query->objectIds(), (QStringList { "5", "0", "-9" }));
    const QVariantList order = query->orderByFields();
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order.at(0).toMap(), (QVariantMap { { "fieldName", "NAME" }, { "order", 1 } }));
    // An entry without an order reads back with the key present and set to 0, so a script finds
    // both keys in either entry.
    EXPECT_EQ(order.at(1).toMap(), (QVariantMap { { "fieldName", "AREA" }, { "order", 0 } }));
}

TEST_F(QueryTest, NullObjectValuesWarnAndStoreEmptyValues)
{
    QmlQuery query;
    // The query starts with a filled reference, 3857; otherwise the emptiness check at the end
    // would pass even if the null write stored nothing.
    query.setOutSpatialReference(new QmlSpatialReference(VexaRuntimeQt::SpatialReference(3857), &query));
    // The log and the spy are set up after the first write, so what they record comes from the
    // null write alone.
    Log_capture log;
    QSignalSpy spy(&query, &QmlQuery::outSpatialReferenceChanged);
    query.setOutSpatialReference(nullptr);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(log.contains("propertyName=outSpatialReference")) << qPrintable(log.text());
    EXPECT_TRUE(query.query().outSpatialReference().isEmpty());
}

// Fills a query from QML, checks its map key by key, then feeds that map to a second query and
// compares the maps. Equal maps alone would not notice a value lost in the same way in both
// directions, so the relationship, the ids and the geometry's reference are also read directly.
TEST_F(QueryTest, JsonCarriesEveryKeyAndReadsBackTheSameQuery)
{
    QmlQuery* query = asQuery(make("Query {\n"
                                   "  where: \"STATUS > 1\"; text: \"oak\"; outFields: [\"NAME\", \"AREA\"]\n"
                                   "  objectIds: [\"3\", \"4\"]; returnGeometry: false; geometryPrecision: 2\n"
                                   "  spatialRelationship: Enums.SpatialRelationshipTouches\n"
                                   "  orderByFields: [{ fieldName: \"AREA\", order: 1 }]\n"
                                   "  geometry: Envelope { xMin: 1; yMin: 2; xMax: 3; yMax: 4\n"
                                   "    spatialReference: SpatialReference { wkid: 4326 } } }"));
    ASSERT_TRUE(query);
    const QVariantMap json = query->json();
    const QStringList keys { "layer", "text", "where", "geometry", "inSR", "geometryType", "spatialRel", "outSR",
        "maxAllowableOffset", "returnGeometry", "returnIdsOnly", "outFields", "objectIds", "time", "returnZ", "returnM",
        "orderByFields", "groupByFieldsForStatistics", "outStatistics", "returnDistinctValues", "returnCountOnly",
        "geometryPrecision", "gdbVersion" };
    for (const QString& key : keys)
        EXPECT_TRUE(json.contains(key)) << qPrintable(key);
    // The 23 names in the list are distinct, so finding each of them and having an equal size
    // together mean that the map holds no further key.
    EXPECT_EQ(json.size(), keys.size());
    EXPECT_EQ(json.value("spatialRel").toString(), QStringLiteral("vexaSpatialRelTouches"));
    // inSR comes from the spatial reference of the geometry, 4326 here; the query's own output
    // reference is left unset and belongs to outSR.
    EXPECT_EQ(json.value("inSR").toString(), QStringLiteral("4326"));
    EXPECT_EQ(json.value("geometryType").toString(), QStringLiteral("vexaGeometryEnvelope"));

    QmlQuery copy;
    copy.setJson(json);
    EXPECT_EQ(copy.json(), json);
    EXPECT_EQ(copy.spatialRelationship(), QmlEnums::SpatialRelationshipTouches);
    EXPECT_EQ(copy.objectIds(), (QStringList { "3", "4" }));
    EXPECT_EQ(copy.query().geometry().spatialReference().wkid(), 4326);

    // Without a geometry the relationship still survives the way round.
    QmlQuery plain;
    // A relationship is set with no geometry beside it, so writing or reading spatialRel must not
    // depend on a geometry being there.
    plain.setSpatialRelationship(QmlEnums::SpatialRelationshipCrosses);
    QmlQuery back;
    back.setJson(plain.json());
    EXPECT_EQ(back.spatialRelationship(), QmlEnums::SpatialRelationshipCrosses);
}

// A map holding just "where" still tells all 21 signals, because a JSON write replaces the whole
// query and not merely the keys it was given. maxFeaturesChanged is among them although the JSON
// map has no such key; outStatisticsChanged is not. Bindings may depend on the order, so the whole
// list is compared.
TEST_F(QueryTest, JsonWriteEmitsTheTwentyOneSignalsInOrder)
{
    QmlQuery query;
    // The recorder has to be attached before the write, since the signals are emitted while
    // setJson runs.
    SignalOrder order(&query);
    query.setJson({ { "where", "1=1" } });
    EXPECT_EQ(order.names,
        (QStringList { "textChanged", "whereChanged", "returnGeometryChanged", "returnZChanged", "returnMChanged",
            "returnIdsOnlyChanged", "returnCountOnlyChanged", "returnDistinctValuesChanged", "maxFeaturesChanged",
            "maxAllowableOffsetChanged", "objectIdsChanged", "outFieldsChanged", "geometryChanged",
            "geometryPrecisionChanged", "outSpatialReferenceChanged", "spatialRelationshipChanged",
            "dynamicLayerInfoChanged", "timeExtentChanged", "geodatabaseVersionChanged",
            "groupByFieldsForStatisticsChanged", "orderByFieldsChanged" }));
    EXPECT_EQ(query.where(), QStringLiteral("1=1"));
}

TEST_F(QueryTest, RtQueryCopiesObjectsReadsMapsAndEmptiesTheRest)
{
    QmlQuery query;
    query.setWhere(QStringLiteral("STATUS = 2"));
    // The variant carries a plain QObject pointer, so rtQuery has to find the query type behind it
    // by itself.
    const VexaRuntimeQt::Query copy = QmlQuery::rtQuery(QVariant::fromValue(static_cast<QObject*>(&query)));
    // Changing the original after the call shows that the result shares nothing with it: the copy
    // must keep STATUS = 2.
    query.setWhere(QStringLiteral("STATUS = 3"));
    EXPECT_EQ(copy.where(), QStringLiteral("STATUS = 2"));

    // A map is read by its REST keys, so the relationship is given by its REST name and the ids as
    // one comma-separated text, "1,2" becoming the list 1, 2.
    const VexaRuntimeQt::Query fromMap = QmlQuery::rtQuery(
        QVariantMap { { "where", "NAME = 'Oak'" }, { "spatialRel", "vexaSpatialRelWithin" }, { "objectIds", "1,2" } });
    EXPECT_EQ(fromMap.where(), QStringLiteral("NAME = 'Oak'"));
    EXPECT_EQ(fromMap.spatialRelationship(), VexaRuntimeQt::SpatialRelationshipWithin);
    EXPECT_EQ(fromMap.objectIds(), (QList<qint64> { 1, 2 }));

    // A number, a text and an invalid variant are neither a query nor a map; each gives the same
    // JSON as a newly made query.
    for (const QVariant& other : { QVariant(42), QVariant(QStringLiteral("where")), QVariant() })
        EXPECT_EQ(QmlQuery::rtQuery(other).toJson(), VexaRuntimeQt::Query().toJson());
}

// A script's map says only what it changes; the json property, in
// contrast, stands for the whole REST query and resets what it lacks.
TEST_F(QueryTest, MapKeysAbsentKeepANewQuerysValuesWhileJsonResetsThem)
{
    const VexaRuntimeQt::Query fresh;
    const VexaRuntimeQt::Query partial = QmlQuery::rtQuery(QVariantMap { { "where", "1=1" } });
    EXPECT_EQ(partial.where(), QStringLiteral("1=1"));
    EXPECT_TRUE(partial.returnGeometry());
    // A new query's precision is -1, not 0, so this tells a key that was left alone from one read
    // as a missing number.
    EXPECT_EQ(partial.geometryPrecision(), -1);
    EXPECT_EQ(partial.returnGeometry(), fresh.returnGeometry());
    EXPECT_EQ(partial.maxAllowableOffset(), fresh.maxAllowableOffset());

    // Keys that are present must still win over the values of a new query, so both are given
    // something other than the true and -1 seen above.
    const VexaRuntimeQt::Query given
        = QmlQuery::rtQuery(QVariantMap { { "returnGeometry", false }, { "geometryPrecision", 3 } });
    EXPECT_FALSE(given.returnGeometry());
    EXPECT_EQ(given.geometryPrecision(), 3);

    QmlQuery query;
    query.setJson(QVariantMap { { "where", "1=1" } });
    // The same single-key map that left rtQuery's result at true and -1 gives false and 0 here,
    // because setJson reads a missing key as an empty value.
    EXPECT_FALSE(query.returnGeometry());
    EXPECT_EQ(query.geometryPrecision(), 0);
}

TEST_F(QueryTest, DynamicLayerInfoAndTimeExtentAreWrappedOnRead)
{
    QmlQuery* query = asQuery(make("Query { dynamicLayerInfo: DynamicLayerInfo { layerId: 4 }\n"
                                   "  timeExtent: TimeExtent { startDate: new Date(0) } }"));
    ASSERT_TRUE(query);
    QObject* info = query->dynamicLayerInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->property("layerId").toInt(), 4);
    // The wrapper that was read belongs to the caller. Deleting it must leave the query's layer in
    // place, which the non-empty "layer" map then shows.
    delete info;
    EXPECT_FALSE(query->json().value("layer").toMap().isEmpty());
    ASSERT_TRUE(query->query().timeExtent());
}

// Scripts hand over whatever they hold: a key of the wrong kind is read as
// well as it can be or left out, never a crash, and the rest still counts.
TEST_F(QueryTest, MapValuesOfTheWrongKindLeaveTheRestOfTheQuery)
{
    // Seven values, from a bare number to broken JSON text, an invalid variant and NaN, meet
    // fifteen keys, giving 105 queries. "where" is not among the keys, since it is the value that
    // must come through untouched each time.
    const QVariantList odd { QVariant(5), QVariant(true), QVariantList { 1, "x" }, QVariantMap { { "a", 1 } },
        QVariant(QStringLiteral("{not json")), QVariant(), QVariant(std::nan("")) };
    const char* keys[] = { "layer", "text", "geometry", "inSR", "outSR", "maxAllowableOffset", "returnGeometry",
        "outFields", "objectIds", "time", "orderByFields", "groupByFieldsForStatistics", "outStatistics",
        "geometryPrecision", "spatialRel" };
    for (const char* key : keys) {
        for (const QVariant& value : odd) {
            const VexaRuntimeQt::Query query
                = QmlQuery::rtQuery(QVariantMap { { QLatin1String(key), value }, { "where", "NAME = 'Oak'" } });
            EXPECT_EQ(query.where(), QStringLiteral("NAME = 'Oak'")) << key << " " << value.typeName();
        }
    }
}

// The query refers to the extent and the dynamic layer a script gave it, not
// to copies: when such a wrapper goes, so does the reference, and nothing
// reads freed memory.
TEST_F(QueryTest, WrappersDeletedLeaveTheQueryWithoutTheirExtentOrLayer)
{
    QmlQuery query;
    auto extent = std::make_unique<QmlTimeExtent>();
    extent->setStartDate(QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
    query.setTimeExtent(extent.get());
    // The pointers are equal, so the query holds the wrapper's own extent. That is why the end of
    // the wrapper matters below.
    ASSERT_EQ(query.query().timeExtent(), extent->timeExtent());
    EXPECT_FALSE(query.json().value("time").toString().isEmpty());
    extent.reset();
    EXPECT_EQ(query.query().timeExtent(), nullptr);
    EXPECT_EQ(query.timeExtent(), nullptr);
    EXPECT_TRUE(query.json().value("time").toString().isEmpty());
    // A query copied out after the extent has gone must carry no pointer to it either.
    EXPECT_TRUE(QmlQuery::rtQuery(QVariant::fromValue(static_cast<QObject*>(&query))).timeExtent() == nullptr);

    // The same for the dynamic layer a script gave it.
    QObject* info = make("DynamicLayerInfo { layerId: 4 }");
    ASSERT_TRUE(info);
    query.setDynamicLayerInfo(qobject_cast<QmlObject*>(info));
    ASSERT_TRUE(query.query().dynamicLayerInfo());
    EXPECT_FALSE(query.json().value("layer").toMap().isEmpty());
    // The fixture's list owns the objects that make() builds. Popping its last entry destroys the
    // layer wrapper only if that entry is this one, so it is checked first.
    ASSERT_EQ(objects.back().get(), info);
    objects.pop_back();
    EXPECT_EQ(query.query().dynamicLayerInfo(), nullptr);
    EXPECT_TRUE(query.json().value("layer").toMap().isEmpty());
}

TEST_F(QueryTest, OutStatisticsAppendsAndClearsWriteTheWholeList)
{
    QmlQuery* query = asQuery(make("Query {\n"
                                   "  outStatistics: [\n"
                                   "    OutStatistics { statisticsType: Enums.StatisticsTypeCount;"
                                   " onStatisticField: \"OBJECTID\"; outStatisticFieldName: \"n\" },\n"
                                   "    OutStatistics { statisticsType: Enums.StatisticsTypeMax;"
                                   " onStatisticField: \"AREA\"; outStatisticFieldName: \"largest\" } ] }"));
    ASSERT_TRUE(query);
    const QList<VexaRuntimeQt::OutStatistics> held = query->query().outStatistics();
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held.at(1).outStatisticFieldName(), QStringLiteral("largest"));
    EXPECT_EQ(query->json().value("outStatistics").toList().size(), 2);
    QQmlListReference list(query, "outStatistics");
    ASSERT_EQ(list.count(), 2);
    // Reading a list entry builds a new wrapper on each call and leaves it to the caller, hence
    // two different pointers for index 0 and a unique_ptr around each.
    std::unique_ptr<QObject> first(list.at(0));
    std::unique_ptr<QObject> again(list.at(0));
    EXPECT_NE(first.get(), again.get());
    EXPECT_EQ(first->property("outStatisticFieldName").toString(), QStringLiteral("n"));
    QSignalSpy changed(query, &QmlQuery::outStatisticsChanged);
    list.clear();
    // Clearing two entries is told once, since the list is written back as a whole and not entry
    // by entry.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(query->query().outStatistics().isEmpty());
}
