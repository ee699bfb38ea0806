/*
 * Checks the small records that describe editing on a feature service: who edited and when, what
 * others may change, how tables relate, and what can be synchronised. Most tests feed JSON texts
 * to a fresh record and compare its getters, often with a second read to show whether an absent
 * key resets a member or keeps it. The records differ in this: the edit field names and
 * relationships start afresh, while the sync and tracking records build up over reads. The edit
 * time test works against the clock instead of JSON, and the related record tests follow the
 * lifetime of the graphics a group holds. The tests share no state.
 */
#include "features/EditFieldsInfo.h"
#include "features/EditInfo.h"
#include "features/EditorTrackingInfo.h"
#include "features/Graphic.h"
#include "features/LayerRelationship.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "features/RelatedRecordGroup.h"
#include "features/SyncCapabilities.h"
#include "map/MapServiceTable.h"

#include <QDateTime>
#include <QPointer>

#include <gtest/gtest.h>

namespace edit_info_test {

using namespace VexaRuntimeQt;

TEST(EditInfoTest, EditFieldsInfoReadsItsFiveTexts)
{
    EditFieldsInfo info;
    EXPECT_TRUE(info.isEmpty());
    // One text out of five is enough to make the record non-empty, and the other four read as null
    // strings.
    info.setJson(QStringLiteral(R"({"creatorField":"Creator"})"));
    EXPECT_EQ(info.creatorField(), QStringLiteral("Creator"));
    EXPECT_EQ(info.creationDateField(), QString());
    EXPECT_EQ(info.editorField(), QString());
    EXPECT_EQ(info.editDateField(), QString());
    EXPECT_EQ(info.realm(), QString());
    EXPECT_FALSE(info.isEmpty());

    info.setJson(QStringLiteral(
        R"({"creationDateField":"C1","creatorField":"C2","editDateField":"E1","editorField":"E2","realm":"R"})"));
    // The copy is taken before the source reads "{}", which clears the source. The copy must keep
    // its texts, so the two may not influence each other.
    EditFieldsInfo copy(info);
    info.setJson(QStringLiteral("{}"));
    EXPECT_TRUE(info.isEmpty());
    EXPECT_EQ(copy.creationDateField(), QStringLiteral("C1"));
    EXPECT_EQ(copy.editorField(), QStringLiteral("E2"));
    EXPECT_EQ(copy.realm(), QStringLiteral("R"));
}

TEST(EditInfoTest, OwnershipRulesAndTheirEmptiness)
{
    OwnershipBasedAccessControlForFeatures control;
    // A value with data is never empty, whatever its flags.
    EXPECT_FALSE(control.isEmpty());
    control.setJson(QStringLiteral(R"({"allowOthersToDelete":true})"));
    EXPECT_TRUE(control.isAllowOthersToDelete());
    EXPECT_FALSE(control.isAllowOthersToUpdate());
    // The number 1 counts as true, but the text "true" does not. Deletion was allowed by the read
    // before, so the false below comes from this text and is not a leftover.
    control.setJson(QStringLiteral(R"({"allowOthersToUpdate":1,"allowOthersToDelete":"true"})"));
    EXPECT_TRUE(control.isAllowOthersToUpdate());
    EXPECT_FALSE(control.isAllowOthersToDelete());
}

TEST(EditInfoTest, DisplayPatternFollowsTheElapsedTime)
{
    constexpr qint64 second = 1000;
    constexpr qint64 minute = 60 * second;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    // Each age keeps five seconds away from the boundaries around it.
    const struct
    {
        // Milliseconds before now. A negative age is a date in the future, which falls under the
        // seconds pattern.
        qint64 age;
        DateDisplayPattern pattern;
    } cases[] = {
        { 5 * second, DateDisplayPatternSeconds },
        { 90 * second, DateDisplayPatternMinute },
        { 59 * minute, DateDisplayPatternMinutes },
        { hour + 5 * second, DateDisplayPatternHour },
        { 3 * hour, DateDisplayPatternHours },
        { day + 5 * second, DateDisplayPatternWeekday },
        { 8 * day, DateDisplayPatternFull },
        { -hour, DateDisplayPatternSeconds },
    };
    for (const auto& c : cases) {
        // Some time passes between taking the clock here and asking for the pattern, so the
        // elapsed time is slightly above c.age. An age just below a boundary could therefore slip
        // over it: 59 minutes leaves a full minute to spare.
        const EditInfo info(QStringLiteral("ann"), QDateTime::currentMSecsSinceEpoch() - c.age, ActionTypeEdit);
        EXPECT_EQ(info.displayPattern(), c.pattern) << c.age;
    }
    EXPECT_EQ(EditInfo().displayPattern(), DateDisplayPatternSeconds);
    // Dates at the ends of the range do not overflow the difference.
    EXPECT_EQ(EditInfo(QString(), std::numeric_limits<qint64>::min(), ActionTypeEdit).displayPattern(),
        DateDisplayPatternFull);
    EXPECT_EQ(EditInfo(QString(), std::numeric_limits<qint64>::max(), ActionTypeEdit).displayPattern(),
        DateDisplayPatternSeconds);

    const EditInfo info(QStringLiteral("ann"), 42, ActionTypeEdit);
    EditInfo copy(info);
    EXPECT_EQ(copy.userId(), QStringLiteral("ann"));
    EXPECT_EQ(copy.dateValue(), 42);
    EXPECT_EQ(copy.action(), ActionTypeEdit);
}

// The ids are -1 until something is read. After any object without the keys they are 0, so -1
// tells an unread record from one that was read and lacked its ids.
TEST(EditInfoTest, RelationshipsReadAbsentKeysAsZero)
{
    LayerRelationship relationship;
    EXPECT_EQ(relationship.layerId(), -1);
    EXPECT_EQ(relationship.relatedTableId(), -1);
    relationship.setJson(QStringLiteral(R"({"id":2,"name":"Owners","relatedTableId":5})"));
    EXPECT_EQ(relationship.layerId(), 2);
    EXPECT_EQ(relationship.name(), QStringLiteral("Owners"));
    EXPECT_EQ(relationship.relatedTableId(), 5);
    relationship.setJson(QStringLiteral("{}"));
    EXPECT_EQ(relationship.layerId(), 0);
    EXPECT_EQ(relationship.name(), QString());
    EXPECT_EQ(relationship.relatedTableId(), 0);
}

TEST(EditInfoTest, TableEntryWritesIdAndName)
{
    MapServiceTable table;
    table.fromJson(QStringLiteral(R"({"name":"Owners","id":3})"));
    // The writer has its own key order: "id" comes first although the text read had "name" first.
    EXPECT_EQ(table.toJson(), QStringLiteral(R"({"id":3,"name":"Owners"})"));
    EXPECT_EQ(table.toString(), QStringLiteral("Tables [id=3, name=Owners]"));
}

TEST(EditInfoTest, TrackingAndSyncRecordsKeepAbsentKeys)
{
    SyncCapabilities sync;
    EXPECT_FALSE(sync.isRead());
    sync.setJson(QStringLiteral(R"({"supportsAsync":true})"));
    EXPECT_TRUE(sync.isRead());
    EXPECT_TRUE(sync.supportsAsync());
    EXPECT_FALSE(sync.supportsRegisteringExistingData());
    EXPECT_FALSE(sync.supportsSyncDirectionControl());
    EXPECT_FALSE(sync.supportsPerLayerSync());
    EXPECT_FALSE(sync.supportsPerReplicaSync());
    // This text does not mention supportsAsync, and the true from the first read stays. A record
    // used again for another service would carry such values over.
    sync.setJson(QStringLiteral(R"({"supportsPerReplicaSync":true})"));
    EXPECT_TRUE(sync.supportsAsync());
    EXPECT_TRUE(sync.supportsPerReplicaSync());

    EditorTrackingInfo tracking;
    tracking.setJson(QStringLiteral(R"({"enableEditorTracking":true,"allowOthersToDelete":true})"));
    // A key that is present replaces the old value even when it is false, while
    // enableEditorTracking, absent here, keeps its true.
    tracking.setJson(QStringLiteral(R"({"allowOthersToDelete":false})"));
    EXPECT_TRUE(tracking.isRead());
    EXPECT_TRUE(tracking.enableEditorTracking());
    EXPECT_FALSE(tracking.enableOwnershipAccessControl());
    EXPECT_FALSE(tracking.allowOthersToUpdate());
    EXPECT_FALSE(tracking.allowOthersToDelete());
    EditorTrackingInfo copy(tracking);
    tracking.setJson(QStringLiteral(R"({"enableEditorTracking":false})"));
    EXPECT_TRUE(copy.enableEditorTracking());
}

TEST(EditInfoTest, RelatedRecordGroupReplacesItsRecords)
{
    RelatedRecordGroup group;
    EXPECT_TRUE(group.isEmpty());
    const QString json = QStringLiteral(R"({"objectId":12,"relatedRecords":[{"attributes":{"A":1}}]})");
    group.setJson(json);
    ASSERT_EQ(group.graphics().size(), 1);
    EXPECT_EQ(group.objectId(), 12);
    EXPECT_EQ(group.graphics().first()->attributeValue(QStringLiteral("A")).toInt(), 1);
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<Graphic> first = group.graphics().first();
    group.setJson(json);
    ASSERT_EQ(group.graphics().size(), 1);
    // The parentless record of the first read is gone.
    EXPECT_TRUE(first.isNull());

    // A record a caller gave a parent survives the next read.
    QObject keeper;
    QPointer<Graphic> kept = group.graphics().first();
    // The parent decides ownership: a record with one is left alone when the group reads again and
    // is then deleted with its parent. keeper deletes this one at the end of the test.
    kept->setParent(&keeper);
    group.setJson(QStringLiteral(R"({"objectId":0})"));
    EXPECT_FALSE(kept.isNull());
    EXPECT_TRUE(group.graphics().isEmpty());
    // A read object id makes the group non-empty even when it is 0 and there are no records.
    EXPECT_FALSE(group.isEmpty());
}

TEST(EditInfoTest, RelatedRecordGroupCopiesCloneTheRecords)
{
    // On the heap so that the source can be deleted before the copy is used. Records shared
    // between the two would be dangling by the last line.
    auto* group = new RelatedRecordGroup();
    group->setJson(QStringLiteral(R"({"objectId":3,"relatedRecords":[{"attributes":{"A":"x"}},{"attributes":{"A":"y"}}]})"));
    const RelatedRecordGroup copy(*group);
    ASSERT_EQ(copy.graphics().size(), 2);
    EXPECT_NE(copy.graphics().first(), group->graphics().first());
    delete group;
    EXPECT_EQ(copy.objectId(), 3);
    EXPECT_EQ(copy.graphics().at(1)->attributeValue(QStringLiteral("A")).toString(), QStringLiteral("y"));
}

} // namespace edit_info_test
