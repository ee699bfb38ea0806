// Downloads and searches against the portal stand-in: paging over an index
// of 60 items, what each download sends, the status steps each method
// takes, whole-response values and lists.

#include "PortalStandInFixture.h"

#include "portal/QmlPortalAnalyze.h"
#include "portal/QmlPortalDownloadGroupInfo.h"
#include "portal/QmlPortalDownloadInfo.h"
#include "portal/QmlPortalDownloadItemData.h"
#include "portal/QmlPortalDownloadItemInfo.h"
#include "portal/QmlPortalDownloadItemThumbnail.h"
#include "portal/QmlPortalDownloadResourceData.h"
#include "portal/QmlPortalDownloadResources.h"
#include "portal/QmlPortalDownloadUserContent.h"
#include "portal/QmlPortalDownloadUserInfo.h"
#include "portal/QmlPortalDownloadUserThumbnail.h"
#include "portal/QmlPortalFolderInfo.h"
#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalSearchGroups.h"
#include "portal/QmlPortalSearchItems.h"
#include "portal/QmlPortalSearchParameters.h"
#include "portal/QmlPortalSearchUsers.h"
#include "portal/QmlPortalUserInfo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// Drives portal request wrappers against a local portal server and checks what they send, which
// statuses they pass through and what they hold afterwards. A test seeds the server with
// control(), makes a wrapper with request(), calls its method and runs an event loop in
// waitForEnd() or waitForNextStatus(), because an answer can only arrive while events are
// processed. It then compares the wrapper's properties with server->requests(). Portal and server
// belong to the fixture and are shared by all requests of a test, so the record has to be empty
// before a call whose requests are counted.
class PortalDownloads : public PortalStandInFixture
{
protected:
    // Makes the wrapper by its type name, narrows it to T and gives it the shared portal; the
    // caller owns the result. A name that does not yield a T fails the expectation and returns an
    // empty pointer, so name and T must belong together: the tests use the result without checking
    // it.
    template <typename T>
    std::unique_ptr<T> request(const QString& type)
    {
        std::unique_ptr<QObject> object = make(type);
        auto* typed = qobject_cast<T*>(object.release());
        EXPECT_TRUE(typed) << type.toStdString();
        if (typed)
            typed->setPortal(portal);
        return std::unique_ptr<T>(typed);
    }

    // Runs the event loop until the request is Completed or Errored.
    static bool waitForEnd(QmlPortalTask* task)
    {
        QEventLoop loop;
        // Ties the connection below to this call. When the context is destroyed on return, the
        // connection goes with it, so a later status change cannot run a lambda whose captured
        // loop no longer exists.
        QObject context;
        // Ready does not count as ended, so this also works for requests that stay Ready until
        // their answer arrives.
        auto ended = [task] {
            return task->requestStatus() == QmlEnums::PortalRequestStatusCompleted
                || task->requestStatus() == QmlEnums::PortalRequestStatusErrored;
        };
        QObject::connect(task, &QmlPortalTask::requestStatusChanged, &context, [&] {
            if (ended())
                loop.quit();
        });
        // An answer that never comes ends the wait after 30 seconds and fails the test instead of
        // hanging it.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        // A request that has already ended emits no further signal, and entering the loop then
        // would wait out the full 30 seconds. The other side of this check is that a reused
        // request still showing Completed from an earlier run returns at once.
        if (!ended())
            loop.exec();
        // Read from the task once more, so a wait that timed out gives false.
        return ended();
    }

    // Runs the event loop until the request's next status change.
    static bool waitForNextStatus(QmlPortalTask* task)
    {
        QEventLoop loop;
        QObject context;
        // Becomes true only through a signal seen during this call, so the timeout path returns
        // false.
        bool changed = false;
        QObject::connect(task, &QmlPortalTask::requestStatusChanged, &context, [&] {
            changed = true;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        // Entered whatever the current status is, so the change must still lie ahead. This suits a
        // wrapper that is already Completed from an earlier download, where waitForEnd() would not
        // wait. Called after the last change, it would run into the timeout and return false.
        loop.exec();
        return changed;
    }

    // Parameters travel in the URL for GET and in the URL-encoded body otherwise. Reading both
    // through one helper keeps the expectations independent of the method a request uses.
    static QUrlQuery queryOf(const RecordedRequest& request)
    {
        return QUrlQuery(request.method == QLatin1String("GET") ? request.query : QString::fromUtf8(request.body));
    }

    // Seeds the server with public items of user1. The index is padded to two digits, so 7 becomes
    // p07 and 59 becomes p59. Each title contains the word Paged, which the search tests look for.
    void addItems(int count)
    {
        QVariantList items;
        for (int i = 0; i < count; ++i)
            items << QVariantMap { { QStringLiteral("id"), QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')) },
                { QStringLiteral("owner"), QStringLiteral("user1") },
                { QStringLiteral("title"), QStringLiteral("Paged %1").arg(i) },
                { QStringLiteral("access"), QStringLiteral("public") }, { QStringLiteral("addedByTest"), true } };
        control(QVariantMap { { QStringLiteral("items"), items } });
    }
};

// Follows one search object from its defaults through three pages, past the last page, and back to
// pages before the current one.
TEST_F(PortalDownloads, SearchPagesWalkTheIndexAndANewSearchReadsItsDefaults)
{
    // At 25 a page, 60 items give the pages 1 to 25, 26 to 50 and 51 to 60, so the last one is
    // short.
    addItems(60);
    auto search = request<QmlPortalSearchItems>(QStringLiteral("PortalSearchItems"));
    EXPECT_EQ(search->start(), 1);
    EXPECT_EQ(search->limit(), 10);
    // Here -1 means that there is no next page; for the total below it means that no response has
    // been read yet.
    EXPECT_EQ(search->nextStart(), -1);
    EXPECT_EQ(search->totalResults(), -1);
    EXPECT_TRUE(search->query().isEmpty());
    QQmlListProperty<QmlPortalItemInfo> results = search->results();
    EXPECT_EQ(results.count(&results), 0);

    // Nothing to send: the status stays as it was.
    server->clearRequests();
    search->searchNextItems();
    search->searchPreviousItems();
    EXPECT_EQ(search->requestStatus(), QmlEnums::PortalRequestStatusReady);
    EXPECT_TRUE(server->requests().isEmpty());

    // The values are set by property name, as a QML document would set them. The names must match
    // declared properties exactly: for an unknown name QObject::setProperty() only adds a dynamic
    // property.
    auto parameters = make(QStringLiteral("PortalSearchParameters"));
    parameters->setProperty("query", QStringLiteral("paged"));
    parameters->setProperty("limit", 25);
    // make() hands back a plain QObject, so this cast relies on the type name given above.
    search->searchItems(static_cast<QmlPortalSearchParameters*>(parameters.get()));
    QStringList starts;
    for (;;) {
        // One round per page, with the search already started by the line before the loop or by
        // the end of the previous round.
        ASSERT_TRUE(waitForEnd(search.get()));
        ASSERT_EQ(search->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
        starts << QString::number(search->start());
        results = search->results();
        // The page that starts at 51 holds the remaining 60 - 50 = 10 items.
        EXPECT_EQ(results.count(&results), search->start() == 51 ? 10 : 25);
        EXPECT_EQ(search->totalResults(), 60);
        // Apart from a failed assertion this is the way out of the loop, so the last page has to
        // report that nothing follows it.
        if (search->nextStart() == -1)
            break;
        search->searchNextItems();
        // The status must have left Completed before the next round, or waitForEnd() would take
        // the previous page's end for the new one and the checks would read old results.
        ASSERT_EQ(search->requestStatus(), QmlEnums::PortalRequestStatusInProgress);
    }
    EXPECT_EQ(starts, (QStringList { QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("51") }));
    // This is the request for the third page. It shows that searchNextItems() carries the query
    // and page size along, although the parameters object was passed for the first page only.
    const RecordedRequest last = server->requests().last();
    EXPECT_EQ(last.path, QStringLiteral("/sharing/rest/search"));
    EXPECT_EQ(queryOf(last).queryItemValue(QStringLiteral("q")), QStringLiteral("paged"));
    EXPECT_EQ(queryOf(last).queryItemValue(QStringLiteral("num")), QStringLiteral("25"));
    EXPECT_EQ(queryOf(last).queryItemValue(QStringLiteral("f")), QStringLiteral("json"));

    // The page after the last sends nothing and leaves Completed.
    server->clearRequests();
    search->searchNextItems();
    EXPECT_EQ(search->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    EXPECT_TRUE(server->requests().isEmpty());

    // Previous pages never start below 1.
    for (const int from : { 11, 5 }) {
        // Writing the JSON places the search on a page that was not fetched. With 10 per page, the
        // page before 11 starts at 11 - 10 = 1. From 5 the same sum gives -5, and the start sent
        // must still be 1.
        search->setJson({ { QStringLiteral("start"), from }, { QStringLiteral("num"), 10 },
            { QStringLiteral("query"), QStringLiteral("paged") } });
        server->clearRequests();
        search->searchPreviousItems();
        ASSERT_TRUE(waitForEnd(search.get()));
        ASSERT_EQ(server->requests().size(), 1);
        EXPECT_EQ(queryOf(server->requests().first()).queryItemValue(QStringLiteral("start")), QStringLiteral("1"))
            << from;
    }
}

// Runs a table of calls, each with a fresh wrapper, and compares the path and the parameter names
// that reached the server. Values are not compared, so a change to what a parameter contains
// passes here.
TEST_F(PortalDownloads, EveryDownloadAndSearchSendsItsPathAndFields)
{
    // The sign-in is why each row expects a token, and it provides the user whose thumbnail and
    // content are requested.
    ASSERT_TRUE(signInAsUser1());
    // Provides the group g1, the resource notes.txt and the item d2 in folder f1, which rows below
    // ask for by these names.
    control(QVariantMap { { QStringLiteral("groups"),
                              QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("g1") },
                                  { QStringLiteral("title"), QStringLiteral("Crew") },
                                  { QStringLiteral("owner"), QStringLiteral("user1") },
                                  { QStringLiteral("access"), QStringLiteral("public") } } } },
        { QStringLiteral("resources"),
            QVariantList { QVariantMap { { QStringLiteral("key"), QStringLiteral("notes.txt") },
                { QStringLiteral("text"), QStringLiteral("hello") } } } },
        { QStringLiteral("items"),
            QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("d2") },
                { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("ownerFolder"), QStringLiteral("f1") },
                { QStringLiteral("addedByTest"), true } } } } });
    // The thumbnail row borrows this object by reference, so it must stay alive until the loop
    // over the rows is done.
    std::unique_ptr<QmlPortalUserInfo> signedIn(portal->user());
    auto parameters = make(QStringLiteral("PortalSearchParameters"));
    parameters->setProperty("query", QStringLiteral("crew"));
    parameters->setProperty("sortField", QStringLiteral("title"));
    // A borrowed view of the parameters, shared by the three search rows; the owning pointer above
    // keeps it valid.
    auto* search = static_cast<QmlPortalSearchParameters*>(parameters.get());

    // Expected names must be written in sorted order, because the loop sorts what was sent before
    // comparing. The rows for resource data and for the user thumbnail list no f: their answer is
    // the content itself and not a JSON document.
    const std::vector<RequestCase> rows {
        { QStringLiteral("PortalDownloadInfo"),
            [](QObject* t) {
                // The id takes the place of self in the path; downloadInfo() without arguments
                // asks for portals/self instead.
                static_cast<QmlPortalDownloadInfo*>(t)->downloadInfo(
                    QStringLiteral("org1"), QStringLiteral("de"), QStringLiteral("CH"));
            },
            QStringLiteral("/sharing/rest/portals/org1"),
            { QStringLiteral("culture"), QStringLiteral("f"), QStringLiteral("region"), QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadGroupInfo"),
            [](QObject* t) { static_cast<QmlPortalDownloadGroupInfo*>(t)->downloadGroupInfo(QStringLiteral("g1")); },
            QStringLiteral("/sharing/rest/community/groups/g1"), { QStringLiteral("f"), QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadResourceData"),
            [](QObject* t) {
                static_cast<QmlPortalDownloadResourceData*>(t)->downloadResourceData(QStringLiteral("notes.txt"));
            },
            QStringLiteral("/sharing/rest/portals/self/resources/notes.txt"), { QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadUserInfo"),
            [](QObject* t) { static_cast<QmlPortalDownloadUserInfo*>(t)->downloadUserInfo(QStringLiteral("user1")); },
            QStringLiteral("/sharing/rest/community/users/user1"), { QStringLiteral("f"), QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadUserThumbnail"),
            [&](QObject* t) { static_cast<QmlPortalDownloadUserThumbnail*>(t)->downloadUserThumbnail(signedIn.get()); },
            QStringLiteral("/sharing/rest/community/users/user1/info/u1.png"), { QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadItemInfo"),
            [](QObject* t) { static_cast<QmlPortalDownloadItemInfo*>(t)->downloadItemInfo(QStringLiteral("d2")); },
            QStringLiteral("/sharing/rest/content/items/d2"), { QStringLiteral("f"), QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadUserContent"),
            [](QObject* t) {
                // Only the folder is passed. The user segment of the expected path comes from the
                // signed-in user.
                static_cast<QmlPortalDownloadUserContent*>(t)->downloadUserContent(QStringLiteral("f1"));
            },
            QStringLiteral("/sharing/rest/content/users/user1/f1"), { QStringLiteral("f"), QStringLiteral("token") } },
        { QStringLiteral("PortalDownloadResources"),
            [](QObject* t) { static_cast<QmlPortalDownloadResources*>(t)->downloadResources(11, 5); },
            QStringLiteral("/sharing/rest/portals/self/resources"),
            { QStringLiteral("f"), QStringLiteral("num"), QStringLiteral("start"), QStringLiteral("token") } },
        { QStringLiteral("PortalSearchItems"),
            [&](QObject* t) { static_cast<QmlPortalSearchItems*>(t)->searchItems(search); },
            QStringLiteral("/sharing/rest/search"),
            { QStringLiteral("f"), QStringLiteral("q"), QStringLiteral("sortField"), QStringLiteral("token") } },
        { QStringLiteral("PortalSearchGroups"),
            [&](QObject* t) { static_cast<QmlPortalSearchGroups*>(t)->searchGroups(search); },
            QStringLiteral("/sharing/rest/community/groups"),
            { QStringLiteral("f"), QStringLiteral("q"), QStringLiteral("sortField"), QStringLiteral("token") } },
        { QStringLiteral("PortalSearchUsers"),
            [&](QObject* t) { static_cast<QmlPortalSearchUsers*>(t)->searchUsers(search); },
            QStringLiteral("/sharing/rest/community/users"),
            { QStringLiteral("f"), QStringLiteral("q"), QStringLiteral("sortField"), QStringLiteral("token") } },
    };
    for (const RequestCase& row : rows) {
        // Owned for one round only, so a row's wrapper is gone before the next row starts.
        const std::unique_ptr<QmlPortalTask> owned = taskFor(row);
        QmlPortalTask* task = owned.get();
        ASSERT_TRUE(task);
        row.start(task);
        // Errored is accepted as well, since this test is about what was sent and not about the
        // answer.
        ASSERT_TRUE(waitForEnd(task)) << row.type.toStdString();
        const QList<RecordedRequest> sent = server->requests();
        // Besides guarding first() below, this shows that a call causes no additional request,
        // such as another sign-in.
        ASSERT_EQ(sent.size(), 1) << row.type.toStdString();
        EXPECT_EQ(sent.first().path, row.path) << row.type.toStdString();
        QStringList fields;
        // Repeated names stay in the list, so a parameter sent twice makes the comparison fail.
        for (const auto& item : queryOf(sent.first()).queryItems())
            fields << item.first;
        fields.sort();
        EXPECT_EQ(fields, row.fields) << row.type.toStdString();
    }
}

// Covers properties that replace a whole response: what null does, when a signal is emitted and
// whether the value reaches the stored JSON.
TEST_F(PortalDownloads, WholeResponseValuesFollowTheirOwnNullAndSignalRules)
{
    auto download = request<QmlPortalDownloadItemInfo>(QStringLiteral("PortalDownloadItemInfo"));
    auto item = make(QStringLiteral("PortalItemInfo"));
    static_cast<QmlPortalItemInfo*>(item.get())->setTitle(QStringLiteral("Mine"));
    SignalOrder order(download.get());
    download->setItemInfo(nullptr);
    EXPECT_TRUE(order.names.isEmpty());
    download->setItemInfo(static_cast<QmlPortalItemInfo*>(item.get()));
    EXPECT_EQ(order.names, QStringList { QStringLiteral("itemInfoChanged") });
    // itemInfo() returns an object that the caller has to delete. The temporary unique_ptr does so
    // at the end of the statement, after the title has been read.
    EXPECT_EQ(std::unique_ptr<QmlPortalItemInfo>(download->itemInfo())->title(), QStringLiteral("Mine"));
    download->setItemInfo(nullptr);
    // The title survives the null, so null is ignored and does not clear the value.
    // PortalDownloadInfo differs: setInfo(nullptr) empties its JSON, as a later test shows.
    EXPECT_EQ(download->json().value(QStringLiteral("title")).toString(), QStringLiteral("Mine"));

    // The analysis' proposal compares as a map.
    auto analyze = request<QmlPortalAnalyze>(QStringLiteral("PortalAnalyze"));
    QSignalSpy proposed(analyze.get(), &QmlPortalAnalyze::publishParametersChanged);
    const QVariantMap parameters { { QStringLiteral("name"), QStringLiteral("roads") } };
    analyze->setPublishParameters(parameters);
    // An equal map written again must not signal; a setter that signalled on each write would
    // bring the count to two.
    analyze->setPublishParameters(parameters);
    EXPECT_EQ(proposed.count(), 1);
    EXPECT_EQ(analyze->publishParameters(), parameters);
}

// Result lists build their entries on request. The test pins down who owns such an entry, what an
// index past the end gives, and how odd or very long responses are read.
TEST_F(PortalDownloads, ResultListsReadEachResponseOnceAndHandOutNewChildren)
{
    addItems(3);
    auto search = request<QmlPortalSearchItems>(QStringLiteral("PortalSearchItems"));
    auto parameters = make(QStringLiteral("PortalSearchParameters"));
    parameters->setProperty("query", QStringLiteral("paged"));
    search->searchItems(static_cast<QmlPortalSearchParameters*>(parameters.get()));
    ASSERT_TRUE(waitForEnd(search.get()));
    QQmlListProperty<QmlPortalItemInfo> results = search->results();
    ASSERT_EQ(results.count(&results), 3);
    QmlPortalItemInfo* first = results.at(&results, 0);
    QmlPortalItemInfo* again = results.at(&results, 0);
    // Two reads of the same index give different objects with the same content, so entries must be
    // compared by id and not by pointer.
    EXPECT_NE(first, again);
    // The search object is the parent and deletes its children, which is why these raw pointers
    // need no delete here.
    EXPECT_EQ(first->parent(), search.get());
    EXPECT_EQ(first->itemId(), again->itemId());
    // With three entries, index 3 is one past the end and gives null.
    EXPECT_EQ(results.at(&results, 3), nullptr);

    // A new response replaces what the list shows.
    search->setJson({ { QStringLiteral("results"), QVariantList { QVariantMap { { QStringLiteral("id"), 1 } }, 7 } } });
    // The property is fetched again after the JSON was replaced, so that the count and entries
    // below belong to the new response.
    results = search->results();
    ASSERT_EQ(results.count(&results), 2);
    // The id was given as the number 1 and is read as text.
    EXPECT_EQ(results.at(&results, 0)->itemId(), QStringLiteral("1"));
    // The bare 7 is not an object. It still counts as an entry, so the indexes of its neighbours
    // do not shift, and its wrapper is empty.
    EXPECT_TRUE(results.at(&results, 1)->isEmpty());

    // A page of 10^5 entries is counted and read without a wrapper per
    // entry.
    QVariantList many;
    many.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        many << QVariantMap { { QStringLiteral("id"), 2 } };
    search->setJson({ { QStringLiteral("results"), many } });
    results = search->results();
    EXPECT_EQ(results.count(&results), 100000);
    // The unique_ptr deletes the entry here although it has a parent. A QObject removes itself
    // from its parent when it is destroyed, so the search does not delete it a second time.
    EXPECT_EQ(std::unique_ptr<QmlPortalItemInfo>(results.at(&results, 99999))->itemId(), QStringLiteral("2"));
}

// Takes several kinds of download through one signed-in portal. They differ in whether InProgress
// is set before the method returns, and that decides which wait helper fits and what can be
// checked right after the call.
TEST_F(PortalDownloads, DownloadsSendTheirPathsAndTakeTheirStatusSteps)
{
    ASSERT_TRUE(signInAsUser1());
    // The text is 3 * 1024 * 1024 = 3145728 characters long, each of them one byte, so the file
    // written later must have exactly that size.
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("d1") },
            { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("title"), QStringLiteral("Data") },
            { QStringLiteral("thumbnail"), QStringLiteral("t.png") },
            { QStringLiteral("dataText"), QString(3 * 1024 * 1024, QLatin1Char('x')) },
            { QStringLiteral("addedByTest"), true } } } } });

    auto info = request<QmlPortalDownloadInfo>(QStringLiteral("PortalDownloadInfo"));
    info->downloadInfo();
    // No event has been processed since the call, so the status must have been set inside
    // downloadInfo() itself.
    EXPECT_EQ(info->requestStatus(), QmlEnums::PortalRequestStatusInProgress);
    ASSERT_TRUE(waitForEnd(info.get()));
    EXPECT_EQ(server->requests().last().path, QStringLiteral("/sharing/rest/portals/self"));
    EXPECT_FALSE(std::unique_ptr<QmlPortalInfo>(info->info())->isEmpty());
    // Null clears the stored response here, while setUserInfo() further down ignores it.
    info->setInfo(nullptr);
    EXPECT_TRUE(info->json().isEmpty());

    auto user = request<QmlPortalDownloadUserInfo>(QStringLiteral("PortalDownloadUserInfo"));
    // Without a name the request goes to community/self, the signed-in user.
    user->downloadUserInfo();
    ASSERT_TRUE(waitForEnd(user.get()));
    EXPECT_EQ(server->requests().last().path, QStringLiteral("/sharing/rest/community/self"));
    std::unique_ptr<QmlPortalUserInfo> me(user->userInfo());
    EXPECT_EQ(me->username(), QStringLiteral("user1"));
    // userInfo writes change the value without a signal; null is ignored.
    SignalOrder userOrder(user.get());
    me->setFullName(QStringLiteral("Someone"));
    user->setUserInfo(me.get());
    user->setUserInfo(nullptr);
    EXPECT_TRUE(userOrder.names.isEmpty());
    // Read through a new wrapper, so the name must come from the request's stored value and not
    // from the edited object.
    EXPECT_EQ(std::unique_ptr<QmlPortalUserInfo>(user->userInfo())->fullName(), QStringLiteral("Someone"));

    auto item = make(QStringLiteral("PortalItemInfo"));
    auto* itemInfo = static_cast<QmlPortalItemInfo*>(item.get());
    // The path of the thumbnail is built from these two values: d1 and t.png lead to
    // content/items/d1/info/t.png.
    itemInfo->setItemId(QStringLiteral("d1"));
    itemInfo->setThumbnail(QStringLiteral("t.png"));

    // Thumbnails take no InProgress step.
    auto thumbnail = request<QmlPortalDownloadItemThumbnail>(QStringLiteral("PortalDownloadItemThumbnail"));
    thumbnail->downloadItemThumbnail(itemInfo);
    EXPECT_EQ(thumbnail->requestStatus(), QmlEnums::PortalRequestStatusReady);
    // Waits for the very next change and not for the end. That this first change already shows
    // Completed proves that no InProgress step came between.
    ASSERT_TRUE(waitForNextStatus(thumbnail.get()));
    EXPECT_EQ(thumbnail->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    EXPECT_EQ(server->requests().last().path, QStringLiteral("/sharing/rest/content/items/d1/info/t.png"));
    // The answer is an image, so no JSON format is asked for.
    EXPECT_FALSE(queryOf(server->requests().last()).hasQueryItem(QStringLiteral("f")));

    // Item data: null does nothing; the body (3 MB: the stand-in keeps
    // control documents up to 4 MB) streams into the file.
    auto data = request<QmlPortalDownloadItemData>(QStringLiteral("PortalDownloadItemData"));
    SignalOrder dataOrder(data.get());
    data->downloadItemData(nullptr);
    EXPECT_TRUE(dataOrder.names.isEmpty());
    // Removes the folder with its contents when the test ends, also after a failed assertion.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    // The target has to be known before the download starts, since the body is written there as it
    // arrives.
    data->setResponseFilename(QUrl::fromLocalFile(path));
    data->downloadItemData(itemInfo);
    ASSERT_TRUE(waitForEnd(data.get()));
    EXPECT_EQ(data->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    EXPECT_EQ(server->requests().last().path, QStringLiteral("/sharing/rest/content/items/d1/data"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes.size(), 3 * 1024 * 1024);
    // Compared inside EXPECT_TRUE, so a mismatch prints a short message and not two arrays of 3
    // MB.
    EXPECT_TRUE(bytes == QByteArray(3 * 1024 * 1024, 'x'));

    // User content: no InProgress step; items carry their folder.
    auto content = request<QmlPortalDownloadUserContent>(QStringLiteral("PortalDownloadUserContent"));
    // This name does not reach the wire: the path checked below names user1, who is signed in.
    content->setUsername(QStringLiteral("someone-else"));
    content->downloadUserContent();
    EXPECT_EQ(content->requestStatus(), QmlEnums::PortalRequestStatusReady);
    ASSERT_TRUE(waitForNextStatus(content.get()));
    EXPECT_EQ(content->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    EXPECT_EQ(server->requests().last().path, QStringLiteral("/sharing/rest/content/users/user1"));
    QQmlListProperty<QmlPortalItemInfo> items = content->items();
    // The item d1 from above is among them; a lower bound leaves room for other items the server
    // holds for this user.
    EXPECT_GE(items.count(&items), 1);

    // A folder's items carry it as their ownerFolder.
    control(QVariantMap { { QStringLiteral("items"),
        QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("inside1") },
            { QStringLiteral("owner"), QStringLiteral("user1") },
            { QStringLiteral("ownerFolder"), QStringLiteral("f1") }, { QStringLiteral("addedByTest"), true } } } } });
    content->downloadUserContent(QStringLiteral("f1"));
    // The earlier download may still show as Completed, which waitForEnd() would accept before the
    // new answer is in.
    ASSERT_TRUE(waitForNextStatus(content.get()));
    EXPECT_EQ(std::unique_ptr<QmlPortalFolderInfo>(content->currentFolder())->folderId(), QStringLiteral("f1"));
    items = content->items();
    ASSERT_EQ(items.count(&items), 1);
    std::unique_ptr<QmlPortalItemInfo> inside(items.at(&items, 0));
    EXPECT_EQ(inside->itemId(), QStringLiteral("inside1"));
    EXPECT_EQ(inside->ownerFolder(), QStringLiteral("f1"));
}

// A download into a file replaces it only when the whole data arrived: an
// error answer, an error object in place of the data and a transfer cut
// short leave the file as it was, and the request ends Errored.
TEST_F(PortalDownloads, OnlyAWholeDownloadReplacesTheResponseFile)
{
    // Each round puts a known file in place, lets one kind of failure happen and then looks at the
    // file and at the folder around it.
    ASSERT_TRUE(signInAsUser1());
    // One failure per round: an HTTP error status, an error object sent in place of the data, and
    // a connection dropped at 1000, far short of the 200000 characters the item holds.
    const QVariantList failures {
        QVariantMap { { QStringLiteral("status"), 500 } },
        QVariantMap { { QStringLiteral("code"), 400 }, { QStringLiteral("message"), QStringLiteral("No such data") } },
        QVariantMap { { QStringLiteral("dropAfter"), 1000 } },
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.bin"));
    for (int i = 0; i < failures.size(); ++i) {
        // Each round uses an item of its own, broken0 to broken2, so a failure set up for one
        // round cannot affect another.
        const QString id = QStringLiteral("broken%1").arg(i);
        control(QVariantMap { { QStringLiteral("items"),
            QVariantList {
                QVariantMap { { QStringLiteral("id"), id }, { QStringLiteral("owner"), QStringLiteral("user1") },
                    { QStringLiteral("dataText"), QString(200000, QLatin1Char('y')) },
                    { QStringLiteral("failures"), QVariantMap { { QStringLiteral("data"), failures.at(i) } } },
                    { QStringLiteral("addedByTest"), true } } } } });
        {
            // The enclosing block closes the file before the download starts, so its text is
            // flushed and no open handle gets in the way of a replacement.
            QFile good(path);
            ASSERT_TRUE(good.open(QIODevice::WriteOnly));
            good.write("the good file");
        }
        auto item = make(QStringLiteral("PortalItemInfo"));
        static_cast<QmlPortalItemInfo*>(item.get())->setItemId(id);
        auto data = request<QmlPortalDownloadItemData>(QStringLiteral("PortalDownloadItemData"));
        data->setResponseFilename(QUrl::fromLocalFile(path));
        data->downloadItemData(static_cast<QmlPortalItemInfo*>(item.get()));
        ASSERT_TRUE(waitForEnd(data.get())) << i;
        EXPECT_EQ(data->requestStatus(), QmlEnums::PortalRequestStatusErrored) << i;
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == QByteArray("the good file")) << i;
        // The whole folder is listed, so a partial or temporary file left beside kept.bin fails
        // the test too.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("kept.bin") }) << i;
    }
}

// A 5 MB item streams into the file byte for byte; a redirect's own body
// never reaches the file, which holds what the redirect leads to.
TEST_F(PortalDownloads, AFiveMegabyteItemAndARedirectedOneStreamIntoTheFile)
{
    ASSERT_TRUE(signInAsUser1());
    // This is more than the 4 MB a control document may have, so the item is described by its size
    // and the server produces the bytes.
    constexpr int size = 5 * 1024 * 1024;
    // Both redirects lead to the data of the item big, so all three downloads must end with the
    // same content.
    const QString target = server->httpUrl(QStringLiteral("/sharing/rest/content/items/big/data")).toString();
    QVariantList items { QVariantMap { { QStringLiteral("id"), QStringLiteral("big") },
        { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("access"), QStringLiteral("public") },
        { QStringLiteral("dataSize"), size }, { QStringLiteral("addedByTest"), true } } };
    for (int status : { 301, 302 })
        items << QVariantMap { { QStringLiteral("id"), QStringLiteral("moved%1").arg(status) },
            { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("access"), QStringLiteral("public") },
            { QStringLiteral("failures"),
                QVariantMap { { QStringLiteral("data"),
                    QVariantMap { { QStringLiteral("status"), status }, { QStringLiteral("location"), target } } } } },
            { QStringLiteral("addedByTest"), true } };
    control(QVariantMap { { QStringLiteral("items"), items } });
    // Left uninitialised because the loop below writes every byte.
    QByteArray expected(size, Qt::Uninitialized);
    // Byte i holds i % 251, the pattern the server must produce as well: byte 250 is 250 and byte
    // 251 starts again at 0. As 251 does not divide the usual block sizes, a lost or repeated
    // block shows up. Leaving out 4096 bytes, for example, shifts the rest by 4096 % 251 = 80.
    for (int i = 0; i < size; ++i)
        expected[i] = char(i % 251);

    QTemporaryDir folder;
    for (const QString& id : { QStringLiteral("big"), QStringLiteral("moved301"), QStringLiteral("moved302") }) {
        const QString path = folder.filePath(id + QStringLiteral(".bin"));
        auto item = make(QStringLiteral("PortalItemInfo"));
        static_cast<QmlPortalItemInfo*>(item.get())->setItemId(id);
        auto data = request<QmlPortalDownloadItemData>(QStringLiteral("PortalDownloadItemData"));
        data->setResponseFilename(QUrl::fromLocalFile(path));
        // Makes first() below the item's own request, which for the moved items is the one
        // answered by the redirect.
        server->clearRequests();
        data->downloadItemData(static_cast<QmlPortalItemInfo*>(item.get()));
        ASSERT_TRUE(waitForEnd(data.get())) << id.toStdString();
        EXPECT_EQ(data->requestStatus(), QmlEnums::PortalRequestStatusCompleted) << id.toStdString();
        EXPECT_FALSE(queryOf(server->requests().first()).hasQueryItem(QStringLiteral("f"))) << id.toStdString();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << id.toStdString();
        const QByteArray bytes = written.readAll();
        EXPECT_EQ(bytes.size(), size) << id.toStdString();
        // The size alone would not reveal blocks in the wrong order, so the content is compared in
        // full.
        EXPECT_TRUE(bytes == expected) << id.toStdString();
    }
}

// A request that never reaches the portal: Errored with the transport's
// "Network Error " text and its number.
TEST_F(PortalDownloads, ATransportFailureReadsAsANetworkError)
{
    auto closedObject = make(QStringLiteral("Portal"));
    auto* closed = qobject_cast<QmlPortal*>(closedObject.get());
    ASSERT_TRUE(closed);
    // Points at port 1 of the local machine, where no portal is expected to listen, so the
    // connection fails without any outside network.
    closed->setUrl(QUrl(QStringLiteral("http://127.0.0.1:1")));
    auto info = request<QmlPortalDownloadInfo>(QStringLiteral("PortalDownloadInfo"));
    // Replaces the working portal that request() has just set.
    info->setPortal(closed);
    info->downloadInfo();
    ASSERT_TRUE(waitForEnd(info.get()));
    EXPECT_EQ(info->requestStatus(), QmlEnums::PortalRequestStatusErrored);
    std::unique_ptr<QmlServiceError> error(info->requestError());
    // The number may be negative, and the pattern is anchored at the start only, so further text
    // may follow it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Network Error -?\\d+")).match(error->message()).hasMatch())
        << error->message().toStdString();
}

// Downloads one page of resources, then asks for the page before a made-up position and checks the
// start that is sent.
TEST_F(PortalDownloads, ResourcesPageWithoutAnInProgressStepAndNeverBelowTheFirst)
{
    ASSERT_TRUE(signInAsUser1());
    auto resources = request<QmlPortalDownloadResources>(QStringLiteral("PortalDownloadResources"));
    resources->downloadResources(1, 10);
    // Usable here because a new request is Ready, which does not count as ended.
    ASSERT_TRUE(waitForEnd(resources.get()));
    EXPECT_EQ(resources->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    const RecordedRequest sent = server->requests().last();
    EXPECT_EQ(sent.path, QStringLiteral("/sharing/rest/portals/self/resources"));
    EXPECT_EQ(queryOf(sent).queryItemValue(QStringLiteral("start")), QStringLiteral("1"));
    EXPECT_EQ(queryOf(sent).queryItemValue(QStringLiteral("num")), QStringLiteral("10"));

    // Going back 10 from 5 would give -5; the request must ask for start 1.
    resources->setJson({ { QStringLiteral("start"), 5 }, { QStringLiteral("num"), 10 } });
    server->clearRequests();
    SignalOrder order(resources.get());
    resources->downloadPreviousResources();
    // Checked before any event is processed: the call itself must not signal a status, which an
    // InProgress step would do.
    EXPECT_FALSE(order.names.contains(QStringLiteral("requestStatusChanged")));
    // The object is still Completed from the first page, so only a wait for the next change can
    // tell when the second answer is in.
    ASSERT_TRUE(waitForNextStatus(resources.get()));
    ASSERT_EQ(server->requests().size(), 1);
    EXPECT_EQ(queryOf(server->requests().first()).queryItemValue(QStringLiteral("start")), QStringLiteral("1"));
}

} // namespace
