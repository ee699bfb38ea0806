#include "Portal_stand_in_test.h"

#include "portal/PortalDownloadGroupInfo.h"
#include "portal/PortalDownloadInfo.h"
#include "portal/PortalDownloadItemData.h"
#include "portal/PortalDownloadItemInfo.h"
#include "portal/PortalDownloadItemThumbnail.h"
#include "portal/PortalDownloadResourceData.h"
#include "portal/PortalDownloadResources.h"
#include "portal/PortalDownloadUserContent.h"
#include "portal/PortalDownloadUserInfo.h"
#include "portal/PortalDownloadUserThumbnail.h"
#include "portal/portal_enumerations.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace VexaRuntimeQt;
using namespace PortalStandIn;

namespace {

using Portal_download_test = Portal_stand_in_test;

// The thumbnail is set only when one is given, so the one-argument form yields an item with an id
// and no thumbnail, which the "thumbnail empty" case depends on. An empty id is still passed to
// the setter.
PortalItemInfo item_with(const QString& id, const QString& thumbnail = QString())
{
    PortalItemInfo item;
    item.setItemId(id);
    if (!thumbnail.isEmpty())
        item.setThumbnail(thumbnail);
    return item;
}

TEST_F(Portal_download_test, PortalInfoAsksPortalsSelfWithOnlyTheFormatAndACultureWhenGiven)
{
    PortalDownloadInfo task;
    task.setPortal(portal.get());
    // The same task object serves both calls, so a finished task has to accept a new one.
    ASSERT_TRUE(run(task, [&task] { task.downloadInfo(); }));
    // Only the middle of the three arguments has text; the two empty ones must leave no key
    // behind.
    ASSERT_TRUE(run(task, [&task] { task.downloadInfo(QString(), QStringLiteral("de-CH"), QString()); }));
    const QList<RecordedRequest> requests = sharing_requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, QStringLiteral("/sharing/rest/portals/self"));
    // The whole key list is compared, not just looked up, so an empty argument sent as an empty
    // key would fail here.
    EXPECT_EQ(keys_of(form_of(requests[0])), QStringList { QStringLiteral("f") });
    EXPECT_EQ(keys_of(form_of(requests[1])), (QStringList { QStringLiteral("culture"), QStringLiteral("f") }));
    EXPECT_EQ(item_of(form_of(requests[1]), QStringLiteral("culture")), QStringLiteral("de-CH"));
    EXPECT_FALSE(task.info().isEmpty());
}

TEST_F(Portal_download_test, BusyPortalInfoIgnoresTheCallSilently)
{
    PortalDownloadInfo task;
    task.setPortal(portal.get());
    Task_log log(task);
    // The second call follows without a return to the event loop, so the first is still waiting
    // for its reply.
    ASSERT_TRUE(run(task, [&task] {
        task.downloadInfo();
        task.downloadInfo();
    }));
    // Gives a late signal of the second call the chance to arrive before the events are counted.
    QCoreApplication::processEvents();
    // One "complete" and no "error": this operation drops a call on a busy task, where those in
    // the busy rows of the table below answer 10.
    EXPECT_EQ(log.events, std::vector<std::string> { "complete" });
    EXPECT_EQ(sharing_requests().size(), 1);
}

TEST_F(Portal_download_test, SignedInUserInfoAsksCommunitySelf)
{
    PortalDownloadUserInfo task;
    task.setPortal(portal.get());
    // The outcome of run() is not asserted; the path sent is what this test is about.
    run(task, [&task] { task.downloadUserInfo(); });
    ASSERT_EQ(sharing_requests().size(), 1);
    EXPECT_EQ(sharing_requests()[0].path, QStringLiteral("/sharing/rest/community/self"));
}

// Each operation on bad arguments or a busy task: the code, and nothing sent.
TEST_F(Portal_download_test, BadArgumentsAndBusyTasksFailWithTheirCodesBeforeSending)
{
    // One row of the table. call casts the task to its concrete type with static_cast, which
    // checks nothing at run time, so make has to create exactly that type. name only labels a
    // failed expectation.
    struct Case
    {
        const char* name;
        std::function<PortalTask*()> make;
        std::function<void(PortalTask*)> call;
        bool busy;
        int code;
    };
    // Each factory returns a new raw pointer; the loop below takes ownership of it in a
    // unique_ptr.
    auto group = [] { return new PortalDownloadGroupInfo; };
    auto item = [] { return new PortalDownloadItemInfo; };
    auto data = [] { return new PortalDownloadItemData; };
    auto item_thumbnail = [] { return new PortalDownloadItemThumbnail; };
    auto user_thumbnail = [] { return new PortalDownloadUserThumbnail; };
    auto resource = [] { return new PortalDownloadResourceData; };
    auto resources = [] { return new PortalDownloadResources; };
    auto user = [] { return new PortalDownloadUserInfo; };
    auto content = [] { return new PortalDownloadUserContent; };
    // Each row has one thing wrong, so its code has one cause: 1 for a missing or refused
    // argument, 10 for a busy task, 5 for no signed-in user. The busy rows therefore pass usable
    // arguments, and the last row works because this test never signs in.
    const std::vector<Case> cases {
        { "group id empty", group,
            [](PortalTask* t) { static_cast<PortalDownloadGroupInfo*>(t)->downloadGroupInfo(QString()); }, false, 1 },
        { "group busy", group,
            [](PortalTask* t) { static_cast<PortalDownloadGroupInfo*>(t)->downloadGroupInfo(QStringLiteral("g1")); },
            true, 10 },
        { "item id empty", item,
            [](PortalTask* t) { static_cast<PortalDownloadItemInfo*>(t)->downloadItemInfo(QString()); }, false, 1 },
        { "item id ..", item,
            [](PortalTask* t) { static_cast<PortalDownloadItemInfo*>(t)->downloadItemInfo(QStringLiteral("..")); },
            false, 1 },
        { "item busy", item,
            [](PortalTask* t) { static_cast<PortalDownloadItemInfo*>(t)->downloadItemInfo(QStringLiteral("i1")); },
            true, 10 },
        { "data id empty", data,
            [](PortalTask* t) { static_cast<PortalDownloadItemData*>(t)->downloadItemData(item_with(QString())); },
            false, 1 },
        { "thumbnail empty", item_thumbnail,
            [](PortalTask* t) {
                // The id is present, so the missing thumbnail alone explains code 1.
                static_cast<PortalDownloadItemThumbnail*>(t)->downloadItemThumbnail(item_with(QStringLiteral("i1")));
            },
            false, 1 },
        { "thumbnail busy", item_thumbnail,
            [](PortalTask* t) {
                static_cast<PortalDownloadItemThumbnail*>(t)->downloadItemThumbnail(
                    item_with(QStringLiteral("i1"), QStringLiteral("t.png")));
            },
            true, 10 },
        { "user thumbnail empty", user_thumbnail,
            [](PortalTask* t) {
                // The user has a name but no thumbnail, which again leaves one cause for the
                // refusal.
                PortalUserInfo u;
                u.setUsername(QStringLiteral("user1"));
                static_cast<PortalDownloadUserThumbnail*>(t)->downloadUserThumbnail(u);
            },
            false, 1 },
        { "resource key empty", resource,
            [](PortalTask* t) { static_cast<PortalDownloadResourceData*>(t)->downloadResourceData(QString()); }, false,
            1 },
        { "resource busy", resource,
            [](PortalTask* t) {
                static_cast<PortalDownloadResourceData*>(t)->downloadResourceData(QStringLiteral("k"));
            },
            true, 10 },
        { "resources busy", resources,
            [](PortalTask* t) { static_cast<PortalDownloadResources*>(t)->downloadResources(); }, true, 10 },
        { "user busy", user, [](PortalTask* t) { static_cast<PortalDownloadUserInfo*>(t)->downloadUserInfo(); }, true,
            10 },
        { "content without user", content,
            [](PortalTask* t) { static_cast<PortalDownloadUserContent*>(t)->downloadUserContent(); }, false, 5 },
    };
    for (const Case& c : cases) {
        // A fresh task for each row, so no state or error carries over from the row before.
        std::unique_ptr<PortalTask> task(c.make());
        task->setPortal(portal.get());
        if (c.busy)
            task->setReadyState(PortalReadyStateLoading);
        // Attached after the state is set by hand, so the log holds only what the call itself
        // emits.
        Task_log log(*task);
        c.call(task.get());
        // No event loop runs between the call and this check, so the error has to be emitted
        // within the call.
        EXPECT_EQ(log.events, std::vector<std::string> { "error" }) << c.name;
        EXPECT_EQ(log.error.code(), c.code) << c.name;
        // This holds for the busy rows too: a refused call moves the task from loading to error.
        EXPECT_EQ(task->readyState(), int(PortalReadyStateError)) << c.name;
    }
    // One check after the loop covers all rows, since nothing clears the record in between.
    EXPECT_TRUE(sharing_requests().isEmpty());

    // Two things are wrong here, no portal and an empty id. Code 2 instead of 1 shows which check
    // comes first.
    PortalDownloadGroupInfo without_portal;
    Task_log log(without_portal);
    without_portal.downloadGroupInfo(QString());
    EXPECT_EQ(log.error.code(), 2) << "the portal is checked first";
}

TEST_F(Portal_download_test, IdsStayOneEncodedSegmentAndSeparatorsAreRefusedBeforeSending)
{
    PortalDownloadItemInfo task;
    task.setPortal(portal.get());
    // The space, the @ and the percent sign become %20, %40 and %25, so the id stays one path
    // segment. No item with this id is set up, so the result of run() is not checked.
    run(task, [&task] { task.downloadItemInfo(QStringLiteral("a b@c%d")); });
    ASSERT_EQ(sharing_requests().size(), 1);
    EXPECT_EQ(sharing_requests()[0].path, QStringLiteral("/sharing/rest/content/items/a%20b%40c%25d"));

    // A separator, a query or fragment mark or a dot segment would name
    // another end point once the server decodes it: refused, nothing sent.
    for (const QString& id : { QStringLiteral("a/b"), QStringLiteral("a?b"), QStringLiteral("a#b"),
             QStringLiteral("a\\b"), QStringLiteral("../x"), QStringLiteral("..") }) {
        // Drops the request of the encoded id above, so the empty record checked below speaks for
        // the refusals alone.
        server->clearRequests();
        PortalDownloadItemInfo refused;
        refused.setPortal(portal.get());
        Task_log log(refused);
        refused.downloadItemInfo(id);
        EXPECT_EQ(log.events, std::vector<std::string> { "error" }) << id.toStdString();
        EXPECT_EQ(log.error.code(), 1) << id.toStdString();
        EXPECT_TRUE(sharing_requests().isEmpty()) << id.toStdString();
    }
}

TEST_F(Portal_download_test, BusyItemDataIsNotRefusedAndGivesTheDownloadNearlyAllTheProgress)
{
    const QByteArray data(4000, 'd');
    // The reply breaks off after 2000 of the 4000 bytes. Progress then stands at 1 + 99 * 2000 /
    // 4000 = 50.5, which is looked for as 50 below.
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("half") },
            { QStringLiteral("owner"), QStringLiteral("user1") },
            { QStringLiteral("access"), QStringLiteral("public") }, { QStringLiteral("addedByTest"), true },
            { QStringLiteral("dataText"), QString::fromLatin1(data) },
            { QStringLiteral("failures"),
                QVariantMap {
                    { QStringLiteral("data"), QVariantMap { { QStringLiteral("dropAfter"), 2000 } } } } } } } } });
    // Declared before the task, so the folder is removed only after the task that writes into it
    // is destroyed.
    QTemporaryDir folder;
    PortalDownloadItemData task;
    task.setPortal(portal.get());
    task.setResponseFilename(folder.filePath(QStringLiteral("data.bin")));
    // Marks the task busy by hand. Unlike the item, group and resource downloads, this one must
    // still send its request.
    task.setReadyState(PortalReadyStateLoading);
    Task_log log(task);
    // The transfer is cut short on purpose, so the result of run() is not asserted.
    run(task, [&task] { task.downloadItemData(item_with(QStringLiteral("half"))); });
    ASSERT_EQ(sharing_requests().size(), 1);
    EXPECT_EQ(sharing_requests()[0].path, QStringLiteral("/sharing/rest/content/items/half/data"));
    // Half the bytes in: 1 for the request and half of the other 99.
    EXPECT_NE(std::find(log.percentages.begin(), log.percentages.end(), 50), log.percentages.end());
}

TEST_F(Portal_download_test, UserContentListsTheFolderItemsWithTheirOwnerFolder)
{
    // Two items of one user that differ in ownerFolder: root1 has none and inside1 lies in f1, so
    // each listing below must hold exactly one of them.
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("root1") },
                           { QStringLiteral("owner"), QStringLiteral("user1") },
                           { QStringLiteral("thumbnail"), QStringLiteral("thumbnail/r.png") },
                           { QStringLiteral("addedByTest"), true } },
            QVariantMap { { QStringLiteral("id"), QStringLiteral("inside1") },
                { QStringLiteral("owner"), QStringLiteral("user1") },
                { QStringLiteral("ownerFolder"), QStringLiteral("f1") },
                { QStringLiteral("addedByTest"), true } } } } });
    // The listing is asked for without a user name, so it needs a signed-in user; without one it
    // fails with code 5, as the table above shows.
    ASSERT_TRUE(sign_in_as_user1());
    PortalDownloadUserContent task;
    task.setPortal(portal.get());
    ASSERT_TRUE(run(task, [&task] { task.downloadUserContent(); }));
    // Signing in must leave no entry in this count.
    ASSERT_EQ(sharing_requests().size(), 1);
    EXPECT_EQ(sharing_requests()[0].path, QStringLiteral("/sharing/rest/content/users/user1"));
    ASSERT_EQ(task.items().size(), 1);
    EXPECT_EQ(task.items()[0].itemId(), QStringLiteral("root1"));
    EXPECT_TRUE(task.items()[0].ownerFolder().isEmpty());
    EXPECT_FALSE(task.items()[0].thumbnailUrl().isEmpty());
    ASSERT_EQ(task.folders().size(), 1);
    EXPECT_EQ(task.username(), QStringLiteral("user1"));

    // Reuses the task, so a count of one also shows that the new listing replaces the old one
    // instead of being added to it.
    ASSERT_TRUE(run(task, [&task] { task.downloadUserContent(QStringLiteral("f1")); }));
    EXPECT_EQ(task.currentFolder().folderId(), QStringLiteral("f1"));
    ASSERT_EQ(task.items().size(), 1);
    EXPECT_EQ(task.items()[0].ownerFolder(), QStringLiteral("f1"));
}

TEST_F(Portal_download_test, ResourcesPageForwardAndBackWithinTheList)
{
    // 25 entries make two full pages of ten and a last one of five. The numbers are padded to two
    // digits, r01.txt to r25.txt, so that sorting by name keeps them in number order.
    QVariantList resources;
    for (int i = 1; i <= 25; ++i)
        resources.append(
            QVariantMap { { QStringLiteral("key"), QStringLiteral("r%1.txt").arg(i, 2, 10, QLatin1Char('0')) },
                { QStringLiteral("text"), QStringLiteral("x") } });
    control(QVariantMap { { QStringLiteral("resources"), resources } });
    PortalDownloadResources task;
    task.setPortal(portal.get());
    // Answers "start/num" of the latest request and empties the record, so each call tells only
    // what was sent since the one before, and "nothing" means no request went out.
    auto sent_start = [] {
        const QList<RecordedRequest> requests = sharing_requests();
        server->clearRequests();
        if (requests.isEmpty())
            return QStringLiteral("nothing");
        return item_of(form_of(requests.last()), QStringLiteral("start")) + QLatin1Char('/')
            + item_of(form_of(requests.last()), QStringLiteral("num"));
    };
    ASSERT_TRUE(run(task, [&task] { task.downloadResources(); }));
    EXPECT_EQ(sent_start(), QStringLiteral("1/10"));
    EXPECT_EQ(task.resources().size(), 10);
    EXPECT_EQ(task.total(), 25);
    ASSERT_TRUE(run(task, [&task] { task.downloadNextResources(); }));
    EXPECT_EQ(sent_start(), QStringLiteral("11/10"));
    ASSERT_TRUE(run(task, [&task] { task.downloadNextResources(); }));
    EXPECT_EQ(sent_start(), QStringLiteral("21/10"));
    // The next page would start at 21 + 10 = 31, past the total of 25, and -1 marks that there is
    // none.
    EXPECT_EQ(task.nextStart(), -1);
    // Called directly and not through run(), because without a request there is no completion to
    // wait for.
    task.downloadNextResources();
    EXPECT_EQ(sent_start(), QStringLiteral("nothing"));
    // One page back from 21 is 21 - 10 = 11.
    ASSERT_TRUE(run(task, [&task] { task.downloadPreviousResources(); }));
    EXPECT_EQ(sent_start(), QStringLiteral("11/10"));
    // Starts in the middle of a page, so that stepping back ten would give 5 - 10 = -5.
    ASSERT_TRUE(run(task, [&task] { task.downloadResources(5, 10); }));
    // Called only to drop the request just made; its answer is not needed.
    sent_start();
    ASSERT_TRUE(run(task, [&task] { task.downloadPreviousResources(); }));
    // The start is raised to 1 while the page size stays 10, so this page overlaps the one that
    // began at 5.
    EXPECT_EQ(sent_start(), QStringLiteral("1/10")) << "never before the first";
    // Already at the first entry, so there is no earlier page to ask for.
    task.downloadPreviousResources();
    EXPECT_EQ(sent_start(), QStringLiteral("nothing"));
}

TEST_F(Portal_download_test, GroupResourceAndThumbnailDownloadsReachTheirPaths)
{
    control(QVariantMap { { QStringLiteral("groups"),
                              QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("g1") },
                                  { QStringLiteral("title"), QStringLiteral("Crew") } } } },
        { QStringLiteral("resources"),
            QVariantList { QVariantMap { { QStringLiteral("key"), QStringLiteral("k1") },
                { QStringLiteral("text"), QStringLiteral("hello") } } } } });
    PortalDownloadGroupInfo group;
    group.setPortal(portal.get());
    ASSERT_TRUE(run(group, [&group] { group.downloadGroupInfo(QStringLiteral("g1")); }));
    EXPECT_EQ(group.groupInfo().title(), QStringLiteral("Crew"));
    PortalDownloadResourceData resource;
    resource.setPortal(portal.get());
    ASSERT_TRUE(run(resource, [&resource] { resource.downloadResourceData(QStringLiteral("k1")); }));
    // No response filename was set on this task, so the content is read back as text.
    EXPECT_EQ(resource.responseText(), QStringLiteral("hello"));
    // This second call must keep the requests recorded so far, because the path list at the end
    // spans both halves of the test.
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("pic1") },
            { QStringLiteral("owner"), QStringLiteral("user1") },
            { QStringLiteral("access"), QStringLiteral("public") },
            { QStringLiteral("thumbnail"), QStringLiteral("thumbnail/p.png") },
            { QStringLiteral("addedByTest"), true } } } } });
    PortalDownloadItemThumbnail thumbnail;
    thumbnail.setPortal(portal.get());
    ASSERT_TRUE(run(thumbnail, [&thumbnail] {
        thumbnail.downloadItemThumbnail(item_with(QStringLiteral("pic1"), QStringLiteral("thumbnail/p.png")));
    }));
    EXPECT_EQ(thumbnail.responseContentType(), QStringLiteral("image/png"));
    // Paths are compared in the order sent. The slash inside the thumbnail name arrives as %2F, so
    // the name stays one segment below info.
    EXPECT_EQ(paths(sharing_requests()),
        (QStringList { QStringLiteral("/sharing/rest/community/groups/g1"),
            QStringLiteral("/sharing/rest/portals/self/resources/k1"),
            QStringLiteral("/sharing/rest/content/items/pic1/info/thumbnail%2Fp.png") }));
}

} // namespace
