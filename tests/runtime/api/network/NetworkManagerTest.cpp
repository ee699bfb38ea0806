#include "network/Connect_message.h"
#include "network/Connect_message_sm.h"
#include "network/IdentityManager.h"
#include "network/Network_manager.h"
#include "network/OAuthClientInfo.h"
#include "network/UserCredentials.h"
#include "network/do_post_setting.h"
#include "network/network_meta_types.h"

#include "core/json_to_variant.h"
#include "vocabulary/portal_http_texts.h"

#include "Manager_on_local_server.h"
#include "Peak_memory.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace NetworkManagerTest {

// Connect requests against the local stand-in: every reply, request form
// and token step as it crossed the wire.
class Connect_requests : public Manager_on_local_server
{
protected:
    static void route_text(const QString& path, const QString& body)
    {
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("*") }, { QStringLiteral("path"), path },
            { QStringLiteral("status"), 200 }, { QStringLiteral("body"), body } });
    }

    // Runs the message asynchronously and answers the message it ends with;
    // the limit only stops a request that would hang.
    Connect_message run(const Connect_message& message)
    {
        std::vector<Connect_message> answers;
        QEventLoop loop;
        const QMetaObject::Connection answered = QObject::connect(
            &manager, &Network_manager::signal_connect_response, &loop, [&](const Connect_message& m) {
                answers.push_back(m);
                loop.quit();
            });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        manager.start_connect_message(message);
        loop.exec();
        QObject::disconnect(answered);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? Connect_message() : answers.front();
    }

    static QUrlQuery form_of(const RecordedRequest& request) { return QUrlQuery(QString::fromUtf8(request.body)); }
};

TEST_F(Connect_requests, APlainAnswerOpensAtOnce)
{
    route(
        QStringLiteral("GET"), QStringLiteral("/plain/MapServer"), 200, QVariantMap { { QStringLiteral("name"), 1 } });
    const QUrl url = server->httpUrl(QStringLiteral("/plain/MapServer"));
    const Connect_message done = run(Connect_message(5, url, nullptr, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(done.requester_id, 5);
    EXPECT_EQ(done.response, QByteArray(R"({"name": 1})"));

    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[0].query, QStringLiteral("f=json"));
    EXPECT_EQ(requests[0].header("User-Agent"), QByteArray("Terrix.Runtime.Qt.100.0"));

    // The synchronous form answers the body and emits nothing.
    int emitted = 0;
    QObject::connect(&manager, &Network_manager::signal_connect_response, [&] { ++emitted; });
    EXPECT_EQ(manager.execute_connect_message(Connect_message(5, url, nullptr, 1, QByteArray(), QString())),
        QByteArray(R"({"name": 1})"));
    EXPECT_EQ(emitted, 0);
}

TEST_F(Connect_requests, SendTheFormsAsTheRuntimeSettingsSay)
{
    route(QStringLiteral("*"), QStringLiteral("/forms/MapServer"), 200, QVariantMap { { QStringLiteral("ok"), true } });
    const QUrl url = server->httpUrl(QStringLiteral("/forms/MapServer?where=a%2Bb%20c"));
    set_do_post_enabled(true);
    EXPECT_EQ(run(Connect_message(1, url, nullptr, 1, QByteArray(), QString())).status, 4);
    set_do_post_enabled(false);
    EXPECT_EQ(run(Connect_message(1, url, nullptr, 0, QByteArray("x=1"), QString())).status, 4);

    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    EXPECT_TRUE(requests[0].query.isEmpty());
    EXPECT_EQ(requests[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(
        form_of(requests[0]).queryItemValue(QStringLiteral("where"), QUrl::FullyDecoded), QStringLiteral("a+b c"));
    EXPECT_EQ(form_of(requests[0]).queryItemValue(QStringLiteral("f")), QStringLiteral("json"));
    EXPECT_EQ(requests[1].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[1].body, QByteArray("x=1"));
}

TEST_F(Connect_requests, FailuresEndWithAnErrorDocument)
{
    route(QStringLiteral("GET"), QStringLiteral("/empty/MapServer"), 200, QVariantList());
    route(QStringLiteral("GET"), QStringLiteral("/nocode/MapServer"), 200,
        QVariantMap {
            { QStringLiteral("error"), QVariantMap { { QStringLiteral("message"), QStringLiteral("m") } } } });

    const Connect_message empty = run(
        Connect_message(0, server->httpUrl(QStringLiteral("/empty/MapServer")), nullptr, 1, QByteArray(), QString()));
    EXPECT_EQ(empty.status, 6);
    EXPECT_EQ(empty.response, QByteArray("[]"));

    // An error without a code has no step of its own: it ends the request.
    const Connect_message no_code = run(
        Connect_message(0, server->httpUrl(QStringLiteral("/nocode/MapServer")), nullptr, 1, QByteArray(), QString()));
    EXPECT_EQ(no_code.status, 6);

    // Nothing listens on port 1 of the loop-back address.
    const Connect_message refused = run(Connect_message(
        0, QUrl(QStringLiteral("http://127.0.0.1:1/x/MapServer")), nullptr, 1, QByteArray(), QString()));
    EXPECT_EQ(refused.status, 6);
    QVariantMap document;
    ASSERT_TRUE(json_to_variant_map(document, QString::fromUtf8(refused.response)));
    EXPECT_EQ(document.value(QStringLiteral("error")).toMap().value(QStringLiteral("code")).toInt(),
        int(QNetworkReply::ConnectionRefusedError));

    const Connect_message loop = run(
        Connect_message(0, server->httpUrl(QStringLiteral("/redirect-chain/20")), nullptr, 1, QByteArray(), QString()));
    EXPECT_EQ(loop.status, 6);
    EXPECT_LE(server->requests().size(), 2 + 11);
}

// The token flow over https: the service asks for a token, its information
// page names the token service, the user's account buys a token, and the
// request goes again with it; the next request to the server uses the
// cached token at once.
TEST_F(Connect_requests, ATokenFromTheUsersAccountOpensASecuredService)
{
    const QString password = QStringLiteral("a+b c&d=e");
    const qint64 expires = QDateTime::currentDateTimeUtc().addSecs(3600).toMSecsSinceEpoch();
    const QVariantMap token_required { { QStringLiteral("error"),
        QVariantMap {
            { QStringLiteral("code"), 499 }, { QStringLiteral("message"), QStringLiteral("Token Required") } } } };
    route(QStringLiteral("*"), QStringLiteral("/inst/rest/services/S/MapServer"), 200, token_required);
    route(QStringLiteral("*"), QStringLiteral("/inst/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("T1") } });
    route(QStringLiteral("*"), QStringLiteral("/inst/rest/services/Other/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("Other") } },
        { { QStringLiteral("token"), QStringLiteral("T1") } });
    route(QStringLiteral("GET"), QStringLiteral("/inst/rest/info"), 200,
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"),
                server->httpsUrl(QStringLiteral("/inst/tokens/generateToken")).toString() } } } });
    route(QStringLiteral("POST"), QStringLiteral("/inst/tokens/generateToken"), 200,
        QVariantMap { { QStringLiteral("token"), QStringLiteral("T1") }, { QStringLiteral("expires"), expires } },
        { { QStringLiteral("username"), QStringLiteral("ann") }, { QStringLiteral("password"), password } });

    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), password);
    const QUrl service = server->httpsUrl(QStringLiteral("/inst/rest/services/S/MapServer"));
    const Connect_message done = run(Connect_message(2, service, &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(done.response, QByteArray(R"({"name": "S"})"));
    EXPECT_EQ(credentials.token(), QStringLiteral("T1"));
    EXPECT_EQ(credentials.tokenExpiry().toMSecsSinceEpoch(), expires);

    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].path, QStringLiteral("/inst/rest/services/S/MapServer"));
    EXPECT_EQ(requests[1].path, QStringLiteral("/inst/rest/info"));
    EXPECT_EQ(requests[1].query, QStringLiteral("f=json"));
    EXPECT_EQ(requests[2].path, QStringLiteral("/inst/tokens/generateToken"));
    EXPECT_EQ(requests[2].method, QStringLiteral("POST"));
    EXPECT_TRUE(requests[2].query.isEmpty());
    const QUrlQuery token_form = form_of(requests[2]);
    EXPECT_EQ(token_form.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), password);
    EXPECT_EQ(token_form.queryItemValue(QStringLiteral("clientid")), QStringLiteral("ref.") + runtime_referer());
    EXPECT_EQ(token_form.queryItemValue(QStringLiteral("referer")), QString(runtime_referer()));
    EXPECT_EQ(token_form.queryItemValue(QStringLiteral("request")), QStringLiteral("gettoken"));
    EXPECT_EQ(token_form.queryItemValue(QStringLiteral("_servicesUrl")), QStringLiteral("1"));
    EXPECT_EQ(requests[3].path, QStringLiteral("/inst/rest/services/S/MapServer"));
    // The token goes in the body, never in a URL.
    EXPECT_EQ(form_of(requests[3]).queryItemValue(QStringLiteral("token")), QStringLiteral("T1"));
    for (const RecordedRequest& request : requests) {
        EXPECT_FALSE(request.target.contains(QStringLiteral("T1"))) << request.target.toStdString();
        EXPECT_FALSE(request.target.contains(QStringLiteral("password"))) << request.target.toStdString();
    }

    // The cached token serves another service of the same instance at once.
    server->clearRequests();
    UserCredentials other;
    const Connect_message cached = run(Connect_message(
        3, server->httpsUrl(QStringLiteral("/inst/rest/services/S/MapServer")), &other, 1, QByteArray(), QString()));
    EXPECT_EQ(cached.status, 4);
    EXPECT_EQ(server->requests().size(), 1);
}

// A token service that is not over https gets no password: the request ends
// as invalid credentials without sending it.
TEST_F(Connect_requests, APasswordNeverGoesInTheClear)
{
    const QVariantMap token_required { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } };
    route(QStringLiteral("*"), QStringLiteral("/clear/rest/services/S/MapServer"), 200, token_required);
    route(QStringLiteral("GET"), QStringLiteral("/clear/rest/info"), 200,
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"),
                server->httpUrl(QStringLiteral("/clear/tokens/generateToken")).toString() } } } });
    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("secret-Pq4"));
    const Connect_message done = run(Connect_message(0,
        server->httpUrl(QStringLiteral("/clear/rest/services/S/MapServer")), &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 6);
    for (const RecordedRequest& request : server->requests()) {
        EXPECT_FALSE(request.body.contains("secret-Pq4")) << request.path.toStdString();
        EXPECT_NE(request.path, QStringLiteral("/clear/tokens/generateToken"));
    }
}

// A file of 4,000,001 bytes goes as a register, three parts of 2,000,000,
// 2,000,000 and 1 bytes, and a commit with the part list and the MD5 of
// the whole file; progress is reported after each answer.
TEST_F(Connect_requests, AnUploadGoesInPartsWithACommit)
{
    const QString service = QStringLiteral("/up/rest/services/U");
    const QVariantMap item { { QStringLiteral("itemID"), QStringLiteral("u1") } };
    route(QStringLiteral("POST"), service + QStringLiteral("/uploads/register"), 200,
        QVariantMap { { QStringLiteral("success"), true }, { QStringLiteral("item"), item } });
    route(QStringLiteral("POST"), service + QStringLiteral("/uploads/u1/uploadPart"), 200,
        QVariantMap { { QStringLiteral("success"), true }, { QStringLiteral("item"), item } });
    route(QStringLiteral("POST"), service + QStringLiteral("/uploads/u1/commit"), 200,
        QVariantMap { { QStringLiteral("success"), true },
            { QStringLiteral("item"),
                QVariantMap {
                    { QStringLiteral("itemID"), QStringLiteral("u1") }, { QStringLiteral("committed"), true } } } });

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray content(4000001, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 31) % 251);
    QFile file(folder.filePath(QStringLiteral("survey.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    std::vector<Upload_response> reports;
    QObject::connect(
        &manager, &Network_manager::upload_status, [&](const Upload_response& r) { reports.push_back(r); });
    const Connect_message done = run(Connect_message(
        0, server->httpUrl(service), nullptr, &file, QStringLiteral("file"), QStringLiteral("application/zip"), true));
    EXPECT_EQ(done.status, 4);

    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].path, service + QStringLiteral("/uploads/register"));
    EXPECT_EQ(QUrlQuery(requests[0].query).queryItemValue(QStringLiteral("itemName")), QStringLiteral("survey.zip"));
    const int sizes[] = { 2000000, 2000000, 1 };
    for (int part = 1; part <= 3; ++part) {
        const RecordedRequest& request = requests[part];
        EXPECT_EQ(request.path, service + QStringLiteral("/uploads/u1/uploadPart"));
        EXPECT_TRUE(
            request.header("Content-Type").startsWith("multipart/form-data; boundary=---------------------------"));
        EXPECT_TRUE(request.body.contains("filename=\"survey.zip_" + QByteArray::number(part) + "\"\r\n"));
        EXPECT_TRUE(request.body.contains("name=\"partId\"\r\n\r\n" + QByteArray::number(part) + "\r\n"));
        const QByteArray chunk = content.mid((part - 1) * 2000000, sizes[part - 1]);
        EXPECT_TRUE(request.body.contains("\r\n\r\n" + chunk + "\r\n")) << part;
        EXPECT_TRUE(request.body.endsWith("--"));
    }
    const QUrlQuery commit = form_of(requests[4]);
    EXPECT_EQ(requests[4].path, service + QStringLiteral("/uploads/u1/commit"));
    EXPECT_EQ(commit.queryItemValue(QStringLiteral("parts"), QUrl::FullyDecoded), QStringLiteral("1,2,3"));
    EXPECT_EQ(commit.queryItemValue(QStringLiteral("checksum")),
        QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
    // The body goes with the upload's content type: the URL carries the
    // list and the checksum a service reads.
    const QUrlQuery commit_url(requests[4].query);
    EXPECT_EQ(commit_url.queryItemValue(QStringLiteral("parts"), QUrl::FullyDecoded), QStringLiteral("1,2,3"));
    EXPECT_EQ(commit_url.queryItemValue(QStringLiteral("checksum")), commit.queryItemValue(QStringLiteral("checksum")));

    ASSERT_GE(reports.size(), 4u);
    for (const Upload_response& report : reports)
        EXPECT_EQ(report.total_bytes, 4000001);
    EXPECT_EQ(reports.back().bytes_sent, 4000001);
    EXPECT_TRUE(reports.back().committed);
}

TEST_F(Connect_requests, AFailedRegisterEndsTheUploadAfterOneReport)
{
    const QString service = QStringLiteral("/refused/rest/services/U");
    route(QStringLiteral("POST"), service + QStringLiteral("/uploads/register"), 200,
        QVariantMap { { QStringLiteral("success"), false },
            { QStringLiteral("item"), QVariantMap { { QStringLiteral("itemID"), QStringLiteral("x") } } } });
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("a.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    int reports = 0;
    QObject::connect(&manager, &Network_manager::upload_status, [&] { ++reports; });
    const Connect_message done
        = run(Connect_message(0, server->httpUrl(service), nullptr, &file, QStringLiteral("file"), QString(), true));
    EXPECT_EQ(done.status, 6);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(server->requests().size(), 1);
}

// Invalid credentials: without a listener the request ends at once; with
// one, the application is asked, and the request starts again once it gave
// both a user name and a password.
TEST_F(Connect_requests, AsksTheApplicationOnlyWhenItListens)
{
    const QVariantMap refused { { QStringLiteral("error"),
        QVariantMap { { QStringLiteral("code"), 400 },
            { QStringLiteral("details"), QVariantList { QStringLiteral("Invalid username or password.") } } } } };
    route(QStringLiteral("*"), QStringLiteral("/ask/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/ask/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("T9") } });
    route(QStringLiteral("GET"), QStringLiteral("/ask/rest/info"), 200,
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"),
                server->httpsUrl(QStringLiteral("/ask/tokens/generateToken")).toString() } } } });
    route(QStringLiteral("POST"), QStringLiteral("/ask/tokens/generateToken"), 200, refused);
    route(QStringLiteral("POST"), QStringLiteral("/ask/tokens/generateToken"), 200,
        QVariantMap { { QStringLiteral("token"), QStringLiteral("T9") } },
        { { QStringLiteral("username"), QStringLiteral("bob") },
            { QStringLiteral("password"), QStringLiteral("right") } });
    const QUrl service = server->httpsUrl(QStringLiteral("/ask/rest/services/S/MapServer"));

    UserCredentials alone;
    const Connect_message unanswered = run(Connect_message(0, service, &alone, 1, QByteArray(), QString()));
    EXPECT_EQ(unanswered.status, 6);
    EXPECT_TRUE(unanswered.response.contains("Invalid username or password."));

    UserCredentials credentials;
    std::vector<QString> asked;
    QObject listener;
    QObject::connect(IdentityManager::instance(), &IdentityManager::userCredentialsRequired, &listener,
        [&](const QString& url, UserCredentials* which) {
            asked.push_back(url);
            EXPECT_EQ(which, &credentials);
            // Only the user name: the request keeps waiting.
            which->set_user_name(QStringLiteral("bob"));
            QTimer::singleShot(
                0, &listener, [which] { which->setUserAccount(QStringLiteral("bob"), QStringLiteral("right")); });
        });
    const Connect_message answered = run(Connect_message(0, service, &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(answered.status, 4);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), service.toString());
    EXPECT_EQ(credentials.token(), QStringLiteral("T9"));
}

TEST_F(Connect_requests, AnUnansweredQuestionTimesOut)
{
    const QVariantMap refused { { QStringLiteral("error"),
        QVariantMap { { QStringLiteral("code"), 400 },
            { QStringLiteral("details"), QVariantList { QStringLiteral("Invalid username or password.") } } } } };
    route(QStringLiteral("*"), QStringLiteral("/silent/rest/services/S/MapServer"), 200, refused);
    IdentityManager::setChallengeTimeoutSeconds(1);
    QObject listener;
    QObject::connect(IdentityManager::instance(), &IdentityManager::userCredentialsRequired, &listener,
        [](const QString&, UserCredentials*) {});
    UserCredentials credentials;
    const Connect_message done
        = run(Connect_message(0, server->httpsUrl(QStringLiteral("/silent/rest/services/S/MapServer")), &credentials, 1,
            QByteArray(), QString()));
    IdentityManager::setChallengeTimeoutSeconds(60);
    EXPECT_EQ(done.status, 6);
    EXPECT_EQ(done.response,
        QByteArray(
            R"({"error":{"code":-1,"details":"A timeout occured while waiting for user input.","message":"Timeout occured"}})"));
}

// The owner deletes the credentials while the request waits for the
// application: the request ends at its time-out and touches nothing gone.
TEST_F(Connect_requests, CredentialsMayGoWhileTheRequestWaits)
{
    const QVariantMap refused { { QStringLiteral("error"),
        QVariantMap { { QStringLiteral("code"), 400 },
            { QStringLiteral("details"), QVariantList { QStringLiteral("Invalid username or password.") } } } } };
    route(QStringLiteral("*"), QStringLiteral("/gone/rest/services/S/MapServer"), 200, refused);
    IdentityManager::setChallengeTimeoutSeconds(1);
    auto* credentials = new UserCredentials;
    QObject listener;
    QObject::connect(IdentityManager::instance(), &IdentityManager::userCredentialsRequired, &listener,
        [](const QString&, UserCredentials* which) { which->deleteLater(); });
    const Connect_message done = run(Connect_message(0,
        server->httpsUrl(QStringLiteral("/gone/rest/services/S/MapServer")), credentials, 1, QByteArray(), QString()));
    IdentityManager::setChallengeTimeoutSeconds(60);
    EXPECT_EQ(done.status, 6);
    EXPECT_TRUE(done.response.contains("Timeout occured"));
}

// An answer of 100 MB ends the request with "Reply too large" as it
// arrives, announced or not: it never gathers in memory. One below the cap,
// many read buffers long, arrives whole.
TEST_F(Connect_requests, AnAnswerBeyondTheCapNeverGathersInMemory)
{
    constexpr qint64 huge = 100 * 1024 * 1024;
    for (const char* query : { "", "?chunked=1" }) {
        SCOPED_TRACE(query);
        ASSERT_TRUE(Peak_memory::reset());
        const qint64 before = Peak_memory::peak_bytes();
        const Connect_message done
            = run(Connect_message(0, server->httpUrl(QStringLiteral("/bytes/%1%2").arg(huge).arg(QLatin1String(query))),
                nullptr, 1, QByteArray(), QString()));
        if (Peak_memory::says_what_a_step_used) {
            EXPECT_LT(Peak_memory::peak_bytes() - before, 2 * Connect_message_sm::max_reply_size);
        }
        EXPECT_EQ(done.status, 6);
        EXPECT_TRUE(done.response.contains("Reply too large")) << done.response.left(200).toStdString();
    }

    constexpr qint64 below = Connect_message_sm::max_reply_size - 1000;
    const Connect_message whole = run(Connect_message(
        0, server->httpUrl(QStringLiteral("/bytes/%1?chunked=1").arg(below)), nullptr, 1, QByteArray(), QString()));
    EXPECT_EQ(whole.status, 4);
    EXPECT_TRUE(whole.response == TestHttpServer::patternBytes(0, below)) << whole.response.size();
}

// A token answer too large for a token ends the request, and an
// information page naming a token service on another host gets no
// password either.
TEST_F(Connect_requests, HostileAnswersEndTheRequest)
{

    const QVariantMap token_required { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } };
    route(QStringLiteral("*"), QStringLiteral("/big/rest/services/S/MapServer"), 200, token_required);
    route(QStringLiteral("GET"), QStringLiteral("/big/rest/info"), 200,
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"),
                server->httpsUrl(QStringLiteral("/big/tokens/generateToken")).toString() } } } });
    route_text(QStringLiteral("/big/tokens/generateToken"), QString(1024 * 1024, QLatin1Char('t')));
    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    const Connect_message big_token = run(Connect_message(0,
        server->httpsUrl(QStringLiteral("/big/rest/services/S/MapServer")), &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(big_token.status, 6);
    EXPECT_TRUE(credentials.token().isEmpty());

    route(QStringLiteral("*"), QStringLiteral("/elsewhere/rest/services/S/MapServer"), 200, token_required);
    QUrl other_host = server->httpsUrl(QStringLiteral("/tokens/generateToken"));
    other_host.setHost(QStringLiteral("localhost"));
    route(QStringLiteral("GET"), QStringLiteral("/elsewhere/rest/info"), 200,
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"), other_host.toString() } } } });
    server->clearRequests();
    UserCredentials kept;
    kept.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw-Elsewhere7"));
    const Connect_message elsewhere = run(Connect_message(0,
        server->httpsUrl(QStringLiteral("/elsewhere/rest/services/S/MapServer")), &kept, 1, QByteArray(), QString()));
    EXPECT_EQ(elsewhere.status, 6);
    for (const RecordedRequest& request : server->requests())
        EXPECT_FALSE(request.body.contains("pw-Elsewhere7")) << request.path.toStdString();
}

// A cached token the server no longer takes is dropped, and the request
// starts over and buys a new one.
TEST_F(Connect_requests, ARejectedCachedTokenIsReplaced)
{
    route(QStringLiteral("*"), QStringLiteral("/renew/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/renew/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 498 } } } },
        { { QStringLiteral("token"), QStringLiteral("OLD") } });
    route(QStringLiteral("*"), QStringLiteral("/renew/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("NEW") } });
    route(QStringLiteral("GET"), QStringLiteral("/renew/rest/info"), 200,
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"),
                server->httpsUrl(QStringLiteral("/renew/tokens/generateToken")).toString() } } } });
    route(QStringLiteral("POST"), QStringLiteral("/renew/tokens/generateToken"), 200,
        QVariantMap { { QStringLiteral("token"), QStringLiteral("NEW") } });

    const QUrl service = server->httpsUrl(QStringLiteral("/renew/rest/services/S/MapServer"));
    UserCredentials cached;
    cached.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    cached.setToken(QStringLiteral("OLD"), QStringLiteral("ref"), QDateTime());
    IdentityManager::setCredential(&cached, service);

    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    const Connect_message done = run(Connect_message(0, service, &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(credentials.token(), QStringLiteral("NEW"));
    EXPECT_EQ(IdentityManager::credential(service), &credentials);
}

// OAuth as the application itself: client credentials at the OAuth token
// endpoint, the secret in the body.
TEST_F(Connect_requests, AnApplicationSignsInWithItsClientCredentials)
{
    route(QStringLiteral("*"), QStringLiteral("/app/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/app/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("A1") } });
    route(QStringLiteral("GET"), QStringLiteral("/app/rest/info"), 200,
        QVariantMap {
            { QStringLiteral("authInfo"), QVariantMap { { QStringLiteral("isTokenBasedSecurity"), true } } } });
    route(QStringLiteral("POST"), QStringLiteral("/sharing/oauth2/token"), 200,
        QVariantMap {
            { QStringLiteral("access_token"), QStringLiteral("A1") }, { QStringLiteral("expires_in"), 1800 } },
        { { QStringLiteral("grant_type"), QStringLiteral("client_credentials") } });

    UserCredentials credentials;
    OAuthClientInfo client;
    client.setClientId(QStringLiteral("field-app"));
    client.setClientSecret(QStringLiteral("cs-Secret9"));
    client.setOAuthMode(2);
    credentials.setOAuthClientInfo(client);
    credentials.setTokenServiceUrl(server->httpsUrl(QStringLiteral("/sharing/oauth2/token")));
    const Connect_message done = run(Connect_message(0,
        server->httpsUrl(QStringLiteral("/app/rest/services/S/MapServer")), &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(credentials.token(), QStringLiteral("A1"));
    EXPECT_EQ(credentials.referer(), QStringLiteral("field-app"));

    bool asked_for_token = false;
    for (const RecordedRequest& request : server->requests()) {
        EXPECT_FALSE(request.target.contains(QStringLiteral("cs-Secret9"))) << request.target.toStdString();
        if (request.path == QStringLiteral("/sharing/oauth2/token")) {
            asked_for_token = true;
            const QUrlQuery form = form_of(request);
            EXPECT_EQ(form.queryItemValue(QStringLiteral("client_secret")), QStringLiteral("cs-Secret9"));
            EXPECT_EQ(form.queryItemValue(QStringLiteral("client_id")), QStringLiteral("field-app"));
        }
    }
    EXPECT_TRUE(asked_for_token);
}

// OAuth as a user: the application is sent to the authorize page, an
// answer for another page is not this request's, an empty code ends it, and
// a code buys a token with the authorization-code grant.
TEST_F(Connect_requests, AUserAuthorisesThroughTheApplication)
{
    route(QStringLiteral("*"), QStringLiteral("/user/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/user/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("U1") } });
    route(QStringLiteral("GET"), QStringLiteral("/user/rest/info"), 200,
        QVariantMap {
            { QStringLiteral("authInfo"), QVariantMap { { QStringLiteral("isTokenBasedSecurity"), true } } } });
    route(QStringLiteral("POST"), QStringLiteral("/user/oauth2/token"), 200,
        QVariantMap { { QStringLiteral("access_token"), QStringLiteral("U1") },
            { QStringLiteral("refresh_token"), QStringLiteral("R1") },
            { QStringLiteral("username"), QStringLiteral("ann") }, { QStringLiteral("expires_in"), 1800 } },
        { { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
            { QStringLiteral("code"), QStringLiteral("C1") } });

    auto user_credentials = [&](UserCredentials& credentials) {
        OAuthClientInfo client;
        client.setClientId(QStringLiteral("field app"));
        client.setOAuthMode(1);
        credentials.setOAuthClientInfo(client);
        credentials.setTokenServiceUrl(server->httpsUrl(QStringLiteral("/user/oauth2/token")));
    };
    const QUrl service = server->httpsUrl(QStringLiteral("/user/rest/services/S/MapServer"));
    std::vector<QString> asked;
    QString answer;
    QObject listener;
    QObject::connect(
        IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &listener, [&](const QString& url) {
            asked.push_back(url);
            IdentityManager::setOAuthCodeForUrl(
                QUrl(QStringLiteral("https://elsewhere.example/oauth2/authorize")), QStringLiteral("C-other"));
            IdentityManager::setOAuthCodeForUrl(QUrl(url), answer);
        });

    UserCredentials refused;
    user_credentials(refused);
    answer = QString();
    const Connect_message empty = run(Connect_message(0, service, &refused, 1, QByteArray(), QString()));
    EXPECT_EQ(empty.status, 6);
    EXPECT_TRUE(empty.response.contains("Invalid OAuth code"));
    ASSERT_EQ(asked.size(), 1u);
    const QUrl authorize(asked.front());
    EXPECT_EQ(authorize.scheme(), QStringLiteral("https"));
    EXPECT_EQ(authorize.path(), QStringLiteral("/user/oauth2/authorize"));
    const QUrlQuery items(authorize);
    EXPECT_EQ(items.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded), QStringLiteral("field app"));
    EXPECT_EQ(items.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    EXPECT_EQ(items.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
        QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));

    UserCredentials credentials;
    user_credentials(credentials);
    answer = QStringLiteral("C1");
    const Connect_message done = run(Connect_message(0, service, &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(credentials.token(), QStringLiteral("U1"));
    EXPECT_EQ(credentials.refresh_token(), QStringLiteral("R1"));
    EXPECT_EQ(credentials.userName(), QStringLiteral("ann"));
    for (const RecordedRequest& request : server->requests())
        EXPECT_FALSE(request.target.contains(QStringLiteral("C1")) || request.target.contains(QStringLiteral("U1")))
            << request.target.toStdString();
}

// Two requests of one manager wait for codes of their own: each takes only
// the answer for its authorize page.
TEST_F(Connect_requests, EachRequestTakesOnlyItsOwnCode)
{
    route(QStringLiteral("*"), QStringLiteral("/pair/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/pair/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("P2") } });
    route(QStringLiteral("GET"), QStringLiteral("/pair/rest/info"), 200,
        QVariantMap {
            { QStringLiteral("authInfo"), QVariantMap { { QStringLiteral("isTokenBasedSecurity"), true } } } });
    route(QStringLiteral("POST"), QStringLiteral("/pair/oauth2/token"), 200,
        QVariantMap { { QStringLiteral("access_token"), QStringLiteral("P2") }, { QStringLiteral("expires_in"), 60 } },
        { { QStringLiteral("code"), QStringLiteral("C2") } });
    const QUrl service = server->httpsUrl(QStringLiteral("/pair/rest/services/S/MapServer"));
    UserCredentials first;
    UserCredentials second;
    int client = 0;
    for (UserCredentials* credentials : { &first, &second }) {
        OAuthClientInfo info;
        info.setClientId(QStringLiteral("app-%1").arg(++client));
        info.setOAuthMode(1);
        credentials->setOAuthClientInfo(info);
        credentials->setTokenServiceUrl(server->httpsUrl(QStringLiteral("/pair/oauth2/token")));
    }
    std::vector<QString> asked;
    std::vector<Connect_message> answers;
    QObject listener;
    QObject::connect(IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &listener,
        [&](const QString& url) { asked.push_back(url); });
    QEventLoop loop;
    QObject::connect(&manager, &Network_manager::signal_connect_response, &loop, [&](const Connect_message& m) {
        answers.push_back(m);
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (asked.size() == 2)
            loop.quit();
    });
    poll.start(10);
    manager.start_connect_message(Connect_message(1, service, &first, 1, QByteArray(), QString()));
    manager.start_connect_message(Connect_message(2, service, &second, 1, QByteArray(), QString()));
    loop.exec();
    poll.stop();
    ASSERT_EQ(asked.size(), 2u);
    const QString second_page = asked[0].contains(QStringLiteral("app-2")) ? asked[0] : asked[1];
    const QString first_page = asked[0].contains(QStringLiteral("app-2")) ? asked[1] : asked[0];
    IdentityManager::setOAuthCodeForUrl(QUrl(second_page), QStringLiteral("C2"));
    loop.exec();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].requester_id, 2);
    EXPECT_EQ(answers[0].status, 4);
    IdentityManager::setOAuthCodeForUrl(QUrl(first_page), QString());
    loop.exec();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].requester_id, 1);
    EXPECT_EQ(answers[1].status, 6);
}

// An HTTP authentication challenge is answered once per manager with the
// credentials; a second one fails as invalid credentials.
TEST_F(Connect_requests, AChallengeIsAnsweredOnce)
{
    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    const Connect_message first = run(Connect_message(0,
        server->httpUrl(QStringLiteral("/auth/basic?user=ann&password=pw")), &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(first.status, 4);
    EXPECT_EQ(credentials.type(), 2);
    const Connect_message second = run(Connect_message(0,
        server->httpUrl(QStringLiteral("/auth/basic?user=bob&password=x")), &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(second.status, 6);
    EXPECT_TRUE(second.response.contains("Authentication required."));
}

// An empty file registers and commits with an empty part list.
TEST_F(Connect_requests, AnEmptyFileCommitsNoParts)
{
    const QString service = QStringLiteral("/none/rest/services/U");
    const QVariantMap item { { QStringLiteral("itemID"), QStringLiteral("e1") } };
    route(QStringLiteral("POST"), service + QStringLiteral("/uploads/register"), 200,
        QVariantMap { { QStringLiteral("success"), true }, { QStringLiteral("item"), item } });
    route(QStringLiteral("POST"), service + QStringLiteral("/uploads/e1/commit"), 200,
        QVariantMap { { QStringLiteral("success"), true }, { QStringLiteral("item"), item } });
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("empty.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Connect_message done
        = run(Connect_message(0, server->httpUrl(service), nullptr, &file, QStringLiteral("file"), QString(), true));
    EXPECT_EQ(done.status, 4);
    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(form_of(requests[1]).hasQueryItem(QStringLiteral("parts")));
    EXPECT_TRUE(form_of(requests[1]).queryItemValue(QStringLiteral("parts")).isEmpty());
}

// A federated server: the owning portal's token first, with the user's
// account, then the server's token bought with it, without the account.
TEST_F(Connect_requests, AFederatedServerTakesItsOwnersToken)
{
    const QUrl portal = server->httpsUrl(QStringLiteral("/portal"));
    route(QStringLiteral("*"), QStringLiteral("/fed/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/fed/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("ST") } });
    route(QStringLiteral("GET"), QStringLiteral("/fed/rest/info"), 200,
        QVariantMap { { QStringLiteral("owningSystemUrl"), portal.toString() },
            { QStringLiteral("authInfo"),
                QVariantMap { { QStringLiteral("tokenServicesUrl"),
                    server->httpsUrl(QStringLiteral("/portal/sharing/rest/generateToken")).toString() } } } });
    route(QStringLiteral("POST"), QStringLiteral("/portal/sharing/rest/generateToken"), 200,
        QVariantMap { { QStringLiteral("token"), QStringLiteral("PT") } },
        { { QStringLiteral("username"), QStringLiteral("ann") },
            { QStringLiteral("password"), QStringLiteral("pw") } });
    route(QStringLiteral("POST"), QStringLiteral("/portal/sharing/rest/generateToken"), 200,
        QVariantMap { { QStringLiteral("token"), QStringLiteral("ST") } },
        { { QStringLiteral("token"), QStringLiteral("PT") } });

    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    const QUrl service = server->httpsUrl(QStringLiteral("/fed/rest/services/S/MapServer"));
    const Connect_message done = run(Connect_message(0, service, &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(credentials.token(), QStringLiteral("ST"));

    QList<RecordedRequest> token_requests;
    for (const RecordedRequest& request : server->requests())
        if (request.path == QStringLiteral("/portal/sharing/rest/generateToken"))
            token_requests.append(request);
    ASSERT_EQ(token_requests.size(), 2);
    EXPECT_EQ(form_of(token_requests[0]).queryItemValue(QStringLiteral("username")), QStringLiteral("ann"));
    const QUrlQuery server_token = form_of(token_requests[1]);
    EXPECT_FALSE(server_token.hasQueryItem(QStringLiteral("password")));
    EXPECT_EQ(server_token.queryItemValue(QStringLiteral("token")), QStringLiteral("PT"));
    EXPECT_EQ(server_token.queryItemValue(QStringLiteral("serverUrl"), QUrl::FullyDecoded),
        server->httpsUrl(QStringLiteral("/fed")).toString());
}

// The owning portal's cached credentials lend the request their token; the
// server refuses it, and while the request waits for the application, the
// application deletes those credentials and gives a new password. The
// request asks the portal again with the user's account, touching nothing
// that went, and buys the server's token with the new portal token.
TEST_F(Connect_requests, AnOwnersCredentialsDeletedDuringTheWaitLendTheirTokenNoMore)
{
    const QUrl portal = server->httpsUrl(QStringLiteral("/portalgo"));
    const QString token_service = QStringLiteral("/portalgo/sharing/rest/generateToken");
    const QString service_path = QStringLiteral("/fedgo/rest/services/S/MapServer");
    route(QStringLiteral("*"), service_path, 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), service_path, 200, QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("ST") } });
    route(QStringLiteral("GET"), QStringLiteral("/fedgo/rest/info"), 200,
        QVariantMap { { QStringLiteral("owningSystemUrl"), portal.toString() },
            { QStringLiteral("authInfo"),
                QVariantMap { { QStringLiteral("tokenServicesUrl"), server->httpsUrl(token_service).toString() } } } });
    route(QStringLiteral("POST"), token_service, 200,
        QVariantMap { { QStringLiteral("error"),
            QVariantMap { { QStringLiteral("code"), 400 },
                { QStringLiteral("details"), QVariantList { QStringLiteral("Invalid username or password.") } } } } },
        { { QStringLiteral("token"), QStringLiteral("PT") } });
    route(QStringLiteral("POST"), token_service, 200,
        QVariantMap { { QStringLiteral("token"), QStringLiteral("PT2") } },
        { { QStringLiteral("username"), QStringLiteral("ann") },
            { QStringLiteral("password"), QStringLiteral("pw2") } });
    route(QStringLiteral("POST"), token_service, 200, QVariantMap { { QStringLiteral("token"), QStringLiteral("ST") } },
        { { QStringLiteral("token"), QStringLiteral("PT2") } });

    auto* owner = new UserCredentials;
    owner->setToken(QStringLiteral("PT"), QStringLiteral("plinthwise"), QDateTime());
    owner->set_owning_system_url(portal);
    ASSERT_TRUE(IdentityManager::setCredential(owner, portal));
    QObject listener;
    QObject::connect(IdentityManager::instance(), &IdentityManager::userCredentialsRequired, &listener,
        [&owner](const QString&, UserCredentials* which) {
            delete owner;
            owner = nullptr;
            which->setUserAccount(QStringLiteral("ann"), QStringLiteral("pw2"));
        });
    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    const Connect_message done
        = run(Connect_message(0, server->httpsUrl(service_path), &credentials, 1, QByteArray(), QString()));
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(credentials.token(), QStringLiteral("ST"));

    QList<QUrlQuery> token_requests;
    for (const RecordedRequest& request : server->requests())
        if (request.path == token_service)
            token_requests.append(form_of(request));
    ASSERT_EQ(token_requests.size(), 3);
    EXPECT_EQ(token_requests[0].queryItemValue(QStringLiteral("token")), QStringLiteral("PT"));
    EXPECT_FALSE(token_requests[1].hasQueryItem(QStringLiteral("token")));
    EXPECT_EQ(token_requests[1].queryItemValue(QStringLiteral("password")), QStringLiteral("pw2"));
    EXPECT_EQ(token_requests[2].queryItemValue(QStringLiteral("token")), QStringLiteral("PT2"));
}

// A refresh token is tried first; when it has expired it is dropped and the
// application's own grant buys the token.
TEST_F(Connect_requests, AnExpiredRefreshTokenGivesWayToANewGrant)
{
    route(QStringLiteral("*"), QStringLiteral("/refresh/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("error"), QVariantMap { { QStringLiteral("code"), 499 } } } });
    route(QStringLiteral("*"), QStringLiteral("/refresh/rest/services/S/MapServer"), 200,
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } },
        { { QStringLiteral("token"), QStringLiteral("N1") } });
    route(QStringLiteral("GET"), QStringLiteral("/refresh/rest/info"), 200,
        QVariantMap {
            { QStringLiteral("authInfo"), QVariantMap { { QStringLiteral("isTokenBasedSecurity"), true } } } });
    route(QStringLiteral("POST"), QStringLiteral("/refresh/oauth2/token"), 200,
        QVariantMap { { QStringLiteral("error"),
            QVariantMap { { QStringLiteral("code"), 498 },
                { QStringLiteral("message"), QStringLiteral("Invalid: REFRESH_TOKEN Expired") } } } },
        { { QStringLiteral("grant_type"), QStringLiteral("refresh_token") } });
    route(QStringLiteral("POST"), QStringLiteral("/refresh/oauth2/token"), 200,
        QVariantMap { { QStringLiteral("access_token"), QStringLiteral("N1") }, { QStringLiteral("expires_in"), 60 } },
        { { QStringLiteral("grant_type"), QStringLiteral("client_credentials") } });

    UserCredentials credentials;
    OAuthClientInfo client;
    client.setClientId(QStringLiteral("app"));
    client.setOAuthMode(2);
    credentials.setOAuthClientInfo(client);
    credentials.setTokenServiceUrl(server->httpsUrl(QStringLiteral("/refresh/oauth2/token")));
    credentials.set_refresh_token(QStringLiteral("R-old"));
    const Connect_message done
        = run(Connect_message(0, server->httpsUrl(QStringLiteral("/refresh/rest/services/S/MapServer")), &credentials,
            1, QByteArray(), QString()));
    EXPECT_EQ(done.status, 4);
    EXPECT_EQ(credentials.token(), QStringLiteral("N1"));
    EXPECT_TRUE(credentials.refresh_token().isEmpty());
    QStringList grants;
    for (const RecordedRequest& request : server->requests())
        if (request.path == QStringLiteral("/refresh/oauth2/token"))
            grants.append(form_of(request).queryItemValue(QStringLiteral("grant_type")));
    EXPECT_EQ(grants, (QStringList { QStringLiteral("refresh_token"), QStringLiteral("client_credentials") }));
}

} // namespace NetworkManagerTest
