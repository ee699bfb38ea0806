/*
 * Checks the description of a feature layer, from the defaults before any read to a text of more
 * than twenty million characters. The main tests read one JSON fixture into the record and compare
 * its getters, including the drawing and time objects, which are null until a read supplies them.
 * Further tests read a second text into the same record, clone it, and pin down which spelling of
 * a field name wins. The name search in comma-separated capability lists is tested apart, without
 * a record. The tests share nothing but the fixture file.
 */
#include "core/TimeInfo.h"
#include "features/DrawingInfo.h"
#include "features/FeatureLayerInfo.h"
#include "features/capability_list.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace feature_layer_info_test {

using namespace VexaRuntimeQt;

// TF_FEATURES_TEST_DIR has to be a string literal, since it is joined to the next one at compile
// time. If the file cannot be opened, a failure is recorded and an empty text returned, so the
// checks of the caller fail as well.
QString fixture(const char* name)
{
    QFile file(QStringLiteral(TF_FEATURES_TEST_DIR "/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// The ids start at -1 and geometry updates are allowed until a description says otherwise. The
// drawing, renderer and time pointers are null, so callers must test them before use.
TEST(FeatureLayerInfoTest, NothingReadGivesTheDefaults)
{
    FeatureLayerInfo info;
    EXPECT_EQ(info.featureLayerId(), -1);
    EXPECT_EQ(info.parentLayerId(), -1);
    EXPECT_EQ(info.name(), QString());
    EXPECT_TRUE(info.fields().isEmpty());
    EXPECT_TRUE(info.allowGeometryUpdates());
    EXPECT_FALSE(info.hasAttachments());
    EXPECT_EQ(info.drawingInfo(), nullptr);
    EXPECT_EQ(info.renderer(), nullptr);
    EXPECT_EQ(info.timeInfo(), nullptr);
    EXPECT_EQ(info.geometryType(), GeometryTypeGeometry);
}

TEST(FeatureLayerInfoTest, EveryMemberOfTheDescription)
{
    FeatureLayerInfo info;
    // The address is set separately and before the read. It must still be there afterwards, and
    // toString shows it.
    info.setUrl(QStringLiteral("http://127.0.0.1:1/rest/services/A/FeatureServer/2"));
    info.setJson(fixture("feature_layer.json"));
    EXPECT_EQ(info.featureLayerId(), 2);
    EXPECT_EQ(info.name(), QStringLiteral("Hydrants"));
    EXPECT_EQ(info.url(), QStringLiteral("http://127.0.0.1:1/rest/services/A/FeatureServer/2"));
    EXPECT_EQ(info.type(), QStringLiteral("Feature Layer"));
    EXPECT_EQ(info.definitionExpression(), QStringLiteral("STATUS <> 'removed'"));
    EXPECT_EQ(info.minScale(), 50000.0);
    EXPECT_TRUE(info.defaultVisible());
    EXPECT_EQ(info.subLayerIds(), (QList<int> { 5, 6 }));
    EXPECT_EQ(info.geometryType(), GeometryTypePoint);
    EXPECT_EQ(info.geometryTypeString(), QStringLiteral("vexaGeometryPoint"));
    EXPECT_EQ(info.extent().geometryType(), GeometryTypeEnvelope);
    // The count is asserted before the name checks, because those names are resolved against this
    // list.
    ASSERT_EQ(info.fields().size(), 5);
    // Field names take the field list's letter case; the OID-typed field
    // beats "objectIdField".
    EXPECT_EQ(info.displayField(), QStringLiteral("NAME"));
    EXPECT_EQ(info.globalIdField(), QStringLiteral("GlobalID"));
    EXPECT_EQ(info.typeIdField(), QStringLiteral("STATUS"));
    EXPECT_EQ(info.objectIdField(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(info.toString(),
        QStringLiteral("FeatureLayerInfo [featureLayerId=2, name=Hydrants, "
                       "url=http://127.0.0.1:1/rest/services/A/FeatureServer/2, type=Feature Layer, "
                       "geometryType=vexaGeometryPoint]"));
    // field() expects the name in lower case and returns the field under its real name. The real
    // spelling "OBJECTID" finds nothing and gives a field without a name.
    EXPECT_EQ(info.field(QStringLiteral("objectid")).name(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(info.field(QStringLiteral("OBJECTID")).name(), QString());
    ASSERT_EQ(info.subTypes().size(), 2);
    EXPECT_EQ(info.subTypes().first().featureTypeId(), QStringLiteral("1"));
    EXPECT_EQ(info.featureType(QStringLiteral("2")).name(), QStringLiteral("Removed"));
    ASSERT_EQ(info.templates().size(), 1);
    EXPECT_EQ(info.templates().first().prototype().value("STATUS").toInt(), 1);
    EXPECT_EQ(info.capabilities(), QStringLiteral("Query,Editing,Create,Update,Delete"));
    ASSERT_EQ(info.relationships().size(), 1);
    EXPECT_EQ(info.relationships().first().relatedTableId(), 4);
    EXPECT_FALSE(info.allowGeometryUpdates());
    EXPECT_TRUE(info.isDataVersioned());
    EXPECT_TRUE(info.supportsRollbackOnFailureParameter());
    EXPECT_TRUE(info.supportsStatistics());
    EXPECT_TRUE(info.supportsAdvancedQueries());
    EXPECT_TRUE(info.hasAttachments());
    EXPECT_TRUE(info.hasZ());
    EXPECT_FALSE(info.hasM());
    EXPECT_TRUE(info.isDefaultZEnabled());
    EXPECT_EQ(info.defaultZ(), 12.5);
    EXPECT_EQ(info.editFieldsInfo().realm(), QStringLiteral("city"));
    EXPECT_TRUE(info.ownershipBasedAccessControlForFeatures().isAllowOthersToUpdate());
    // Asserted because a description without drawing information leaves this null.
    ASSERT_NE(info.drawingInfo(), nullptr);
    EXPECT_NE(info.renderer(), nullptr);
    ASSERT_NE(info.timeInfo(), nullptr);
    EXPECT_EQ(info.timeInfo()->startTimeField(), QStringLiteral("INSTALLED"));
}

TEST(FeatureLayerInfoTest, SecondReadsKeepAndReplaceAsSpecified)
{
    FeatureLayerInfo info;
    info.setJson(fixture("feature_layer.json"));
    EXPECT_FALSE(info.allowGeometryUpdates());
    // This text has a name and nothing else, so the checks below show what an absent key does to
    // members that were filled before.
    info.setJson(QStringLiteral(R"({"name":"Other"})"));
    // A false sticks without the key; the sub-layer list empties.
    EXPECT_FALSE(info.allowGeometryUpdates());
    EXPECT_TRUE(info.subLayerIds().isEmpty());
    EXPECT_TRUE(info.fields().isEmpty());
    // An absent id reads as 0, not as the -1 of a record that has read nothing.
    EXPECT_EQ(info.featureLayerId(), 0);
    EXPECT_EQ(info.parentLayerId(), 0);
    // The object read before stay, as the empty members read nothing.
    EXPECT_NE(info.drawingInfo(), nullptr);
    EXPECT_EQ(info.displayField(), QString());
    // The false that stuck is lifted by an explicit true.
    info.setJson(QStringLiteral(R"({"allowGeometryUpdates":true})"));
    EXPECT_TRUE(info.allowGeometryUpdates());
}

// Field names are indexed in lower case, so "Name" and "NAME" share the entry "name". A display
// field of "name" therefore takes the spelling of whichever field holds that entry.
TEST(FeatureLayerInfoTest, FieldCaseRules)
{
    FeatureLayerInfo info;
    info.setJson(QStringLiteral(R"({"displayField":"name","objectIdField":"oid","fields":[
        {"name":"Name","type":"vexaFieldTypeString"},{"name":"NAME","type":"vexaFieldTypeString"},
        {"name":"OID1","type":"vexaFieldTypeOID"},{"name":"OID2","type":"vexaFieldTypeOID"}]})"));
    ASSERT_EQ(info.fields().size(), 4);
    // Of two names differing in case, the later takes the index entry.
    EXPECT_EQ(info.displayField(), QStringLiteral("NAME"));
    EXPECT_EQ(info.field(QStringLiteral("name")).name(), QStringLiteral("NAME"));
    // There is no field called "oid", and two fields have the OID type. The type decides over the
    // given name, and the later of the two wins.
    EXPECT_EQ(info.objectIdField(), QStringLiteral("OID2"));
}

// Names of the list, whatever their letter case and the blanks beside them;
// a name inside another is none.
TEST(FeatureLayerInfoTest, CapabilityListsAreReadByNameWithoutLetterCase)
{
    const struct
    {
        // The last two rows contain the word inside a longer one, which a plain substring search
        // would accept. The third has a blank before the name and differs in case.
        const char* list;
        bool editing;
    } cases[] = {
        { "Create,Query,Update,editing", true },
        { "Query,Editing", true },
        { "Query, EDITING ,Sync", true },
        { "Query", false },
        { "", false },
        { "Query,NoEditing", false },
        { "Editings", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lists_capability(QString::fromLatin1(c.list), QLatin1String("Editing")), c.editing) << c.list;
    // The name asked for may differ in case as well, not just the entry in the list.
    EXPECT_TRUE(lists_capability(QStringLiteral("Create,Query,Update,editing"), QLatin1String("update")));
}

TEST(FeatureLayerInfoTest, CloneSurvivesItsSource)
{
    auto source = std::make_unique<FeatureLayerInfo>();
    source->setJson(fixture("feature_layer.json"));
    // With a null parent the clone belongs to the unique_ptr alone, and no parent can delete it a
    // second time.
    std::unique_ptr<FeatureLayerInfo> clone(source->clone(nullptr));
    // Compared while the source is still alive: after the reset, a new object might reuse the old
    // address and the comparison would mean nothing.
    const DrawingInfo* source_drawing = source->drawingInfo();
    EXPECT_NE(clone->drawingInfo(), source_drawing);
    // From here on anything the clone still shared with its source would be gone, so the checks
    // below show that lists, index, renderer and time information are its own.
    source.reset();
    EXPECT_EQ(clone->name(), QStringLiteral("Hydrants"));
    EXPECT_EQ(clone->fields().size(), 5);
    // The lower-case index has to work in the clone too, not just the field list.
    EXPECT_EQ(clone->field(QStringLiteral("status")).name(), QStringLiteral("STATUS"));
    EXPECT_NE(clone->renderer(), nullptr);
    ASSERT_NE(clone->timeInfo(), nullptr);
    EXPECT_EQ(clone->timeInfo()->startTimeField(), QStringLiteral("INSTALLED"));
    EXPECT_EQ(clone->featureType(QStringLiteral("1")).templates().size(), 1);
}

TEST(FeatureLayerInfoTest, LargeDescriptionsReadInBoundedTime)
{
    // About 20 MB: ten thousand types of ten templates each, many fields.
    QString types;
    for (int t = 0; t < 10000; ++t) {
        // The comma goes before every type but the first, as JSON allows none at the end.
        if (t)
            types += QLatin1Char(',');
        // One arg call fills both places of %1, so type 7 gets the id 7 and the name "T7".
        types += QStringLiteral(R"({"id":%1,"name":"T%1","templates":[)").arg(t);
        // The first arg puts a comma or nothing in place of %1. The second then fills both places
        // of %2 with the number of the template.
        for (int i = 0; i < 10; ++i)
            types += QStringLiteral(R"(%1{"name":"t%2","drawingTool":"vexaFeatureEditToolPoint","prototype":{"attributes":{"A":%2,"B":"text of some length to pad the description out to twenty megabytes and more of feature service JSON text"}}})")
                         .arg(i ? QStringLiteral(",") : QString())
                         .arg(i);
        types += QStringLiteral("]}");
    }
    const QString description = QStringLiteral(R"({"name":"big","types":[%1]})").arg(types);
    // Guards the size the test is about: if the padding text were shortened, the test would stop
    // here instead of passing on a small input.
    ASSERT_GT(description.size(), 20 * 1000 * 1000);
    FeatureLayerInfo info;
    info.setJson(description);
    EXPECT_EQ(info.subTypes().size(), 10000);
    // The last type is looked up by its id, given as text although the JSON holds a number.
    EXPECT_EQ(info.featureType(QStringLiteral("9999")).templates().size(), 10);
    // A valid text whose top level is an array counts as a description without members, and the
    // ten thousand types are dropped.
    info.setJson(QStringLiteral("[\"not an object\"]"));
    EXPECT_TRUE(info.subTypes().isEmpty());
}

} // namespace feature_layer_info_test
