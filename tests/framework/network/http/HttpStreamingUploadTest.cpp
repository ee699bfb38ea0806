// Large multipart bodies, which HttpTransfer streams over a connection of its
// own: the bytes, the headers, redirects, TLS, the statuses and failures must
// be what the network access manager's path gives for a small body. Any body
// of a transfer that asks for a connection of its own goes the same way.

#include "LocalServerTest.h"
#include "TestHttpProxy.h"

#include "network/NetworkUploadFile.h"
#include "network/http/HttpTransfer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QByteArray kBoundary = "---------------------------0123456789abcdef0123456789abcdef";

class HttpStreamingUploadTest : public LocalServerTest
{
protected:
    static void SetUpTestSuite()
    {
        LocalServerTest::SetUpTestSuite();
        proxy = std::make_unique<TestHttpProxy>();
    }
    static void TearDownTestSuite()
    {
        proxy.reset();
        LocalServerTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        LocalServerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(proxy->isRunning());
        proxy->clearRequests();
        proxy->setMode({});
    }

    static QString sha256(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    // A file of size bytes that no two offsets of a block repeat.
    QString makeFile(qint64 size)
    {
        const QString path = folder.filePath(QStringLiteral("photo-%1.jpg").arg(size));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray block;
        for (int i = 0; block.size() < 1024 * 1024; ++i)
            block += QByteArray::number(i) + ',';
        for (qint64 written = 0; written < size; written += block.size())
            file.write(block.left(int(qMin<qint64>(block.size(), size - written))));
        return path;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static HttpTransfer::Request formRequest(const QUrl& url, const QString& path)
    {
        HttpTransfer::Request request;
        request.method = "POST";
        request.url = url;
        request.boundary = kBoundary;
        request.headers.insert(QStringLiteral("Content-Type"), "multipart/form-data; boundary=" + kBoundary);
        request.headers.insert(QStringLiteral("X-Survey"), QStringLiteral("trees"));
        NetworkUploadFile file = NetworkUploadFile::fromPath(path, QVariantMap());
        request.form.insert(QStringLiteral("attachment"), QVariant::fromValue(file));
        request.form.insert(QStringLiteral("f"), QStringLiteral("json"));
        return request;
    }

    // The body the form must arrive as: text parts, the file part, the end.
    static QByteArray expectedBody(const QString& path)
    {
        const QByteArray delimiter = "--" + kBoundary + "\r\n";
        return delimiter + "Content-Disposition: form-data; name=\"f\"\r\n\r\njson\r\n" + delimiter
            + "Content-Disposition: form-data; name=\"attachment\"; filename=\"" + path.section('/', -1).toUtf8()
            + "\"\r\nContent-Type: image/jpeg\r\n\r\n" + fileBytes(path) + "\r\n--" + kBoundary + "--\r\n";
    }

    // Starts the transfer and waits for it to finish; the finish code, or
    // INT_MIN on timeout.
    static int run(HttpTransfer& transfer, const HttpTransfer::Request& request, QString* text = nullptr)
    {
        int code = INT_MIN;
        QEventLoop loop;
        QObject::connect(&transfer, &HttpTransfer::finished, &loop, [&](int finishCode, const QString& finishText) {
            code = finishCode;
            if (text)
                *text = finishText;
            loop.quit();
        });
        QString error;
        if (!transfer.start(request, &error)) {
            ADD_FAILURE() << error.toStdString();
            return code;
        }
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        return code;
    }

    static bool isLockedAgainstWriters(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return true;
        return ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0;
    }

    QTemporaryDir folder;
    static inline std::unique_ptr<TestHttpProxy> proxy;
};

TEST_F(HttpStreamingUploadTest, LargeBodyArrivesByteExactWithItsLength)
{
    const QString path = makeFile(9 * 1024 * 1024 + 7);
    const QByteArray body = expectedBody(path);
    HttpTransfer transfer;
    QList<double> progress;
    QObject::connect(&transfer, &HttpTransfer::progressChanged, [&](double value) { progress.append(value); });
    ASSERT_EQ(run(transfer, formRequest(server->httpUrl(QStringLiteral("/status/201")), path)), 0);

    EXPECT_EQ(transfer.status(), 201);
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].bodySize, body.size());
    EXPECT_EQ(sent[0].header("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(
        sent[0].bodySha256, QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(sent[0].header("X-Survey"), QByteArray("trees"));
    EXPECT_EQ(sent[0].header("Host"), server->httpUrl().authority().toUtf8());
    // The connection of its own, closed after the exchange.
    EXPECT_EQ(sent[0].header("Connection"), QByteArray("close"));
    // The upload is the first half of the progress, rising to the end.
    ASSERT_GE(progress.size(), 3);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
    EXPECT_FALSE(isLockedAgainstWriters(path));
}

// Servers see one client whichever way a body goes: the headers the manager
// sends with a small body, the same values with a large one (but for the
// connection's own: its length, keep-alive and compression).
TEST_F(HttpStreamingUploadTest, HeadersMatchTheManagersPath)
{
    QList<RecordedRequest> sent;
    for (const qint64 size : { qint64(100), qint64(2 * 1024 * 1024) }) {
        HttpTransfer transfer;
        ASSERT_EQ(run(transfer, formRequest(server->httpUrl(QStringLiteral("/status/201")), makeFile(size))), 0);
        sent += server->requests();
        server->clearRequests();
    }
    ASSERT_EQ(sent.size(), 2);
    const RecordedRequest& viaManager = sent[0];
    const RecordedRequest& streamed = sent[1];
    EXPECT_EQ(viaManager.header("Connection"), QByteArray("Keep-Alive"));
    EXPECT_EQ(streamed.header("Connection"), QByteArray("close"));
    for (const auto& header : viaManager.headers) {
        if (header.first == "Content-Length" || header.first == "Connection" || header.first == "Accept-Encoding")
            continue;
        EXPECT_EQ(streamed.header(header.first), header.second) << header.first.constData();
    }
    EXPECT_TRUE(viaManager.hasHeader("Accept-Language"));
}

// A 307 sends the body again, streamed again; a 303 turns it into a GET.
TEST_F(HttpStreamingUploadTest, RedirectsResendOrDropTheBody)
{
    const QString path = makeFile(2 * 1024 * 1024);
    const QByteArray hash = QCryptographicHash::hash(expectedBody(path), QCryptographicHash::Sha256).toHex();
    for (const int status : { 307, 303 }) {
        server->clearRequests();
        HttpTransfer transfer;
        const QUrl url = server->httpUrl(QStringLiteral("/redirect/%1?to=/echo%3Fhop%3D1").arg(status));
        ASSERT_EQ(run(transfer, formRequest(url, path)), 0) << status;
        EXPECT_EQ(transfer.status(), 200);
        const QList<RecordedRequest> sent = server->requests();
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[0].bodySha256, QString::fromLatin1(hash));
        EXPECT_EQ(sent[1].target, QStringLiteral("/echo?hop=1"));
        EXPECT_EQ(sent[1].method, status == 307 ? QStringLiteral("POST") : QStringLiteral("GET"));
        EXPECT_EQ(sent[1].bodySha256, status == 307 ? QString::fromLatin1(hash) : sent[1].bodySha256);
        EXPECT_EQ(sent[1].bodySize, status == 307 ? sent[0].bodySize : 0);
    }
}

// The same statuses, headers, bodies and error codes as the manager gives a
// small body to the same end point.
TEST_F(HttpStreamingUploadTest, RepliesMatchTheManagersPath)
{
    const QString small = makeFile(100);
    const QString large = makeFile(3 * 1024 * 1024);
    for (const int status : { 200, 401, 404, 407, 500, 503 }) {
        const QUrl url = server->httpUrl(QStringLiteral("/status/%1").arg(status));
        HttpTransfer viaManager;
        HttpTransfer streamed;
        QString managerText;
        QString streamedText;
        const int managerCode = run(viaManager, formRequest(url, small), &managerText);
        EXPECT_EQ(run(streamed, formRequest(url, large), &streamedText), managerCode) << status;
        EXPECT_EQ(streamedText, managerText) << status;
        EXPECT_EQ(streamed.status(), status);
        EXPECT_EQ(streamed.statusText(), viaManager.statusText());
        EXPECT_EQ(streamed.body(), viaManager.body()) << status;
        EXPECT_EQ(streamed.responseHeaders().value(QStringLiteral("Content-Type")),
            viaManager.responseHeaders().value(QStringLiteral("Content-Type")));
    }
}

TEST_F(HttpStreamingUploadTest, TlsNeedsTheApprovedCertificate)
{
    const QString path = makeFile(2 * 1024 * 1024);
    const QUrl url = server->httpsUrl(QStringLiteral("/status/200"));
    HttpTransfer transfer;
    QSignalSpy reports(&transfer, &HttpTransfer::sslErrors);
    EXPECT_EQ(run(transfer, formRequest(url, path)), int(QNetworkReply::SslHandshakeFailedError));
    EXPECT_EQ(reports.count(), 1);
    EXPECT_FALSE(transfer.sslFingerprint().isEmpty());
    EXPECT_TRUE(server->requests().isEmpty());

    transfer.approveReportedCertificate();
    transfer.setIgnoreSslErrors(true);
    ASSERT_EQ(run(transfer, formRequest(url, path)), 0);
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].scheme, QStringLiteral("https"));
    EXPECT_EQ(sent[0].bodySha256,
        QString::fromLatin1(QCryptographicHash::hash(expectedBody(path), QCryptographicHash::Sha256).toHex()));

    // With credentials to offer, the manager answers the challenge.
    server->clearRequests();
    transfer.setCredentials(HttpCredentials { QStringLiteral("surveyor"), QStringLiteral("s3cret"), QString() });
    const QUrl guarded = server->httpsUrl(QStringLiteral("/auth/basic?user=surveyor&password=s3cret"));
    ASSERT_EQ(run(transfer, formRequest(guarded, path)), 0);
    EXPECT_EQ(transfer.status(), 200);
    const QList<RecordedRequest> challenged = server->requests();
    ASSERT_FALSE(challenged.isEmpty());
    EXPECT_TRUE(challenged.last().hasHeader("Authorization"));
    EXPECT_EQ(challenged.last().bodySize, sent[0].bodySize);
}

// A server that drops the connection mid-body, or one that stops reading:
// the transfer fails with the network error, reports no status and lets go
// of the file.
TEST_F(HttpStreamingUploadTest, BrokenOrSilentServerFailsTheTransfer)
{
    const QString path = makeFile(32 * 1024 * 1024);
    for (const bool silent : { false, true }) {
        QTcpServer peer;
        ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
        QObject::connect(&peer, &QTcpServer::newConnection, [&] {
            QTcpSocket* socket = peer.nextPendingConnection();
            if (silent)
                return;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->abort();
            });
        });
        HttpTransfer transfer;
        transfer.setIdleTimeout(500);
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/upload").arg(peer.serverPort()));
        QString text;
        const int code = run(transfer, formRequest(url, path), &text);
        EXPECT_EQ(code, silent ? int(QNetworkReply::TimeoutError) : int(QNetworkReply::RemoteHostClosedError))
            << text.toStdString();
        EXPECT_EQ(transfer.status(), 0);
        EXPECT_FALSE(transfer.isRunning());
        EXPECT_FALSE(isLockedAgainstWriters(path));
    }
}

// A file cut short while it is sent fails the transfer instead of leaving
// the server waiting for bytes that never come.
TEST_F(HttpStreamingUploadTest, FileCutShortFailsTheTransfer)
{
    const QString path = makeFile(8 * 1024 * 1024);
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
    QObject::connect(&peer, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = peer.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    });
    HttpTransfer transfer;
    bool cut = false;
    QObject::connect(&transfer, &HttpTransfer::progressChanged, &transfer, [&](double value) {
        if (value > 0.0 && !cut)
            cut = QFile::resize(path, 1024 * 1024);
    });
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/upload").arg(peer.serverPort()));
    QString text;
    EXPECT_EQ(run(transfer, formRequest(url, path), &text), -1);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(text.contains(QStringLiteral("ended"))) << text.toStdString();
    EXPECT_FALSE(transfer.isRunning());
}

TEST_F(HttpStreamingUploadTest, AbortCancelsAtOnce)
{
    const QString path = makeFile(32 * 1024 * 1024);
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
    HttpTransfer transfer;
    QObject::connect(&transfer, &HttpTransfer::progressChanged, &transfer, [&](double value) {
        if (value > 0.0)
            transfer.abort();
    });
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/upload").arg(peer.serverPort()));
    EXPECT_EQ(run(transfer, formRequest(url, path)), int(QNetworkReply::OperationCanceledError));
    EXPECT_FALSE(transfer.isRunning());
    EXPECT_FALSE(isLockedAgainstWriters(path));
}

// A small form body of a transfer that asks for a connection of its own goes
// over one (closed after the exchange), and a transfer given up on resets it:
// with a graceful close the system would go on sending what it still holds
// once a dead link came back, and the server would act on a request its
// sender had given up on. The listening socket is a plain one that never
// accepts before the end, so nothing reads the connection but the check.
TEST_F(HttpStreamingUploadTest, OwnConnectionCarriesAnyBodyAndIsResetWhenGivenUp)
{
    HttpTransfer::Request request;
    request.method = "POST";
    request.body = "edits=%5B%5D&f=json";

    HttpTransfer sent;
    sent.setOwnConnection(true);
    request.url = server->httpUrl(QStringLiteral("/status/200"));
    ASSERT_EQ(run(sent, request), 0);
    const QList<RecordedRequest> recorded = server->requests();
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].header("Connection"), QByteArray("close"));
    EXPECT_EQ(recorded[0].bodySize, request.body.size());

    for (const bool cancel : { false, true }) {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
        ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

        HttpTransfer transfer;
        transfer.setOwnConnection(true);
        transfer.setIdleTimeout(cancel ? 0 : 300);
        if (cancel)
            QTimer::singleShot(300, &transfer, [&] { transfer.abort(); });
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/applyEdits").arg(ntohs(address.sin_port)));
        EXPECT_EQ(run(transfer, request),
            cancel ? int(QNetworkReply::OperationCanceledError) : int(QNetworkReply::TimeoutError));

        const int peer = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(peer, 0);
        const timeval patience { 10, 0 };
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        QByteArray received;
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::recv(peer, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, int(count));
        const int error = errno;
        ::close(peer);
        ::close(listener);
        EXPECT_TRUE(received.endsWith(request.body)) << received.toStdString();
        EXPECT_EQ(count, -1) << (cancel ? "cancelled" : "timed out") << ": closed, not reset";
        EXPECT_EQ(error, ECONNRESET);
    }
}

// Through a redirect, so the body is streamed through the proxy twice.
TEST_F(HttpStreamingUploadTest, ProxiedHttpUploadArrivesByteExact)
{
    const QString path = makeFile(6 * 1024 * 1024 + 3);
    QNetworkAccessManager manager;
    manager.setProxy(proxy->proxy());
    HttpTransfer transfer;
    transfer.setNetworkAccessManager(&manager);
    const QUrl url = server->httpUrl(QStringLiteral("/redirect/307?to=/status/201%3Fsurvey%3Dtrees"));
    ASSERT_EQ(run(transfer, formRequest(url, path)), 0);

    EXPECT_EQ(transfer.status(), 201);
    const QList<RecordedRequest> seen = proxy->requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].target, url.toString(QUrl::FullyEncoded));
    EXPECT_EQ(seen[1].target, server->httpUrl(QStringLiteral("/status/201?survey=trees")).toString());
    for (const RecordedRequest& request : seen) {
        EXPECT_EQ(request.method, QStringLiteral("POST"));
        EXPECT_EQ(request.header("Host"), url.authority().toUtf8());
        // The connection of the transfer's own, not the manager's.
        EXPECT_EQ(request.header("Connection"), QByteArray("close"));
        EXPECT_FALSE(request.hasHeader("Proxy-Authorization"));
    }
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].target, QStringLiteral("/status/201?survey=trees"));
    for (const RecordedRequest& request : sent)
        EXPECT_EQ(request.bodySha256, sha256(expectedBody(path)));
}

TEST_F(HttpStreamingUploadTest, ProxiedTlsTunnelNeedsTheApprovedCertificate)
{
    const QString path = makeFile(3 * 1024 * 1024);
    QNetworkAccessManager manager;
    manager.setProxy(proxy->proxy());
    HttpTransfer transfer;
    transfer.setNetworkAccessManager(&manager);
    QSignalSpy reports(&transfer, &HttpTransfer::sslErrors);
    const QUrl url = server->httpsUrl(QStringLiteral("/status/200"));
    EXPECT_EQ(run(transfer, formRequest(url, path)), int(QNetworkReply::SslHandshakeFailedError));
    EXPECT_EQ(reports.count(), 1);
    EXPECT_TRUE(server->requests().isEmpty());

    transfer.approveReportedCertificate();
    transfer.setIgnoreSslErrors(true);
    proxy->clearRequests();
    ASSERT_EQ(run(transfer, formRequest(url, path)), 0);
    EXPECT_EQ(transfer.status(), 200);
    const QList<RecordedRequest> seen = proxy->requests();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].method, QStringLiteral("CONNECT"));
    EXPECT_EQ(seen[0].target, url.authority());
    EXPECT_EQ(seen[0].header("Host"), url.authority().toUtf8());
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].scheme, QStringLiteral("https"));
    EXPECT_EQ(sent[0].target, QStringLiteral("/status/200"));
    EXPECT_EQ(sent[0].header("Connection"), QByteArray("close"));
    EXPECT_EQ(sent[0].bodySha256, sha256(expectedBody(path)));
}

// A proxy that asks for credentials to open the tunnel gets the upload again
// through the manager, which answers challenges; the caller sees only the
// reply to the second.
TEST_F(HttpStreamingUploadTest, TunnelChallengeSendsTheUploadThroughTheManager)
{
    const QString path = makeFile(3 * 1024 * 1024 + 1);
    QNetworkAccessManager manager;
    manager.setProxy(proxy->proxy());
    HttpTransfer transfer;
    transfer.setNetworkAccessManager(&manager);
    const QUrl url = server->httpsUrl(QStringLiteral("/status/201"));
    // The manager's own tunnel shows the test server's certificate.
    proxy->setMode({ { "refuse", 407 }, { "times", 1 } });
    EXPECT_EQ(run(transfer, formRequest(url, path)), int(QNetworkReply::SslHandshakeFailedError));
    EXPECT_EQ(proxy->requests().size(), 2);
    transfer.approveReportedCertificate();
    transfer.setIgnoreSslErrors(true);
    proxy->clearRequests();
    server->clearRequests();

    proxy->setMode({ { "refuse", 407 }, { "times", 1 } });
    QSignalSpy receiving(&transfer, &HttpTransfer::receivingStarted);
    ASSERT_EQ(run(transfer, formRequest(url, path)), 0);
    EXPECT_EQ(transfer.status(), 201);
    EXPECT_EQ(receiving.count(), 1);
    const QList<RecordedRequest> seen = proxy->requests();
    ASSERT_EQ(seen.size(), 2);
    for (const RecordedRequest& request : seen) {
        EXPECT_EQ(request.method, QStringLiteral("CONNECT"));
        EXPECT_FALSE(request.hasHeader("Proxy-Authorization"));
    }
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    // The manager's connection, which keeps itself open.
    EXPECT_NE(sent[0].header("Connection"), QByteArray("close"));
    EXPECT_EQ(sent[0].bodySha256, sha256(expectedBody(path)));
}

// A proxy that refuses the request or the tunnel, drops the connection or is
// not there: the error and text the manager gives a small body, where it
// gives one (it has
// no host for its 404 text, and retries a tunnel dropped before its reply
// until the idle timeout).
TEST_F(HttpStreamingUploadTest, ProxyFailuresMatchTheManagersPath)
{
    QTcpServer unused;
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const quint16 closedPort = unused.serverPort();
    unused.close();

    struct Case
    {
        QVariantMap mode;
        bool secure;
        bool listening;
        int code;
        QString text;
        bool asManager;
    };
    const QList<Case> cases {
        { { { "refuse", 407 } }, true, true, QNetworkReply::ProxyAuthenticationRequiredError,
            "Proxy requires authentication", true },
        { { { "refuse", 403 } }, true, true, QNetworkReply::UnknownNetworkError, "Proxy denied connection", true },
        { { { "refuse", 503 } }, true, true, QNetworkReply::ConnectionRefusedError, "Connection refused", true },
        { { { "refuse", 502 } }, true, true, QNetworkReply::UnknownNetworkError, "Error communicating with HTTP proxy",
            true },
        { { { "refuse", 407 } }, false, true, QNetworkReply::ProxyAuthenticationRequiredError,
            "Proxy requires authentication", true },
        { { { "refuse", 403 } }, false, true, QNetworkReply::ContentAccessDenied,
            "Error transferring %1 - server replied: Refused", true },
        { { { "refuse", 404 } }, true, true, QNetworkReply::HostNotFoundError, "Host 127.0.0.1 not found", false },
        { { { "close", true } }, true, true, QNetworkReply::ProxyConnectionClosedError,
            "Proxy connection closed prematurely", false },
        { { { "close", true } }, false, true, QNetworkReply::RemoteHostClosedError, "Connection closed", true },
        { {}, false, false, QNetworkReply::ConnectionRefusedError, "Connection refused", true },
        { {}, true, false, QNetworkReply::UnknownNetworkError, "Proxy connection refused", true },
    };
    const QString small = makeFile(100);
    const QString large = makeFile(2 * 1024 * 1024);
    for (const Case& c : cases) {
        const std::string name = QJsonDocument::fromVariant(c.mode).toJson(QJsonDocument::Compact).toStdString()
            + (c.secure ? " https" : " http") + (c.listening ? "" : " not listening");
        proxy->setMode(c.mode);
        QNetworkAccessManager manager;
        QNetworkProxy via = proxy->proxy();
        if (!c.listening)
            via.setPort(closedPort);
        manager.setProxy(via);
        const QUrl url = c.secure ? server->httpsUrl(QStringLiteral("/status/200"))
                                  : server->httpUrl(QStringLiteral("/status/200"));
        HttpTransfer streamed;
        streamed.setNetworkAccessManager(&manager);
        QString text;
        EXPECT_EQ(run(streamed, formRequest(url, large), &text), c.code) << name;
        const QString expectedText = c.text.contains(QLatin1String("%1")) ? c.text.arg(url.toString()) : c.text;
        EXPECT_EQ(text, expectedText) << name;
        if (c.asManager) {
            HttpTransfer viaManager;
            viaManager.setNetworkAccessManager(&manager);
            EXPECT_EQ(run(viaManager, formRequest(url, small), &text), c.code) << name;
            EXPECT_EQ(text, expectedText) << name;
            EXPECT_EQ(streamed.status(), viaManager.status()) << name;
        } else {
            EXPECT_EQ(streamed.status(), 0) << name;
        }
        EXPECT_TRUE(server->requests().isEmpty()) << name;
    }
}

// The application's proxy, asked for an address only the proxy reaches:
// without credentials the body streams through it, with a user set it keeps
// the manager's path, which answers the proxy's challenges.
TEST_F(HttpStreamingUploadTest, ApplicationProxyWithCredentialsKeepsTheManagersPath)
{
    const QString path = makeFile(2 * 1024 * 1024);
    const QUrl url(QStringLiteral("http://portal.test:%1/status/200").arg(server->httpUrl().port()));
    for (const QString& user : { QString(), QStringLiteral("surveyor") }) {
        proxy->clearRequests();
        QNetworkProxy applicationProxy = proxy->proxy();
        applicationProxy.setUser(user);
        QNetworkProxy::setApplicationProxy(applicationProxy);
        HttpTransfer transfer;
        const int code = run(transfer, formRequest(url, path));
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        ASSERT_EQ(code, 0) << user.toStdString();
        const QList<RecordedRequest> seen = proxy->requests();
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].target, url.toString());
        EXPECT_EQ(seen[0].header("Connection") == "close", user.isEmpty()) << seen[0].header("Connection").constData();
    }
}

} // namespace
