// Feature sets: the reader's order and limits, aliases, lazy object ids, the
// writer's keys, the text form, who owns the graphics, and hostile input.

#include "features/FeatureSet.h"
#include "features/Graphic.h"

#include "core/json_to_variant.h"
#include "geometry/Point.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

using namespace VexaRuntimeQt;

namespace FeatureSetTest {

// Returns the features separated by commas but without brackets, so callers can append entries of
// their own. Feature i has OBJECTID i, the name n followed by i, and the point (i, 2i).
QString point_features(int count)
{
    QString features;
    for (int i = 0; i < count; ++i) {
        if (i)
            features += QLatin1Char(',');
        // The first arg replaces every %1 and the second the remaining %2: for i = 1 the point is
        // x 1, y 2.
        features += QStringLiteral(R"({"attributes":{"OBJECTID":%1,"name":"n%1"},"geometry":{"x":%1,"y":%2}})")
                        .arg(i)
                        .arg(i * 2);
    }
    return features;
}

TEST(FeatureSetTest, ANewSetsTextForm)
{
    FeatureSet set;
    // An unset spatial reference prints as -1 here, while the JSON form leaves out everything
    // unset.
    EXPECT_EQ(set.toString(),
        QStringLiteral("FeatureSet [displayFieldName=, geometryType=, spatialReference=-1, graphics=]"));
    EXPECT_EQ(set.toJson(), QStringLiteral("{}"));
}

TEST(FeatureSetTest, TheReadersOrderAndLimits)
{
    // The spatial reference comes last in the text but reaches the features.
    const QString json = QStringLiteral(
        R"({"features":[%1],"objectIdFieldName":"FID","geometryType":"vexaGeometryPoint","displayFieldName":"name",)"
        R"("fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"Object"},{"name":"name","type":"vexaFieldTypeString"}],)"
        R"("spatialReference":{"wkid":3857}})")
                             .arg(point_features(5));
    FeatureSet set;
    // The limit of 2 cuts off the last three of the five features; the members after the array
    // must still be read.
    set.setJson(json, 2);
    ASSERT_EQ(set.features().size(), 2);
    EXPECT_EQ(set.features()[1]->attributeValue(QStringLiteral("name")), QStringLiteral("n1"));
    EXPECT_EQ(set.features()[1]->spatialReference().wkid(), 3857);
    // Features are read before the fields: their ids are the engine graphic's.
    EXPECT_EQ(set.features()[1]->uniqueId(), -1);
    EXPECT_EQ(set.geometryType(), GeometryTypePoint);
    EXPECT_EQ(set.displayFieldName(), QStringLiteral("name"));
    // The key wins over the OID-typed field.
    EXPECT_EQ(set.objectIdFieldName(), QStringLiteral("FID"));
    // A field without an alias still gets an entry, with an empty text.
    EXPECT_EQ(set.fieldAliases(), (QVariantMap { { "OBJECTID", "Object" }, { "name", "" } }));
    // Each graphic shows as its attribute names in braces, without the values.
    EXPECT_EQ(set.toString(),
        QStringLiteral("FeatureSet [displayFieldName=name, geometryType=vexaGeometryPoint, spatialReference=3857, "
                       "graphics={OBJECTID,name}{OBJECTID,name}]"));

    // Without a limit all five are read, and they replace the two from before rather than adding
    // to them.
    set.setJson(json);
    EXPECT_EQ(set.features().size(), 5);
    FeatureSet oid_field;
    oid_field.setJson(QStringLiteral(
        R"({"fields":[{"name":"A","type":"vexaFieldTypeOID"},{"name":"B","type":"vexaFieldTypeOID"}]})"));
    // With no objectIdFieldName key and two OID fields, the last one wins.
    EXPECT_EQ(oid_field.objectIdFieldName(), QStringLiteral("B"));
}

TEST(FeatureSetTest, ObjectIdsAreDerivedOnceAndThenWritten)
{
    FeatureSet set;
    set.setJson(QStringLiteral(R"({"objectIdFieldName":"OBJECTID","features":[%1,{"attributes":{"OBJECTID":"x"}}]})")
                    .arg(point_features(3)));
    // This has to run before objectIds(): that call derives the ids from the features and keeps
    // them, and from then on toJson writes them.
    EXPECT_FALSE(set.toJson().contains(QLatin1String("objectIds")));
    // A text converts to an int in Qt's sense, and reads as 0.
    EXPECT_EQ(set.objectIds(), (QList<qint64> { 0, 1, 2, 0 }));
    QVariantMap written;
    ASSERT_TRUE(json_to_variant_map(written, set.toJson()));
    EXPECT_EQ(written.value("objectIds").toList().size(), 4);

    FeatureSet given;
    given.setJson(QStringLiteral(R"({"objectIds":[4,"8",9007199254740993,null,{}]})"));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so ids must not pass through one.
    // Five entries give four ids: of the last two, one reads as 0 and the other adds nothing.
    EXPECT_EQ(given.objectIds(), (QList<qint64> { 4, 8, 9007199254740993LL, 0 }));
}

TEST(FeatureSetTest, WrittenKeysAndTheFirstFeaturesGeometryType)
{
    FeatureSet set;
    set.setJson(QStringLiteral(
        R"({"displayFieldName":"d","fieldAliases":{"a":"A"},"fields":[{"name":"a","type":"vexaFieldTypeInteger"}],)"
        R"("objectIdFieldName":"a","objectIds":[1],"spatialReference":{"wkid":4326},"features":[{"attributes":{"a":1}}]})"));
    const QString json = set.toJson();
    QVariantMap written;
    ASSERT_TRUE(json_to_variant_map(written, json));
    // A QVariantMap sorts its keys itself, so this proves which keys are written but not their
    // order in the text.
    EXPECT_EQ(written.keys(),
        (QStringList { "displayFieldName", "features", "fieldAliases", "fields", "geometryType", "objectIdFieldName",
            "objectIds", "spatialReference" }));
    // Keys in sorted order in the text itself.
    int last = -1;
    // Walks the sorted keys and requires each to stand further on in the text than the one before.
    // Quotes and colon are part of the search, so the value "a" cannot match.
    for (const QString& key : written.keys()) {
        const int at = json.indexOf(QLatin1Char('"') + key + QLatin1String("\":"));
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    // Without a type of its own the set names its first feature's; none
    // without geometry.
    EXPECT_EQ(written.value("geometryType"), QString());

    // The graphic is on the stack and outlives the set, so a set must not delete graphics given
    // through setFeatures.
    Graphic point(Point(1, 2), Symbol());
    FeatureSet given;
    given.setFeatures({ &point });
    // The assignment empties the map before it is filled again, so no key from the first set can
    // satisfy the check.
    ASSERT_TRUE(json_to_variant_map(written = {}, given.toJson()));
    EXPECT_EQ(written.value("geometryType"), QStringLiteral("vexaGeometryPoint"));
}

TEST(FeatureSetTest, ReReadingDeletesOnlyTheGraphicsNoOneTook)
{
    FeatureSet set;
    set.setJson(QStringLiteral(R"({"features":[%1]})").arg(point_features(3)));
    const QList<Graphic*> first = set.features();
    QPointer<Graphic> dropped = first[0];
    std::unique_ptr<Graphic> taken(first[1]);
    // Clearing the parent is what takes the graphic from the set. Without it the next read would
    // delete the graphic, and the unique_ptr would delete it a second time.
    taken->setParent(nullptr);
    set.setJson(QStringLiteral(R"({"features":[%1]})").arg(point_features(1)));
    EXPECT_TRUE(dropped.isNull());
    // The taken graphic keeps its attributes after the set it came from has been read anew.
    EXPECT_EQ(taken->attributeValue(QStringLiteral("name")), QStringLiteral("n1"));
    EXPECT_EQ(set.features().size(), 1);
}

TEST(FeatureSetTest, GivenGraphicsDeletedMeanwhileAreSkipped)
{
    auto* gone = new Graphic();
    Graphic kept;
    kept.setAttributes({ { QStringLiteral("a"), 1 } });
    FeatureSet set;
    set.setFeatures({ gone, &kept });
    // Deleted behind the set's back: the set must notice this and leave the graphic out of its
    // list, its text form and its JSON.
    delete gone;
    EXPECT_EQ(set.features(), QList<Graphic*> { &kept });
    EXPECT_EQ(set.toString(),
        QStringLiteral("FeatureSet [displayFieldName=, geometryType=, spatialReference=-1, graphics={a}]"));
    // The result does not matter; the call only has to get past the deleted graphic.
    set.toJson();
}

TEST(FeatureSetTest, SetFieldsStoresDoubleValuesUnderTheFieldsName)
{
    FeatureSet set;
    // The attribute and the field below differ only in case. setFields finds the one by the other,
    // adds an entry spelled as the field is, and leaves the original in place.
    set.setJson(QStringLiteral(R"({"features":[{"attributes":{"VALUE":2}}]})"));
    Field field;
    field.setJson(QStringLiteral(R"({"name":"value","type":"vexaFieldTypeDouble"})"));
    set.setFields({ field });
    EXPECT_EQ(set.features()[0]->attributeNames(), (QStringList { "VALUE", "value" }));
}

TEST(FeatureSetTest, LargeAndHostileSetsStayBounded)
{
    // A million small features of which ten are kept: the reader stops at
    // the limit.
    QString million = QStringLiteral("{\"features\":[");
    million.reserve(20 * 1000 * 1000);
    for (int i = 0; i < 1000000; ++i)
        million += i ? QStringLiteral(",{\"attributes\":{\"a\":1}}") : QStringLiteral("{\"attributes\":{\"a\":1}}");
    million += QStringLiteral("]}");
    FeatureSet set;
    QElapsedTimer timer;
    timer.start();
    set.setJson(million, 10);
    EXPECT_EQ(set.features().size(), 10);

    // Brackets nested 100000 deep, which would exhaust the stack of a reader that recursed without
    // a limit.
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    // The inputs are, in order: deep nesting ahead of the features, deep nesting among them, a
    // text cut short, numbers beyond the range of a double with features that are no array, and
    // bytes that are not valid UTF-8.
    const QString inputs[] = {
        QStringLiteral("{\"fields\":") + deep + QStringLiteral(",\"features\":[{\"attributes\":{\"a\":1}}]}"),
        QStringLiteral("{\"features\":[{\"attributes\":{\"a\":1}},") + deep + QStringLiteral("]}"),
        QStringLiteral("{\"features\":[{\"attributes\":{\"a\":1}},{\"attributes\":"),
        QStringLiteral("{\"spatialReference\":{\"wkid\":1e999},\"objectIds\":[1e999,-1e999],\"features\":5}"),
        QString::fromUtf8("{\"displayFieldName\":\"\xff\",\"features\":[{\"attributes\":{\"\xc3\":1}}]}"),
    };
    // Nothing is compared here. Reading, writing and deriving ids only have to return without
    // crashing.
    for (const QString& input : inputs) {
        FeatureSet hostile;
        hostile.setJson(input);
        hostile.toJson();
        hostile.objectIds();
    }
    FeatureSet deep_fields;
    deep_fields.setJson(inputs[0]);
    // The over-deep fields value is passed over, and the feature that follows it is still read.
    EXPECT_EQ(deep_fields.features().size(), 1);
    // A features array cut short is no array: none of its features.
    FeatureSet truncated;
    // Dropping the opening brace with mid(1) puts displayFieldName ahead of the cut-off array.
    // That member survives, while even the complete first feature is lost with its array.
    truncated.setJson(QStringLiteral("{\"displayFieldName\":\"d\",") + inputs[2].mid(1));
    EXPECT_TRUE(truncated.features().isEmpty());
    EXPECT_EQ(truncated.displayFieldName(), QStringLiteral("d"));
}

} // namespace FeatureSetTest
