// Large multipart bodies, which HttpTransfer streams over a connection of its
// own: the bytes, the headers, redirects, TLS, the statuses and failures must
// be what the network access manager's path gives for a small body.

#include "LocalServerTest.h"

#include "network/NetworkUploadFile.h"
#include "network/http/HttpTransfer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <sys/file.h>

namespace {

const QByteArray kBoundary = "---------------------------0123456789abcdef0123456789abcdef";

class HttpStreamingUploadTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        LocalServerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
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
    for (const int status : { 200, 401, 404, 500, 503 }) {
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

// Through a proxy a large body keeps the manager's path, which speaks to
// proxies. (Loopback addresses are never proxied; the test server takes
// the proxy's part and records the absolute address of a host that only the
// proxy would reach.)
TEST_F(HttpStreamingUploadTest, ProxyKeepsTheManagersPath)
{
    const QString path = makeFile(2 * 1024 * 1024);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(server->httpUrl().port())));
    HttpTransfer transfer;
    const QUrl url(QStringLiteral("http://portal.test/status/200"));
    const int code = run(transfer, formRequest(url, path));
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ASSERT_EQ(code, 0);
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].target, url.toString());
    EXPECT_EQ(sent[0].bodySize, expectedBody(path).size());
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

} // namespace
