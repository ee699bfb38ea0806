#include "network/OAuthClientInfo.h"
#include "network/UserCredentials.h"
#include "network/authentication_urls.h"
#include "network/token_answer.h"

#include "vocabulary/portal_http_texts.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace AuthenticationHelpersTest {

TEST(AuthenticationUrls, FindTheInformationPageOfTheInstance)
{
    const struct
    {
        const char* service;
        bool switch_scheme;
        const char* info;
    } cases[] = {
        { "https://h.example/instance/rest/services/Name/MapServer?f=json", false,
            "https://h.example/instance/rest/info?f=json" },
        { "http://h.example:6080/instance/rest/services/Name/MapServer", true,
            "https://h.example:6080/instance/rest/info?f=json" },
        // Never from https to http.
        { "https://h.example/instance/rest/services/Name/MapServer", true,
            "https://h.example/instance/rest/info?f=json" },
        { "https://h.example/a/b", false, "https://h.example/a/b/info?f=json" },
        { "https://ann:pw@h.example/x/rest/services", false, "https://h.example/x/rest/info?f=json" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(information_page_url(QUrl(QString::fromUtf8(c.service)), c.switch_scheme).toString(),
            QString::fromUtf8(c.info))
            << c.service;
}

TEST(AuthenticationUrls, DeriveTheTokenServiceOverTheRequestsScheme)
{
    const struct
    {
        const char* service;
        const char* tokens;
    } cases[] = {
        { "https://h.example/instance/rest/services/Name/MapServer", "https://h.example/instance/tokens" },
        { "http://h.example:6080/instance/rest/services/Name/MapServer", "http://h.example:6080/instance/tokens" },
        { "https://h.example/", "" },
        { "relative/path", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(derived_token_url(QUrl(QString::fromUtf8(c.service))).toString(), QString::fromUtf8(c.tokens))
            << c.service;
}

TEST(AuthenticationUrls, SendTheApplicationToTheAuthorizePage)
{
    OAuthClientInfo client;
    client.setClientId(QStringLiteral("app id"));
    EXPECT_EQ(authorize_url(QStringLiteral("http://tokenhost.example/sharing/oauth2/token"), client),
        QStringLiteral("https://tokenhost.example/sharing/oauth2/authorize?client_id=app%20id&response_type=code"
                       "&redirect_uri=urn:ietf:wg:oauth:2.0:oob"));
}

TEST(TokenAnswer, ReadsGeneratedAndOAuthTokens)
{
    const Token_answer generated = read_token_answer(
        QByteArray(R"({"token":"g1","expires":1767225600000,"ssl":true})"), false, QStringLiteral("app"));
    EXPECT_EQ(generated.token, QStringLiteral("g1"));
    EXPECT_EQ(generated.expiry, QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC));
    EXPECT_EQ(generated.referer, QString(runtime_referer()));
    EXPECT_TRUE(generated.ssl_required);

    const Token_answer no_expiry = read_token_answer(QByteArray(R"({"token":"g2"})"), false, QString());
    EXPECT_TRUE(no_expiry.expiry.isNull());
    EXPECT_FALSE(no_expiry.ssl_required);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    const Token_answer device = read_token_answer(
        QByteArray(R"({"device":{"deviceId":"d7"},"access_token":"outer","deviceToken":)"
                   R"({"access_token":"a1","refresh_token":"r1","username":"ann","expires_in":1800,"ssl":true}})"),
        true, QStringLiteral("app"));
    EXPECT_EQ(device.token, QStringLiteral("a1"));
    EXPECT_EQ(device.refresh_token, QStringLiteral("r1"));
    EXPECT_EQ(device.user_name, QStringLiteral("ann"));
    EXPECT_EQ(device.device_id, QStringLiteral("d7"));
    EXPECT_EQ(device.referer, QStringLiteral("app"));
    EXPECT_TRUE(device.ssl_required);
    EXPECT_GE(device.expiry, before.addSecs(1800));
    EXPECT_LE(device.expiry, QDateTime::currentDateTimeUtc().addSecs(1800));
}

TEST(TokenAnswer, TakesAPlainTextAnswerAsTheToken)
{
    const struct
    {
        QByteArray body;
        const char* token;
    } cases[] = {
        { QByteArray("  abc.def\r\n"), "abc.def" },
        { QByteArray("ab\r\ncd\r\n\r\n"), "abcd" },
        { QByteArray("ab\ncd"), "ab\ncd" },
        { QByteArray("a\r\r\n\nb"), "ab" },
        { QByteArray("[]"), "[]" },
        { QByteArray(""), "" },
    };
    for (const auto& c : cases) {
        const Token_answer answer = read_token_answer(c.body, false, QString());
        EXPECT_EQ(answer.token, QString::fromUtf8(c.token)) << c.body.constData();
        EXPECT_TRUE(answer.expiry.isNull());
    }
}

TEST(TokenExpiry, ClearsATokenWhoseTimeIsUp)
{
    UserCredentials credentials;
    const QString referer = QStringLiteral("ref");
    credentials.setToken(QStringLiteral("t"), referer, QDateTime());
    EXPECT_FALSE(credentials.token_expired());
    EXPECT_EQ(credentials.token(), QStringLiteral("t"));

    credentials.setToken(QStringLiteral("t"), referer, QDateTime::currentDateTimeUtc().addSecs(600));
    EXPECT_FALSE(credentials.token_expired());
    EXPECT_EQ(credentials.token(), QStringLiteral("t"));

    credentials.setToken(QStringLiteral("t"), referer, QDateTime::currentDateTimeUtc().addSecs(-1));
    EXPECT_TRUE(credentials.token_expired());
    EXPECT_TRUE(credentials.token().isEmpty());
    EXPECT_TRUE(credentials.tokenExpiry().isNull());

    credentials.setToken(QStringLiteral("t"), referer, QDateTime(QDate(2026, 2, 30), QTime(1, 0)));
    EXPECT_TRUE(credentials.token_expired());
    EXPECT_TRUE(credentials.token().isEmpty());
}

} // namespace AuthenticationHelpersTest
