#include "network/Connect_message.h"
#include "network/IdentityManager.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "network/do_post_setting.h"
#include "network/network_meta_types.h"

#include "core/json_to_variant.h"
#include "vocabulary/portal_http_texts.h"

#include "LocalServerTest.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace NetworkManagerTest {

// Connect requests against the local stand-in: every reply, request form
// and token step as it crossed the wire.
class Connect_requests : public LocalServerTest
{
protected:
    static void SetUpTestSuite()
    {
        LocalServerTest::SetUpTestSuite();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
        register_request_message_types();
    }

    void SetUp() override
    {
        LocalServerTest::SetUp();
        IdentityManager::removeAllCredentials();
        set_do_post_enabled(false);
        ASSERT_TRUE(manager.initialize());
    }
    void TearDown() override
    {
        set_do_post_enabled(false);
        IdentityManager::removeAllCredentials();
    }

    static void route(const QString& method, const QString& path, int status, const QVariant& json,
        const QVariantMap& form = QVariantMap())
    {
        QVariantMap r { { QStringLiteral("method"), method }, { QStringLiteral("path"), path },
            { QStringLiteral("status"), status }, { QStringLiteral("json"), json } };
        if (!form.isEmpty())
            r.insert(QStringLiteral("form"), form);
        server->addRoute(r);
    }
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

    Network_manager manager;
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

} // namespace NetworkManagerTest
