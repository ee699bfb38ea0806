// The portal request base and the item and resource requests against the
// portal stand-in: the start protocol, refusals before sending, busy and
// null arguments, and one wire row per operation (method, path, fields as
// the stand-in recorded them).

#include "PortalStandInFixture.h"

#include "portal/QmlPortalAddItem.h"
#include "portal/QmlPortalAddResource.h"
#include "portal/QmlPortalAddResourceParameters.h"
#include "portal/QmlPortalAnalyze.h"
#include "portal/QmlPortalAnalyzeParameters.h"
#include "portal/QmlPortalDeleteItem.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalProgressInfo.h"
#include "portal/QmlPortalPublishItem.h"
#include "portal/QmlPortalPublishItemParameters.h"
#include "portal/QmlPortalRemoveResource.h"
#include "portal/QmlPortalServiceInfo.h"
#include "portal/QmlPortalShareItem.h"
#include "portal/QmlPortalShareItemParameters.h"
#include "portal/QmlPortalTask.h"
#include "portal/QmlPortalUpdateItem.h"

#include "core/QmlError.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <functional>

namespace {

// The form a request carried: its URL-encoded body, else its query; for a
// multipart body, the names of its parts.
QStringList fieldsOf(const RecordedRequest& request)
{
    QStringList names;
    // A multipart body opens with its boundary line, which starts with two hyphens, while a
    // URL-encoded form starts with a field name.
    if (request.body.startsWith("--")) {
        for (const QByteArray& line : request.body.split('\n')) {
            // For the line Content-Disposition: form-data; name="title" the match is at 32. The
            // name begins 6 characters later at 38 and its closing quote is at 43, which leaves 43
            // - 38 = 5 characters. A file part also has a filename, whose ending matches the same
            // text, but its own name comes first in the line and is the one found.
            const int at = line.indexOf("name=\"");
            if (at >= 0)
                names << QString::fromUtf8(line.mid(at + 6, line.indexOf('"', at + 6) - at - 6));
        }
    } else {
        QUrlQuery query(request.method == QLatin1String("GET") ? request.query : QString::fromUtf8(request.body));
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            names << item.first;
    }
    // Sorted, so that the order on the wire does not matter and the tables can list their names
    // alphabetically.
    names.sort();
    names.removeDuplicates();
    return names;
}

// Shared between recordWarning() and the test that reads it, because a Qt message handler is a
// plain function and cannot capture a local list. The list lives as long as the process, so it has
// to be cleared before each use.
QStringList& warnings()
{
    static QStringList lines;
    return lines;
}

// Keeps the text of warnings and drops other messages. Nothing is printed while it is installed,
// so it should stay in place only around the call being observed.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings() << message;
}

// Looks at the body only and expects it to be URL-encoded, so it fits the form posts and not
// multipart bodies. A missing key gives an empty string.
QString fieldOf(const RecordedRequest& request, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(key, QUrl::FullyDecoded);
}

// Starts portal item and resource requests and compares their status, error and signals with what
// the local portal server recorded. SetUp() provides item1 of user1, on which most operations
// work. request() leaves the portal unset, so a test has to call setPortal() itself, or can omit
// it to see the refusal. Refused calls end inside the method; the others end only when waitFor()
// lets events be processed.
class PortalRequests : public PortalStandInFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because control() talks to the server that the base fixture
        // provides.
        PortalStandInFixture::SetUp();
        control(QVariantMap { { QStringLiteral("items"),
            QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("item1") },
                { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("title"), QStringLiteral("A") },
                { QStringLiteral("addedByTest"), true } } } } });
    }

    // Makes a wrapper by its type name and passes ownership to the caller. The name must belong to
    // T; otherwise the expectation fails and the result is empty.
    template <typename T>
    std::unique_ptr<T> request(const QString& type)
    {
        std::unique_ptr<QObject> object = make(type);
        auto* typed = qobject_cast<T*>(object.get());
        EXPECT_TRUE(typed) << type.toStdString();
        object.release();
        return std::unique_ptr<T>(typed);
    }

    // Runs the event loop until the request leaves InProgress.
    static bool waitFor(QmlPortalTask* task)
    {
        QEventLoop loop;
        // Disconnects the lambda when the function returns, so a later status change cannot reach
        // the loop that is gone by then.
        QObject context;
        QObject::connect(task, &QmlPortalTask::requestStatusChanged, &context, [&] {
            if (task->requestStatus() != QmlEnums::PortalRequestStatusInProgress)
                loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        // Returns at once for a request that is not running. It therefore fits only operations
        // that set InProgress before their method returns; one that stays Ready until its answer
        // comes would pass as finished.
        if (task->requestStatus() == QmlEnums::PortalRequestStatusInProgress)
            loop.exec();
        return task->requestStatus() != QmlEnums::PortalRequestStatusInProgress;
    }

    // Gives an item with the fixed title Survey, which is why the add and update rows expect a
    // title field. No owner is set, and in that case the signed-in user appears in the path. An
    // empty id stands for an item that does not exist on the server yet.
    std::unique_ptr<QmlPortalItemInfo> itemInfo(const QString& id)
    {
        std::unique_ptr<QObject> object = make(QStringLiteral("PortalItemInfo"));
        auto* item = static_cast<QmlPortalItemInfo*>(object.release());
        item->setItemId(id);
        item->setTitle(QStringLiteral("Survey"));
        return std::unique_ptr<QmlPortalItemInfo>(item);
    }
};

// Looks at a task that has sent nothing: its defaults, which setters signal, and how its portal
// property behaves when given null or when the portal is destroyed.
TEST_F(PortalRequests, ANewTaskHoldsNothingAndItsPropertiesFollowTheirPatterns)
{
    auto task = request<QmlPortalTask>(QStringLiteral("PortalTask"));
    EXPECT_EQ(task->requestStatus(), QmlEnums::PortalRequestStatusReady);
    EXPECT_TRUE(task->json().isEmpty());
    EXPECT_TRUE(task->responseText().isEmpty());
    std::unique_ptr<QmlPortalProgressInfo> progress(task->requestProgress());
    std::unique_ptr<QmlPortalProgressInfo> again(task->requestProgress());
    EXPECT_TRUE(progress->isEmpty());
    // Each read gives a new object that the caller owns, hence the two unique_ptrs.
    EXPECT_NE(progress.get(), again.get());
    EXPECT_FALSE(task->rtObject());

    SignalOrder order(task.get());
    // Writing an empty path to a new task signals nothing, while the file name below signals on
    // both writes although the value is the same.
    task->setRequestPath(QString());
    task->setResponseFilename(QUrl::fromLocalFile(QStringLiteral("~/reply.json")));
    task->setResponseFilename(QUrl::fromLocalFile(QStringLiteral("~/reply.json")));
    EXPECT_EQ(order.names,
        (QStringList { QStringLiteral("responseFilenameChanged"), QStringLiteral("responseFilenameChanged") }));
    // The leading tilde is resolved when the name is set and does not remain in the stored path.
    EXPECT_FALSE(task->responseFilename().toLocalFile().startsWith(QLatin1Char('~')));

    task->setResponseText(QStringLiteral("body"));
    task->setJson({ { QStringLiteral("a"), 1 } });
    EXPECT_EQ(task->json(), (QVariantMap { { QStringLiteral("a"), 1 } }));
    // Text and JSON are held apart: writing the JSON afterwards leaves the text alone.
    EXPECT_EQ(task->responseText(), QStringLiteral("body"));

    // A null portal keeps the current one, without a signal.
    task->setPortal(portal);
    order.names.clear();
    task->setPortal(nullptr);
    EXPECT_TRUE(order.names.isEmpty());
    std::unique_ptr<QmlPortal> same(task->portal());
    ASSERT_TRUE(same);
    // The wrapper from portal() is a new object, so identity is checked on the runtime portal
    // behind it.
    EXPECT_EQ(same->rtPortal(), portal->rtPortal());

    // A wrapper made for a request's portal outlives that portal safely.
    auto ownObject = make(QStringLiteral("Portal"));
    auto* own = qobject_cast<QmlPortal*>(ownObject.get());
    task->setPortal(own);
    std::unique_ptr<QmlPortal> referring(task->portal());
    // Destroys the portal while the task and the wrapper still refer to it. From here on the
    // wrapper must report empty values.
    ownObject.reset();
    EXPECT_FALSE(referring->rtPortal());
    EXPECT_TRUE(referring->url().isEmpty());
    EXPECT_FALSE(referring->signedIn());
    // This call and the next have nothing left to act on; they only need to return without
    // touching the destroyed portal.
    referring->signIn();
    referring->setUrl(QUrl(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_TRUE(std::unique_ptr<QmlPortalInfo>(referring->portalInfo())->isEmpty());
}

// Each row gives a method something it must reject by itself. The call runs from start to Errored
// before it returns, so no event loop is needed here.
TEST_F(PortalRequests, RefusalsEndErroredBeforeTheMethodReturnsWithNothingOnTheWire)
{
    ASSERT_TRUE(signInAsUser1());
    // start also returns the task, but the loop needs the task before start runs, to attach the
    // recorder, and therefore picks it by the row's name.
    struct Row
    {
        const char* name;
        std::function<QmlPortalTask*()> start;
        int code;
        QString message;
    };
    auto deleter = request<QmlPortalDeleteItem>(QStringLiteral("PortalDeleteItem"));
    auto remover = request<QmlPortalRemoveResource>(QStringLiteral("PortalRemoveResource"));
    auto adder = request<QmlPortalAddItem>(QStringLiteral("PortalAddItem"));
    // Gets no portal at all, which is what its row checks.
    auto orphan = request<QmlPortalUpdateItem>(QStringLiteral("PortalUpdateItem"));
    deleter->setPortal(portal);
    remover->setPortal(portal);
    auto emptyId = itemInfo(QString());
    // Has an id but no owner. The add and the update row share it, and they fail for the portal's
    // state and not for the item.
    auto unowned = itemInfo(QStringLiteral("x"));
    // The fixture's portal is signed in, so a second one without a user is needed: the add then
    // finds an owner neither in the item nor in the portal.
    auto signedOutObject = make(QStringLiteral("Portal"));
    auto* signedOut = qobject_cast<QmlPortal*>(signedOutObject.get());
    adder->setPortal(signedOut);
    const std::vector<Row> rows {
        { "delete without id",
            [&] {
                deleter->deleteItem(emptyId.get());
                return deleter.get();
            },
            1, QStringLiteral("Invalid Parameter") },
        { "remove an empty key",
            [&] {
                remover->removeResource(QString());
                return remover.get();
            },
            1, QStringLiteral("Invalid Parameter") },
        { "add without owner or signed-in user",
            [&] {
                adder->addItem(unowned.get());
                return adder.get();
            },
            5, QStringLiteral("Invalid Portal User") },
        { "no portal",
            [&] {
                orphan->updateItem(unowned.get());
                return orphan.get();
            },
            2, QStringLiteral("Invalid Portal") },
    };
    for (const Row& row : rows) {
        server->clearRequests();
        QmlPortalTask* task = nullptr;
        std::unique_ptr<SignalOrder> order;
        // The task of the row, watched from before its call.
        if (QString::fromLatin1(row.name).startsWith(QLatin1String("delete")))
            task = deleter.get();
        else if (QString::fromLatin1(row.name).startsWith(QLatin1String("remove")))
            task = remover.get();
        else if (QString::fromLatin1(row.name).startsWith(QLatin1String("add")))
            task = adder.get();
        else
            task = orphan.get();
        // Created directly before the call, so signals from the set-up above are not counted.
        order = std::make_unique<SignalOrder>(task);
        row.start();
        EXPECT_EQ(task->requestStatus(), QmlEnums::PortalRequestStatusErrored) << row.name;
        std::unique_ptr<QmlServiceError> error(task->requestError());
        EXPECT_EQ(error->code(), row.code) << row.name;
        EXPECT_EQ(error->message(), row.message) << row.name;
        // Each of these signals comes twice, for the start and for the end of the request,
        // although both happen within the one call.
        for (const char* signal :
            { "requestStatusChanged", "jsonChanged", "responseContentTypeChanged", "responseTextChanged" })
            EXPECT_EQ(order->names.count(QLatin1String(signal)), 2) << row.name << " " << signal;
        EXPECT_TRUE(server->requests().isEmpty()) << row.name;
    }
}

// Ids, folders and keys become segments of the request path. A slash, a dot-dot or a question mark
// in them would lead to another address, so such names must be rejected before sending.
TEST_F(PortalRequests, NamesThatLeaveTheirSegmentAreRefusedWithNothingOnTheWire)
{
    ASSERT_TRUE(signInAsUser1());
    auto deleter = request<QmlPortalDeleteItem>(QStringLiteral("PortalDeleteItem"));
    auto remover = request<QmlPortalRemoveResource>(QStringLiteral("PortalRemoveResource"));
    deleter->setPortal(portal);
    remover->setPortal(portal);
    auto item = itemInfo(QStringLiteral("../x"));
    // The id is valid here and only the folder is not, which shows that the folder is checked as
    // well.
    auto inFolder = itemInfo(QStringLiteral("item1"));
    inFolder->setOwnerFolder(QStringLiteral("a/b"));
    // The lambdas hold references to the wrappers and items above, which must outlive the loop.
    // Both tasks appear twice, so the second call of each starts from Errored and must be refused
    // again.
    const std::vector<std::pair<QmlPortalTask*, std::function<void()>>> calls {
        { deleter.get(), [&] { deleter->deleteItem(item.get()); } },
        { deleter.get(), [&] { deleter->deleteItem(inFolder.get()); } },
        { remover.get(), [&] { remover->removeResource(QStringLiteral("../x")); } },
        { remover.get(), [&] { remover->removeResource(QStringLiteral("notes?x")); } },
    };
    for (const auto& [task, call] : calls) {
        server->clearRequests();
        call();
        EXPECT_EQ(task->requestStatus(), QmlEnums::PortalRequestStatusErrored);
        EXPECT_EQ(std::unique_ptr<QmlServiceError>(task->requestError())->code(), 1);
        EXPECT_TRUE(server->requests().isEmpty());
    }
}

// Two refusals that must not look like the end of a request: a null item, and a second call while
// the first is still running.
TEST_F(PortalRequests, NullArgumentsAndBusyRefusalsLeaveTheStatusAsItWas)
{
    ASSERT_TRUE(signInAsUser1());
    auto deleter = request<QmlPortalDeleteItem>(QStringLiteral("PortalDeleteItem"));
    deleter->setPortal(portal);
    QVector<QmlEnums::Category> errors;
    // A null argument is reported through this signal with the parameter category, and the request
    // status takes no part in it.
    QObject::connect(deleter.get(), &QmlObject::error, [&errors](QmlError* e) { errors << e->category(); });
    QSignalSpy status(deleter.get(), &QmlPortalTask::requestStatusChanged);
    deleter->deleteItem(nullptr);
    EXPECT_EQ(errors, QVector<QmlEnums::Category> { QmlEnums::CategoryParameter });
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(deleter->requestStatus(), QmlEnums::PortalRequestStatusReady);

    // A second delete while the first runs: refused by the wrapper, which
    // leaves the running request's status and response alone.
    auto item = itemInfo(QStringLiteral("item1"));
    item->setOwner(QStringLiteral("user1"));
    deleter->deleteItem(item.get());
    // No event is processed between the two deletes, so the first one is certain to be running
    // when the second is made.
    ASSERT_EQ(deleter->requestStatus(), QmlEnums::PortalRequestStatusInProgress);
    // Drops the change to InProgress, so that the count afterwards belongs to the second call
    // alone.
    status.clear();
    warnings().clear();
    // Installed for the one call and taken out straight after it, so that messages from the rest
    // of the test go where they usually do.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    deleter->deleteItem(item.get());
    qInstallMessageHandler(previous);
    EXPECT_EQ(status.count(), 0);
    // Logged as a warning with the portal's code of the refusal.
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().first().contains(QStringLiteral("Request busy 10"))) << warnings().first().toStdString();
    EXPECT_EQ(deleter->requestStatus(), QmlEnums::PortalRequestStatusInProgress);
    ASSERT_TRUE(waitFor(deleter.get()));
    EXPECT_EQ(deleter->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    EXPECT_TRUE(deleter->success());
    // The refused delete never reached the server, and the first one was neither repeated nor
    // disturbed.
    EXPECT_EQ(server->requests().size(), 1);
}

// Runs each operation of the table once with a fresh task and compares method, path and field
// names with the server's record, together with the two status changes of a normal run.
TEST_F(PortalRequests, EveryOperationSendsItsMethodPathAndFields)
{
    ASSERT_TRUE(signInAsUser1());
    auto shareParameters = make(QStringLiteral("PortalShareItemParameters"));
    shareParameters->setProperty("everyone", true);
    shareParameters->setProperty("groups", QStringList { QStringLiteral("g1") });
    auto resourceParameters = make(QStringLiteral("PortalAddResourceParameters"));
    resourceParameters->setProperty("key", QStringLiteral("notes.txt"));
    resourceParameters->setProperty("text", QStringLiteral("hello"));
    auto analyzeParameters = make(QStringLiteral("PortalAnalyzeParameters"));
    analyzeParameters->setProperty("itemId", QStringLiteral("item1"));
    // The enum is passed as an int because setProperty() takes a QVariant.
    analyzeParameters->setProperty("fileType", int(QmlEnums::PortalFileTypeCSV));

    // Has no id, since the server assigns one. The folder f1 must show up in the path, and the
    // file name with its content adds the field called file.
    auto newItem = itemInfo(QString());
    newItem->setOwnerFolder(QStringLiteral("f1"));
    newItem->setFile(QStringLiteral("points.csv"));
    newItem->setFileContentText(QStringLiteral("a,b\n1,2\n"));
    auto existing = itemInfo(QStringLiteral("item1"));

    // The delete row removes item1, which the update, share and analyze rows also name, so it
    // belongs after them.
    const std::vector<RequestCase> rows {
        { QStringLiteral("PortalAddItem"),
            [&](QObject* t) { static_cast<QmlPortalAddItem*>(t)->addItem(newItem.get()); },
            QStringLiteral("/sharing/rest/content/users/user1/f1/addItem"),
            { QStringLiteral("f"), QStringLiteral("file"), QStringLiteral("title"), QStringLiteral("token") } },
        { QStringLiteral("PortalUpdateItem"),
            [&](QObject* t) { static_cast<QmlPortalUpdateItem*>(t)->updateItem(existing.get()); },
            QStringLiteral("/sharing/rest/content/users/user1/items/item1/update"),
            { QStringLiteral("f"), QStringLiteral("title"), QStringLiteral("token") } },
        { QStringLiteral("PortalShareItem"),
            [&](QObject* t) {
                static_cast<QmlPortalShareItem*>(t)->shareItem(
                    existing.get(), static_cast<QmlPortalShareItemParameters*>(shareParameters.get()));
            },
            QStringLiteral("/sharing/rest/content/users/user1/items/item1/share"),
            { QStringLiteral("everyone"), QStringLiteral("f"), QStringLiteral("groups"), QStringLiteral("token") } },
        { QStringLiteral("PortalAddResource"),
            [&](QObject* t) {
                static_cast<QmlPortalAddResource*>(t)->addResource(
                    static_cast<QmlPortalAddResourceParameters*>(resourceParameters.get()));
            },
            QStringLiteral("/sharing/rest/portals/self/addResource"),
            { QStringLiteral("f"), QStringLiteral("key"), QStringLiteral("text"), QStringLiteral("token") } },
        { QStringLiteral("PortalRemoveResource"),
            [&](QObject* t) { static_cast<QmlPortalRemoveResource*>(t)->removeResource(QStringLiteral("notes.txt")); },
            QStringLiteral("/sharing/rest/portals/self/removeResource"),
            { QStringLiteral("f"), QStringLiteral("key"), QStringLiteral("token") } },
        { QStringLiteral("PortalAnalyze"),
            [&](QObject* t) {
                // On the wire the names are filetype and itemid in lower case, although the
                // properties set above are written fileType and itemId.
                static_cast<QmlPortalAnalyze*>(t)->analyze(
                    static_cast<QmlPortalAnalyzeParameters*>(analyzeParameters.get()));
            },
            QStringLiteral("/sharing/rest/content/features/analyze"),
            { QStringLiteral("f"), QStringLiteral("filetype"), QStringLiteral("itemid"), QStringLiteral("token") } },
        { QStringLiteral("PortalDeleteItem"),
            [&](QObject* t) { static_cast<QmlPortalDeleteItem*>(t)->deleteItem(existing.get()); },
            QStringLiteral("/sharing/rest/content/users/user1/items/item1/delete"),
            { QStringLiteral("f"), QStringLiteral("token") } },
    };
    for (const RequestCase& row : rows) {
        const std::unique_ptr<QmlPortalTask> owned = taskFor(row);
        QmlPortalTask* task = owned.get();
        ASSERT_TRUE(task);
        SignalOrder order(task);
        row.start(task);
        // One change so far, to InProgress, made inside the call. The second is expected only
        // after the wait.
        EXPECT_EQ(order.names.count(QStringLiteral("requestStatusChanged")), 1) << row.type.toStdString();
        EXPECT_EQ(task->requestStatus(), QmlEnums::PortalRequestStatusInProgress) << row.type.toStdString();
        ASSERT_TRUE(waitFor(task)) << row.type.toStdString();
        std::unique_ptr<QmlServiceError> error(task->requestError());
        // The server's error text is added to the failure message, as the status alone would not
        // tell why a row failed.
        EXPECT_EQ(task->requestStatus(), QmlEnums::PortalRequestStatusCompleted)
            << row.type.toStdString() << ": " << error->message().toStdString() << " "
            << error->details().toStdString();
        EXPECT_EQ(order.names.count(QStringLiteral("requestStatusChanged")), 2) << row.type.toStdString();
        const QList<RecordedRequest> sent = server->requests();
        ASSERT_EQ(sent.size(), 1) << row.type.toStdString();
        EXPECT_EQ(sent.first().method, QStringLiteral("POST")) << row.type.toStdString();
        EXPECT_EQ(sent.first().path, row.path) << row.type.toStdString();
        EXPECT_EQ(fieldsOf(sent.first()), row.fields) << row.type.toStdString();
        // fieldOf() cannot read a multipart body, so the value of f is checked for the URL-encoded
        // requests only.
        if (!sent.first().body.startsWith("--")) {
            EXPECT_EQ(fieldOf(sent.first(), QStringLiteral("f")), QStringLiteral("json")) << row.type.toStdString();
        }
    }
}

// Follows results after a request has ended: what an add reports back, when success turns false,
// and how a publish polls its job through to the finished or failed state.
TEST_F(PortalRequests, AddItemResultsAndPublishProgressAndServices)
{
    ASSERT_TRUE(signInAsUser1());
    auto adder = request<QmlPortalAddItem>(QStringLiteral("PortalAddItem"));
    // success is true even before anything was sent, so it does not show that an add took place;
    // the status or a non-empty itemId does.
    EXPECT_TRUE(adder->success());
    EXPECT_TRUE(adder->folder().isEmpty());
    EXPECT_TRUE(adder->itemId().isEmpty());
    adder->setPortal(portal);
    auto item = itemInfo(QString());
    item->setOwnerFolder(QStringLiteral("f1"));
    adder->addItem(item.get());
    ASSERT_TRUE(waitFor(adder.get()));
    EXPECT_TRUE(adder->success());
    EXPECT_FALSE(adder->itemId().isEmpty());
    EXPECT_EQ(adder->folder(), QStringLiteral("f1"));
    QSignalSpy success(adder.get(), &QmlPortalAddItem::successChanged);
    adder->setSuccess(false);
    adder->setSuccess(false);
    // The first write changes true to false and signals; the second writes the same value and does
    // not.
    EXPECT_EQ(success.count(), 1);
    // An error object is no success, also when it is written in.
    auto updater = request<QmlPortalUpdateItem>(QStringLiteral("PortalUpdateItem"));
    EXPECT_TRUE(updater->success());
    updater->setJson({ { QStringLiteral("error"),
        QVariantMap { { QStringLiteral("code"), 400 }, { QStringLiteral("message"), QStringLiteral("No") } } } });
    EXPECT_FALSE(updater->success());

    // The server answers the job queries with these states in turn, so three queries are needed
    // until the job is completed.
    control(QVariantMap { { QStringLiteral("jobStatuses"),
        QStringList { QStringLiteral("processing"), QStringLiteral("processing"), QStringLiteral("completed") } } });
    server->clearRequests();
    auto publisher = request<QmlPortalPublishItem>(QStringLiteral("PortalPublishItem"));
    publisher->setPortal(portal);
    auto parameters = make(QStringLiteral("PortalPublishItemParameters"));
    parameters->setProperty("itemId", QStringLiteral("item1"));
    parameters->setProperty("fileType", int(QmlEnums::PortalFileTypeCSV));
    QVector<int> percentages;
    QObject::connect(publisher.get(), &QmlPortalTask::requestProgressChanged, [&] {
        // Each signal reads a new progress object, which the temporary unique_ptr deletes again.
        percentages << std::unique_ptr<QmlPortalProgressInfo>(publisher->requestProgress())->progressPercentage();
    });
    publisher->publishItem(static_cast<QmlPortalPublishItemParameters*>(parameters.get()));
    ASSERT_TRUE(waitFor(publisher.get()));
    EXPECT_EQ(publisher->requestStatus(), QmlEnums::PortalRequestStatusCompleted);
    // The steps are 33 first, then 66 twice, matching the two processing answers, and 100 at the
    // end.
    EXPECT_EQ(percentages.first(), 33);
    EXPECT_EQ(percentages.count(66), 2);
    EXPECT_EQ(percentages.last(), 100);
    // The publish, then the job's status polled by its id until it ends.
    const QList<RecordedRequest> sent = server->requests();
    // One publish and three status queries make four requests.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent.first().path, QStringLiteral("/sharing/rest/content/users/user1/publish"));
    for (int i = 1; i < sent.size(); ++i) {
        EXPECT_TRUE(sent[i].path.startsWith(QStringLiteral("/sharing/rest/content/users/user1/items/")));
        EXPECT_TRUE(sent[i].path.endsWith(QStringLiteral("/status")));
        // Each query has to carry the job's id, not only the first one.
        EXPECT_FALSE(fieldOf(sent[i], QStringLiteral("jobid")).isEmpty());
    }
    QQmlListProperty<QmlPortalServiceInfo> services = publisher->services();
    ASSERT_EQ(services.count(&services), 1);
    QmlPortalServiceInfo* first = services.at(&services, 0);
    QmlPortalServiceInfo* second = services.at(&services, 0);
    // As with other result lists, each read makes a new entry whose parent is the request, so the
    // raw pointers need no delete.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), publisher.get());
    EXPECT_EQ(first->json(), second->json());
    EXPECT_FALSE(first->serviceItemId().isEmpty());

    // A job the server reports failed ends Errored with its message.
    control(QVariantMap { { QStringLiteral("jobStatuses"), QStringList { QStringLiteral("failed") } },
        { QStringLiteral("jobMessage"), QStringLiteral("Bad coordinates") } });
    publisher->publishItem(static_cast<QmlPortalPublishItemParameters*>(parameters.get()));
    // The publisher is used a second time. This wait works because publishItem() sets InProgress
    // before it returns; otherwise the Completed of the first run would end it at once.
    ASSERT_TRUE(waitFor(publisher.get()));
    EXPECT_EQ(publisher->requestStatus(), QmlEnums::PortalRequestStatusErrored);
    // The text is the job message set above, so the error describes the failed job and not the
    // status query, which was itself answered.
    EXPECT_EQ(
        std::unique_ptr<QmlServiceError>(publisher->requestError())->message(), QStringLiteral("Bad coordinates"));
}

} // namespace
