/*
 * Sends single portal requests to a local test server and checks what goes over the wire and what
 * the task reports. The suite shares one server; each test gets a new portal, prepares a task,
 * runs it in an event loop and compares the recorded requests with the events collected by a log.
 * This covers GET, form and multipart encoding, the retry over https, redirects, progress and
 * replies that arrive too late. A second fixture adds OAuth credentials with a stale access token
 * to follow the refresh and the new sign-in. The last tests drive the task's state directly,
 * without a server.
 */
#include "portal/PortalTask.h"
#include "portal/Portal.h"
#include "portal/Portal_task_impl.h"

#include "network/IdentityManager.h"
#include "network/OAuthClientInfo.h"
#include "network/OAuthMode.h"
#include "network/UserCredentials.h"
#include "vocabulary/portal_http_texts.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace PortalTaskTest {

// A task that counts the calls of its response hook.
class Counting_task : public PortalTask
{
public:
    using PortalTask::PortalTask;
    // Counts replies that reach the hook. Retries, errors and empty replies must not raise it,
    // which several tests rely on.
    void processResponse() override { ++processed; }
    int processed = 0;
};

// Everything a task reports, in order.
struct Task_log
{
    // The connections capture this object's address and have no context object, so a log must not
    // be copied or moved and has to live as long as its task emits signals.
    explicit Task_log(PortalTask& task)
    {
        // The state is read back from the task when the signal arrives, so the entry shows the
        // value that a listener would see at that moment.
        QObject::connect(&task, &PortalTask::readyStateChanged,
            [this, &task] { events.push_back("state " + std::to_string(task.readyState())); });
        QObject::connect(&task, &PortalTask::requestComplete, [this] { events.push_back("complete"); });
        QObject::connect(&task, &PortalTask::requestError, [this](const ServiceError& e) {
            events.push_back("error");
            // Holds the latest error only; a later run on the same log replaces it.
            error = e;
        });
        QObject::connect(&task, &PortalTask::requestProgress,
            [this](const PortalProgressInfo& p) { percentages.push_back(p.progressPercentage()); });
    }
    // Looks at the last entry only. A log can therefore serve several runs: the state entry
    // written when a new request starts hides the outcome of the one before.
    bool finished() const { return !events.empty() && (events.back() == "complete" || events.back() == "error"); }
    std::vector<std::string> events;
    std::vector<int> percentages;
    ServiceError error;
};

// A form body has the syntax of a URL query, so it is parsed as one.
QUrlQuery form_of(const QByteArray& body)
{
    QUrlQuery query;
    query.setQuery(QString::fromLatin1(body));
    return query;
}

// Keeps the order of sending and any duplicates, so tests can check the position of keys as well
// as their presence.
QStringList keys_of(const QUrlQuery& query)
{
    QStringList keys;
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        keys.append(item.first);
    return keys;
}

class Portal_tasks : public ::testing::Test
{
protected:
    // One server serves the whole suite, so its recorded requests and added routes carry over from
    // test to test.
    static void SetUpTestSuite()
    {
        server = std::make_unique<TestPortalServer>();
        // The server's certificate is added to the default configuration, not put in place of it.
        // Connections that start from the default then accept the server's https address, so this
        // has to happen before the first request.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        // Drops what the previous test sent, since the tests count requests from zero.
        server->clearRequests();
        portal = std::make_unique<Portal>(server->httpUrl());
    }

    static void route(
        const QString& path, const QVariant& json, int status = 200, const QVariantMap& headers = QVariantMap())
    {
        QVariantMap r { { QStringLiteral("method"), QStringLiteral("*") }, { QStringLiteral("path"), path },
            { QStringLiteral("status"), status } };
        // An invalid QVariant stands for a reply with an empty body, which is not the same as an
        // empty JSON object.
        if (json.isValid())
            r.insert(QStringLiteral("json"), json);
        else
            r.insert(QStringLiteral("body"), QString());
        if (!headers.isEmpty())
            r.insert(QStringLiteral("headers"), headers);
        server->addRoute(r);
    }

    // Runs the task until it reports its end; the limit only stops a hang.
    static void run(PortalTask& task, Task_log& log, bool execute = true)
    {
        // The connections below end with this local loop, so repeated runs of one task do not pile
        // up quits for old loops.
        QEventLoop loop;
        QObject::connect(&task, &PortalTask::requestComplete, &loop, &QEventLoop::quit);
        QObject::connect(&task, &PortalTask::requestError, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (execute)
            task.execute();
        // A task can fail inside execute, for example without a portal. The quit has then come
        // before exec and would be lost, leaving the loop to wait for the 60-second limit.
        if (!log.finished())
            loop.exec();
    }

    // A GET of the portal's REST path with f=json and the given parameters.
    void prepare(PortalTask& task, const QString& path, const QVariantMap& extra = QVariantMap())
    {
        // Sets the address to the portal's own, so a test that needs another address, such as
        // https, calls setUrl after this.
        task.setPortal(portal.get());
        task.setUrl(portal->url());
        task.setRequestPath(path);
        PortalRestValue parameters;
        parameters.item(QStringLiteral("f")).setString(QStringLiteral("json"));
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
            parameters.item(it.key()).setValue(it.value());
        // Replaces the task's parameters as a whole, so a task can be prepared again without keys
        // from its previous request.
        task.setParameters(parameters);
    }

    static inline std::unique_ptr<TestPortalServer> server;
    std::unique_ptr<Portal> portal;
};

TEST_F(Portal_tasks, a_task_without_portal_or_url_fails_before_sending)
{
    PortalTask task;
    Task_log log(task);
    // Called without the event loop: the failure is reported before execute returns, which is why
    // the log can be checked right away.
    task.execute();
    EXPECT_EQ(log.events, (std::vector<std::string> { "state 2", "error" }));
    EXPECT_EQ(log.error.code(), 2);
    EXPECT_EQ(log.error.message(), QStringLiteral("Invalid Portal"));
    EXPECT_EQ(log.error.details(), QStringLiteral("Invalid Portal"));
    // The task writes its own failure as response text in the shape of a portal error, so a reader
    // of the text finds the same code and message.
    EXPECT_EQ(task.responseText(),
        QStringLiteral("{\"error\":{\"code\":2,\"details\":[\"Invalid Portal\"],\"message\":\"Invalid Portal\"}}"));

    // A portal with an empty address counts as no portal: the code is again 2, not the 6 for a
    // missing task address.
    Portal empty_url { QUrl() };
    task.setPortal(&empty_url);
    task.execute();
    EXPECT_EQ(log.error.code(), 2);

    // The portal is valid now, but the task's own address was never set. The portal's address is
    // not used in its place.
    task.setPortal(portal.get());
    task.execute();
    EXPECT_EQ(log.error.code(), 6);
    EXPECT_EQ(log.error.message(), QStringLiteral("Invalid Url"));
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(Portal_tasks, a_get_keeps_the_url_query_first_and_encodes_every_value)
{
    route(QStringLiteral("/sharing/rest/probe"), QVariantMap { { QStringLiteral("ok"), true } });
    Counting_task task;
    Task_log log(task);
    // The request path is left empty because the address set below already holds the full path and
    // a query of its own.
    prepare(task, QString(),
        { { QStringLiteral("q"), QStringLiteral("C++ & more=") }, { QStringLiteral("l"), QVariantList { 1, 2 } },
            { QStringLiteral("b"), true }, { QStringLiteral("n"), qlonglong(5000000000LL) } });
    task.setUrl(server->httpUrl(QStringLiteral("/sharing/rest/probe?x=1")));
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete");
    EXPECT_EQ(task.processed, 1);
    EXPECT_TRUE(task.responseValue().item(QStringLiteral("ok")).toBool(false));

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[0].header("User-Agent"), QByteArrayLiteral("Terrix.Runtime.Qt.100.0"));
    const QUrlQuery query(requests[0].query);
    // The key from the address comes first, followed by the parameters in alphabetical order.
    EXPECT_EQ(keys_of(query), (QStringList { "x", "b", "f", "l", "n", "q" }));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("C++ & more="));
    // A list is sent with its key but without a value in a GET, unlike in a form body, where the
    // same list is written as 1,2.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("l")), QString());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("b")), QStringLiteral("true"));
    // Five billion does not fit in 32 bits, so a narrower conversion on the way would show here.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("n")), QStringLiteral("5000000000"));
}

TEST_F(Portal_tasks, a_token_goes_in_a_form_body_never_in_the_url)
{
    route(QStringLiteral("/sharing/rest/probe"), QVariantMap { { QStringLiteral("ok"), true } });
    // The plus sign and the slash are there to show faulty encoding: an unescaped plus in a form
    // body is commonly read as a space.
    portal->setToken(QStringLiteral("tok+en/1"));
    PortalTask task;
    Task_log log(task);
    prepare(task, QString(), { { QStringLiteral("q"), QStringLiteral("tags:a") } });
    task.setUrl(server->httpUrl(QStringLiteral("/sharing/rest/probe?x=1")));
    // Even when the token is passed in, the address built for the request leaves it out.
    EXPECT_FALSE(task.requestUrl(portal->token()).toString().contains(QStringLiteral("tok")));
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete");

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    // No method was set on the task; the token alone turns the GET into a POST.
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    // The query of the address is gone from the target. Its key x has moved into the body, ahead
    // of the parameters.
    EXPECT_EQ(requests[0].target, QStringLiteral("/sharing/rest/probe"));
    EXPECT_EQ(requests[0].header("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QUrlQuery form = form_of(requests[0].body);
    EXPECT_EQ(keys_of(form), (QStringList { "x", "f", "q", "token" }));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("tok+en/1"));
}

TEST_F(Portal_tasks, a_form_post_writes_each_kind_and_keeps_plus_signs)
{
    route(QStringLiteral("/sharing/rest/probe"), QVariantMap { { QStringLiteral("ok"), true } });
    PortalTask task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/probe"),
        { { QStringLiteral("title"), QStringLiteral("C++ & more") }, { QStringLiteral("l"), QVariantList { 1, 2 } },
            { QStringLiteral("b"), false }, { QStringLiteral("n"), qlonglong(5000000000LL) },
            { QStringLiteral("d"), 3.14159265 }, { QStringLiteral("m"), QVariantMap { { QStringLiteral("k"), 1 } } },
            { QStringLiteral("z"), QVariant() } });
    // Sets POST explicitly, since there is no token here that would cause it.
    task.setRequestMethod(PortalRequestMethodPost);
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete");
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    // Compared byte by byte. The number 3.14159265 is written with six significant digits, the
    // list becomes 1,2 with its comma escaped, and the map becomes compact JSON. A plus is sent as
    // %2B and a space as %20, never as a plus. The null value keeps its key with nothing after the
    // equals sign.
    EXPECT_EQ(requests[0].body,
        QByteArrayLiteral("b=false&d=3.14159&f=json&l=1%2C2&m=%7B%22k%22%3A1%7D&n=5000000000"
                          "&title=C%2B%2B%20%26%20more&z="));
}

TEST_F(Portal_tasks, a_multipart_body_is_exact)
{
    route(QStringLiteral("/sharing/rest/probe"), QVariantMap { { QStringLiteral("ok"), true } });
    portal->setToken(QStringLiteral("t1"));
    PortalTask task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/probe"),
        { { QStringLiteral("file"), QStringLiteral("a\"b.csv") },
            { QStringLiteral("photo"), QStringLiteral("PIC.JPG") }, { QStringLiteral("raw"), QStringLiteral("x.jpeg") },
            { QStringLiteral("b"), true }, { QStringLiteral("n"), qlonglong(5000000000LL) } });
    // The string values set by prepare act as file names. The contents are attached to the same
    // keys here and handed back through setParameters.
    PortalRestValue parameters = task.parameters();
    parameters.item(QStringLiteral("file")).setUploadPartText(QStringLiteral("a,b\n"));
    parameters.item(QStringLiteral("photo")).setUploadPartData(QByteArrayLiteral("JPEG"));
    parameters.item(QStringLiteral("raw")).setUploadPartData(QByteArrayLiteral("RAW"));
    // No file name: neither a part nor a field.
    parameters.item(QStringLiteral("thumbnail")).setUploadPartData(QByteArrayLiteral("unused"));
    // The mirror case: a string that looks like a file name but has no contents is sent as an
    // ordinary field.
    parameters.item(QStringLiteral("dev")).setString(QStringLiteral("d.zip"));
    task.setParameters(parameters);
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete");
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    const QByteArray type = requests[0].header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary="));
    // The boundary is not known beforehand, so it is taken from the header and then used to build
    // the expected body.
    const QByteArray b = type.mid(int(qstrlen("multipart/form-data; boundary=")));
    // Requires 27 hyphens followed by digits only.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-{27}[0-9]+$")).match(QString::fromLatin1(b)).hasMatch());
    const QByteArray field = "Content-Disposition: form-data; name=\"";
    // Plain fields come first in alphabetical order, the token among them, and then the file
    // parts. The quote in the file name is escaped as %22 so that it cannot end the quoted name.
    // PIC.JPG gets the type image/jpeg, whereas x.jpeg falls back to application/octet-stream. The
    // text part keeps its own line feed before the line break that closes the part.
    const QByteArray expected = "--" + b + "\r\n" + field + "b\"\r\n\r\ntrue\r\n" + "--" + b + "\r\n" + field
        + "dev\"\r\n\r\nd.zip\r\n" + "--" + b + "\r\n" + field + "f\"\r\n\r\njson\r\n" + "--" + b + "\r\n" + field
        + "n\"\r\n\r\n5000000000\r\n" + "--" + b + "\r\n" + field + "token\"\r\n\r\nt1\r\n" + "--" + b + "\r\n" + field
        + "file\"; filename=\"a%22b.csv\"\r\nContent-Type: application/octet-stream\r\n\r\na,b\n\r\n" + "--" + b
        + "\r\n" + field + "photo\"; filename=\"PIC.JPG\"\r\nContent-Type: image/jpeg\r\n\r\nJPEG\r\n" + "--" + b
        + "\r\n" + field + "raw\"; filename=\"x.jpeg\"\r\nContent-Type: application/octet-stream\r\n\r\nRAW\r\n" + "--"
        + b + "--\r\n";
    EXPECT_EQ(requests[0].body, expected);
    EXPECT_FALSE(requests[0].target.contains(QStringLiteral("t1")));
}

TEST_F(Portal_tasks, an_http_403_is_retried_once_over_https_and_https_never_falls_back)
{
    Counting_task task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/secureProbe"));
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete") << task.responseText().toStdString();
    // The retry does not show in the events: the states and the outcome are those of a single
    // request.
    EXPECT_EQ(log.events, (std::vector<std::string> { "state 1", "state 3", "complete" }));
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].scheme, QStringLiteral("http"));
    EXPECT_EQ(requests[1].scheme, QStringLiteral("https"));
    EXPECT_EQ(task.processed, 1);

    server->clearRequests();
    // The reply has the HTTP status 200 and carries the 403 only in its JSON error, so the task
    // has to find it in the body.
    route(QStringLiteral("/sharing/rest/forbidden"),
        QVariantMap { { QStringLiteral("error"),
            QVariantMap { { QStringLiteral("code"), 403 }, { QStringLiteral("message"), QStringLiteral("No") } } } });
    prepare(task, QStringLiteral("/sharing/rest/forbidden"));
    task.setUrl(server->httpsUrl());
    run(task, log);
    EXPECT_EQ(log.events.back(), "error");
    EXPECT_EQ(log.error.code(), 403);
    // Already on https, so there is nothing to retry and the first refusal is final.
    EXPECT_EQ(server->requests().size(), 1);

    server->clearRequests();
    task.setUrl(server->httpUrl());
    run(task, log);
    EXPECT_EQ(log.error.code(), 403);
    requests = server->requests();
    // The second refusal arrives over https and ends the task with 403, so the retry cannot repeat
    // itself.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].scheme, QStringLiteral("https"));
}

TEST_F(Portal_tasks, portal_errors_and_empty_replies)
{
    // For each path: the reply, the expected last event, and the code and message, which are
    // compared only when that event is an error.
    struct Case
    {
        const char* path;
        QVariant json;
        const char* end;
        int code;
        const char* message;
    };
    const Case cases[] = {
        { "/sharing/rest/failing",
            QVariantMap { { "error",
                QVariantMap { { "code", 400 }, { "message", "Bad" }, { "details", QVariantList { "one", "two" } } } } },
            "error", 400, "Bad" },
        { "/sharing/rest/codeless", QVariantMap { { "error", QVariantMap { { "message", "No code" } } } }, "error", -1,
            "No code" },
        { "/sharing/rest/empty", QVariant(), "complete", -1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        route(QString::fromLatin1(c.path), c.json);
        Counting_task task;
        Task_log log(task);
        prepare(task, QString::fromLatin1(c.path));
        run(task, log);
        EXPECT_EQ(log.events.back(), c.end);
        EXPECT_EQ(task.processed, 0);
        if (std::string(c.end) == "error") {
            EXPECT_EQ(log.error.code(), c.code);
            EXPECT_EQ(log.error.message(), QString::fromLatin1(c.message));
        }
    }
    // Runs the first route of the table once more to check the details: the list of two texts
    // arrives as one string joined by a space.
    Counting_task task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/failing"));
    run(task, log);
    EXPECT_EQ(log.error.details(), QStringLiteral("one two"));
}

TEST_F(Portal_tasks, redirects_end_at_an_empty_location_after_ten_hops_and_drop_the_token_going_down)
{
    PortalTask task;
    Task_log log(task);
    // A redirect with nowhere to go counts as the end: it is reported as complete after a single
    // request.
    prepare(task, QStringLiteral("/redirect/302"), { { QStringLiteral("to"), QString() } });
    run(task, log);
    EXPECT_EQ(log.events.back(), "complete");
    EXPECT_EQ(server->requests().size(), 1);

    server->clearRequests();
    prepare(task, QStringLiteral("/redirect-chain/12"));
    run(task, log);
    // The first request plus ten followed redirects make 11, so the chain of 12 is cut short.
    EXPECT_EQ(server->requests().size(), 11);

    // From https down to http: the token stays behind.
    server->clearRequests();
    route(QStringLiteral("/sharing/rest/probe"), QVariantMap { { QStringLiteral("ok"), true } });
    // The target is spelled out with the http scheme, so the hop leaves https on purpose.
    route(QStringLiteral("/sharing/rest/hop"), QVariant(), 302,
        { { QStringLiteral("Location"), server->httpUrl(QStringLiteral("/sharing/rest/probe")).toString() } });
    portal->setToken(QStringLiteral("secret-token"));
    prepare(task, QStringLiteral("/sharing/rest/hop"));
    // Starts over https so that the first request may carry the token; prepare has just set the
    // http address.
    task.setUrl(server->httpsUrl());
    run(task, log);
    EXPECT_EQ(log.events.back(), "complete");
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].body.contains("secret-token"));
    EXPECT_EQ(requests[1].scheme, QStringLiteral("http"));
    EXPECT_FALSE(requests[1].body.contains("secret-token"));
    // The body and the target are both checked, since the redirected request could carry a token
    // in either.
    EXPECT_FALSE(requests[1].target.contains(QStringLiteral("secret-token")));
}

TEST_F(Portal_tasks, progress_through_upload_and_download)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reply.bin"));
    {
        // An older, longer file keeps no tail.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(3 * 1024 * 1024, 'z'));
    }
    const qint64 size = 25 * 1024 * 1024;
    PortalTask task;
    Task_log log(task);
    prepare(task, QStringLiteral("/bytes/") + QString::number(size));
    task.setResponseFilename(file);
    // Gives the upload one percent of the scale. After the initial 0 the download runs from 1 to
    // 100, which the lower bound in the loop below depends on.
    task.setUploadProgressShare(1);
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete");
    EXPECT_EQ(QFile(file).size(), size);
    ASSERT_GE(log.percentages.size(), 3u);
    EXPECT_EQ(log.percentages.front(), 0);
    EXPECT_EQ(log.percentages.back(), 100);
    // Starts at the second entry: the first is the 0 reported at the start and lies outside the
    // range checked here.
    for (size_t i = 1; i < log.percentages.size(); ++i) {
        EXPECT_GE(log.percentages[i], log.percentages[i - 1]);
        EXPECT_GE(log.percentages[i], 1);
        EXPECT_LE(log.percentages[i], 100);
    }
    EXPECT_EQ(task.progress().bytesReceived(), size);
    EXPECT_EQ(task.progress().totalBytesToReceive(), size);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compares the last 1000 bytes with the pattern for that offset, which shows that the end of
    // the file is in place without reading all 25 MiB.
    written.seek(size - 1000);
    EXPECT_EQ(written.read(1000), TestHttpServer::patternBytes(size - 1000, 1000));

    // Without a response file the percentage jumps to 100 at the end.
    Task_log direct(task);
    // An empty name switches the response file off again for the same task.
    task.setResponseFilename(QString());
    prepare(task, QStringLiteral("/bytes/100000"));
    run(task, direct);
    // A second log on the same task sees only this run, so the list holds exactly these two
    // figures.
    EXPECT_EQ(direct.percentages, (std::vector<int> { 0, 100 }));

    // Upload with the default share: 0 to 50 while the body goes out, then
    // 50 to 100 into the file.
    Task_log upload(task);
    task.setUploadProgressShare(50);
    task.setResponseFilename(file);
    route(QStringLiteral("/sharing/rest/probe"), QVariantMap { { QStringLiteral("ok"), true } });
    prepare(task, QStringLiteral("/sharing/rest/probe"));
    PortalRestValue parameters = task.parameters();
    // The file name has to be set as well, because contents without a name are not sent.
    parameters.item(QStringLiteral("file")).setString(QStringLiteral("big.zip"));
    parameters.item(QStringLiteral("file")).setUploadPartData(QByteArray(4 * 1024 * 1024, 'u'));
    task.setParameters(parameters);
    run(task, upload);
    ASSERT_EQ(upload.events.back(), "complete");
    EXPECT_EQ(upload.percentages.front(), 0);
    EXPECT_EQ(upload.percentages.back(), 100);
    bool reached_half = false;
    for (size_t i = 1; i < upload.percentages.size(); ++i) {
        EXPECT_GE(upload.percentages[i], upload.percentages[i - 1]);
        // The half-way mark must appear as exactly 50, the point where the upload's share ends and
        // the download's begins.
        reached_half = reached_half || upload.percentages[i] == 50;
    }
    EXPECT_TRUE(reached_half);
    EXPECT_EQ(task.progress().bytesSent(), task.progress().totalBytesToSend());
}

TEST_F(Portal_tasks, a_reply_to_an_older_request_is_ignored)
{
    route(QStringLiteral("/sharing/rest/newer"), QVariantMap { { QStringLiteral("n"), 2 } });
    Counting_task task;
    Task_log log(task);
    // The delay holds this reply back by 300 milliseconds, long enough for a second request to be
    // started on the same task.
    prepare(task, QStringLiteral("/bytes/10"), { { QStringLiteral("delay"), 300 } });
    // Called directly and not through run, so that the test does not wait for the first reply.
    task.execute();
    prepare(task, QStringLiteral("/sharing/rest/newer"));
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete");
    EXPECT_EQ(task.responseValue().item(QStringLiteral("n")).toInt(0), 2);
    // Let the older reply end; nothing more is reported.
    QEventLoop wait;
    // Twice the delay of the older reply, so it has had time to arrive before the counts are
    // checked.
    QTimer::singleShot(600, &wait, &QEventLoop::quit);
    wait.exec();
    // The older reply must leave no trace: neither a second completion, nor another call of the
    // hook, nor a changed value.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "complete"), 1);
    EXPECT_EQ(task.processed, 1);
    EXPECT_EQ(task.responseValue().item(QStringLiteral("n")).toInt(0), 2);
}

// OAuth credentials holding a refresh token from the stand-in's sign-in
// form, and an access token the portal no longer knows.
class Oauth_refresh : public Portal_tasks
{
protected:
    // Sends one form and waits for its end in a local event loop, with a limit of 30 seconds. The
    // Location header is copied out on request because the sign-in form returns its code there and
    // not in the body.
    static QByteArray post(
        QNetworkAccessManager& manager, const QUrl& url, const QUrlQuery& form, QByteArray* location = nullptr)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        if (location)
            *location = reply->rawHeader("Location");
        const QByteArray body = reply->readAll();
        // Deleted later, through the event loop, since the reply has only just emitted its
        // finished signal.
        reply->deleteLater();
        return body;
    }

    void SetUp() override
    {
        // The base part goes first: it creates the portal that receives the credentials at the end
        // of this function.
        Portal_tasks::SetUp();
        const QString client = QStringLiteral("tallyform-app");
        const QString oob = QStringLiteral("urn:ietf:wg:oauth:2.0:oob");
        // The tokens are fetched with plain network requests, so that preparing the tests does not
        // depend on the task under test.
        QNetworkAccessManager manager;
        QUrlQuery sign_in;
        sign_in.addQueryItem(QStringLiteral("client_id"), client);
        sign_in.addQueryItem(QStringLiteral("redirect_uri"), oob);
        sign_in.addQueryItem(QStringLiteral("username"), QStringLiteral("surveyor"));
        sign_in.addQueryItem(QStringLiteral("password"), QStringLiteral("s3cret pass"));
        sign_in.addQueryItem(QStringLiteral("signin"), QString());
        QByteArray location;
        post(manager, server->httpsUrl(QStringLiteral("/sharing/oauth2/authorize")), sign_in, &location);
        // The code is a query item of the redirect address, so the header is parsed as a URL
        // first.
        const QString code
            = QUrlQuery(QUrl(QString::fromUtf8(location)).query()).queryItemValue(QStringLiteral("code"));
        ASSERT_FALSE(code.isEmpty()) << location.toStdString();
        // The code is traded for tokens with the same client and redirect address it was issued
        // for. Only the refresh token is kept.
        QUrlQuery grant;
        grant.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
        grant.addQueryItem(QStringLiteral("code"), code);
        grant.addQueryItem(QStringLiteral("client_id"), client);
        grant.addQueryItem(QStringLiteral("redirect_uri"), oob);
        const QJsonObject answer = QJsonDocument::fromJson(post(manager, token_url(), grant)).object();
        refresh_token = answer.value(QStringLiteral("refresh_token")).toString();
        ASSERT_FALSE(refresh_token.isEmpty());

        OAuthClientInfo info;
        info.setClientId(client);
        info.setRedirectUri(oob);
        info.setOAuthMode(OAuthModeUser);
        credentials.setOAuthClientInfo(info);
        credentials.setTokenServiceUrl(token_url());
        credentials.set_refresh_token(refresh_token);
        // The null expiry gives no local sign that the token is outdated, so it is the server's
        // refusal that sets off the refresh.
        credentials.setToken(QStringLiteral("stale-token"), client, QDateTime());
        portal->setCredentials(&credentials);
        // Forgets the sign-in requests made above, so that the tests can count from their own
        // first request.
        server->clearRequests();
    }

    // Always https, although the fixture's portal has an http address.
    static QUrl token_url() { return server->httpsUrl(QStringLiteral("/sharing/oauth2/token")); }

    UserCredentials credentials;
    QString refresh_token;
};

TEST_F(Oauth_refresh, an_expired_token_is_refreshed_once_and_the_request_sent_again)
{
    Counting_task task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/community/users/surveyor"));
    run(task, log);
    ASSERT_EQ(log.events.back(), "complete") << task.responseText().toStdString();
    // The refresh stays hidden from listeners: one start, one completion, and no error in between.
    EXPECT_EQ(log.events, (std::vector<std::string> { "state 1", "state 3", "complete" }));
    EXPECT_EQ(task.responseValue().item(QStringLiteral("username")).toString(), QStringLiteral("surveyor"));
    EXPECT_EQ(task.processed, 1);

    const auto requests = server->requests();
    // The refused request, the refresh, and the same request again with the new token.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(form_of(requests[0].body).queryItemValue(QStringLiteral("token")), QStringLiteral("stale-token"));
    EXPECT_EQ(requests[1].scheme, QStringLiteral("https"));
    EXPECT_EQ(requests[1].path, QStringLiteral("/sharing/oauth2/token"));
    const QUrlQuery refresh = form_of(requests[1].body);
    EXPECT_EQ(refresh.queryItemValue(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
    EXPECT_EQ(refresh.queryItemValue(QStringLiteral("refresh_token")), refresh_token);
    // The refresh identifies itself with the refresh token alone; the outdated access token is not
    // sent along.
    EXPECT_FALSE(refresh.hasQueryItem(QStringLiteral("token")));
    const QString fresh = credentials.token();
    EXPECT_NE(fresh, QStringLiteral("stale-token"));
    EXPECT_EQ(form_of(requests[2].body).queryItemValue(QStringLiteral("token")), fresh);
    // The refresh answer names no new refresh token: the old one stays.
    EXPECT_EQ(credentials.refresh_token(), refresh_token);
}

TEST_F(Oauth_refresh, a_second_expiry_and_a_failed_refresh_end_with_the_portal_error)
{
    // Answers 498 whatever token is sent, so that even a successful refresh does not help.
    route(QStringLiteral("/sharing/rest/always498"),
        QVariantMap { { QStringLiteral("error"),
            QVariantMap {
                { QStringLiteral("code"), 498 }, { QStringLiteral("message"), QStringLiteral("Invalid token.") } } } });
    PortalTask task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/always498"));
    run(task, log);
    EXPECT_EQ(log.events.back(), "error");
    EXPECT_EQ(log.error.code(), 498);
    // Request, refresh and resend. The second 498 is final, since otherwise the two would
    // alternate without end.
    EXPECT_EQ(server->requests().size(), 3);

    server->clearRequests();
    credentials.set_refresh_token(QStringLiteral("rt-unknown"));
    prepare(task, QStringLiteral("/sharing/rest/always498"));
    run(task, log);
    EXPECT_EQ(log.error.code(), 498);
    EXPECT_EQ(log.error.message(), QStringLiteral("Invalid token."));
    // The refresh itself fails this time, so nothing is sent again. The error reported is that of
    // the original request.
    EXPECT_EQ(server->requests().size(), 2);
}

TEST_F(Oauth_refresh, an_expired_refresh_token_is_cleared_without_a_refresh)
{
    // The code is 498 as before, but the message names the refresh token. That text makes the
    // difference: refreshing would be pointless, so the token is cleared.
    route(QStringLiteral("/sharing/rest/expiring"),
        QVariantMap { { QStringLiteral("error"),
            QVariantMap { { QStringLiteral("code"), 498 },
                { QStringLiteral("message"), QStringLiteral("refresh_token expired") } } } });
    PortalTask task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/expiring"));
    run(task, log);
    EXPECT_EQ(log.events.back(), "error");
    EXPECT_EQ(log.error.code(), 498);
    EXPECT_TRUE(credentials.refresh_token().isEmpty());
    EXPECT_EQ(server->requests().size(), 1);
}

TEST_F(Oauth_refresh, an_expired_refresh_token_asks_the_user_for_a_new_code)
{
    // The route also matches on form values, so it catches only a refresh with rt-expired. The
    // trade of a new code at the same path is still answered by the server's normal handling.
    QVariantMap expired { { QStringLiteral("method"), QStringLiteral("POST") },
        { QStringLiteral("path"), QStringLiteral("/sharing/oauth2/token") },
        { QStringLiteral("form"),
            QVariantMap { { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
                { QStringLiteral("refresh_token"), QStringLiteral("rt-expired") } } },
        { QStringLiteral("json"),
            QVariantMap { { QStringLiteral("error"),
                QVariantMap { { QStringLiteral("code"), 498 },
                    { QStringLiteral("message"), QStringLiteral("refresh_token expired") } } } } } };
    server->addRoute(expired);

    // Without an application to ask, the request ends with its own error.
    credentials.set_refresh_token(QStringLiteral("rt-expired"));
    PortalTask task;
    Task_log log(task);
    prepare(task, QStringLiteral("/sharing/rest/community/users/surveyor"));
    run(task, log);
    EXPECT_EQ(log.events.back(), "error");
    EXPECT_EQ(log.error.code(), 498);
    EXPECT_EQ(log.error.message(), QStringLiteral("Invalid token."));
    // The expired refresh token is dropped even though the request failed, so it will not be tried
    // again.
    EXPECT_TRUE(credentials.refresh_token().isEmpty());

    // The application signs the user in and answers with the code.
    server->clearRequests();
    // Set again because the first half of the test has cleared it.
    credentials.set_refresh_token(QStringLiteral("rt-expired"));
    QStringList asked;
    // This connection has no receiver object to end it, so the handle is kept for an explicit
    // disconnect.
    const auto answer = QObject::connect(
        IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, [&asked](const QString& url) {
            asked.append(url);
            // The answer is put off until the signal handler has returned, because post waits in
            // an event loop of its own. The address is captured by value since the handler's
            // argument is gone by then.
            QTimer::singleShot(0, [url] {
                QNetworkAccessManager manager;
                // The query of the authorize address already holds the client and redirect
                // address, so the form only adds the user's input.
                QUrlQuery sign_in(QUrl(url).query());
                sign_in.addQueryItem(QStringLiteral("username"), QStringLiteral("surveyor"));
                sign_in.addQueryItem(QStringLiteral("password"), QStringLiteral("s3cret pass"));
                sign_in.addQueryItem(QStringLiteral("signin"), QString());
                QByteArray location;
                post(manager, QUrl(url), sign_in, &location);
                IdentityManager::setOAuthCodeForUrl(QUrl(url),
                    QUrlQuery(QUrl(QString::fromUtf8(location)).query()).queryItemValue(QStringLiteral("code")));
            });
        });
    Task_log second(task);
    prepare(task, QStringLiteral("/sharing/rest/community/users/surveyor"));
    run(task, second);
    // Comes before the assertions: one of them may leave the test early, and the handler would
    // then refer to a list that no longer exists.
    QObject::disconnect(answer);
    ASSERT_EQ(second.events.back(), "complete") << task.responseText().toStdString();
    ASSERT_EQ(asked.size(), 1);
    const QUrl authorize(asked.first());
    EXPECT_EQ(authorize.scheme(), QStringLiteral("https"));
    EXPECT_EQ(authorize.path(), QStringLiteral("/sharing/oauth2/authorize"));
    EXPECT_EQ(QUrlQuery(authorize).queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));

    const auto requests = server->requests();
    // The request with the stale token, the refused refresh, the sign-in form posted by the
    // handler above, the trade of the code at index 3, and the request sent again at index 4.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(
        form_of(requests[3].body).queryItemValue(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
    EXPECT_EQ(form_of(requests[4].body).queryItemValue(QStringLiteral("token")), credentials.token());
    EXPECT_FALSE(credentials.refresh_token().isEmpty());
    EXPECT_NE(credentials.refresh_token(), QStringLiteral("rt-expired"));
}

TEST(Portal_task_base, reset_keeps_state_file_portal_share_and_parts)
{
    Portal portal { QUrl(QStringLiteral("http://portal.test")) };
    PortalTask task;
    task.setPortal(&portal);
    task.setUrl(portal.url());
    task.setRequestPath(QStringLiteral("/sharing/rest"));
    task.setRequestMethod(PortalRequestMethodPost);
    task.setResponseFilename(QStringLiteral("/tmp/name"));
    task.setUploadProgressShare(10);
    PortalRestValue parameters;
    parameters.item(QStringLiteral("f")).setString(QStringLiteral("json"));
    // Only contents are set for this key, no value, which leads to the two different answers about
    // the parameters after the reset.
    parameters.item(QStringLiteral("file")).setUploadPartData(QByteArrayLiteral("x"));
    task.setParameters(parameters);
    task.setResponseText(QStringLiteral("{}"));
    // Set by hand, so that the state after reset can be told apart from that of a new task. No
    // request is sent in this test.
    task.setReadyState(PortalReadyStateComplete);
    task.reset();
    EXPECT_EQ(task.readyState(), PortalReadyStateComplete);
    EXPECT_EQ(task.responseFilename(), QStringLiteral("/tmp/name"));
    EXPECT_EQ(task.portal(), &portal);
    EXPECT_EQ(task.requestMethod(), PortalRequestMethodGet);
    EXPECT_TRUE(task.url().isEmpty());
    EXPECT_TRUE(task.requestPath().isEmpty());
    // The parameters count as empty although an upload part is still attached: isEmpty does not
    // take parts into account.
    EXPECT_TRUE(task.parameters().isEmpty());
    EXPECT_EQ(task.parameters().uploadParts().size(), 1);
    EXPECT_TRUE(task.responseText().isEmpty());
}

TEST(Portal_task_base, ready_state_signals_come_before_the_outcome)
{
    PortalTask task;
    Task_log log(task);
    // No request is needed: setting the state alone emits the state change and then the
    // completion.
    task.setReadyState(PortalReadyStateComplete);
    // Failing follows the same order, with state 2 before the error. A listener that reads the
    // state in its error handler thus sees the new one.
    task.fail(ServiceError(42, QStringLiteral("m"), QStringLiteral("d")));
    EXPECT_EQ(log.events, (std::vector<std::string> { "state 3", "complete", "state 2", "error" }));
    EXPECT_EQ(log.error.code(), 42);
    EXPECT_EQ(log.error.details(), QStringLiteral("d"));
}

TEST(Portal_task_base, estimated_finish_after_ten_milliseconds)
{
    Portal_task_impl impl;
    PortalProgressInfo progress;
    // A start an hour ahead makes the elapsed time negative, so no estimate may be written even at
    // 50 percent.
    progress.setStartTime(QDateTime::currentDateTime().addSecs(3600));
    progress.setProgressPercentage(50);
    impl.set_progress(progress);
    EXPECT_FALSE(impl.progress.item(QStringLiteral("estimatedFinishedTime")).toVariant().isValid());

    // One second has passed at 50 percent, so the whole takes 1000 * 100 / 50 = 2000 milliseconds
    // from the start. The upper bound leaves a minute for a slow machine, since time passes
    // between the two lines.
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-1000);
    progress.setStartTime(start);
    impl.set_progress(progress);
    const qint64 estimate = start.msecsTo(impl.progress.estimatedFinishTime());
    EXPECT_GE(estimate, 2000);
    EXPECT_LT(estimate, 2000 + 60000);

    // At 0 percent there is nothing to project from, and dividing by the percentage would fail.
    // The earlier estimate must not survive either.
    progress.setProgressPercentage(0);
    impl.set_progress(progress);
    EXPECT_FALSE(impl.progress.item(QStringLiteral("estimatedFinishedTime")).toVariant().isValid());
}

} // namespace PortalTaskTest
