#include "network/Connect_message.h"
#include "network/IdentityManager.h"
#include "network/Network_manager.h"
#include "network/Network_reply.h"
#include "network/Portal_request_payload.h"

#include "LocalServerTest.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <random>

using namespace VexaRuntimeQt;

namespace DownloadsTest {

// Downloads through the network manager's replies, written to a file as
// they arrive.
class Downloads : public LocalServerTest
{
protected:
    void SetUp() override
    {
        LocalServerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(manager.initialize());
    }

    // Runs the download into the file until it completes or aborts.
    struct Outcome
    {
        int completed = 0;
        int aborted = 0;
        bool succeeded = false;
    };
    Outcome run(Network_reply* reply, QFile& output, bool abort_at_once = false)
    {
        Outcome outcome;
        reply->set_output(&output);
        QEventLoop loop;
        QObject::connect(reply, &Network_reply::download_complete, &loop, [&] {
            ++outcome.completed;
            loop.quit();
        });
        QObject::connect(reply, &Network_reply::abort, &loop, [&] {
            ++outcome.aborted;
            loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (abort_at_once)
            reply->request_abort();
        loop.exec();
        // Nothing more arrives after the end.
        QCoreApplication::processEvents();
        outcome.succeeded = reply->succeeded();
        output.close();
        delete reply;
        return outcome;
    }

    Connect_message message(const QString& path) const
    {
        return Connect_message(0, server->httpUrl(path), nullptr, 1, QByteArray(), QString());
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    Network_manager manager;
};

TEST_F(Downloads, TheRangeFollowsTheOffset)
{
    QFile from_start(path(QStringLiteral("a")));
    ASSERT_TRUE(from_start.open(QIODevice::ReadWrite));
    EXPECT_TRUE(run(manager.request_download(message(QStringLiteral("/bytes/100")), 0), from_start).succeeded);
    QFile without(path(QStringLiteral("b")));
    ASSERT_TRUE(without.open(QIODevice::ReadWrite));
    EXPECT_TRUE(run(manager.request_download(message(QStringLiteral("/bytes/100")), -1), without).succeeded);

    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Range"), QByteArray("bytes=0-"));
    EXPECT_EQ(requests[0].query, QStringLiteral("f=json"));
    EXPECT_EQ(requests[0].header("User-Agent"), QByteArray("Terrix.Runtime.Qt.100.0"));
    EXPECT_FALSE(requests[1].hasHeader("Range"));
    EXPECT_EQ(read(path(QStringLiteral("a"))), TestHttpServer::patternBytes(0, 100));
}

TEST_F(Downloads, ARedirectLandsInTheSideFile)
{
    QFile output(path(QStringLiteral("r")));
    ASSERT_TRUE(output.open(QIODevice::ReadWrite));
    const Outcome outcome
        = run(manager.request_download(message(QStringLiteral("/redirect/302?to=/bytes/5000")), 0), output);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(read(path(QStringLiteral("r.redirect"))), TestHttpServer::patternBytes(0, 5000));
    EXPECT_TRUE(read(path(QStringLiteral("r"))).isEmpty());
    // The target is fetched plainly: no range, no user agent of ours.
    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests[1].hasHeader("Range"));
    EXPECT_NE(requests[1].header("User-Agent"), QByteArray("Terrix.Runtime.Qt.100.0"));
}

// Answers that are not the bytes asked for are written nowhere, and the
// download does not succeed.
TEST_F(Downloads, AnswersOtherThanTheOneAskedForAreRefused)
{
    const QByteArray twice = QUrl::toPercentEncoding(QStringLiteral("/redirect/302?to=/bytes/10"));
    const struct
    {
        QString path;
        qint64 offset;
    } cases[] = {
        { QStringLiteral("/status/404?body=missing"), 0 },
        { QStringLiteral("/status/500"), -1 },
        { QStringLiteral("/bytes/100"), 10 }, // a 200 to a range request
        { QStringLiteral("/redirect/302?to=") + QString::fromLatin1(twice), 0 }, // a redirect of the redirect
        { QStringLiteral("/redirect/302"), 0 }, // points at a 200 echo: fine, the control case
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("f%1").arg(index++);
        QFile output(path(name));
        ASSERT_TRUE(output.open(QIODevice::ReadWrite));
        output.write("kept");
        output.seek(c.offset < 0 ? 0 : c.offset);
        Network_reply* reply = manager.request_download(message(c.path), c.offset);
        reply->set_expected_offset(c.offset);
        const Outcome outcome = run(reply, output);
        EXPECT_EQ(outcome.completed, 1) << c.path.toStdString();
        const bool control = c.path == QStringLiteral("/redirect/302");
        EXPECT_EQ(outcome.succeeded, control) << c.path.toStdString();
        if (!control) {
            EXPECT_EQ(read(path(name)), QByteArray("kept")) << c.path.toStdString();
            EXPECT_FALSE(QFile::exists(path(name + QStringLiteral(".redirect")))) << c.path.toStdString();
        }
    }
}

TEST_F(Downloads, AnAbortBeforeTheFirstDataEndsWithAbort)
{
    QFile output(path(QStringLiteral("x")));
    ASSERT_TRUE(output.open(QIODevice::ReadWrite));
    const Outcome outcome = run(
        manager.request_download(message(QStringLiteral("/bytes/1000?delay=60000")), 0), output, true);
    EXPECT_EQ(outcome.aborted, 1);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(read(path(QStringLiteral("x"))).isEmpty());
}

// A redirect to a server whose certificate is not trusted asks the identity
// manager directly when it lives in this thread (a blocking call to its own
// thread would never return), and the download fails.
TEST_F(Downloads, ATlsQuestionOfARedirectIsAskedInTheSameThread)
{
    int asked = 0;
    const QMetaObject::Connection question = QObject::connect(IdentityManager::instance(),
        &IdentityManager::sslErrors, [&](QNetworkReply*, const QList<QSslError>&) { ++asked; });
    const QByteArray untrusted = QUrl::toPercentEncoding(server->httpsUrl(QStringLiteral("/bytes/10")).toString());
    QFile output(path(QStringLiteral("tls")));
    ASSERT_TRUE(output.open(QIODevice::ReadWrite));
    const Outcome outcome = run(
        manager.request_download(message(QStringLiteral("/redirect/302?to=") + QString::fromLatin1(untrusted)), 0),
        output);
    QObject::disconnect(question);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tls.redirect"))));
}

// Request bodies made of parts.
TEST(Request_payload, ReadsItsPartsAsOneStreamWhateverTheReadSizes)
{
    QTemporaryDir folder;
    const QString ten = folder.filePath(QStringLiteral("ten"));
    QFile file(ten);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
    file.close();

    std::mt19937 random(203);
    for (int round = 0; round < 20; ++round) {
        Portal_request_payload payload;
        EXPECT_TRUE(payload.add_bytes("abc"));
        EXPECT_TRUE(payload.add_file(ten));
        EXPECT_TRUE(payload.add_bytes("xyz"));
        ASSERT_EQ(payload.size(), 16);
        QByteArray all;
        while (all.size() < 16) {
            char buffer[16];
            const qint64 got = payload.read(buffer, std::uniform_int_distribution<int>(1, 16)(random));
            ASSERT_GT(got, 0);
            all.append(buffer, int(got));
        }
        EXPECT_EQ(all, QByteArray("abc0123456789xyz"));
        EXPECT_EQ(payload.pos(), 16);
        EXPECT_TRUE(payload.atEnd());
        // Rewound and seeked into the middle of the file part.
        ASSERT_TRUE(payload.reset());
        EXPECT_EQ(payload.readAll(), QByteArray("abc0123456789xyz"));
        ASSERT_TRUE(payload.seek(5));
        EXPECT_EQ(payload.readAll(), QByteArray("23456789xyz"));
    }
}

TEST(Request_payload, AnEmptyPayloadReadsNothingAndSaysSoEachTime)
{
    Portal_request_payload payload;
    QSignalSpy read_data(&payload, &Portal_request_payload::on_read_data);
    char buffer[8];
    EXPECT_EQ(payload.read(buffer, 8), 0);
    EXPECT_EQ(payload.read(buffer, 8), 0);
    EXPECT_EQ(read_data.count(), 2);

    // A file that cannot be opened changes nothing.
    payload.add_bytes("ab");
    QSignalSpy ready(&payload, &QIODevice::readyRead);
    EXPECT_FALSE(payload.add_file(QStringLiteral("/nonexistent/file")));
    EXPECT_EQ(payload.size(), 2);
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(payload.readAll(), QByteArray("ab"));
}

// The network stack rewinds a body to send it again when the server closed
// the connection unanswered: the second sending is whole.
TEST_F(Downloads, APayloadIsSentWholeAgainAfterADroppedConnection)
{
    QByteArray block(300000, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7 % 253);
    const QString file_path = path(QStringLiteral("part"));
    QFile file(file_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(block);
    file.close();

    Portal_request_payload payload;
    payload.add_bytes("head:");
    payload.add_file(file_path);
    payload.add_bytes(":tail");
    const QByteArray whole = "head:" + block + ":tail";

    QNetworkAccessManager access;
    QNetworkRequest request(server->httpUrl(QStringLiteral("/drop-first/payload-%1").arg(qintptr(&payload))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    QNetworkReply* reply = access.post(request, &payload);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    EXPECT_EQ(answer.value(QStringLiteral("size")).toInt(), whole.size());
    EXPECT_EQ(answer.value(QStringLiteral("sha256")).toString(),
        QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(server->requests().size(), 2);
    delete reply;
}

} // namespace DownloadsTest
