#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "features/OutStatistics.h"
#include "network/UserCredentials.h"
#include "network/runtime_proxy.h"
#include "network/transfer_timeout_setting.h"
#include "query/QueryTask.h"
#include "query/RelatedRecordSet.h"

#include "Query_stand_in.h"
#include "TestHttpProxy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace query_task_test {

using namespace VexaRuntimeQt;
using namespace query_stand_in;

// What a query task reports, in order.
struct Task_log
{
    // The lambdas hold this, so the log has to stay at its address while the task can still emit;
    // it must not be copied or moved after construction.
    explicit Task_log(QueryTask& task)
    {
        QObject::connect(&task, &QueryTask::queryTaskComplete, [this](FeatureSet* set) {
            // The log becomes the owner of the set. After a successful execute the caller holds
            // the same pointer, and without a release it would be deleted twice.
            sets.emplace_back(set);
            events.append(QStringLiteral("complete"));
            threads.append(set->thread());
        });
        QObject::connect(&task, &QueryTask::queryTaskError, [this](const ServiceError& e) {
            errors.append(e);
            events.append(QStringLiteral("error"));
        });
        QObject::connect(&task, &QueryTask::relationshipQueryTaskComplete, [this](RelatedRecordSet* set) {
            related.emplace_back(set);
            events.append(QStringLiteral("related"));
        });
        QObject::connect(&task, &QueryTask::relationshipQueryTaskError, [this](const ServiceError& e) {
            errors.append(e);
            events.append(QStringLiteral("relatedError"));
        });
    }
    std::vector<std::unique_ptr<FeatureSet>> sets;
    std::vector<std::unique_ptr<RelatedRecordSet>> related;
    // Errors of both kinds of query land here; the events tell which kind it was.
    QList<ServiceError> errors;
    QStringList events;
    // The thread each set belonged to when its signal arrived, in step with sets.
    QList<QThread*> threads;
};

// Makes rows that can be told apart by index: number 2 is "P2" with POP 20, AREA 1 and the
// triangle (2,0), (2,1), (3,1).
QJsonArray parcels(int count)
{
    QJsonArray features;
    for (int i = 0; i < count; ++i)
        features.append(QJsonObject {
            { "attributes", QJsonObject { { "NAME", QStringLiteral("P%1").arg(i) }, { "POP", i * 10 }, { "AREA", i * 0.5 } } },
            // Written as text: a QJsonArray braced around one array copies it.
            { "geometry",
                QJsonDocument::fromJson(QStringLiteral(R"({"rings":[[[%1,0],[%1,1],[%2,1],[%1,0]]]})").arg(i).arg(i + 1).toUtf8())
                    .object() } });
    return features;
}

using QueryTaskTest = Query_stand_in_test;

TEST_F(QueryTaskTest, RelatedRecordsItemsOnTheWire)
{
    QueryTask task(layer_url(0), nullptr);
    Task_log log(task);
    QueryRelatedRecordsParameters defaults;
    task.executeRelationshipQuery(defaults);
    QueryRelatedRecordsParameters chosen;
    chosen.setObjectIds({ 1, 22, 333 });
    chosen.setOutFields({ QStringLiteral("A"), QStringLiteral("B") });
    chosen.setMaxAllowableOffset(1.5);
    chosen.setRelationshipId(0);
    task.executeRelationshipQuery(chosen);
    QueryRelatedRecordsParameters zero_offset;
    zero_offset.setMaxAllowableOffset(0);
    task.executeRelationshipQuery(zero_offset);
    // Counts events of either kind, since only the requests matter here and not whether the
    // service could answer them.
    ASSERT_TRUE(wait_until([&] { return log.events.size() == 3; }));

    QList<RecordedRequest> requests = service_requests(*server);
    ASSERT_EQ(requests.size(), 3);
    // Background requests may arrive in another order than they were started. Sorting by length
    // puts the one with chosen values last, as it carries the most items.
    std::sort(requests.begin(), requests.end(),
        [](const RecordedRequest& a, const RecordedRequest& b) { return a.query.size() < b.query.size(); });
    for (const RecordedRequest& request : requests)
        EXPECT_TRUE(request.path.endsWith(QStringLiteral("/0/queryRelatedRecords"))) << request.path.toStdString();
    // Unset object ids and output fields are left out, while an unset relationship id goes out as
    // -1.
    EXPECT_EQ(requests[0].query, QStringLiteral("relationshipId=-1&returnGeometry=true&returnZ=false&returnM=false&f=json"));
    // An offset of 0 is not sent, so that request is the same text as the one with the defaults.
    EXPECT_EQ(requests[1].query, requests[0].query);
    EXPECT_EQ(item_keys(requests[2]),
        (QStringList { "outFields", "objectIds", "relationshipId", "returnGeometry", "maxAllowableOffset", "returnZ",
            "returnM", "f" }));
    EXPECT_EQ(item_value(requests[2], "objectIds"), QStringLiteral("1,22,333"));
    EXPECT_EQ(item_value(requests[2], "outFields"), QStringLiteral("A,B"));
    // The offset goes out with six decimals, whatever was set.
    EXPECT_EQ(item_value(requests[2], "maxAllowableOffset"), QStringLiteral("1.500000"));
}

TEST_F(QueryTaskTest, FeatureQueryItemsInKeyOrder)
{
    QueryTask task(layer_url(0), nullptr);
    Task_log log(task);
    Query query;
    // The clause holds characters that have a meaning in a query string (+, &, #, = and %), so a
    // missed encoding would cut or change it.
    query.setWhere(QStringLiteral("POP + 1 > 2 & NAME <> '#=%'"));
    OutStatistics sum;
    sum.setStatisticsType(StatisticsTypeSum);
    sum.setOnStatisticField(QStringLiteral("POP"));
    query.setOutStatistics({ sum });
    query.setReturnGeometry(false);
    task.executeAsync(query);
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    const QList<RecordedRequest> requests = service_requests(*server);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].path.endsWith(QStringLiteral("/0/query")));
    // The keys of a QMap come sorted; the format item is added after them and so stands outside
    // that order.
    QStringList expected_keys = query.toParameterMap().keys();
    expected_keys.append(QStringLiteral("f"));
    EXPECT_EQ(item_keys(requests[0]), expected_keys);
    EXPECT_EQ(item_value(requests[0], "where"), query.where());
    EXPECT_EQ(item_value(requests[0], "outStatistics"), QStringLiteral(R"([{"onStatisticField":"POP","statisticType":"sum"}])"));
    EXPECT_EQ(item_value(requests[0], "returnGeometry"), QStringLiteral("false"));
    EXPECT_EQ(item_value(requests[0], "returnCountOnly"), QStringLiteral("false"));
    // "+" goes as %2B, so the form-decoding service does not read a blank.
    EXPECT_TRUE(requests[0].query.contains(QStringLiteral("POP%20%2B%201")));
}

// An order as an application writes it goes out in the canonical form, an
// output name of the statistics included, for the service to sort by; one
// that cannot be read is refused before anything is sent.
TEST_F(QueryTaskTest, OrdersGoOutReadOrNotAtAll)
{
    QueryTask task(layer_url(0), nullptr);
    Task_log log(task);
    Query query;
    // CNT is no field of the layer but the output name given to the statistic, so the order has to
    // be accepted without a matching field.
    query.setJson(QStringLiteral(R"({"groupByFieldsForStatistics":"NAME","outStatistics":[{"statisticType":"count",
        "onStatisticField":"POP","outStatisticFieldName":"CNT"}],"orderByFields":" CNT desc, NAME"})"));
    task.executeAsync(query);
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    QList<RecordedRequest> requests = service_requests(*server);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(item_value(requests[0], "orderByFields"), QStringLiteral("CNT DESC,NAME ASC"));

    Query unread;
    unread.setJson(QStringLiteral(R"({"where":"1=1","orderByFields":"NAME DOWNWARDS"})"));
    // The reading error must travel with the copy, since it is the copy that is run below.
    Query copy(unread);
    EXPECT_EQ(copy.orderByFieldsError(), QStringLiteral("Invalid orderByFields entry: 'NAME DOWNWARDS'"));
    EXPECT_EQ(copy.toParameterMap().value(QStringLiteral("orderByFields")), QStringLiteral("NAME DOWNWARDS"))
        << "written back as it came";
    // Drops the event of the first query, so the wait below ends on the refusal and not at once.
    log.events.clear();
    task.executeAsync(copy);
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    // The refusal comes through the same signal as a service error, even though no request was
    // made.
    EXPECT_EQ(log.events, QStringList { "error" });
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_EQ(log.errors[0].message(), copy.orderByFieldsError());
    EXPECT_EQ(service_requests(*server).size(), 1) << "nothing more was sent";
    // The blocking call refuses as well: it returns null and the count of requests stays at 1.
    EXPECT_EQ(task.execute(copy), nullptr);
    EXPECT_EQ(service_requests(*server).size(), 1);
}

TEST_F(QueryTaskTest, ErrorObjectsBecomeOneError)
{
    // The first case joins the list of details with a blank. The second has no message, so the
    // description takes its place, and its missing details read as empty text.
    const struct
    {
        const char* reply;
        int code;
        const char* message;
        const char* details;
    } cases[] = {
        { R"({"error":{"code":400,"message":"m","details":["a","b"]}})", 400, "m", "a b" },
        { R"({"error":{"code":498,"description":"expired"}})", 498, "expired", "" },
    };
    for (const auto& c : cases) {
        // Both cases use the same path, so the second relies on the route added later being the
        // one that answers.
        server->addRoute({ { "method", "GET" }, { "path", service_path + QStringLiteral("/9/query") },
            { "body", QString::fromUtf8(c.reply) } });
        QueryTask task(layer_url(9), nullptr);
        Task_log log(task);
        task.executeAsync(Query());
        ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
        // A completion would have come with the same reply.
        QCoreApplication::processEvents();
        EXPECT_EQ(log.events, QStringList { "error" }) << c.reply;
        ASSERT_EQ(log.errors.size(), 1);
        EXPECT_EQ(log.errors[0].code(), c.code);
        EXPECT_EQ(log.errors[0].message(), QString::fromUtf8(c.message));
        EXPECT_EQ(log.errors[0].details(), QString::fromUtf8(c.details));
    }
}

TEST_F(QueryTaskTest, RepliesThatAreNoObjectAreErrors)
{
    // Empty, HTML, half-cut, array-topped and unclosed deep replies.
    const QByteArray deep = QByteArray(100000, '[');
    // "[1,2]" is valid JSON and still refused, because the top level must be an object.
    const QList<QByteArray> replies { QByteArray(), "<html><body>busy</body></html>",
        R"({"features":[{"attributes":{"A":)", "[1,2]", "{\"a\":" + deep };
    int layer = 20;
    for (const QByteArray& reply : replies) {
        // Base64 carries the body byte for byte, the empty one included. Each reply has a layer of
        // its own, 20 to 24, so no route hides another.
        server->addRoute({ { "method", "GET" }, { "path", service_path + QStringLiteral("/%1/query").arg(layer) },
            { "bodyBase64", QString::fromLatin1(reply.toBase64()) } });
        QueryTask task(layer_url(layer), nullptr);
        Task_log log(task);
        EXPECT_EQ(task.execute(Query()), nullptr) << reply.left(40).toStdString();
        ASSERT_EQ(log.errors.size(), 1);
        EXPECT_EQ(log.errors[0].code(), -1);
        // The five replies share one code and one message; the text of the reply is not passed on
        // as details.
        EXPECT_EQ(log.errors[0].message(), QStringLiteral("The service did not return a JSON object."));
        EXPECT_EQ(log.errors[0].details(), QString());
        EXPECT_TRUE(log.sets.empty());
        ++layer;
    }
}

TEST_F(QueryTaskTest, DeepRepliesEndInBoundedTime)
{
    // 10^5 nested arrays in a closed object: an error or an empty set.
    const QByteArray deep = "{\"features\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    server->addRoute({ { "method", "GET" }, { "path", service_path + QStringLiteral("/30/query") },
        { "bodyBase64", QString::fromLatin1(deep.toBase64()) } });
    QueryTask task(layer_url(30), nullptr);
    Task_log log(task);
    // Either result is accepted, since a parser may refuse such depth. What counts is that the
    // call comes back without exhausting the stack.
    std::unique_ptr<FeatureSet> set(task.execute(Query()));
    if (set) {
        // The log and the local pointer hold the same set; one of them has to let go.
        log.sets[0].release();
        EXPECT_TRUE(set->features().isEmpty());
    } else {
        EXPECT_EQ(log.errors.size(), 1);
    }
}

TEST_F(QueryTaskTest, MaxFeaturesCapsTheSet)
{
    load_rows(*server, 0, parcels(5));
    QueryTask task(layer_url(0, true), nullptr);
    Task_log log(task);
    Query query;
    query.setWhere(QStringLiteral("1=1"));
    // Five rows match the clause and two are kept.
    query.setMaxFeatures(2);
    task.executeAsync(query);
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    ASSERT_EQ(log.sets.size(), 1u);
    EXPECT_EQ(log.sets[0]->features().size(), 2);
    // The query ran in the background, yet the set already belongs to the thread that receives it.
    EXPECT_EQ(log.threads[0], QThread::currentThread());
    // Without a parent, the log's pointer is the sole owner and may delete the set.
    EXPECT_EQ(log.sets[0]->parent(), nullptr);
    EXPECT_EQ(service_requests(*server).first().scheme, QStringLiteral("https"));
}

TEST_F(QueryTaskTest, ExecuteReturnsInTheCallingThreadAndEmits)
{
    load_rows(*server, 0, parcels(3));
    QueryTask task(layer_url(0), nullptr);
    Task_log log(task);
    Query query;
    query.setWhere(QStringLiteral("POP >= 10"));
    std::unique_ptr<FeatureSet> set(task.execute(query));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->thread(), QThread::currentThread());
    // The rows have POP 0, 10 and 20, so two of them pass.
    EXPECT_EQ(set->features().size(), 2);
    // There is no wait before this check: the signal must have been emitted by the time execute
    // returns.
    EXPECT_EQ(log.events, QStringList { "complete" });
    // The signal hands over the same set; this test keeps it once.
    log.sets[0].release();
}

TEST_F(QueryTaskTest, TwoBackgroundQueriesAndDestructionDuringASlowReply)
{
    load_rows(*server, 0, parcels(4));
    auto task = std::make_unique<QueryTask>(layer_url(0), nullptr);
    Task_log log(*task);
    // Only one of the two replies is held back, so the other arrives first and the task can be
    // destroyed in between.
    arm(*server, "query", "slow", 1.0);
    Query first;
    first.setWhere(QStringLiteral("POP < 15"));
    Query second;
    second.setWhere(QStringLiteral("POP >= 15"));
    task->executeAsync(first);
    task->executeAsync(second);
    ASSERT_TRUE(wait_until([&] { return log.events.size() == 1; }));
    // The other one is the slow one: destruction waits for it.
    task.reset();
    // Both requests had reached the server, so the destruction really met one under way.
    EXPECT_EQ(server->requests().size() >= 2, true);
    // Gives anything still queued a chance to be delivered; the count must stay at one, as a
    // destroyed task reports nothing more.
    QCoreApplication::processEvents();
    ASSERT_EQ(log.sets.size(), 1u);

    QueryTask again(layer_url(0), nullptr);
    Task_log both(again);
    again.executeAsync(first);
    again.executeAsync(second);
    ASSERT_TRUE(wait_until([&] { return both.events.size() == 2; }));
    ASSERT_EQ(both.sets.size(), 2u);
    EXPECT_NE(both.sets[0].get(), both.sets[1].get());
    // The clauses split the POP values 0, 10, 20 and 30 two and two, so together the sets hold
    // each row once, whichever reply comes first.
    EXPECT_EQ(both.sets[0]->features().size() + both.sets[1]->features().size(), 4);
}

// A server that sends a byte now and then, never idle for the inactivity
// timeout and never done: the transfer deadline ends the query with the
// network error, and a task deleted while such a request is on the wire
// ends it rather than waiting for the server.
TEST_F(QueryTaskTest, ADrippingReplyEndsByTheDeadline)
{
    const QString dripping = server->httpUrl(QStringLiteral("/drip/FeatureServer/0")).toString();
    set_transfer_deadline_ms(1500);
    QElapsedTimer clock;
    clock.start();
    {
        QueryTask task(dripping, nullptr);
        Task_log log(task);
        EXPECT_EQ(task.execute(Query()), nullptr);
        ASSERT_EQ(log.errors.size(), 1);
        // The deadline shows up as Qt's code for a cancelled request, not as a code from the
        // service.
        EXPECT_EQ(log.errors[0].code(), int(QNetworkReply::OperationCanceledError));
        EXPECT_TRUE(log.sets.empty());
    }
    // The lower bound shows that the deadline ended the query and not an early failure; it allows
    // the timer 100 ms. The upper one is wide, to suit slow machines.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 30000);
    // The deadline is set outside the task and would hold for the queries below too, which are to
    // be ended by deletion instead.
    set_transfer_deadline_ms(0);

    for (int i = 0; i < 3; ++i) {
        server->clearRequests();
        auto task = std::make_unique<QueryTask>(dripping, nullptr);
        task->executeAsync(Query());
        // Waits until the server has seen the request, so that the deletion falls in the middle of
        // a transfer and not before its start.
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        clock.restart();
        task.reset();
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

TEST_F(QueryTaskTest, RelatedRecordSetsFromTheRelationshipTable)
{
    load_rows(*server, 0, parcels(3));
    load_rows(*server, 3,
        QJsonArray { QJsonObject { { "attributes", QJsonObject { { "OWNER", "Ann" }, { "SHARE", 0.5 } } } },
            QJsonObject { { "attributes", QJsonObject { { "OWNER", "Bob" }, { "SHARE", 0.25 } } } } });
    // Links object 1 to two records of table 3 and object 3 to one, and leaves object 2 without
    // any.
    feature_control(*server,
        QJsonObject { { "relate",
            QJsonObject { { "service", "Query" }, { "layer", 0 }, { "relationshipId", 0 },
                { "pairs", QJsonArray { QJsonArray { 1, 3, 4 }, QJsonArray { 1, 3, 5 }, QJsonArray { 3, 3, 5 } } } } } });
    QueryTask task(layer_url(0), nullptr);
    Task_log log(task);
    QueryRelatedRecordsParameters parameters;
    parameters.setObjectIds({ 1, 2, 3 });
    parameters.setRelationshipId(0);
    parameters.setOutFields({ QStringLiteral("OWNER") });
    task.executeRelationshipQuery(parameters);
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    ASSERT_EQ(log.related.size(), 1u);
    const QList<RelatedRecordGroup> groups = log.related[0]->relatedRecordGroups();
    // Three objects were asked for, but object 2 has no related records and so gets no group.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].objectId(), 1);
    ASSERT_EQ(groups[0].graphics().size(), 2);
    EXPECT_EQ(groups[0].graphics()[1]->attributeValue(QStringLiteral("OWNER")).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(groups[1].objectId(), 3);
    // Only OWNER was asked for, so SHARE is missing from the field list.
    EXPECT_EQ(log.related[0]->fields().size(), 1);
    EXPECT_EQ(log.related[0]->thread(), QThread::currentThread());
    // The graphics inside the groups must have changed threads as well, not just the set that
    // holds them.
    EXPECT_EQ(groups[0].graphics()[0]->thread(), QThread::currentThread());
}

TEST_F(QueryTaskTest, FailureSwitchesOfTheStandIn)
{
    // Each pass has its own task and log, so the single event expected belongs to that failure
    // alone.
    for (const char* mode : { "jsonError", "html", "truncated", "http500" }) {
        arm(*server, "query", mode);
        QueryTask task(layer_url(0), nullptr);
        Task_log log(task);
        EXPECT_EQ(task.execute(Query()), nullptr) << mode;
        EXPECT_EQ(log.events, QStringList { "error" }) << mode;
    }
}

TEST_F(QueryTaskTest, LargeRepliesReadToTheCap)
{
    // About 20 MB of features; the set keeps the first five.
    QByteArray reply = R"({"objectIdFieldName":"OBJECTID","features":[)";
    const QByteArray padding(200, 'x');
    // A feature takes about 241 bytes with its comma, 200 of them padding, so 84000 of them come
    // to some 20.2 million bytes, just above the size asserted below.
    for (int i = 0; i < 84000; ++i) {
        if (i)
            reply += ',';
        reply += R"({"attributes":{"OBJECTID":)" + QByteArray::number(i) + R"(,"T":")" + padding + R"("}})";
    }
    reply += "]}";
    ASSERT_GT(reply.size(), 20 * 1000 * 1000);
    // Served as a file: the stand-in keeps no control body of that size.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("big")));
    // The task appends "/query" to its address, so the file must have exactly that name, with no
    // extension, inside the folder the address names.
    QFile file(folder.filePath(QStringLiteral("big/query")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reply);
    // Closed before it is served, so that no part of it is left in the write buffer.
    file.close();
    server->serveFiles(folder.path());
    QueryTask task(server->httpUrl(QStringLiteral("/files/big")).toString(), nullptr);
    Task_log log(task);
    Query query;
    query.setMaxFeatures(5);
    std::unique_ptr<FeatureSet> set(task.execute(query));
    ASSERT_NE(set, nullptr) << log.errors.value(0).message().toStdString() << " "
                            << log.errors.value(0).details().toStdString();
    log.sets[0].release();
    ASSERT_EQ(set->features().size(), 5);
    // The features kept are the first of the reply in their order, so the fifth has id 4.
    EXPECT_EQ(set->features()[4]->attributeValue(QStringLiteral("OBJECTID")).toInt(), 4);
}

// Uses a server of its own instead of the fixture, and a proxy beside it that records what passes
// through.
TEST(QueryTaskProxyTest, RequestsGoThroughTheProcessProxy)
{
    TestPortalServer server;
    TestHttpProxy proxy;
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(proxy.isRunning());
    setupProxy(QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()), QNetworkProxy::HttpProxy, nullptr);
    {
        QueryTask task(server.httpUrl(service_path + QStringLiteral("/0")).toString(), nullptr);
        Task_log log(task);
        std::unique_ptr<FeatureSet> set(task.execute(Query()));
        // The set is held twice here too; the log lets go before either pointer is destroyed.
        log.sets[0].release();
        EXPECT_NE(set, nullptr);
    }
    // The proxy setting is process-wide. It is withdrawn before the assertion that could end the
    // test early, so later tests do not inherit it.
    setupProxy(QString(), QNetworkProxy::NoProxy, nullptr);
    const QList<RecordedRequest> seen = proxy.requests();
    ASSERT_FALSE(seen.isEmpty());
    // An absolute-form request line: the proxy saw the whole URL.
    EXPECT_TRUE(seen.first().target.startsWith(QStringLiteral("http://127.0.0.1:"))) << seen.first().target.toStdString();
    EXPECT_TRUE(seen.first().target.contains(service_path + QStringLiteral("/0/query?")));
}

} // namespace query_task_test
