#include "Portal_stand_in_test.h"

#include "portal/PortalAddItem.h"
#include "portal/PortalAddResource.h"
#include "portal/PortalAnalyze.h"
#include "portal/PortalDeleteItem.h"
#include "portal/PortalPublishItemParameters.h"
#include "portal/PortalRemoveResource.h"
#include "portal/PortalShareItem.h"
#include "portal/PortalUpdateItem.h"
#include "portal/portal_enumerations.h"

#include <QFile>
#include <QTemporaryDir>

using namespace VexaRuntimeQt;
using namespace PortalStandIn;

namespace {

using Portal_edit_test = Portal_stand_in_test;

// Builds an item holding the keys that the add and update tasks must treat differently. The folder
// is stored both as ownerFolder and under the plain "folder" key, and the thumbnail address
// carries a token whose text the tests search for in the request body.
PortalItemInfo item_in_folder(const QString& id, const QString& folder)
{
    PortalItemInfo item;
    // An empty id is not set at all, which gives the cases without an id their input.
    if (!id.isEmpty())
        item.setItemId(id);
    item.setTitle(QStringLiteral("Survey"));
    item.setOwnerFolder(folder);
    // Set even when the folder is empty, so the key exists and the update test can see it sent.
    item.item(QStringLiteral("folder")).setString(folder);
    // As an item saved by an older client may hold it.
    item.setThumbnailUrl(
        QUrl(QStringLiteral("https://portal.test/sharing/rest/content/items/x/info/t.png?token=secret")));
    return item;
}

TEST_F(Portal_edit_test, AddItemPostsBelowTheSignedInUsersFolderWithoutOwnerIdOrFolders)
{
    ASSERT_TRUE(sign_in_as_user1());
    PortalAddItem task;
    task.setPortal(portal.get());
    // The id given here must not reach the server, since a new item gets its id from the reply.
    PortalItemInfo item = item_in_folder(QStringLiteral("ignored"), QStringLiteral("f1"));
    // Guards the premise of the test: with no owner in the item, user1 in the path can only come
    // from the sign-in.
    ASSERT_TRUE(item.owner().isEmpty());
    ASSERT_TRUE(run(task, [&] { task.addItem(item); }));
    ASSERT_EQ(sharing_requests().size(), 1);
    const RecordedRequest request = sharing_requests()[0];
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    // The folder travels as a path segment, which is why neither folder key may appear in the
    // form.
    EXPECT_EQ(request.path, QStringLiteral("/sharing/rest/content/users/user1/f1/addItem"));
    const QStringList keys = keys_of(form_of(request));
    for (const char* absent : { "owner", "id", "folder", "ownerFolder", "thumbnailUrl", "portalThumbnailUrl" })
        EXPECT_FALSE(keys.contains(QLatin1String(absent))) << absent;
    // Searches the whole body, so the token would be found under whatever key it was sent.
    EXPECT_FALSE(request.body.contains("secret"));
    EXPECT_TRUE(keys.contains(QStringLiteral("title")));
    EXPECT_TRUE(task.success());
    EXPECT_FALSE(task.itemId().isEmpty());
    EXPECT_EQ(task.folder(), QStringLiteral("f1"));
    // A value set by hand replaces the one taken from the successful reply.
    task.setSuccess(false);
    EXPECT_FALSE(task.success());
}

TEST_F(Portal_edit_test, UpdateItemKeepsTheFolderKey)
{
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("upd1") },
            { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("addedByTest"), true } } } } });
    ASSERT_TRUE(sign_in_as_user1());
    PortalUpdateItem task;
    task.setPortal(portal.get());
    // The folder is empty, so the path has no folder segment, yet the "folder" key still goes out.
    // That is the difference from adding, which drops it.
    ASSERT_TRUE(run(task, [&] { task.updateItem(item_in_folder(QStringLiteral("upd1"), QString())); }));
    ASSERT_EQ(sharing_requests().size(), 1);
    EXPECT_EQ(sharing_requests()[0].path, QStringLiteral("/sharing/rest/content/users/user1/items/upd1/update"));
    const QStringList keys = keys_of(form_of(sharing_requests()[0]));
    EXPECT_TRUE(keys.contains(QStringLiteral("folder")));
    EXPECT_FALSE(keys.contains(QStringLiteral("id")));
    EXPECT_FALSE(keys.contains(QStringLiteral("thumbnailUrl")));
    EXPECT_FALSE(sharing_requests()[0].body.contains("secret"));
    EXPECT_TRUE(task.success());
}

TEST_F(Portal_edit_test, FileContentMakesAMultipartBodyWithThePartFile)
{
    ASSERT_TRUE(sign_in_as_user1());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("points.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x,y\n1,2\n");
    // Closing flushes the buffered text to disk; otherwise the task could read an empty or partial
    // file through the path.
    file.close();
    PortalItemInfo item = item_in_folder(QString(), QString());
    // The name and the path are set separately: one names the file, the other tells where its
    // bytes are read from.
    item.setFile(QStringLiteral("points.csv"));
    item.setFileContentPath(path);
    PortalAddItem task;
    task.setPortal(portal.get());
    ASSERT_TRUE(run(task, [&] { task.addItem(item); }));
    ASSERT_EQ(sharing_requests().size(), 1);
    const RecordedRequest request = sharing_requests()[0];
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data"));
    // Stops at the opening quote, so the test fixes the part's name but not the filename sent with
    // it.
    EXPECT_TRUE(request.body.contains("name=\"file\"; filename=\""));
    EXPECT_TRUE(request.body.contains("x,y\n1,2\n"));
    EXPECT_TRUE(task.success());
}

// Checks before anything is sent: the code each operation answers.
TEST_F(Portal_edit_test, MissingIdsUsersAndBusyTasksFailWithTheirCodes)
{
    // The table's lambdas capture these two by reference, so they have to outlive the loop that
    // calls them.
    PortalItemInfo without_id = item_in_folder(QString(), QString());
    PortalItemInfo with_id = item_in_folder(QStringLiteral("i1"), QString());
    struct Case
    {
        const char* name;
        std::function<PortalTask*()> make;
        std::function<void(PortalTask*)> call;
        bool busy;
        int code;
    };
    // Nobody is signed in during this test. The rows without an id therefore lack a user as well,
    // and code 3 from update shows that the id is checked before the user, whose absence gives 5.
    // Delete answers 1 in both situations.
    const std::vector<Case> cases {
        { "update without id", [] { return new PortalUpdateItem; },
            [&](PortalTask* t) { static_cast<PortalUpdateItem*>(t)->updateItem(without_id); }, false, 3 },
        { "share without id", [] { return new PortalShareItem; },
            [&](PortalTask* t) {
                static_cast<PortalShareItem*>(t)->shareItem(without_id, PortalShareItemParameters());
            },
            false, 3 },
        { "delete without id", [] { return new PortalDeleteItem; },
            [&](PortalTask* t) { static_cast<PortalDeleteItem*>(t)->deleteItem(without_id); }, false, 1 },
        { "add without user", [] { return new PortalAddItem; },
            [&](PortalTask* t) { static_cast<PortalAddItem*>(t)->addItem(with_id); }, false, 5 },
        { "update without user", [] { return new PortalUpdateItem; },
            [&](PortalTask* t) { static_cast<PortalUpdateItem*>(t)->updateItem(with_id); }, false, 5 },
        { "delete without user", [] { return new PortalDeleteItem; },
            [&](PortalTask* t) { static_cast<PortalDeleteItem*>(t)->deleteItem(with_id); }, false, 1 },
        { "remove without key", [] { return new PortalRemoveResource; },
            [&](PortalTask* t) { static_cast<PortalRemoveResource*>(t)->removeResource(QString()); }, false, 1 },
    };
    for (const Case& c : cases) {
        std::unique_ptr<PortalTask> task(c.make());
        task->setPortal(portal.get());
        Task_log log(*task);
        c.call(task.get());
        // The check follows the call with no event loop between, so the error has to be emitted at
        // once.
        EXPECT_EQ(log.events, std::vector<std::string> { "error" }) << c.name;
        EXPECT_EQ(log.error.code(), c.code) << c.name;
    }
    EXPECT_TRUE(sharing_requests().isEmpty());

    PortalAddItem failed;
    failed.setPortal(portal.get());
    // Fails for want of a signed-in user, which leaves the task holding an error instead of a
    // server reply.
    failed.addItem(with_id);
    EXPECT_FALSE(failed.success()) << "an error reply has no success key, yet it is no success";
}

TEST_F(Portal_edit_test, OnlyDeleteRefusesABusyTask)
{
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("busy1") },
            { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("addedByTest"), true } } } } });
    ASSERT_TRUE(sign_in_as_user1());
    PortalDeleteItem remove;
    remove.setPortal(portal.get());
    // Set by hand to stand for a running operation; no request is really under way.
    remove.setReadyState(PortalReadyStateLoading);
    Task_log log(remove);
    remove.deleteItem(item_in_folder(QStringLiteral("busy1"), QString()));
    EXPECT_EQ(log.error.code(), 10);
    // Nothing was sent, so the item still exists for the update and the second delete below.
    EXPECT_TRUE(sharing_requests().isEmpty());

    PortalUpdateItem update;
    update.setPortal(portal.get());
    update.setReadyState(PortalReadyStateLoading);
    // The same busy state does not stop an update, so one request goes out.
    ASSERT_TRUE(run(update, [&] { update.updateItem(item_in_folder(QStringLiteral("busy1"), QString())); }));
    EXPECT_EQ(sharing_requests().size(), 1);

    // The refusal above must not block the task for good. The successful delete comes last because
    // it takes away the item the other steps use.
    ASSERT_TRUE(run(remove, [&] { remove.deleteItem(item_in_folder(QStringLiteral("busy1"), QString())); }));
    EXPECT_EQ(remove.itemId(), QStringLiteral("busy1"));
    EXPECT_TRUE(remove.success());
}

TEST_F(Portal_edit_test, ShareResourcesAndAnalyzeSendTheirKeys)
{
    // This one item serves both the sharing step and the analysis at the end.
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("sh1") },
            { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("addedByTest"), true } } } } });
    ASSERT_TRUE(sign_in_as_user1());

    PortalShareItem share;
    share.setPortal(portal.get());
    PortalShareItemParameters whom;
    whom.setOrg(true);
    // A list in the parameters, but one comma-separated value in the form: g1 and g2 are sent as
    // "g1,g2".
    whom.setGroups({ QStringLiteral("g1"), QStringLiteral("g2") });
    ASSERT_TRUE(run(share, [&] { share.shareItem(item_in_folder(QStringLiteral("sh1"), QString()), whom); }));
    EXPECT_EQ(share.itemId(), QStringLiteral("sh1"));
    const QUrlQuery shared = form_of(sharing_requests().last());
    EXPECT_EQ(sharing_requests().last().path, QStringLiteral("/sharing/rest/content/users/user1/items/sh1/share"));
    EXPECT_EQ(item_of(shared, QStringLiteral("groups")), QStringLiteral("g1,g2"));
    EXPECT_EQ(item_of(shared, QStringLiteral("org")), QStringLiteral("true"));

    PortalAddResource add;
    add.setPortal(portal.get());
    PortalAddResourceParameters resource;
    resource.setKey(QStringLiteral("k"));
    resource.setText(QStringLiteral("hello"));
    // Adds the resource first, so that the removal below has a key to remove.
    ASSERT_TRUE(run(add, [&] { add.addResource(resource); }));
    EXPECT_TRUE(add.success());

    PortalRemoveResource remove;
    remove.setPortal(portal.get());
    // From here the record holds only the removal, so last() cannot pick up the add request.
    server->clearRequests();
    ASSERT_TRUE(run(remove, [&] { remove.removeResource(QStringLiteral("k")); }));
    EXPECT_TRUE(remove.success());
    const RecordedRequest removal = sharing_requests().last();
    EXPECT_EQ(removal.path, QStringLiteral("/sharing/rest/portals/self/removeResource"));
    EXPECT_EQ(item_of(form_of(removal), QStringLiteral("key")), QStringLiteral("k"));
    EXPECT_EQ(item_of(form_of(removal), QStringLiteral("f")), QStringLiteral("json"));

    PortalAnalyze analyze;
    analyze.setPortal(portal.get());
    PortalAnalyzeParameters what;
    what.setItemId(QStringLiteral("sh1"));
    // The enumeration value goes out as the word "csv". Note the all-lowercase keys itemid and
    // filetype.
    what.setFileType(PortalFileTypeCSV);
    ASSERT_TRUE(run(analyze, [&] { analyze.analyze(what); }));
    const QUrlQuery analysed = form_of(sharing_requests().last());
    EXPECT_EQ(item_of(analysed, QStringLiteral("itemid")), QStringLiteral("sh1"));
    EXPECT_EQ(item_of(analysed, QStringLiteral("filetype")), QStringLiteral("csv"));
    EXPECT_EQ(analyze.publishParameters().value(QStringLiteral("name")).toString(), QStringLiteral("sh1"));
}

TEST_F(Portal_edit_test, PublishAndAnalyzeParametersKeepTheirWireForms)
{
    PortalPublishItemParameters parameters;
    // Nested on purpose: a map within a map and a list inside it have to survive the trip through
    // JSON text.
    const QVariantMap map { { QStringLiteral("name"), QStringLiteral("points") },
        { QStringLiteral("layerInfo"), QVariantMap { { QStringLiteral("fields"), QVariantList { 1, 2 } } } } };
    parameters.setPublishParameters(map);
    EXPECT_EQ(parameters.publishParameters(), map);
    // The parameters are kept as one JSON string, and a line break in it shows the indented form.
    EXPECT_TRUE(parameters.item(QStringLiteral("publishParameters")).toString().contains(QLatin1Char('\n')))
        << "indented";
    // Writes the raw key past the setter. Text that does not parse must read as an empty map.
    parameters.item(QStringLiteral("publishParameters")).setString(QStringLiteral("not json"));
    EXPECT_TRUE(parameters.publishParameters().isEmpty());
    parameters.setItemId(QStringLiteral("i1"));
    // The key is spelled itemId here but itemid in the analyze parameters below; the spelling
    // belongs to the wire form, so the two must not be unified.
    EXPECT_TRUE(parameters.contains(QStringLiteral("itemId")));

    PortalAnalyzeParameters analyze;
    analyze.setItemId(QStringLiteral("i1"));
    EXPECT_TRUE(analyze.contains(QStringLiteral("itemid")));
    analyze.setFileType(PortalFileTypeTilePackage);
    // This file type has no word of its own in the form, so the key holds an empty string.
    EXPECT_EQ(analyze.item(QStringLiteral("filetype")).toVariant(), QVariant(QString()));
    // The opposite direction: the raw word is written and the getter has to turn it back into the
    // enumeration value.
    analyze.item(QStringLiteral("filetype")).setString(QStringLiteral("shapefile"));
    EXPECT_EQ(analyze.fileType(), PortalFileTypeShapefile);
}

} // namespace
