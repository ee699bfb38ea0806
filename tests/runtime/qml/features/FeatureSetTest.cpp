// Feature sets read from the service's feature-set JSON: schema, ids as
// decimal texts beyond 2^53, cached fields and graphics, a set that goes
// before the graphics handed out over it, and bad input.

#include "FeaturesFixture.h"

#include "features/QmlFeatureSet.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "geometry/QmlSpatialReference.h"

#include "core/QmlJsonUtility.h"

#include <memory>

namespace {

const char* const kSet
    = R"({"objectIdFieldName":"OBJECTID","displayFieldName":"name","geometryType":"vexaGeometryPolygon",
 "spatialReference":{"wkid":3857},"fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID"},{"name":"name","type":"vexaFieldTypeString","length":20}],
 "features":[{"attributes":{"OBJECTID":9007199254740993,"name":"a"},"geometry":{"rings":[[[0,0],[0,10],[10,10],[10,0],[0,0]]]}},
             {"attributes":{"OBJECTID":2,"name":"b"},"geometry":{"rings":[[[0,0],[0,2],[2,2],[2,0],[0,0]]]}}]})";

} // namespace

TEST_F(FeaturesFixture, featureSetReadsTheServiceJson)
{
    QmlFeatureSet set;
    // The service's text as the public reader takes it: a script's map
    // would hold the id as a double already.
    set.rtFeatureSet()->setJson(QString::fromUtf8(kSet));
    EXPECT_EQ(set.objectIdFieldName(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(set.displayFieldName(), QStringLiteral("name"));
    EXPECT_EQ(set.geometryType(), QmlEnums::GeometryTypePolygon);
    EXPECT_EQ(set.geometryTypeString(), QStringLiteral("vexaGeometryPolygon"));
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(set.objectIds(), (QStringList { "9007199254740993", "2" })) << "2^53 + 1 exact, in order";
    std::unique_ptr<QmlSpatialReference> sr(set.spatialReference());
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->wkid(), 3857);

    QQmlListProperty<QmlField> fields = set.fields();
    ASSERT_EQ(fields.count(&fields), 2);
    std::unique_ptr<QmlField> oid(fields.at(&fields, 0));
    EXPECT_EQ(oid->fieldTypeString(), QStringLiteral("vexaFieldTypeOID"));
    std::unique_ptr<QmlField> outside(fields.at(&fields, 9));
    EXPECT_EQ(outside->fieldType(), QmlEnums::FieldTypeNoType);

    QQmlListProperty<QmlGraphic> graphics = set.graphics();
    ASSERT_EQ(graphics.count(&graphics), 2);
    QmlGraphic* first = graphics.at(&graphics, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(graphics.at(&graphics, 0), first) << "the registered wrapper";
    EXPECT_EQ(first->attributes().value("name"), QVariant("a"));
    EXPECT_EQ(graphics.at(&graphics, 2), nullptr);

    // The fields read before a JSON write stay.
    set.setJson(QVariantMap {
        { "fields", QVariantList { QVariantMap { { "name", "other" }, { "type", "vexaFieldTypeDouble" } } } } });
    EXPECT_EQ(fields.count(&fields), 2);
    std::unique_ptr<QmlField> kept(fields.at(&fields, 1));
    EXPECT_EQ(kept->name(), QStringLiteral("name"));
}

TEST_F(FeaturesFixture, graphicsOfACollectedSetAnswerEmptyValues)
{
    QPointer<QmlGraphic> graphic;
    {
        auto* set = new QmlFeatureSet;
        QQmlEngine::setObjectOwnership(set, QQmlEngine::JavaScriptOwnership);
        set->setJson(QmlJsonUtility::toVariantMap(QString::fromUtf8(kSet)));
        QQmlListProperty<QmlGraphic> graphics = set->graphics();
        graphic = graphics.at(&graphics, 1);
        ASSERT_TRUE(graphic);
        delete set;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either the wrapper went with its graphic or it answers as empty.
    if (graphic) {
        EXPECT_EQ(graphic->uniqueId(), QString());
        EXPECT_TRUE(graphic->attributes().isEmpty());
    }
}

TEST_F(FeaturesFixture, badFeatureSetJson)
{
    QmlFeatureSet set;
    // Wrong value kinds, missing geometry, ids beyond 2^63.
    set.setJson(QmlJsonUtility::toVariantMap(QStringLiteral(
        R"({"objectIdFieldName":7,"geometryType":[],"fields":"x","features":[{"attributes":{"OBJECTID":99999999999999999999999}},{"attributes":"no"},5]})")));
    EXPECT_LE(set.count(), 3);
    for (const QString& id : set.objectIds())
        EXPECT_FALSE(id.isEmpty());

    // 10^5 features read in bounded time.
    QString text = QStringLiteral(R"({"geometryType":"vexaGeometryPoint","features":[)");
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral(R"({"attributes":{"id":%1},"geometry":{"x":%1,"y":1}},)").arg(i);
    text.chop(1);
    text += QStringLiteral("]}");
    QmlFeatureSet large;
    large.setJson(QmlJsonUtility::toVariantMap(text));
    EXPECT_EQ(large.count(), 100000);
}
