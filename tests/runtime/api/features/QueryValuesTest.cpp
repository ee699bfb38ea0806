/*
 * Checks that the query value types write, read and copy their state as their callers rely on. The
 * first two tests pin the mapping between enum values and literals, including the fallback for
 * unknown input. The OutStatistics and QueryRelatedRecordsParameters tests set members, write them
 * with toJson or toVariantMap, and feed JSON back through fromJson, so writer and reader are held
 * to the same member names. Defaults matter throughout, because several expectations tell a member
 * that was never set from one that was reset by a read.
 */
#include "features/OutStatistics.h"
#include "features/QueryRelatedRecordsParameters.h"
#include "features/SpatialFilter.h"
#include "features/SpatialRelationship.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <gtest/gtest.h>

namespace query_values_test {

using namespace VexaRuntimeQt;

TEST(QueryValuesTest, StatisticsLiteralsBothWays)
{
    const QStringList literals { "count", "sum", "min", "max", "avg", "stddev", "var", "" };
    // The loop index doubles as the enum value, so the order of the list is part of the check:
    // index 4 must write "avg". Reordering the list or the enum breaks the test.
    for (int type = 0; type < literals.size(); ++type) {
        EXPECT_EQ(statisticsTypeToString(type), literals.at(type)) << type;
        if (type < 7) {
            EXPECT_EQ(statisticsTypeFromString(literals.at(type)), type);
        }
    }
    // 8 and -1 lie just outside the range 0 to 7 on either side. Qt compares a null and an empty
    // QString as equal, so these lines do not tell the two apart.
    EXPECT_EQ(statisticsTypeToString(8), QString());
    EXPECT_EQ(statisticsTypeToString(-1), QString());
    // Matching is case-sensitive: "avg" is accepted in the loop above, while "AVG" falls back to
    // StatisticsTypeNoType.
    EXPECT_EQ(statisticsTypeFromString(QStringLiteral("AVG")), StatisticsTypeNoType);
    EXPECT_EQ(statisticsTypeFromString(QString()), StatisticsTypeNoType);
}

TEST(QueryValuesTest, SpatialRelationshipLiteralsBothWays)
{
    EXPECT_EQ(spatialRelationshipToString(7), QStringLiteral("vexaSpatialRelWithin"));
    EXPECT_EQ(spatialRelationshipToString(8), QString());
    EXPECT_EQ(spatialRelationshipFromString(QStringLiteral("vexaSpatialRelContains")), SpatialRelationshipContains);
    // Unknown text reads as SpatialRelationshipIntersects and not as a separate "none" value, so a
    // caller cannot tell a misspelt literal from a real intersects. The lower-case spelling here
    // shows that case counts.
    EXPECT_EQ(spatialRelationshipFromString(QStringLiteral("vexaspatialrelwithin")), SpatialRelationshipIntersects);
    EXPECT_EQ(spatialRelationshipFromString(QString()), SpatialRelationshipIntersects);
}

TEST(QueryValuesTest, OutStatisticsWritesAndReadsBack)
{
    OutStatistics empty;
    EXPECT_TRUE(empty.isEmpty());
    // Unset field names are left out of the JSON, but statisticType is written even for an empty
    // object.
    EXPECT_EQ(empty.toJson(), QStringLiteral("{\"statisticType\":\"\"}"));

    OutStatistics average;
    average.setStatisticsType(StatisticsTypeAverage);
    average.setOnStatisticField(QStringLiteral("POP"));
    average.setOutStatisticFieldName(QStringLiteral("MEAN_POP"));
    EXPECT_FALSE(average.isEmpty());
    const QString json = average.toJson();
    // The whole text is compared, so key order and the lack of spaces count too. The keys come out
    // alphabetically, not in the order of the setters.
    EXPECT_EQ(json, QStringLiteral(R"({"onStatisticField":"POP","outStatisticFieldName":"MEAN_POP","statisticType":"avg"})"));

    OutStatistics read;
    read.fromJson(json);
    EXPECT_EQ(read.statisticsType(), StatisticsTypeAverage);
    EXPECT_EQ(read.onStatisticField(), QStringLiteral("POP"));
    EXPECT_EQ(read.outStatisticFieldName(), QStringLiteral("MEAN_POP"));

    // A type alone is not empty; a read of nothing resets all three.
    OutStatistics count;
    count.setStatisticsType(StatisticsTypeCount);
    EXPECT_FALSE(count.isEmpty());
    // The object still holds the average, POP and MEAN_POP from the earlier read, so isEmpty
    // afterwards shows that text which fails to parse clears old values.
    read.fromJson(QStringLiteral("not json"));
    EXPECT_TRUE(read.isEmpty());
}

TEST(QueryValuesTest, CopiesNeverShareState)
{
    OutStatistics statistic;
    statistic.setOnStatisticField(QStringLiteral("A"));
    OutStatistics statistic_copy(statistic);
    statistic_copy.setOnStatisticField(QStringLiteral("B"));
    // Copy construction and copy assignment are separate functions, so each type is put through
    // both, and the original is checked after its copies were changed.
    OutStatistics statistic_assigned;
    statistic_assigned = statistic;
    statistic_assigned.setStatisticsType(StatisticsTypeMax);
    EXPECT_EQ(statistic.onStatisticField(), QStringLiteral("A"));
    EXPECT_EQ(statistic.statisticsType(), StatisticsTypeNoType);

    SpatialFilter filter;
    EXPECT_TRUE(filter.isEmpty());
    filter.setGeometry(Point(1, 2, SpatialReference(4326)));
    EXPECT_FALSE(filter.isEmpty());
    SpatialFilter filter_copy(filter);
    // An empty point makes the filter empty again although a relationship is set on the next line:
    // isEmpty does not count the relationship.
    filter_copy.setGeometry(Point());
    filter_copy.setSpatialRelationship(SpatialRelationshipWithin);
    SpatialFilter filter_assigned;
    filter_assigned = filter;
    filter_assigned.setSpatialRelationship(SpatialRelationshipTouches);
    EXPECT_FALSE(filter.isEmpty());
    EXPECT_TRUE(filter_copy.isEmpty());
    // No relationship was ever set on this filter, so this checks the default as well as the
    // independence of its copies.
    EXPECT_EQ(filter.spatialRelationship(), SpatialRelationshipIntersects);
    EXPECT_EQ(Point(filter.geometry()).x(), 1.0);

    QueryRelatedRecordsParameters parameters;
    parameters.setObjectIds({ 1, 2 });
    QueryRelatedRecordsParameters parameters_copy(parameters);
    parameters_copy.setObjectIds({ 9 });
    parameters_copy.setRelationshipId(4);
    QueryRelatedRecordsParameters parameters_assigned;
    parameters_assigned = parameters;
    parameters_assigned.setOutFields({ QStringLiteral("A") });
    // The parentheses around the list are needed: the preprocessor splits macro arguments at
    // commas inside braces, but not at those inside parentheses.
    EXPECT_EQ(parameters.objectIds(), (QList<qint64> { 1, 2 }));
    EXPECT_EQ(parameters.relationshipId(), -1);
    EXPECT_TRUE(parameters.outFields().isEmpty());
}

TEST(QueryValuesTest, RelatedRecordsDefaultParameters)
{
    // The maps are compared whole, so a default object may write these four keys and no others.
    // The relationship id is sent as text, while the flags stay booleans.
    const QVariantMap map = QueryRelatedRecordsParameters().toVariantMap();
    EXPECT_EQ(map,
        (QVariantMap {
            { "relationshipId", QStringLiteral("-1") },
            { "returnGeometry", true },
            { "returnZ", false },
            { "returnM", false },
        }));
}

TEST(QueryValuesTest, RelatedRecordsParametersWrittenAndReadBack)
{
    QueryRelatedRecordsParameters parameters;
    parameters.setObjectIds({ 1, 2, 10 });
    parameters.setRelationshipId(3);
    parameters.setOutFields({ QStringLiteral("A"), QStringLiteral("B") });
    parameters.setMaxAllowableOffset(-1.0);
    parameters.setGeometryPrecision(3);
    parameters.setOutSpatialReference(SpatialReference(4326));
    parameters.setDefinitionExpression(QStringLiteral("A > 1"));
    parameters.setGeodatabaseVersion(QStringLiteral("sde.DEFAULT"));
    parameters.setReturnZ(true);
    const QVariantMap map = parameters.toVariantMap();
    // Lists are joined by commas without spaces, and outSR below is the id as text, whereas
    // geometryPrecision stays a number.
    EXPECT_EQ(map.value("objectIds"), QStringLiteral("1,2,10"));
    EXPECT_EQ(map.value("outFields"), QStringLiteral("A,B"));
    // An offset is written when it is positive: -1.0 here and 0.0 below leave the key out, and 2.5
    // puts it in.
    EXPECT_FALSE(map.contains("maxAllowableOffset"));
    EXPECT_EQ(map.value("geometryPrecision"), 3);
    EXPECT_EQ(map.value("outSR"), QStringLiteral("4326"));
    EXPECT_EQ(map.value("definitionExpression"), QStringLiteral("A > 1"));
    EXPECT_EQ(map.value("gdbVersion"), QStringLiteral("sde.DEFAULT"));
    parameters.setMaxAllowableOffset(0.0);
    EXPECT_FALSE(parameters.toVariantMap().contains("maxAllowableOffset"));
    parameters.setMaxAllowableOffset(2.5);
    EXPECT_EQ(parameters.toVariantMap().value("maxAllowableOffset"), 2.5);

    // The written JSON reads back equal, the well-known-id text included,
    // and a second read replaces the ids rather than doubling them.
    const QString json = parameters.toJson();
    QueryRelatedRecordsParameters read;
    read.fromJson(json);
    read.fromJson(json);
    EXPECT_EQ(read.objectIds(), (QList<qint64> { 1, 2, 10 }));
    EXPECT_EQ(read.outSpatialReference().wkid(), 4326);
    // Comparing the rewritten text also covers members that are not checked one by one, such as
    // returnZ and the definition expression.
    EXPECT_EQ(read.toJson(), json);
}

TEST(QueryValuesTest, RelatedRecordsReaderForms)
{
    struct Case
    {
        const char* json;
        // -1 is the id of a reference that was never set, as the rows without outSR show. Text
        // that is no number and negative ids end up there too.
        int wkid;
        QList<qint64> ids;
    };
    // The rows with outSR show the forms accepted for it: an object with wkid, a number or numeric
    // text. In "7,x,,9" the unreadable and the empty piece each become 0 and keep their place,
    // giving four ids. A top-level array supplies no members at all.
    const Case cases[] = {
        { R"({"outSR":{"wkid":4326}})", 4326, {} },
        { R"({"outSR":3857})", 3857, {} },
        { R"({"outSR":"3857"})", 3857, {} },
        { R"({"outSR":"EPSG"})", -1, {} },
        { R"({"outSR":-5})", -1, {} },
        { R"({"objectIds":"5"})", -1, { 5 } },
        { R"({"objectIds":"7,x,,9"})", -1, { 7, 0, 0, 9 } },
        { R"([1,2])", -1, {} },
    };
    for (const Case& c : cases) {
        // A fresh object for each row keeps one row's values from passing as the result of the
        // next.
        QueryRelatedRecordsParameters read;
        read.fromJson(QString::fromUtf8(c.json));
        EXPECT_EQ(read.outSpatialReference().wkid(), c.wkid) << c.json;
        EXPECT_EQ(read.objectIds(), c.ids) << c.json;
        // Members the writer always sends keep their value when missing.
        EXPECT_EQ(read.relationshipId(), -1) << c.json;
        EXPECT_TRUE(read.returnGeometry()) << c.json;
    }

    QueryRelatedRecordsParameters read;
    // These two are set beforehand so that the read has something to clear: both are missing from
    // the JSON and must return to their defaults.
    read.setDefinitionExpression(QStringLiteral("A = 1"));
    read.setMaxAllowableOffset(4.0);
    read.fromJson(QStringLiteral(R"({"relationshipId":"x","returnGeometry":0,"geometryPrecision":2})"));
    // A relationshipId that is present but not numeric becomes 0, unlike a missing one, which
    // keeps its value.
    EXPECT_EQ(read.relationshipId(), 0);
    EXPECT_FALSE(read.returnGeometry());
    EXPECT_EQ(read.geometryPrecision(), 2);
    EXPECT_EQ(read.definitionExpression(), QString());
    EXPECT_EQ(read.maxAllowableOffset(), 0.0);
}

} // namespace query_values_test
