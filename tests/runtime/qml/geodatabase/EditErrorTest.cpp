// Edit errors and results: operation names, the nested feature error, its
// json filled without a signal, and the edit-error lists that warn on a
// json assignment instead of ignoring it.

#include "GeodatabaseFixture.h"

#include "Log_capture.h"

#include "features/QmlFeatureEditError.h"
#include "geodatabase/QmlAttachmentEditResult.h"
#include "geodatabase/QmlGeodatabaseEditError.h"
#include "geodatabase/QmlGeodatabaseFeatureTableEditErrors.h"

#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "geodatabase/sync/Sync_edit_error.h"

#include <QQmlListReference>

using EditErrorTest = GeodatabaseFixture;

// Builds the error and result types without an engine value behind them, then makes the nested
// error from QML and fills it through setJson.
TEST_F(EditErrorTest, DefaultsAndOperationNames)
{
    QmlGeodatabaseEditError error;
    EXPECT_EQ(error.editOperation(), QmlEnums::EditOperationNoType);
    EXPECT_EQ(error.editOperationString(), QStringLiteral("NoType"));
    // error() hands over an object the caller frees, and it is there even when no failure was
    // recorded.
    std::unique_ptr<QmlFeatureEditError> nested(error.error());
    ASSERT_TRUE(nested);
    QmlAttachmentEditResult result;
    EXPECT_FALSE(result.isSuccess());
    VexaRuntimeQt::AttachmentEditResult success;
    success.set_success(true);
    EXPECT_TRUE(QmlAttachmentEditResult(success, nullptr).isSuccess());

    QObject* declared = make("FeatureEditError {}");
    ASSERT_TRUE(declared);
    // An unfilled error reads as code -1 with an empty description, so the 1000 and "refused"
    // checked further down can only have come from setJson.
    EXPECT_EQ(declared->property("code").toInt(), -1);
    EXPECT_EQ(declared->property("description").toString(), QString());
    auto* featureError = qobject_cast<QmlFeatureEditError*>(declared);
    featureError->setJson({ { "code", 1000 }, { "description", "refused" } });
    EXPECT_EQ(featureError->code(), 1000);
    EXPECT_EQ(featureError->description(), QStringLiteral("refused"));
}

TEST_F(EditErrorTest, EditErrorListsAreCopiesAndWarnOnJson)
{
    auto errors = std::make_shared<VexaRuntimeQt::GeodatabaseFeatureTableEditErrors>();
    // A refused add (change type 1) of row 7 as a sync reports it.
    errors->add_feature_error(VexaRuntimeQt::GeodatabaseEditError::from_engine(
        Vexa_runtimecore::Geodatabase::Sync_edit_error({}, 1000, "refused", "Parcels", 7, 1, false)));
    QmlGeodatabaseFeatureTableEditErrors wrapper(errors, nullptr);
    QQmlListReference list(&wrapper, "featureEditErrors");
    ASSERT_EQ(list.count(), 1);
    // Unlike a geodatabase's table list, each at() builds a new object: two reads of index 0 give
    // two pointers, both freed here, that agree only in their values. The row number 7 is read as
    // the text "7".
    std::unique_ptr<QObject> one(list.at(0));
    std::unique_ptr<QObject> two(list.at(0));
    EXPECT_NE(one.get(), two.get());
    auto* error = qobject_cast<QmlGeodatabaseEditError*>(one.get());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->objectId(), QStringLiteral("7"));
    EXPECT_EQ(error->objectId(), qobject_cast<QmlGeodatabaseEditError*>(two.get())->objectId());
    std::unique_ptr<QmlFeatureEditError> nested(error->error());
    EXPECT_EQ(nested->code(), 1000);
    // Only a feature error was added, so the attachment list must stay empty.
    EXPECT_EQ(QQmlListReference(&wrapper, "attachmentEditErrors").count(), 0);
    // The capture has to be alive before setJson runs, because the warning is logged during that
    // call.
    Log_capture log;
    wrapper.setJson({ { "featureEditErrors", QVariantList() } });
    EXPECT_TRUE(log.contains("Assignment from JSON is not supported for"));
}
