// The transfer rules of the HTTP core, driven without QML: redirects, header
// rules, where the reply's body goes, its size limit and the idle timeout.

#include "LocalServerTest.h"

#include "network/http/HttpHeaderRules.h"
#include "network/http/HttpRedirectPolicy.h"
#include "network/http/HttpTransfer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <link.h>
#include <memory>

namespace {

// Fixture that turns the asynchronous HttpTransfer into blocking calls: get builds a request
// against the shared local server, and run drives it in a nested event loop. The tests compare the
// server's recorded requests with absolute counts, so each needs that list to be empty when it
// starts.
class HttpTransferTest : public LocalServerTest
{
protected:
    static HttpTransfer::Request get(const QString& path)
    {
        HttpTransfer::Request request;
        request.method = "GET";
        request.url = server->httpUrl(path);
        return request;
    }

    // Starts the transfer and waits for it to finish; the finish code, or
    // INT_MIN on timeout.
    static int run(HttpTransfer& transfer, const HttpTransfer::Request& request)
    {
        // Differs from 0, -1 and the QNetworkReply codes the tests expect, so a transfer that
        // never ends cannot pass for one of those results.
        int code = INT_MIN;
        QEventLoop loop;
        // Connected before start so that the end of the transfer is not missed. The loop is the
        // context object, so the connection goes with it on return; a transfer run a second time
        // then no longer calls the lambda that refers to this call's locals.
        QObject::connect(&transfer, &HttpTransfer::finished, &loop, [&](int finishCode) {
            code = finishCode;
            loop.quit();
        });
        QString error;
        // A refused start is recorded as a non-fatal failure, since the fatal ASSERT macros need a
        // function that returns void. The caller then gets INT_MIN.
        if (!transfer.start(request, &error)) {
            ADD_FAILURE() << error.toStdString();
            return code;
        }
        // Guard against a hang: when it fires, the loop ends and code still holds INT_MIN. It is
        // bound to the loop, so it cannot fire into a loop that is already gone.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return code;
    }
};

// One redirect status, with the method and body expected in the second request. The first request
// is a POST with the body "data" in each case.
struct RedirectCase
{
    int status;
    const char* sentMethod;
    QByteArray sentBody;
};

class HttpTransferRedirects : public HttpTransferTest, public ::testing::WithParamInterface<RedirectCase>
{
};

// 307 and 308 repeat the method and the body; 301, 302 and 303 turn a POST
// into a GET without body; the relative target is resolved.
TEST_P(HttpTransferRedirects, FollowsWithTheRightMethod)
{
    const RedirectCase& c = GetParam();
    HttpTransfer transfer;
    HttpTransfer::Request request;
    request.method = "POST";
    // arg replaces only the lowest-numbered marker, %1, so the %3F and %3D escapes survive; a
    // second arg call would damage them. They keep ?hop=1 inside the value of "to". Resolved
    // against /redirect/307, ../echo?hop=1 becomes /echo?hop=1.
    request.url = server->httpUrl(QStringLiteral("/redirect/%1?to=../echo%3Fhop%3D1").arg(c.status));
    request.body = "data";
    EXPECT_EQ(run(transfer, request), 0);

    EXPECT_EQ(transfer.status(), 200);
    const QList<RecordedRequest> sent = server->requests();
    // Fatal on a mismatch, because the checks below index the second request.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].target, QStringLiteral("/echo?hop=1"));
    EXPECT_EQ(sent[1].method, QString::fromLatin1(c.sentMethod));
    EXPECT_EQ(sent[1].body, c.sentBody);
    // The echo reply names the method the server saw, which also shows that the body kept is that
    // of the final reply and not that of the redirect.
    EXPECT_EQ(QJsonDocument::fromJson(transfer.body()).toVariant().toMap().value(QStringLiteral("method")).toString(),
        QString::fromLatin1(c.sentMethod));
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpTransferRedirects,
    ::testing::Values(RedirectCase { 301, "GET", QByteArray() }, RedirectCase { 302, "GET", QByteArray() },
        RedirectCase { 303, "GET", QByteArray() }, RedirectCase { 307, "POST", "data" },
        RedirectCase { 308, "POST", "data" }));

TEST_F(HttpTransferTest, RedirectNotFollowedIsTheResult)
{
    HttpTransfer transfer;
    // With following off, a redirect counts as a normal end: code 0, its own status and body, and
    // the Location header as sent.
    transfer.setFollowRedirects(false);
    EXPECT_EQ(run(transfer, get(QStringLiteral("/redirect/302?to=/echo"))), 0);
    EXPECT_EQ(transfer.status(), 302);
    EXPECT_EQ(transfer.responseHeaders().value(QStringLiteral("Location")).toString(), QStringLiteral("/echo"));
    EXPECT_EQ(transfer.body(), QByteArray("redirecting"));
    EXPECT_EQ(server->requests().size(), 1);
}

TEST_F(HttpTransferTest, RedirectsStopAfterTenInARow)
{
    // Worked counts: chain 9 gives ten redirects and then the 200, so eleven requests. Chain 10
    // gives eleven redirects; the eleventh request is answered by one redirect too many, which is
    // not followed, so there are again eleven requests and the last status stays 302.
    HttpTransfer transfer;
    // /redirect-chain/N answers N + 1 redirects.
    EXPECT_EQ(run(transfer, get(QStringLiteral("/redirect-chain/9"))), 0);
    EXPECT_EQ(transfer.status(), 200);
    EXPECT_EQ(server->requests().size(), 11);

    // The same transfer is used again, so only the server's record has to be reset for the second
    // count.
    server->clearRequests();
    EXPECT_EQ(run(transfer, get(QStringLiteral("/redirect-chain/10"))), int(QNetworkReply::TooManyRedirectsError));
    EXPECT_EQ(transfer.status(), 302);
    EXPECT_EQ(server->requests().size(), 11);
}

TEST_F(HttpTransferTest, RedirectToALocalFileIsRefused)
{
    QTemporaryDir folder;
    // The target exists and can be read, so following the redirect would put its text into the
    // body; a missing file would prove less.
    const QString secret = folder.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret");
    file.close();

    HttpTransfer transfer;
    EXPECT_EQ(run(transfer,
                  get(QStringLiteral("/redirect/302?to=")
                      + QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromLocalFile(secret).toString())))),
        int(QNetworkReply::InsecureRedirectError));
    EXPECT_FALSE(transfer.body().contains("secret"));
    // The transfer ended by its own rule and not with the server's answer; the limit and timeout
    // tests expect the same.
    EXPECT_FALSE(transfer.endedByReply());
}

// Credentials set as headers never reach another host, and a redirect that
// turns into a GET drops the body's headers.
TEST(HttpRedirectPolicy, NextRequestHeaders)
{
    const QUrl origin(QStringLiteral("https://a.example/form"));
    const QVariantMap headers { { QStringLiteral("Authorization"), QStringLiteral("Bearer t") },
        { QStringLiteral("cookie"), QStringLiteral("s=1") }, { QStringLiteral("Content-Type"), QStringLiteral("x") },
        { QStringLiteral("X-Other"), QStringLiteral("kept") } };

    // The last argument is the number of redirects already followed. A 307 to the same host
    // repeats the POST, so Content-Type has to stay along with the credentials.
    HttpRedirectPolicy::Step sameHost = HttpRedirectPolicy::next(307, origin, QUrl(QStringLiteral("/next")), "POST", 0);
    ASSERT_TRUE(sameHost.follow);
    QVariantMap kept = headers;
    HttpRedirectPolicy::adaptHeaders(kept, sameHost, origin);
    EXPECT_EQ(kept, headers);

    // Both rules apply at once: the new host costs Authorization and cookie, the change to GET
    // costs Content-Type. The lower-case "cookie" shows that names are matched without regard to
    // case.
    HttpRedirectPolicy::Step otherHost
        = HttpRedirectPolicy::next(303, origin, QUrl(QStringLiteral("https://b.example/")), "POST", 0);
    ASSERT_TRUE(otherHost.follow);
    EXPECT_TRUE(otherHost.toGet);
    QVariantMap stripped = headers;
    HttpRedirectPolicy::adaptHeaders(stripped, otherHost, origin);
    EXPECT_EQ(stripped.keys(), QStringList { QStringLiteral("X-Other") });
}

// The origin is scheme, host and port: credentials set as headers stay on
// it, also when only the port or the scheme changes.
TEST(HttpRedirectPolicy, CredentialsStayWithTheOrigin)
{
    const QVariantMap headers { { QStringLiteral("Authorization"), QStringLiteral("Bearer t") },
        { QStringLiteral("Cookie"), QStringLiteral("s=1") } };
    // A default port equals the same port written out (443 for https, 80 for http), and the case
    // of the host does not matter. The last row is a redirect from http to https: it is followed,
    // but the credentials are dropped because the scheme differs.
    const struct
    {
        const char* origin;
        const char* target;
        bool kept;
    } cases[] = {
        { "https://a.example/form", "https://A.example:443/next", true },
        { "http://a.example/form", "http://a.example:80/next", true },
        { "https://a.example/form", "https://a.example:8443/next", false },
        { "http://a.example:8080/form", "http://a.example:8081/next", false },
        { "http://a.example/form", "https://a.example/next", false },
    };
    for (const auto& c : cases) {
        const QUrl origin(QLatin1String(c.origin));
        // A 307 on a GET changes neither method nor body, so any difference in the headers comes
        // from the origin alone.
        const HttpRedirectPolicy::Step step
            = HttpRedirectPolicy::next(307, origin, QUrl(QLatin1String(c.target)), "GET", 0);
        ASSERT_TRUE(step.follow) << c.target;
        QVariantMap adapted = headers;
        HttpRedirectPolicy::adaptHeaders(adapted, step, origin);
        EXPECT_EQ(adapted == headers, c.kept) << c.origin << " -> " << c.target;
    }
}

TEST_F(HttpTransferTest, RedirectToAnotherPortDropsCredentialHeaders)
{
    // A second server beside the fixture's own, so the redirect leaves the first one's port.
    TestHttpServer other;
    ASSERT_TRUE(other.isRunning());
    HttpTransfer transfer;
    HttpTransfer::Request request = get(QStringLiteral("/redirect/307?to=")
        + QString::fromLatin1(QUrl::toPercentEncoding(other.httpUrl(QStringLiteral("/echo")).toString())));
    request.headers = { { QStringLiteral("Authorization"), QStringLiteral("Bearer t") },
        { QStringLiteral("Cookie"), QStringLiteral("s=1") }, { QStringLiteral("X-Other"), QStringLiteral("kept") } };
    EXPECT_EQ(run(transfer, request), 0);

    // Proves that the credentials were sent to the first server; without this, their absence at
    // the second would show nothing. value(0) gives a default request if the list is empty, where
    // an index would be out of range.
    ASSERT_TRUE(server->requests().value(0).hasHeader("Authorization"));
    const QList<RecordedRequest> sent = other.requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
    EXPECT_FALSE(sent[0].hasHeader("Cookie"));
    EXPECT_EQ(sent[0].header("X-Other"), QByteArray("kept"));
}

TEST(HttpRedirectPolicy, RefusesDowngradesAndOtherSchemes)
{
    const QUrl secure(QStringLiteral("https://a.example/"));
    for (const char* target : { "http://a.example/", "file:///etc/passwd", "ftp://a.example/x" }) {
        const HttpRedirectPolicy::Step step
            = HttpRedirectPolicy::next(302, secure, QUrl(QLatin1String(target)), "GET", 0);
        EXPECT_FALSE(step.follow) << target;
        EXPECT_EQ(step.errorCode, int(QNetworkReply::InsecureRedirectError)) << target;
    }
    // The opposite direction, from http to https, is allowed.
    EXPECT_TRUE(HttpRedirectPolicy::next(
        302, QUrl(QStringLiteral("http://a.example/")), QUrl(QStringLiteral("https://a.example/")), "GET", 0)
                    .follow);
    // A target alone is not enough: with status 200 there is nothing to follow.
    EXPECT_FALSE(HttpRedirectPolicy::next(200, secure, QUrl(QStringLiteral("/x")), "GET", 0).follow);
    // The limit is reached when the count equals kMaxRedirects, even though the target itself
    // would be acceptable.
    EXPECT_EQ(
        HttpRedirectPolicy::next(302, secure, QUrl(QStringLiteral("/x")), "GET", HttpRedirectPolicy::kMaxRedirects)
            .errorCode,
        int(QNetworkReply::TooManyRedirectsError));
}

TEST(HttpHeaderRules, OnlyTokensAndSingleLineValuesAreSafe)
{
    EXPECT_TRUE(HttpHeaderRules::isSafe("X-Name", "any value: with ; separators"));
    EXPECT_FALSE(HttpHeaderRules::isSafe("", "v"));
    EXPECT_FALSE(HttpHeaderRules::isSafe("X Name", "v"));
    EXPECT_FALSE(HttpHeaderRules::isSafe("X:Name", "v"));
    // A line break in a value would start a new header line in the request, so CR LF and a lone LF
    // are both refused.
    EXPECT_FALSE(HttpHeaderRules::isSafe("X-Name", "a\r\nX-Injected: 1"));
    EXPECT_FALSE(HttpHeaderRules::isSafe("X-Name", "a\nb"));
    EXPECT_FALSE(HttpHeaderRules::isSafe("X-N\xc3\xa9", "v"));
    // The length is given because a QByteArray made from a plain literal ends at the first NUL: it
    // would hold just "X-N", a valid name, and the check would test nothing. The four bytes are X,
    // -, N and NUL.
    EXPECT_FALSE(HttpHeaderRules::isSafe(QByteArray("X-N\0", 4), "v"));
    EXPECT_FALSE(HttpHeaderRules::isSafe("X-Name", QByteArray("a\0b", 3)));
}

TEST(HttpHeaderRules, MethodIsOneTokenOfLetters)
{
    for (const char* method : { "GET", "post", "PROPFIND", "MKCOL" })
        EXPECT_TRUE(HttpHeaderRules::isValidMethod(method)) << method;
    // Stricter than an HTTP token, which may hold a hyphen: M-SEARCH is refused. Trailing blanks
    // and line ends are not trimmed but make the method invalid.
    for (const char* method :
        { "", "GET ", "GE T", "GET\r\nX-Injected: 1", "GET\n", "GET /x HTTP/1.1", "M-SEARCH", "GET\t", "P\xc3\x96ST" })
        EXPECT_FALSE(HttpHeaderRules::isValidMethod(method)) << method;
    EXPECT_FALSE(HttpHeaderRules::isValidMethod(QByteArray("GET\0X", 5)));
}

// The two faults are handled differently: a bad method makes start fail with a message, while a
// bad header is left out and the rest of the request is sent.
TEST_F(HttpTransferTest, InvalidMethodOrNulHeaderNeverReachesTheServer)
{
    HttpTransfer transfer;
    HttpTransfer::Request request = get(QStringLiteral("/echo"));
    request.method = "GET /other HTTP/1.1\r\nX-Injected: 1\r\n";
    QString error;
    EXPECT_FALSE(transfer.start(request, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid method"));
    // The refused start leaves the transfer idle, so the same object can be started again below.
    EXPECT_FALSE(transfer.isRunning());

    request.method = "GET";
    // The explicit length keeps the NUL inside the QString, so the header rules get to see it.
    request.headers = { { QStringLiteral("X-Cut"), QString::fromUtf8("a\0b", 3) },
        { QStringLiteral("X-Fine"), QStringLiteral("1") } };
    EXPECT_EQ(run(transfer, request), 0);
    const QList<RecordedRequest> sent = server->requests();
    // One request in all: the second start sent it, so the refused one sent nothing.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].hasHeader("X-Cut"));
    EXPECT_EQ(sent[0].header("X-Fine"), QByteArray("1"));
}

struct SizeCase
{
    const char* path;
    bool download; // a response file is set
    // 0 for a whole body, -1 when the size limit ended the transfer.
    int code;
};

class HttpTransferBodyLimit : public HttpTransferTest, public ::testing::WithParamInterface<SizeCase>
{
};

// A body kept in memory never passes the limit, whether its length is
// announced, chunked or endless, and also when it is the error body of a
// download; a body of exactly the limit is whole.
TEST_P(HttpTransferBodyLimit, BodyInMemoryIsCapped)
{
    const SizeCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.bin"));
    HttpTransfer transfer;
    // 1000 bytes pass and 1001 do not. With chunks of 300 bytes the total runs 300, 600, 900,
    // 1200, so the fourth chunk crosses the limit although no length was announced.
    transfer.setMaxResponseSize(1000);
    if (c.download)
        transfer.setResponseFilePath(path);
    EXPECT_EQ(run(transfer, get(QLatin1String(c.path))), c.code);
    // Holds for the aborted transfers too: whatever part of the body is kept stays within the
    // limit.
    EXPECT_LE(transfer.body().size(), 1000);
    EXPECT_FALSE(transfer.isRunning());
    if (c.code == 0) {
        EXPECT_EQ(transfer.body(), TestHttpServer::patternBytes(0, 1000));
    } else {
        EXPECT_FALSE(transfer.endedByReply());
        // Matters for the download cases: the error body counts against the memory limit and does
        // not create the file.
        EXPECT_FALSE(QFile::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpTransferBodyLimit,
    ::testing::Values(SizeCase { "/bytes/1000", false, 0 }, SizeCase { "/bytes/1001", false, -1 },
        SizeCase { "/bytes/5000?chunked=1&chunk=300", false, -1 }, SizeCase { "/bytes/5000?nolength=1", false, -1 },
        SizeCase { "/endless?chunk=256", false, -1 }, SizeCase { "/bytes/5000?status=500", true, -1 },
        SizeCase { "/endless?status=500&chunk=256", true, -1 }));

// A download of a successful reply is not held in memory, so the limit does
// not apply to it.
TEST_F(HttpTransferTest, DownloadToAFileIsNotCapped)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.bin"));
    HttpTransfer transfer;
    transfer.setMaxResponseSize(1000);
    transfer.setResponseFilePath(path);
    // Five times the limit, and still code 0 with every byte in the file.
    EXPECT_EQ(run(transfer, get(QStringLiteral("/bytes/5000"))), 0);
    EXPECT_EQ(QFileInfo(path).size(), 5000);
}

struct IdleCase
{
    const char* path;
    int code;
};

class HttpTransferIdleTimeout : public HttpTransferTest, public ::testing::WithParamInterface<IdleCase>
{
};

// The time limit counts only silence: a reply that stalls in its status line
// or its body times out, one that trickles for longer than the limit in all
// but never pauses that long does not.
TEST_P(HttpTransferIdleTimeout, OnlySilenceTimesOut)
{
    const IdleCase& c = GetParam();
    HttpTransfer transfer;
    // In milliseconds. Twelve one-byte chunks 100 ms apart take over a second in all, yet no gap
    // comes near 400, so that reply completes. The reply with a delay of 5000 falls silent after
    // its first ten bytes and is cut off.
    transfer.setIdleTimeout(400);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(transfer, get(QLatin1String(c.path))), c.code);
    // Far above the idle limit to allow for a slow machine, but below the 30 second guard in run.
    EXPECT_LT(clock.elapsed(), 10000);
    if (c.code == 0)
        EXPECT_EQ(transfer.body(), TestHttpServer::patternBytes(0, 12));
    else
        EXPECT_FALSE(transfer.endedByReply());
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpTransferIdleTimeout,
    ::testing::Values(IdleCase { "/stalled-status", int(QNetworkReply::TimeoutError) },
        IdleCase { "/bytes/20?chunk=10&delay=5000", int(QNetworkReply::TimeoutError) },
        IdleCase { "/bytes/12?chunk=1&delay=100", 0 }));

// A successful reply goes to the file; an error page stays in memory and
// leaves the file as it was.
TEST_F(HttpTransferTest, ResponseSinkFollowsTheStatus)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.json"));
    HttpTransfer transfer;
    transfer.setResponseFilePath(path);
    EXPECT_EQ(run(transfer, get(QStringLiteral("/echo"))), 0);
    EXPECT_TRUE(transfer.wroteFile());
    EXPECT_TRUE(transfer.body().isEmpty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Kept for the comparison after the failed request below.
    const QByteArray first = written.readAll();
    EXPECT_TRUE(first.contains("\"method\""));
    // Closed so that the later open reads the file afresh from its start.
    written.close();

    // Same transfer, same file path: wroteFile must describe this run and not the successful one
    // before it.
    EXPECT_NE(run(transfer, get(QStringLiteral("/status/404"))), 0);
    EXPECT_FALSE(transfer.wroteFile());
    EXPECT_EQ(transfer.status(), 404);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), first);
}

// Walks the shared objects loaded in this process and matches by substring, so "libssl.so" also
// finds a versioned name such as libssl.so.3.
bool libraryLoaded(const char* name)
{
    struct Search
    {
        const char* name;
        bool found;
    } search { name, false };
    // The C callback takes a plain function pointer, so the lambda captures nothing and gets its
    // state through the data pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            if (info->dlpi_name && strstr(info->dlpi_name, search->name))
                search->found = true;
            // Zero continues the walk; any other value would end it.
            return 0;
        },
        &search);
    return search.found;
}

// The program makes request objects as its first window is built: none of
// them may load the TLS library before a request is sent.
TEST(HttpTransfer, MadeWithoutLoadingTheTlsLibrary)
{
    // A library loaded by an earlier test would still be there and make the check below fail for
    // no fault of HttpTransfer, so the test has a meaning only in a process that has not used TLS.
    if (libraryLoaded("libssl.so"))
        GTEST_SKIP() << "an earlier test in this process loaded the TLS library";
    {
        // The inner scope ends before the check, so destroying the object is covered as well as
        // making it. The approval is given with no request sent, and it must not load the library
        // either.
        HttpTransfer transfer;
        transfer.approveReportedCertificate();
    }
    EXPECT_FALSE(libraryLoaded("libssl.so"));
}

} // namespace
