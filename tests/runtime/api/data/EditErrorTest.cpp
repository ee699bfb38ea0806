// The values of edit outcomes: service edit errors and results, attachment
// infos, geodatabase edit errors (also read from the engine's sync error
// records) and the collection a synchronisation fills.

#include "data/AttachmentEditResult.h"
#include "data/AttachmentInfo.h"
#include "data/EditOperation.h"
#include "data/GeodatabaseEditError.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/Geodatabase_edit_error_impl.h"
#include "features/FeatureEditError.h"
#include "features/FeatureEditResult.h"

#include "geodatabase/sync/Sync_edit_error.h"

#include <gtest/gtest.h>

namespace edit_error_test {

using namespace VexaRuntimeQt;
namespace Gdb = Vexa_runtimecore::Geodatabase;

TEST(EditValues, service_errors_results_and_attachment_infos)
{
    EXPECT_EQ(FeatureEditError(1000, QStringLiteral("Bad value")).toString(),
        QStringLiteral("FeatureEditError [code=1000, description=Bad value]"));
    // Emptiness is not the same as code 0: a fresh error is empty, but one read from a text that
    // gives the code 0 is not.
    FeatureEditError zero;
    EXPECT_TRUE(zero.isEmpty());
    zero.setJson(QStringLiteral("{\"code\":0}"));
    EXPECT_FALSE(zero.isEmpty());
    EXPECT_EQ(zero.code(), 0);

    FeatureEditResult result;
    // isEmpty() says nothing about whether the edit worked: this result has an object id and
    // success set, and still counts as empty.
    result.setJson(QStringLiteral("{\"objectId\":12,\"success\":true}"));
    EXPECT_EQ(result.objectId(), 12);
    EXPECT_TRUE(result.success());
    EXPECT_TRUE(result.globalId().isEmpty());
    EXPECT_TRUE(result.error().isEmpty());
    EXPECT_TRUE(result.isEmpty()) << "no error and no global id";
    // A second setJson replaces what the first one read: the 12 from before does not survive a
    // text without an objectId.
    result.setJson(QStringLiteral("{\"success\":false}"));
    EXPECT_EQ(result.objectId(), 0) << "a missing objectId reads 0";

    AttachmentInfo info;
    // -1 marks an info that has read nothing yet. An id that is present but not a number, as "x"
    // below, reads as 0 instead.
    EXPECT_EQ(info.attachmentId(), -1);
    info.setJson(QStringLiteral("{\"id\":3,\"name\":\"a.jpg\"}"));
    EXPECT_EQ(info.attachmentId(), 3);
    EXPECT_EQ(info.name(), QStringLiteral("a.jpg"));
    EXPECT_TRUE(info.contentType().isEmpty());
    EXPECT_EQ(info.size(), 0);
    // 5000000000 does not fit in 32 bits, whose largest unsigned value is 4294967295, so the size
    // has to be kept in 64 bits all the way.
    info.setJson(QStringLiteral("{\"id\":\"x\",\"size\":5000000000,\"contentType\":\"image/jpeg\"}"));
    EXPECT_EQ(info.attachmentId(), 0);
    EXPECT_EQ(info.size(), 5000000000LL);
    const AttachmentInfo copy = info;
    info.setJson(QStringLiteral("{}"));
    EXPECT_EQ(copy.contentType(), QStringLiteral("image/jpeg")) << "copies are deep";
}

// Marks the first and last byte of an otherwise zero GUID, so that the printed text shows the byte
// order: guid_of(1) must begin with 01 and end with AB, with no bytes swapped within the first
// group.
Gdb::Guid guid_of(std::uint8_t first)
{
    Gdb::Guid guid {};
    guid[0] = first;
    guid[15] = 0xab;
    return guid;
}

TEST(GeodatabaseEditError, reads_engine_records)
{
    // For an attachment row, 12 is the attachment's own id, and the feature that owns it is named
    // apart, here by 7. The reader therefore puts 7 in objectId and 12 in attachmentObjectId.
    Gdb::Sync_edit_error attachment(guid_of(1), 1000, "Bad value", "Points__ATTACH", 12, 1, true);
    attachment.parent_object_id = 7;
    const GeodatabaseEditError read = GeodatabaseEditError::from_engine(attachment);
    EXPECT_TRUE(read.isAttachment());
    EXPECT_EQ(read.objectId(), 7);
    EXPECT_EQ(read.attachmentObjectId(), 12);
    EXPECT_EQ(read.attachmentGlobalId(), QStringLiteral("{01000000-0000-0000-0000-0000000000AB}"));
    EXPECT_TRUE(read.globalId().isEmpty()) << "the owner's GUID is all zero";
    EXPECT_EQ(read.editOperationString(), QStringLiteral("Add"));
    EXPECT_EQ(read.layerId(), -1);
    // The match is exact: the spaces before two of the commas belong to the text, and an empty
    // global id leaves nothing between its equals sign and that space.
    EXPECT_EQ(read.toString(),
        QStringLiteral("GeodatabaseEditError [objectId=7, globalId= , attachmentObjectId=12 , attachmentGlobalId="
                       "{01000000-0000-0000-0000-0000000000AB}, FeatureEditError [FeatureEditError [code=1000, "
                       "description=Bad value]], editType=Add]"));

    attachment.parent_global_id = guid_of(2);
    // 38 characters are 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(GeodatabaseEditError::from_engine(attachment).globalId().size(), 38);
    // The owner's GUID is still set from above, yet an owner id of -1 is enough to leave it out.
    attachment.parent_object_id = -1;
    EXPECT_TRUE(GeodatabaseEditError::from_engine(attachment).globalId().isEmpty()) << "no owner";

    struct Case
    {
        std::int16_t change_type;
        const char* name;
    };
    // 1 to 3 are the known change types; 0, 4 and -1 lie just outside them on both sides and must
    // fall back to NoType.
    for (const Case& c : { Case { 1, "Add" }, Case { 2, "Update" }, Case { 3, "Delete" }, Case { 0, "NoType" },
             Case { 4, "NoType" }, Case { -1, "NoType" } }) {
        // The message holds the two UTF-8 bytes of one accented letter. Read as Latin-1 it would
        // come out as three characters instead of two.
        const Gdb::Sync_edit_error row(Gdb::Guid {}, 5, "m\xc3\xa9", "Points", 42, c.change_type, false);
        const GeodatabaseEditError error = GeodatabaseEditError::from_engine(row);
        EXPECT_EQ(error.editOperationString(), QString::fromLatin1(c.name)) << c.change_type;
        EXPECT_FALSE(error.isAttachment());
        // For a feature row the id 42 is the feature's own, so it goes to objectId and the
        // attachment id keeps its -1.
        EXPECT_EQ(error.objectId(), 42);
        EXPECT_EQ(error.attachmentObjectId(), -1);
        EXPECT_TRUE(error.globalId().isEmpty() && error.attachmentGlobalId().isEmpty());
        EXPECT_EQ(error.error().description(), QString::fromUtf8("m\xc3\xa9"));
        EXPECT_EQ(error.error().code(), 5);
    }
    EXPECT_EQ(editOperationToString(2), QStringLiteral("Update"));
    EXPECT_EQ(editOperationToString(7), QStringLiteral("NoType"));
}

TEST(GeodatabaseEditError, emptiness_clearing_and_copies_keep_their_kind)
{
    GeodatabaseEditError error;
    EXPECT_TRUE(error.isEmpty());
    // Sets one field directly in the implementation: a single value away from its default makes
    // the error non-empty, and clear() must reset that one too.
    error.get_impl()->is_attachment = true;
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(error.objectId(), -1);
    EXPECT_EQ(error.editOperationString(), QStringLiteral("NoType"));

    AttachmentEditResult result;
    EXPECT_TRUE(result.isEmpty());
    result.set_success(true);
    EXPECT_FALSE(result.isEmpty()) << "success alone makes it non-empty";
    const AttachmentEditResult copy = result;
    EXPECT_TRUE(copy.isSuccess());
    // Copying to the base type slices off any member of the subclass, so the flag has to live in
    // the implementation that the copy takes over. The list below stores its elements as the base
    // type and depends on the same.
    const GeodatabaseEditError as_base = result;
    EXPECT_FALSE(as_base.isEmpty()) << "a copy through the base keeps the success flag";
    QList<GeodatabaseEditError> list { result };
    EXPECT_FALSE(list.first().isEmpty());
    result.clear();
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(result.isSuccess());
}

TEST(GeodatabaseFeatureTableEditErrors, ignores_empty_errors_and_sorts_by_kind)
{
    GeodatabaseFeatureTableEditErrors errors;
    Gdb::Sync_edit_error row(Gdb::Guid {}, 1, "f", "Points", 3, 2, false);
    Gdb::Sync_edit_error attachment(Gdb::Guid {}, 2, "a", "Points__ATTACH", 4, 3, true);
    // Of the five additions three are empty, one through each adding method, and leave no entry.
    // The other two go through add_error, which picks the list by the error's kind, so each list
    // ends with one.
    errors.add_error(GeodatabaseEditError());
    errors.add_error(GeodatabaseEditError::from_engine(row));
    errors.add_error(GeodatabaseEditError::from_engine(attachment));
    errors.add_feature_error(GeodatabaseEditError());
    errors.add_attachment_error(AttachmentEditResult());
    // These two checks stop the test on failure, because first() must not be called on an empty
    // list.
    ASSERT_EQ(errors.featureEditErrors().size(), 1);
    ASSERT_EQ(errors.attachmentEditErrors().size(), 1);
    EXPECT_EQ(errors.featureEditErrors().first().objectId(), 3);
    EXPECT_EQ(errors.attachmentEditErrors().first().attachmentObjectId(), 4);
}

} // namespace edit_error_test
