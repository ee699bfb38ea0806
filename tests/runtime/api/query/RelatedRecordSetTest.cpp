/*
 * Feeds JSON text to RelatedRecordSet::setJson and checks the fields, geometry type, spatial
 * reference and groups of graphics that the getters then give. No server or event loop takes part,
 * because the text goes straight into the set. The tests also fix what happens to incomplete
 * entries, to ids wider than 32 bits and to a set that is read into more than once.
 */
#include "features/Graphic.h"
#include "query/RelatedRecordSet.h"

#include <gtest/gtest.h>

namespace related_record_set_test {

using namespace VexaRuntimeQt;

// The expected counts rest on the entries here: three fields are listed, but the empty one is not
// kept, which leaves two.
const QString reply = QStringLiteral(R"({
  "geometryType": "vexaGeometryPoint",
  "spatialReference": {"wkid": 4326},
  "fields": [{"name": "OBJECTID", "type": "vexaFieldTypeOID"}, {"name": "OWNER", "type": "vexaFieldTypeString"}, {}],
  "relatedRecordGroups": [
    {"objectId": 7, "relatedRecords": [{"attributes": {"OWNER": "a"}}, {"attributes": {"OWNER": "b"}, "geometry": {"x": 1, "y": 2}},
                                       {"attributes": {"OWNER": "c"}}]},
    {"objectId": 9, "relatedRecords": []},
    {"relatedRecords": []},
    {"objectId": 0}
  ]
})");

TEST(RelatedRecordSetTest, GroupsInReplyOrder)
{
    RelatedRecordSet set;
    EXPECT_TRUE(set.spatialReference().isEmpty());
    set.setJson(reply);
    EXPECT_EQ(set.geometryType(), QStringLiteral("vexaGeometryPoint"));
    EXPECT_EQ(set.spatialReference().wkid(), 4326);
    EXPECT_EQ(set.fields().size(), 2);
    const QList<RelatedRecordGroup> groups = set.relatedRecordGroups();
    // The group without id and records is dropped; the one with id 0 stays.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].objectId(), 7);
    // This must be an ASSERT, since the lines below index the list and would run past its end if
    // it were shorter.
    ASSERT_EQ(groups[0].graphics().size(), 3);
    EXPECT_EQ(groups[0].graphics()[2]->attributeValue(QStringLiteral("OWNER")).toString(), QStringLiteral("c"));
    EXPECT_FALSE(groups[0].graphics()[1]->geometry().isEmpty());
    EXPECT_EQ(groups[1].objectId(), 9);
    EXPECT_TRUE(groups[1].graphics().isEmpty());
    EXPECT_EQ(groups[2].objectId(), 0);
}

// Feature services number objects with 64-bit ids; one past 32 bits must not
// wrap to another object's id. Beyond 64 bits there is no id: 0.
TEST(RelatedRecordSetTest, GroupIdsKeepSixtyFourBits)
{
    RelatedRecordSet set;
    set.setJson(QStringLiteral(R"({"relatedRecordGroups": [
        {"objectId": 4294967303, "relatedRecords": [{"attributes": {}}]},
        {"objectId": 1e30, "relatedRecords": [{"attributes": {}}]}]})"));
    const QList<RelatedRecordGroup> groups = set.relatedRecordGroups();
    ASSERT_EQ(groups.size(), 2);
    // 4294967303 is 2^32 + 7, so an id cut to 32 bits would come out as 7.
    EXPECT_EQ(groups[0].objectId(), Q_INT64_C(4294967303));
    EXPECT_EQ(groups[1].objectId(), 0);
}

TEST(RelatedRecordSetTest, SecondReadAppends)
{
    RelatedRecordSet set;
    set.setJson(reply);
    set.setJson(reply);
    // setJson adds to the lists and does not replace them: 2 + 2 fields and 3 + 3 groups.
    EXPECT_EQ(set.fields().size(), 4);
    EXPECT_EQ(set.relatedRecordGroups().size(), 6);
    // Text that does not parse clears the geometry type but leaves the spatial reference and the
    // groups of the earlier reads.
    set.setJson(QStringLiteral("not json"));
    EXPECT_EQ(set.geometryType(), QString());
    EXPECT_EQ(set.spatialReference().wkid(), 4326);
    EXPECT_EQ(set.relatedRecordGroups().size(), 6);
}

} // namespace related_record_set_test
