#include "LocalServerTest.h"
#include "NetworkTestSupport.h"

#include "LogCapture.h"
#include "base/BinaryData.h"
#include "network/NetworkRequestHeaders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QNetworkReply>
#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace {

class NetworkRequestTest : public LocalServerTest
{
protected:
    // Sends and waits; the request must be done.
    static void run(NetworkRequest& request, const QVariant& body = QVariant())
    {
        request.send(body);
        ASSERT_TRUE(waitForDone(request));
    }
};

TEST_F(NetworkRequestTest, NewRequestRefusesToSendUntilItHasAUrl)
{
    NetworkRequest request;
    EXPECT_EQ(request.method(), QStringLiteral("GET"));
    EXPECT_TRUE(request.followRedirects());
    EXPECT_TRUE(request.uploadPrefix().isEmpty());
    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateUninitialized);

    LogCapture log;
    request.send();
    EXPECT_EQ(request.errorText(), QStringLiteral("UNEXPECTED"));
    EXPECT_TRUE(log.contains(QStringLiteral("readyState error")));
    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateUninitialized);

    request.open(QStringLiteral("post"), server->httpUrl(QStringLiteral("/echo")));
    EXPECT_EQ(request.method(), QStringLiteral("POST"));
    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateInitialized);
    run(request);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.errorText(), QString());
    EXPECT_EQ(server->requests().size(), 1);
}

TEST_F(NetworkRequestTest, ReadyStateAndSignalOrderOfASuccessfulTransfer)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/status/200")));
    SignalLog log(&request);
    run(request);

    EXPECT_EQ(log.names(),
        (QStringList { "requestBodyChanged",
            // the reset of the send
            "responseHeadersChanged", "progressChanged", "responseChanged", "responseTextChanged",
            "readyStateChanged:2",
            // the first data
            "responseHeadersChanged", "readyStateChanged:3", "responseTextChanged", "progressChanged",
            // the end
            "responseChanged", "readyStateChanged:4" }));
    EXPECT_EQ(request.statusText(), QStringLiteral("200 OK"));
    EXPECT_EQ(
        request.responseHeaders().value(QStringLiteral("Content-Type")).toString(), QStringLiteral("application/json"));
    EXPECT_DOUBLE_EQ(request.progress(), 1.0);
}

TEST_F(NetworkRequestTest, FailedTransferAnnouncesTheErrorBeforeItEnds)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/status/404")));
    request.setResponseType(QStringLiteral("json"));
    SignalLog log(&request);
    run(request);

    const QStringList names = log.names();
    const int end = names.indexOf(QStringLiteral("readyStateChanged:4"));
    ASSERT_EQ(end, names.size() - 1);
    EXPECT_EQ(names.mid(end - 4),
        (QStringList { "errorCodeChanged", "errorTextChanged", "responseChanged", "error", "readyStateChanged:4" }));
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::ContentNotFoundError));
    EXPECT_FALSE(request.errorText().isEmpty());
    EXPECT_EQ(request.status(), 404);
    EXPECT_EQ(request.statusText(), QStringLiteral("404 Not Found"));
    // The error body is still decoded.
    EXPECT_EQ(request.response().toMap().value(QStringLiteral("status")).toInt(), 404);

    // A later success clears the error.
    request.setUrl(server->httpUrl(QStringLiteral("/status/200")));
    run(request);
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(request.errorText(), QString());
}

TEST_F(NetworkRequestTest, ErrorTextKeepsTheUrlButTheLogLeavesItsSecretsOut)
{
    NetworkRequest request;
    QUrl url = server->httpUrl(QStringLiteral("/status/404?token=s3cr3t-token&f=json"));
    url.setUserInfo(QStringLiteral("ann:pa55word"));
    request.setUrl(url);
    LogCapture log;
    run(request);

    // What the caller reads is Qt's text as it stands; the log line of it
    // keeps the host and path only.
    EXPECT_TRUE(request.errorText().contains(QStringLiteral("s3cr3t-token")));
    EXPECT_TRUE(log.contains(QStringLiteral("/status/404?...")));
    EXPECT_FALSE(log.contains(QStringLiteral("s3cr3t-token")));
    EXPECT_FALSE(log.contains(QStringLiteral("pa55word")));
}

TEST_F(NetworkRequestTest, ChangesAndSendsAreRefusedWhileATransferRuns)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/bytes/1000?delay=300&chunk=1000")));
    request.setResponseType(QStringLiteral("base64"));
    request.send();
    ASSERT_EQ(request.readyState(), NetworkRequest::ReadyStateSending);

    request.send();
    EXPECT_EQ(request.errorText(), QStringLiteral("UNEXPECTED"));
    request.setUrl(server->httpUrl(QStringLiteral("/echo")));
    request.setMethod(QStringLiteral("PUT"));
    request.open(QStringLiteral("DELETE"), server->httpUrl(QStringLiteral("/echo")));
    EXPECT_EQ(request.method(), QStringLiteral("GET"));
    EXPECT_TRUE(request.url().path().startsWith(QStringLiteral("/bytes")));

    ASSERT_TRUE(waitForDone(request));
    EXPECT_EQ(QByteArray::fromBase64(request.response().toString().toLatin1()), TestHttpServer::patternBytes(0, 1000));
    EXPECT_EQ(server->requests().size(), 1);

    // Done requests are reused, with or without a new open.
    run(request);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(server->requests().size(), 2);
}

struct FormCase
{
    const char* name;
    const char* method;
    const char* path;
    QVariantMap form;
    const char* sentMethod;
    const char* sentTarget;
    QByteArray sentBody;
};

class NetworkRequestForms : public NetworkRequestTest, public ::testing::WithParamInterface<FormCase>
{
};

// Every key and value is percent-encoded, so what the server decodes is
// exactly what was given, "+", "%", "&", "=" and blanks included.
TEST_P(NetworkRequestForms, FormReachesTheServerIntact)
{
    const FormCase& c = GetParam();
    NetworkRequest request;
    request.open(QString::fromLatin1(c.method), server->httpUrl(QString::fromLatin1(c.path)));
    run(request, c.form);
    ASSERT_EQ(request.errorCode(), 0) << request.errorText().toStdString();

    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, QString::fromLatin1(c.sentMethod));
    EXPECT_EQ(sent[0].target, QString::fromLatin1(c.sentTarget));
    EXPECT_EQ(sent[0].body, c.sentBody);
    EXPECT_EQ(sent[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));

    const QString encoded = sent[0].body.isEmpty() ? sent[0].query : QString::fromUtf8(sent[0].body);
    const QUrlQuery decoded(encoded);
    for (auto it = c.form.cbegin(); it != c.form.cend(); ++it) {
        if (!QString::fromLatin1(c.path).contains(it.key())) {
            EXPECT_EQ(decoded.queryItemValue(it.key(), QUrl::FullyDecoded), it.value().toString());
        }
    }
}

const QVariantMap kTricky { { QStringLiteral("pass word"), QStringLiteral("p+w%d &=x") },
    { QStringLiteral("a"), QStringLiteral("h\u00e9") } };

INSTANTIATE_TEST_SUITE_P(Cases, NetworkRequestForms,
    ::testing::Values(FormCase { "GetInQueryKeysAscending", "GET", "/echo",
                          QVariantMap { { QStringLiteral("b"), 2 }, { QStringLiteral("a"), QStringLiteral("x y") } },
                          "GET", "/echo?a=x%20y&b=2", QByteArray() },
        FormCase { "GetAppendsToAQuery", "GET", "/echo?f=json", QVariantMap { { QStringLiteral("a"), true } }, "GET",
            "/echo?f=json&a=true", QByteArray() },
        FormCase { "GetEmptyForm", "GET", "/echo", QVariantMap(), "GET", "/echo", QByteArray() },
        FormCase {
            "PostInBody", "POST", "/echo", kTricky, "POST", "/echo", "a=h%C3%A9&pass%20word=p%2Bw%25d%20%26%3Dx" },
        FormCase { "PutInBody", "PUT", "/echo", kTricky, "PUT", "/echo", "a=h%C3%A9&pass%20word=p%2Bw%25d%20%26%3Dx" },
        FormCase {
            "PatchInBody", "PATCH", "/echo", QVariantMap { { QStringLiteral("n"), 1.5 } }, "PATCH", "/echo", "n=1.5" },
        FormCase { "DeleteInQuery", "DELETE", "/echo", QVariantMap { { QStringLiteral("id"), 7 } }, "DELETE",
            "/echo?id=7", QByteArray() },
        // With the default, empty upload prefix a value beginning with "@" is
        // text like any other.
        FormCase { "AtSignIsText", "POST", "/echo",
            QVariantMap { { QStringLiteral("password"), QStringLiteral("@/etc/passwd") } }, "POST", "/echo",
            "password=%40%2Fetc%2Fpasswd" }),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST_F(NetworkRequestTest, TextBodiesAndHeaders)
{
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    request.headers()->setUserAgent(QStringLiteral("Tallyform/1.0"));
    request.headers()->setReferer(QStringLiteral("https://portal.example/"));
    request.headers()->insert(QStringLiteral("X-Extra"), QStringLiteral("one"));
    // A value that would end the header line is not sent.
    request.headers()->insert(QStringLiteral("X-Smuggled"), QStringLiteral("a\r\nX-Injected: 1"));
    run(request, QStringLiteral("h\u00e9llo"));

    request.headers()->insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    run(request, QStringLiteral("{}"));
    request.headers()->insert(QStringLiteral("Content-Type"), QStringLiteral("text/plain"));
    // A lower-case spelling sorts after the default and replaces it.
    request.headers()->clear(QStringLiteral("Content-Type"));
    request.headers()->setJson({ { QStringLiteral("content-type"), QStringLiteral("text/csv") } });
    run(request, QStringLiteral("a,b"));

    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].body, QByteArray("h\xc3\xa9llo"));
    EXPECT_EQ(sent[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(sent[0].header("User-Agent"), QByteArray("Tallyform/1.0"));
    EXPECT_EQ(sent[0].header("Referer"), QByteArray("https://portal.example/"));
    EXPECT_EQ(sent[0].header("X-Extra"), QByteArray("one"));
    EXPECT_FALSE(sent[0].hasHeader("X-Smuggled"));
    EXPECT_FALSE(sent[0].hasHeader("X-Injected"));
    EXPECT_EQ(sent[1].header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(sent[2].header("Content-Type"), QByteArray("text/csv"));
}

// Every body the request accepts goes out as its bytes.
TEST_F(NetworkRequestTest, BodiesOfEveryAcceptedTypeAreSent)
{
    QJSEngine engine;
    BinaryData binary(QByteArray("\x00\x01\xff", 3));
    const QVariant bodies[] = {
        QVariant(QByteArray("raw\x00bytes", 9)),
        QVariant::fromValue<QObject*>(&binary),
        QVariant::fromValue(engine.newQObject(new BinaryData(QByteArray("js")))),
        QVariant::fromValue(engine.evaluate(QStringLiteral("[1, \"two\", {\"three\": 3}]"))),
        QVariant(QVariantList { 1, 2 }),
    };
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    for (const QVariant& body : bodies) {
        run(request, body);
        EXPECT_EQ(request.errorCode(), 0) << request.errorText().toStdString();
    }

    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[0].body, QByteArray("raw\x00bytes", 9));
    EXPECT_EQ(sent[1].body, QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(sent[2].body, QByteArray("js"));
    EXPECT_EQ(sent[3].body, QByteArray(R"([1,"two",{"three":3}])"));
    EXPECT_EQ(sent[3].header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(sent[4].body, QByteArray("[1,2]"));
}

// A body the request cannot send ends it at once, like a failed transfer, so
// nobody waits for readyState 4 in vain.
// The size limit and the idle timeout are properties of each request: an
// endless reply past the limit and a server that never answers both end the
// request (readyState 4) with an error and no response.
TEST_F(NetworkRequestTest, SizeLimitAndIdleTimeoutEndTheRequest)
{
    NetworkRequest request;
    EXPECT_EQ(request.maxResponseSize(), 256 * 1024 * 1024);
    EXPECT_EQ(request.idleTimeout(), 60000);

    QSignalSpy sizeChanged(&request, &NetworkRequest::maxResponseSizeChanged);
    request.setMaxResponseSize(2048);
    request.setMaxResponseSize(-1);
    EXPECT_EQ(request.maxResponseSize(), 2048);
    EXPECT_EQ(sizeChanged.count(), 1);
    request.setUrl(server->httpUrl(QStringLiteral("/endless?chunk=512")));
    SignalLog log(&request);
    run(request);
    EXPECT_EQ(request.errorCode(), -1);
    EXPECT_EQ(request.errorText(), QStringLiteral("Response body exceeds 2048 bytes"));
    EXPECT_FALSE(request.response().isValid());
    EXPECT_TRUE(log.names().contains(QStringLiteral("error")));

    request.setIdleTimeout(300);
    EXPECT_EQ(request.idleTimeout(), 300);
    request.setUrl(server->httpUrl(QStringLiteral("/stalled-status")));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::TimeoutError));
    EXPECT_EQ(request.errorText(), QStringLiteral("No data received for 300 ms"));
}

// A peer that trickles a byte now and then never trips the idle timeout: the
// deadline ends the request, in memory or to a file. A file that keeps
// moving is measured by its progress, so a download slower than the deadline
// but steady completes.
TEST_F(NetworkRequestTest, DeadlineEndsATrickledReply)
{
    EXPECT_EQ(NetworkRequest().deadline(), 300000);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("download.bin"));
    struct Case
    {
        const char* name;
        QString path;
        bool toFile;
        bool completes;
    };
    const Case cases[] = {
        { "trickled into memory", QStringLiteral("/bytes/100000?chunk=1&delay=150"), false, false },
        { "trickled into a file", QStringLiteral("/bytes/100000?chunk=1&delay=150"), true, false },
        { "steady file longer than the deadline", QStringLiteral("/bytes/524288?chunk=65536&delay=300"), true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        NetworkRequest request;
        request.setIdleTimeout(1000);
        request.setDeadline(1500);
        request.setUrl(server->httpUrl(c.path));
        if (c.toFile)
            request.setResponsePath(target);
        QElapsedTimer clock;
        clock.start();
        run(request);
        if (c.completes) {
            EXPECT_EQ(request.errorCode(), 0) << request.errorText().toStdString();
            EXPECT_EQ(QFileInfo(target).size(), 524288);
            EXPECT_GT(clock.elapsed(), 1500);
            continue;
        }
        EXPECT_EQ(request.errorCode(), int(QNetworkReply::TimeoutError));
        EXPECT_EQ(request.errorText(), QStringLiteral("The transfer took longer than 1500 ms"));
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST_F(NetworkRequestTest, MethodThatIsNotATokenIsRefused)
{
    NetworkRequest request;
    request.open(QStringLiteral("GET / HTTP/1.1\r\nX-Injected: 1\r\n"), server->httpUrl(QStringLiteral("/echo")));
    request.send();
    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateComplete);
    EXPECT_EQ(request.errorCode(), -1);
    EXPECT_EQ(request.errorText(), QStringLiteral("Invalid method"));
    spinEventLoop(100);
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(NetworkRequestTest, BodyOfAnUnsupportedTypeEndsTheRequestWithAnError)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/echo")));
    SignalLog signalLog(&request);
    request.send(QVariant(QPointF(1, 2)));
    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateComplete);
    EXPECT_EQ(request.errorCode(), -1);
    EXPECT_EQ(request.errorText(), QStringLiteral("Cannot send a body of type QPointF"));
    EXPECT_TRUE(signalLog.names().contains(QStringLiteral("error")));
    spinEventLoop(100);
    EXPECT_TRUE(server->requests().isEmpty());

    // The request stays usable.
    run(request, QStringLiteral("text"));
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(server->requests().size(), 1);
}

struct ResponseCase
{
    const char* name;
    QVariantMap route;
    const char* responseType;
    QVariant expected;
};

class NetworkRequestResponses : public NetworkRequestTest, public ::testing::WithParamInterface<ResponseCase>
{
};

TEST_P(NetworkRequestResponses, ResponseIsMadeByType)
{
    const ResponseCase& c = GetParam();
    QVariantMap route = c.route;
    route.insert(QStringLiteral("path"), QStringLiteral("/response"));
    server->addRoute(route);

    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/response")));
    request.setResponseType(QString::fromLatin1(c.responseType));
    run(request);
    ASSERT_EQ(request.errorCode(), 0);
    EXPECT_EQ(request.response(), c.expected);
    EXPECT_EQ(request.response().userType(), c.expected.userType());
}

const QVariantMap kJsonWithNull { { QStringLiteral("json"),
    QVariantMap { { QStringLiteral("a"), QVariant::fromValue(nullptr) },
        { QStringLiteral("b"), QVariantList { 1, QVariant::fromValue(nullptr) } } } } };

INSTANTIATE_TEST_SUITE_P(Types, NetworkRequestResponses,
    ::testing::Values(ResponseCase { "JsonKeepsNulls", kJsonWithNull, "JSON",
                          QVariantMap { { QStringLiteral("a"), QVariant::fromValue(nullptr) },
                              { QStringLiteral("b"), QVariantList { 1.0, QVariant::fromValue(nullptr) } } } },
        ResponseCase { "JsonArray", QVariantMap { { QStringLiteral("body"), QStringLiteral("[1,\"x\"]") } }, "json",
            QVariantList { 1.0, QStringLiteral("x") } },
        ResponseCase { "JsonEmptyBody", QVariantMap { { QStringLiteral("body"), QString() } }, "json", QVariantMap() },
        ResponseCase { "JsonUnparsable", QVariantMap { { QStringLiteral("body"), QStringLiteral("{nope") } }, "json",
            QVariantMap() },
        ResponseCase { "Base64", QVariantMap { { QStringLiteral("bodyBase64"), QStringLiteral("AP8BAg==") } }, "base64",
            QStringLiteral("AP8BAg==") },
        ResponseCase { "Text", QVariantMap { { QStringLiteral("body"), QStringLiteral("h\u00e9") } }, "text",
            QStringLiteral("h\u00e9") },
        ResponseCase { "EmptyTypeIsText", QVariantMap { { QStringLiteral("body"), QStringLiteral("t") } }, "",
            QStringLiteral("t") },
        ResponseCase {
            "OtherTypeIsNull", QVariantMap { { QStringLiteral("body"), QStringLiteral("t") } }, "zip", QVariant() }),
    [](const ::testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

TEST(NetworkRequestFixtures, RoutesComeFromFixtureFiles)
{
    TestHttpServer server({ QStringLiteral("--fixtures"), QStringLiteral(TF_NETWORK_FIXTURES) });
    ASSERT_TRUE(server.isRunning());
    NetworkRequest request;
    request.setUrl(server.httpUrl(QStringLiteral("/fixture/item")));
    request.setResponseType(QStringLiteral("json"));
    request.send();
    ASSERT_TRUE(waitForDone(request));
    EXPECT_EQ(
        request.responseHeaders().value(QStringLiteral("X-Fixture")).toString(), QStringLiteral("responses.json"));
    const QVariantMap item = request.response().toMap();
    EXPECT_EQ(item.value(QStringLiteral("id")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(item.value(QStringLiteral("owner")).userType(), int(QMetaType::Nullptr));
    EXPECT_EQ(item.value(QStringLiteral("tags")).toList().value(1).userType(), int(QMetaType::Nullptr));

    request.open(QStringLiteral("DELETE"), server.httpUrl(QStringLiteral("/fixture/gone")));
    request.send();
    ASSERT_TRUE(waitForDone(request));
    EXPECT_EQ(request.status(), 410);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::ContentGoneError));
}

// Replies without a body end with their real status and headers, without
// passing through readyState 3.
// The redirect rules are the HTTP core's (HttpTransferTest); the face shows
// only the final reply.
TEST_F(NetworkRequestTest, RedirectShowsOnlyTheFinalReply)
{
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/redirect/307?to=/echo")));
    request.setResponseType(QStringLiteral("json"));
    SignalLog log(&request);
    run(request, QStringLiteral("data"));

    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(log.names().filter(QStringLiteral("readyStateChanged")),
        (QStringList { "readyStateChanged:2", "readyStateChanged:3", "readyStateChanged:4" }));
    EXPECT_EQ(request.response().toMap().value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(server->requests().size(), 2);
}

TEST_F(NetworkRequestTest, HeadAndNoContentEndWithTheirStatusAndHeaders)
{
    NetworkRequest request;
    request.open(QStringLiteral("HEAD"), server->httpUrl(QStringLiteral("/bytes/12345")));
    SignalLog log(&request);
    run(request);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.statusText(), QStringLiteral("200 OK"));
    EXPECT_EQ(request.responseHeaders().value(QStringLiteral("Content-Length")).toString(), QStringLiteral("12345"));
    EXPECT_FALSE(log.names().contains(QStringLiteral("readyStateChanged:3")));
    EXPECT_EQ(server->requests().value(0).method, QStringLiteral("HEAD"));

    request.open(QStringLiteral("DELETE"), server->httpUrl(QStringLiteral("/status/204")));
    run(request);
    EXPECT_EQ(request.status(), 204);
    EXPECT_EQ(request.statusText(), QStringLiteral("204 No Content"));
    EXPECT_TRUE(request.responseHeaders().contains(QStringLiteral("Server")));
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(server->requests().value(1).method, QStringLiteral("DELETE"));
}

TEST_F(NetworkRequestTest, ProgressWithoutLengthJumpsToOneAtTheEnd)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/bytes/300000?chunked=1&chunk=30000&delay=5")));
    request.setResponseType(QStringLiteral("base64"));
    QList<double> seen;
    QObject::connect(&request, &NetworkRequest::progressChanged, [&] { seen << request.progress(); });
    run(request);
    EXPECT_EQ(
        QByteArray::fromBase64(request.response().toString().toLatin1()), TestHttpServer::patternBytes(0, 300000));
    for (double value : seen)
        EXPECT_TRUE(value == 0.0 || value == 1.0) << value;
    EXPECT_EQ(seen.last(), 1.0);
}

class NetworkRequestDownload : public NetworkRequestTest
{
protected:
    void SetUp() override
    {
        NetworkRequestTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("download.bin"));
    }

    void writeTarget(const QByteArray& bytes)
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readTarget() const
    {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList folderEntries() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    QString target;
};

// A file download may be capped: a body past the cap, announced or not,
// fails and leaves the old file as it was.
TEST_F(NetworkRequestDownload, FileSizeCapEndsTheDownload)
{
    EXPECT_EQ(NetworkRequest().maxFileSize(), 0);
    for (const QString& query : { QString(), QStringLiteral("?chunked=1"), QStringLiteral("?nolength=1") }) {
        SCOPED_TRACE(query.toStdString());
        writeTarget("old content");
        NetworkRequest request;
        request.setMaxFileSize(4096);
        request.setUrl(server->httpUrl(QStringLiteral("/bytes/5000") + query));
        request.setResponsePath(target);
        run(request);
        EXPECT_EQ(request.errorCode(), -1);
        EXPECT_EQ(request.errorText(), QStringLiteral("Response body exceeds 4096 bytes"));
        EXPECT_EQ(readTarget(), QByteArray("old content"));
        EXPECT_EQ(folderEntries(), QStringList { QStringLiteral("download.bin") });

        request.setUrl(server->httpUrl(QStringLiteral("/bytes/4096") + query));
        run(request);
        EXPECT_EQ(request.errorCode(), 0) << request.errorText().toStdString();
        EXPECT_EQ(readTarget(), TestHttpServer::patternBytes(0, 4096));
    }
}

TEST_F(NetworkRequestDownload, BodyGoesToTheFileWithProgress)
{
    writeTarget("old content");
    const qint64 size = 3 * 1000 * 1000 + 17;
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/bytes/%1?chunk=100000&delay=2").arg(size)));
    request.setResponsePath(target);
    QList<double> seen;
    QObject::connect(&request, &NetworkRequest::progressChanged, [&] { seen << request.progress(); });
    QSignalSpy responses(&request, &NetworkRequest::responseChanged);
    run(request);

    ASSERT_EQ(request.errorCode(), 0) << request.errorText().toStdString();
    EXPECT_EQ(readTarget(), TestHttpServer::patternBytes(0, size));
    EXPECT_FALSE(request.response().isValid());
    EXPECT_TRUE(request.responseText().isEmpty());
    EXPECT_EQ(responses.count(), 1); // only the reset of the send
    EXPECT_EQ(folderEntries(), QStringList { QStringLiteral("download.bin") });
    // Download progress fills the second half, rising to 1.
    ASSERT_GT(seen.size(), 3);
    for (int i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0.5);
        EXPECT_GE(seen[i], seen[i - 1]);
    }
    EXPECT_EQ(seen.last(), 1.0);
}

TEST_F(NetworkRequestDownload, EmptySuccessfulBodyMakesAnEmptyFile)
{
    writeTarget("old content");
    server->addRoute({ { QStringLiteral("path"), QStringLiteral("/empty") }, { QStringLiteral("body"), QString() } });
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/empty")));
    request.setResponsePath(target);
    run(request);
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(readTarget(), QByteArray());
}

// An error page is never saved as the file: the target keeps its content and
// the body is the response.
TEST_F(NetworkRequestDownload, HttpErrorBodyStaysInMemory)
{
    writeTarget("old content");
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/status/500")));
    request.setResponsePath(target);
    request.setResponseType(QStringLiteral("json"));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::InternalServerError));
    EXPECT_EQ(request.response().toMap().value(QStringLiteral("status")).toInt(), 500);
    EXPECT_EQ(readTarget(), QByteArray("old content"));
    EXPECT_EQ(folderEntries(), QStringList { QStringLiteral("download.bin") });
}

TEST_F(NetworkRequestDownload, FileThatCannotBeOpenedIsAnError)
{
    target = folder.filePath(QStringLiteral("missing/folder/download.bin"));
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/bytes/1000")));
    request.setResponsePath(target);
    QSignalSpy errors(&request, &NetworkRequest::error);
    run(request);
    EXPECT_EQ(request.errorCode(), -1);
    EXPECT_EQ(request.errorText(), QStringLiteral("Cannot open %1").arg(target));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(request.response().isValid());
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(NetworkRequestDownload, AbortLeavesNoPartialFile)
{
    writeTarget("old content");
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/bytes/1000000?chunk=10000&delay=20")));
    request.setResponsePath(target);
    QObject::connect(&request, &NetworkRequest::progressChanged, [&] {
        if (request.progress() > 0.52)
            request.abort();
    });
    QSignalSpy errors(&request, &NetworkRequest::error);
    run(request);

    EXPECT_EQ(request.errorCode(), int(QNetworkReply::OperationCanceledError));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(request.response().isValid());
    EXPECT_EQ(readTarget(), QByteArray("old content"));
    EXPECT_EQ(folderEntries(), QStringList { QStringLiteral("download.bin") });
}

TEST_F(NetworkRequestDownload, ResponsePathIsFixedWhileTheFileIsOpen)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/bytes/200000?chunk=20000&delay=10")));
    request.setResponsePath(target);
    bool tried = false;
    QObject::connect(&request, &NetworkRequest::progressChanged, [&] {
        if (!tried && request.progress() > 0.5) {
            tried = true;
            request.setResponsePath(folder.filePath(QStringLiteral("other.bin")));
        }
    });
    run(request);
    EXPECT_TRUE(tried);
    EXPECT_EQ(request.responsePath(), target);
    EXPECT_EQ(readTarget().size(), 200000);
    // The refusal is reported while the transfer runs; the success clears it.
    EXPECT_EQ(request.errorText(), QString());
}

TEST_F(NetworkRequestTest, AbortBeforeSendHasNoEffect)
{
    NetworkRequest request;
    request.setUrl(server->httpUrl(QStringLiteral("/status/200")));
    request.abort();
    run(request);
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(request.status(), 200);
}

TEST_F(NetworkRequestTest, DestroyingARequestInFlightIsSafe)
{
    auto* request = new NetworkRequest;
    request->setUrl(server->httpUrl(QStringLiteral("/bytes/100000?chunk=1000&delay=10")));
    request->setResponsePath(QDir::temp().filePath(QStringLiteral("tallyform-destroyed-download.bin")));
    request->send();
    spinEventLoop(100);
    delete request;
    spinEventLoop(100);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("tallyform-destroyed-download.bin"))));
}

} // namespace
