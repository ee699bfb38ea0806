/*
 * Covers how Query turns its settings into REST parameters and how it reads and writes them as
 * JSON. The map cases compare toParameterMap with six default flags plus whatever one setting
 * adds. The reader tests call setJson on queries that already hold values, since absent keys reset
 * some members and leave others, and round trips feed toJson back into setJson. The remaining
 * tests settle who deletes a DynamicLayerInfo and read id and order lists with very many entries.
 */
#include "features/DynamicLayerInfo.h"
#include "features/OutStatistics.h"
#include "features/Query.h"
#include "core/TimeExtent.h"
#include "geometry/geometry_json.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace query_test {

using namespace VexaRuntimeQt;

const QString polygon_json
    = QStringLiteral(R"({"rings":[[[0,0],[0,1],[1,1],[0,0]]],"spatialReference":{"wkid":4326}})");

// The same ring without a reference, for the case in which "inSR" must not appear.
const QString bare_polygon_json = QStringLiteral(R"({"rings":[[[0,0],[0,1],[1,1],[0,0]]]})");

// The map of an untouched Query: these six flags are present even when nothing was set, and only
// "returnGeometry" is true.
QVariantMap default_map()
{
    return {
        { "returnCountOnly", false },
        { "returnDistinctValues", false },
        { "returnGeometry", true },
        { "returnIdsOnly", false },
        { "returnM", false },
        { "returnZ", false },
    };
}

TEST(QueryTest, ParameterMapCases)
{
    // The entries of added are laid over default_map(). The comparison of keys already rules out
    // extra ones; absent repeats those that matter so that a failure names them.
    struct Case
    {
        const char* name;
        std::function<void(Query&)> set;
        QVariantMap added;
        QStringList absent;
    };
    OutStatistics sum;
    sum.setStatisticsType(StatisticsTypeSum);
    sum.setOnStatisticField(QStringLiteral("POP"));
    // Zero is treated differently by two numbers: an offset is sent only above 0, while a
    // precision of 0 is sent and -1 is left out. An empty statistic still gets an entry, with an
    // empty "statisticType".
    const Case cases[] = {
        { "default", [](Query&) {}, {}, {} },
        { "polygon in 4326",
            [](Query& q) { q.setGeometry(geometry_from_json(polygon_json)); },
            { { "geometry", geometry_to_json(geometry_from_json(polygon_json)) }, { "inSR", "4326" },
                { "geometryType", "vexaGeometryPolygon" }, { "spatialRel", "vexaSpatialRelIntersects" } },
            {} },
        { "geometry without reference",
            [](Query& q) {
                q.setGeometry(geometry_from_json(bare_polygon_json));
                // The relationship is sent beside any geometry, here with a value other than the
                // default "vexaSpatialRelIntersects" of the case above.
                q.setSpatialRelationship(SpatialRelationshipWithin);
            },
            { { "geometry", geometry_to_json(geometry_from_json(bare_polygon_json)) },
                { "geometryType", "vexaGeometryPolygon" }, { "spatialRel", "vexaSpatialRelWithin" } },
            { "inSR" } },
        { "offset 0", [](Query& q) { q.setMaxAllowableOffset(0); }, {}, { "maxAllowableOffset" } },
        { "offset below 0", [](Query& q) { q.setMaxAllowableOffset(-2); }, {}, { "maxAllowableOffset" } },
        { "offset above 0", [](Query& q) { q.setMaxAllowableOffset(0.25); }, { { "maxAllowableOffset", 0.25 } }, {} },
        { "precision 0", [](Query& q) { q.setGeometryPrecision(0); }, { { "geometryPrecision", 0 } }, {} },
        { "precision -1", [](Query& q) { q.setGeometryPrecision(-1); }, {}, { "geometryPrecision" } },
        { "object ids", [](Query& q) { q.setObjectIds({ 1, 2, 3 }); }, { { "objectIds", "1,2,3" } }, {} },
        { "order by",
            [](Query& q) {
                // The entry without a field name is skipped, and no comma is left behind: the text
                // is "A DESC".
                q.setOrderByFields({ { QStringLiteral("A"), OrderByFieldsDescending }, { QString(), OrderByFieldsAscending } });
            },
            { { "orderByFields", "A DESC" } }, {} },
        { "order by empty names only",
            [](Query& q) { q.setOrderByFields({ { QString(), OrderByFieldsDescending } }); }, {}, { "orderByFields" } },
        { "texts and lists",
            [](Query& q) {
                q.setWhere(QStringLiteral("POP > 1"));
                q.setText(QStringLiteral("Main"));
                q.setOutFields({ QStringLiteral("A"), QStringLiteral("B") });
                q.setGroupByFieldsForStatistics({ QStringLiteral("C"), QStringLiteral("D") });
                q.setGeodatabaseVersion(QStringLiteral("v1"));
                q.setOutSpatialReference(SpatialReference(3857));
                // Set only to show that it does not reach the map; "maxFeatures" is listed as
                // absent below.
                q.setMaxFeatures(5);
            },
            { { "where", "POP > 1" }, { "text", "Main" }, { "outFields", "A,B" }, { "groupByFieldsForStatistics", "C,D" },
                { "gdbVersion", "v1" }, { "outSR", "3857" } },
            { "maxFeatures" } },
        { "statistics", [sum](Query& q) { q.setOutStatistics({ sum, OutStatistics() }); },
            { { "outStatistics",
                QVariantList { QVariantMap { { "onStatisticField", "POP" }, { "statisticType", "sum" } },
                    QVariantMap { { "statisticType", "" } } } } },
            {} },
        { "dynamic layer",
            [](Query& q) { q.setDynamicLayerInfo(new DynamicLayerInfo(3, qApp)); },
            { { "layer", QVariantMap { { "id", 3 }, { "source", QVariantMap { { "mapLayerId", 3 }, { "type", "mapLayer" } } } } } },
            {} },
    };
    for (const Case& c : cases) {
        Query query;
        c.set(query);
        QVariantMap expected = default_map();
        for (auto entry = c.added.constBegin(); entry != c.added.constEnd(); ++entry)
            expected.insert(entry.key(), entry.value());
        const QVariantMap map = query.toParameterMap();
        // Both maps sort their keys, so this one comparison finds missing as well as extra
        // parameters before the values are looked at.
        EXPECT_EQ(map.keys(), expected.keys()) << c.name;
        for (const QString& key : expected.keys())
            EXPECT_EQ(map.value(key), expected.value(key)) << c.name << " " << key.toStdString();
        for (const QString& key : c.absent)
            EXPECT_FALSE(map.contains(key)) << c.name << " " << key.toStdString();
        // The expected map goes through JSON too, because parsing can change the type of a
        // variant. Comparing parsed with parsed leaves only differences in content.
        EXPECT_EQ(QJsonDocument::fromJson(query.toJson().toUtf8()).toVariant().toMap(),
            QJsonDocument::fromVariant(map).toVariant().toMap())
            << c.name;
    }
}

TEST(QueryTest, TimeExtentText)
{
    Query query;
    // Times are sent as milliseconds since the epoch, so one and two seconds give "1000, 2000"
    // with a blank after the comma. An extent of a single instant gives one number.
    TimeExtent interval(QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC), QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC));
    query.setTimeExtent(&interval);
    EXPECT_EQ(query.toParameterMap().value("time"), QStringLiteral("1000, 2000"));
    TimeExtent instant(QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC));
    query.setTimeExtent(&instant);
    EXPECT_EQ(query.toParameterMap().value("time"), QStringLiteral("1500"));
}

TEST(QueryTest, ReaderResetsAbsentScalars)
{
    Query query;
    query.setWhere(QStringLiteral("A = 1"));
    query.setGeometryPrecision(4);
    query.setMaxAllowableOffset(3);
    query.setGeometry(geometry_from_json(polygon_json));
    // Differs from the "vexaSpatialRelWithin" in the text below, so the check can tell a kept
    // value from one that was read.
    query.setSpatialRelationship(SpatialRelationshipTouches);
    query.setOutFields({ QStringLiteral("X") });
    // With a single key in the text, the checks below show what absence does: flags, numbers and
    // the where text are reset, the geometry and the fields are kept. "returnGeometry" becomes
    // false although a new Query starts with true, so a partial text is no way to change just one
    // setting.
    query.setJson(QStringLiteral(R"({"spatialRel":"vexaSpatialRelWithin"})"));
    EXPECT_FALSE(query.returnGeometry());
    EXPECT_EQ(query.where(), QString());
    EXPECT_EQ(query.geometryPrecision(), 0);
    EXPECT_EQ(query.maxAllowableOffset(), 0.0);
    // "spatialRel" counts only beside a geometry; the lists stay without keys.
    EXPECT_EQ(query.spatialRelationship(), SpatialRelationshipTouches);
    EXPECT_FALSE(query.geometry().isEmpty());
    EXPECT_EQ(query.outFields(), QStringList { QStringLiteral("X") });

    // Text that does not parse acts like an object without members: the flags are reset and no
    // error is raised.
    query.setJson(QStringLiteral("not json"));
    EXPECT_FALSE(query.returnGeometry());
    // The number 1 counts as true but the text "true" does not. The precision is cut off, 2.9 to
    // 2, unlike a field's length, which is rounded.
    query.setJson(QStringLiteral(R"({"returnGeometry":1,"returnZ":true,"returnM":"true","geometryPrecision":2.9})"));
    EXPECT_TRUE(query.returnGeometry());
    EXPECT_TRUE(query.returnZ());
    EXPECT_FALSE(query.returnM());
    EXPECT_EQ(query.geometryPrecision(), 2);
}

TEST(QueryTest, ReaderTakesTheWrittenForms)
{
    Query query;
    // The lists come as the comma-joined texts that toParameterMap produces, not as arrays.
    query.setJson(QStringLiteral(R"({"geometry":{"x":1,"y":2,"spatialReference":{"wkid":4326}},"spatialRel":"vexaSpatialRelWithin",
        "outFields":"A,B","objectIds":"5,6","orderByFields":"A DESC,B","time":"1000",
        "outStatistics":[{"statisticType":"max","onStatisticField":"P"},{"statisticType":""}]})"));
    EXPECT_EQ(query.spatialRelationship(), SpatialRelationshipWithin);
    EXPECT_EQ(query.geometry().geometryType(), GeometryTypePoint);
    EXPECT_EQ(query.outFields(), (QStringList { "A", "B" }));
    EXPECT_EQ(query.objectIds(), (QList<qint64> { 5, 6 }));
    // An entry without a direction, like B here, is ascending.
    EXPECT_EQ(query.orderByFields(),
        (QList<OrderByField> { { "A", OrderByFieldsDescending }, { "B", OrderByFieldsAscending } }));
    ASSERT_NE(query.timeExtent(), nullptr);
    // A single number names an instant, so start and end are the same.
    EXPECT_EQ(query.timeExtent()->startDate(), query.timeExtent()->endDate());
    // The statistic with an empty type is dropped on reading, although the writer does put such
    // entries out.
    ASSERT_EQ(query.outStatistics().size(), 1);
    EXPECT_EQ(query.outStatistics().first().statisticsType(), StatisticsTypeMax);

    query.setJson(QStringLiteral(R"({"time":"1000, 2000"})"));
    ASSERT_NE(query.timeExtent(), nullptr);
    EXPECT_EQ(query.timeExtent()->startDate().toMSecsSinceEpoch(), 1000);
    EXPECT_EQ(query.timeExtent()->endDate().toMSecsSinceEpoch(), 2000);
    // Garbage names no time: the extent read before stays.
    query.setJson(QStringLiteral(R"({"time":"soon, later"})"));
    ASSERT_NE(query.timeExtent(), nullptr);
    EXPECT_EQ(query.timeExtent()->endDate().toMSecsSinceEpoch(), 2000);
}

// An order with an entry that cannot be read holds no order and the message
// naming the entry, goes round the JSON as it came, and is replaced by the
// next order read or set; a read without an order leaves it.
TEST(QueryTest, UnreadOrdersStayAsTheyCame)
{
    Query query;
    // "up" is no direction, which makes the entry unreadable.
    query.setJson(QStringLiteral(R"({"orderByFields":[{"fieldName":"A","order":"up"}]})"));
    EXPECT_TRUE(query.orderByFieldsError().startsWith(QStringLiteral("Invalid orderByFields entry: '{")));
    EXPECT_TRUE(query.orderByFields().isEmpty());
    Query read;
    read.setJson(query.toJson());
    // The message quotes the entry, so it can only come out the same if toJson passed the entry on
    // unchanged.
    EXPECT_EQ(read.orderByFieldsError(), query.orderByFieldsError());
    read.setJson(QStringLiteral(R"({"where":"1=1"})"));
    EXPECT_EQ(read.orderByFieldsError(), query.orderByFieldsError());

    // The direction is accepted in lower case, and a readable order clears the message.
    read.setJson(QStringLiteral(R"({"orderByFields":"A desc"})"));
    EXPECT_TRUE(read.orderByFieldsError().isEmpty());
    EXPECT_EQ(read.orderByFields(), (QList<OrderByField> { { "A", OrderByFieldsDescending } }));
    query.setOrderByFields({ { QStringLiteral("B"), OrderByFieldsAscending } });
    EXPECT_TRUE(query.orderByFieldsError().isEmpty());
    // Ascending is spelled out when written, though the reader also takes a name on its own.
    EXPECT_EQ(query.toParameterMap().value(QStringLiteral("orderByFields")), QStringLiteral("B ASC"));
}

// The order is written as text, whose entries part at "," and whose names
// part from their directions at a blank: a name holding either cannot be
// read, with the message naming its entry. Whatever is read is written and
// reads back as the same order, or the same message.
TEST(QueryTest, OrderListsReadBackAsTheSameOrder)
{
    // The member is the raw JSON value put after "orderByFields", either an array or a string. A
    // case with an error expects an empty list of fields.
    struct Case
    {
        const char* member;
        QList<OrderByField> fields;
        const char* error;
    };
    // One bad entry drops the whole order: in the third case N is readable but is not kept. The
    // message shows an object as compact JSON, so a tab appears as \t, and a string entry as it
    // is. A no-break space inside a name counts as a blank. Blanks around a name are trimmed,
    // which makes " A\t" into A, and the number 1 stands for descending.
    const Case cases[] = {
        { R"([{"fieldName":"A,B","order":1}])", {}, R"(Invalid orderByFields entry: '{"fieldName":"A,B","order":1}')" },
        { R"([{"fieldName":"A B"}])", {}, R"(Invalid orderByFields entry: '{"fieldName":"A B"}')" },
        { R"([{"fieldName":"N","order":1},{"fieldName":"A\tB","order":"DESC"}])", {},
            "Invalid orderByFields entry: '{\"fieldName\":\"A\\tB\",\"order\":\"DESC\"}'" },
        { R"([{"fieldName":"A\u00a0B"}])", {}, "Invalid orderByFields entry: '{\"fieldName\":\"A\u00a0B\"}'" },
        { R"(["A,B DESC"])", {}, "Invalid orderByFields entry: 'A,B DESC'" },
        { R"([{"fieldName":" A\t","order":1},"B\tdesc","C"])",
            { { "A", OrderByFieldsDescending }, { "B", OrderByFieldsDescending }, { "C", OrderByFieldsAscending } },
            "" },
        { R"("A DESC, B\tASC")", { { "A", OrderByFieldsDescending }, { "B", OrderByFieldsAscending } }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Query query;
        query.setJson(QStringLiteral(R"({"orderByFields":%1})").arg(QString::fromUtf8(c.member)));
        EXPECT_EQ(query.orderByFields(), c.fields);
        EXPECT_EQ(query.orderByFieldsError(), QString::fromUtf8(c.error));
        Query read;
        read.setJson(query.toJson());
        EXPECT_EQ(read.orderByFields(), c.fields);
        EXPECT_EQ(read.orderByFieldsError(), query.orderByFieldsError());
        // Text against text: writing what was read back must give the first text again, for
        // readable and unreadable orders alike.
        EXPECT_EQ(read.toJson(), query.toJson());
    }
}

TEST(QueryTest, WrittenJsonReadsBackEqual)
{
    Query query;
    // Doubled quotes, a plus and a comparison sign go through the JSON text without any URL
    // encoding.
    query.setWhere(QStringLiteral("NAME = 'O''Brien' AND POP + 1 > 2"));
    query.setGeometry(geometry_from_json(polygon_json));
    query.setSpatialRelationship(SpatialRelationshipContains);
    query.setOutSpatialReference(SpatialReference(3857));
    query.setObjectIds({ 7, 8 });
    query.setOrderByFields({ { QStringLiteral("A"), OrderByFieldsAscending }, { QStringLiteral("B"), OrderByFieldsDescending } });
    query.setGeometryPrecision(3);
    query.setReturnZ(true);
    const QString json = query.toJson();

    Query read;
    read.setJson(json);
    read.setJson(json);
    EXPECT_EQ(read.toJson(), json);
    // The reference of the geometry and the one for the output are separate, so different numbers
    // are used to catch a mix-up.
    EXPECT_EQ(read.geometry().spatialReference().wkid(), 4326);
    EXPECT_EQ(read.outSpatialReference().wkid(), 3857);
    // Read twice, the lists are not doubled.
    EXPECT_EQ(read.objectIds(), (QList<qint64> { 7, 8 }));
    EXPECT_EQ(read.orderByFields().size(), 2);
}

TEST(QueryTest, CopiesCloneTheDynamicLayerInfo)
{
    Query source;
    source.setJson(QStringLiteral(R"({"layer":{"id":4,"source":{"type":"mapLayer","mapLayerId":4}}})"));
    // Watches the object without owning it, so its deletion can be seen from here.
    QPointer<DynamicLayerInfo> source_info = source.dynamicLayerInfo();
    ASSERT_FALSE(source_info.isNull());
    EXPECT_EQ(source_info->layerId(), 4);
    // Declared outside the block so that it can still be asked once the copy is gone.
    QPointer<DynamicLayerInfo> copy_info;
    {
        Query copy(source);
        copy_info = copy.dynamicLayerInfo();
        ASSERT_FALSE(copy_info.isNull());
        EXPECT_NE(copy_info.data(), source_info.data());
        // The clone is another object but must describe the same layer.
        EXPECT_EQ(copy.toParameterMap().value("layer"), source.toParameterMap().value("layer"));
    }
    // A query deletes the clone it made for itself, and only that one; the source's info lives on.
    EXPECT_TRUE(copy_info.isNull());
    EXPECT_FALSE(source_info.isNull());
    EXPECT_EQ(source.toParameterMap().value("layer").toMap().value("id"), 4);
}

TEST(QueryTest, OnlyItsOwnLayerInfosAreDeleted)
{
    // A caller's info set after one the query read is the caller's: neither
    // a second set nor the query's end deletes it.
    auto callers = std::make_unique<DynamicLayerInfo>(2, nullptr);
    QPointer<DynamicLayerInfo> read_info;
    {
        Query query;
        query.setJson(QStringLiteral(R"({"layer":{"id":1}})"));
        read_info = query.dynamicLayerInfo();
        query.setDynamicLayerInfo(callers.get());
        // The info that the query created while reading belongs to it, so setting another one
        // deletes it.
        EXPECT_TRUE(read_info.isNull());
        EXPECT_EQ(query.dynamicLayerInfo(), callers.get());
        // Setting null lets go of the caller's info without deleting it. Otherwise the next line
        // would hand a dangling pointer back to the query.
        query.setDynamicLayerInfo(nullptr);
        query.setDynamicLayerInfo(callers.get());
        Query assigned;
        assigned = query;
        // Assignment clones the info, so assigned deletes its own object at the end of the block
        // and never the caller's.
        EXPECT_NE(assigned.dynamicLayerInfo(), callers.get());
    }
    // Both queries have ended here. Had either deleted the info, this access would be to freed
    // memory and the unique_ptr would delete it a second time.
    EXPECT_EQ(callers->layerId(), 2);

    // A caller's info deleted first leaves the query without one.
    Query query;
    // A raw pointer without a parent, so that the test itself decides when the info goes.
    auto* gone = new DynamicLayerInfo(5, nullptr);
    query.setDynamicLayerInfo(gone);
    delete gone;
    // The query has to notice the deletion: the getter gives null rather than a dangling pointer,
    // and the map leaves "layer" out.
    EXPECT_EQ(query.dynamicLayerInfo(), nullptr);
    EXPECT_FALSE(query.toParameterMap().contains("layer"));
}

TEST(QueryTest, LargeListsStayBounded)
{
    QString ids;
    // The numbers 0 to 999999 take 5,888,890 digits and 999,999 commas, about 6.9 million
    // characters, so the text never has to grow while it is built.
    ids.reserve(8 * 1000000);
    for (int i = 0; i < 1000000; ++i) {
        // Puts a comma before each number but the first, so no empty entry stands at either end.
        if (i)
            ids += QLatin1Char(',');
        ids += QString::number(i);
    }
    Query query;
    query.setJson(QStringLiteral(R"({"objectIds":"%1"})").arg(ids));
    // Only the size and the last value are checked, not the time. A reader whose cost grows with
    // the square of the length would show as a very long run.
    EXPECT_EQ(query.objectIds().size(), 1000000);
    EXPECT_EQ(query.objectIds().last(), 999999);
    // Entries that cannot be read, here "a" and a number too large for 64 bits, become 0 and keep
    // their place, so the list has as many ids as the text has entries.
    query.setJson(QStringLiteral(R"({"objectIds":"1,a,-3,99999999999999999999"})"));
    EXPECT_EQ(query.objectIds(), (QList<qint64> { 1, 0, -3, 0 }));

    QStringList order;
    for (int i = 0; i < 100000; ++i)
        order.append(QStringLiteral("F%1 DESC").arg(i));
    query.setJson(QStringLiteral(R"({"orderByFields":"%1"})").arg(order.join(',')));
    // The order takes a reader of its own, with a name and a direction per entry, so it gets a
    // long list as well.
    EXPECT_EQ(query.orderByFields().size(), 100000);
}

} // namespace query_test
