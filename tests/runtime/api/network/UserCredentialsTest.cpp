/*
 * Checks the rules a credentials object keeps for user account, token and OAuth client
 * information, mostly on objects that need no server. The setters depend on each other: a token
 * locks the account until it is cleared, and client information switches the object to OAuth and
 * drops a stored code. Tests that fill an object therefore call the setters in a fixed order. The
 * last test passes secrets through these operations and IdentityManager and searches the captured
 * log for them.
 */
#include "network/UserCredentials.h"
#include "network/AuthenticationType.h"
#include "network/IdentityManager.h"
#include "network/OAuthMode.h"

#include "Log_capture.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QSignalSpy>
#include <QTimeZone>

#include <functional>
#include <memory>

using namespace VexaRuntimeQt;

namespace UserCredentialsTest {

// Only the secret varies, so two infos built here differ in nothing else; the comparison test
// relies on that.
OAuthClientInfo app_client(const QString& secret)
{
    OAuthClientInfo info;
    info.setClientId(QStringLiteral("field-app"));
    info.setClientSecret(secret);
    info.setOAuthMode(OAuthModeApp);
    return info;
}

TEST(UserCredentials, StartEmptyAndRegisterTheirPointerType)
{
    const UserCredentials credentials;
    // QMetaType::type gives UnknownType for a name that is not registered. The lookup is by
    // string, so the name must include the namespace, and it comes after an object has been
    // created.
    EXPECT_NE(QMetaType::type("VexaRuntimeQt::UserCredentials*"), int(QMetaType::UnknownType));
    EXPECT_TRUE(credentials.userName().isEmpty());
    EXPECT_TRUE(credentials.token().isEmpty());
    EXPECT_TRUE(credentials.tokenExpiry().isNull());
    EXPECT_EQ(credentials.type(), AuthenticationTypeNoType);
    EXPECT_FALSE(credentials.sslRequired());
    EXPECT_TRUE(credentials.oAuthClientInfo().isEmpty());
    EXPECT_FALSE(credentials.isOAuth());
    EXPECT_TRUE(credentials.authenticatingHost().isEmpty());
}

TEST(UserCredentials, KeepTheUserAccountWhileATokenIsSet)
{
    UserCredentials credentials;
    // Counts change signals through the whole test; the totals below show which calls emit one and
    // which do not.
    QSignalSpy changed(&credentials, &UserCredentials::credentialsChanged);
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw1"));
    EXPECT_EQ(credentials.userName(), QStringLiteral("ann"));
    EXPECT_EQ(changed.count(), 1);

    // Noon at an offset of 3600 seconds, one hour ahead of UTC, is 11:00 UTC, the time expected
    // below.
    const QDateTime expiry(QDate(2030, 5, 1), QTime(12, 0), QTimeZone(3600));
    credentials.setToken(QStringLiteral("tok"), QStringLiteral("ref"), expiry);
    EXPECT_EQ(credentials.token(), QStringLiteral("tok"));
    EXPECT_EQ(credentials.referer(), QStringLiteral("ref"));
    EXPECT_EQ(credentials.tokenExpiry().timeSpec(), Qt::UTC);
    // QDateTime compares points in time whatever their zone, so this alone would not notice a
    // missing conversion; the checks on time spec and clock time do.
    EXPECT_EQ(credentials.tokenExpiry(), expiry);
    EXPECT_EQ(credentials.tokenExpiry().time(), QTime(11, 0));

    // Refused without a signal because a token is set. The count of 1 also shows that setToken
    // itself did not emit.
    credentials.setUserAccount(QStringLiteral("bob"), QStringLiteral("pw2"));
    EXPECT_EQ(credentials.userName(), QStringLiteral("ann"));
    EXPECT_EQ(credentials.password(), QStringLiteral("pw1"));
    EXPECT_EQ(changed.count(), 1);

    credentials.clear_token();
    EXPECT_TRUE(credentials.token().isEmpty());
    EXPECT_TRUE(credentials.tokenExpiry().isNull());
    // The same call now succeeds. The count goes from 1 to 2, so clear_token emitted nothing of
    // its own.
    credentials.setUserAccount(QStringLiteral("bob"), QStringLiteral("pw2"));
    EXPECT_EQ(credentials.userName(), QStringLiteral("bob"));
    EXPECT_EQ(changed.count(), 2);

    credentials.set_user_name(QStringLiteral("cy"));
    EXPECT_EQ(changed.count(), 3);
}

TEST(UserCredentials, SetATokenOnlyWithItsReferer)
{
    const struct
    {
        const char* token;
        const char* referer;
        // Says whether setToken should replace the earlier token, which holds only for the row
        // that gives both strings.
        bool taken;
    } cases[] = {
        { "t", "r", true },
        { "t", "", false },
        { "", "r", false },
        { "", "", false },
    };
    for (const auto& c : cases) {
        UserCredentials credentials;
        // The earlier token has a null expiry and the attempted one has 5 ms after the epoch, so
        // the expiry tells which call took effect.
        credentials.setToken(QStringLiteral("old"), QStringLiteral("old-ref"), QDateTime());
        credentials.setToken(
            QString::fromUtf8(c.token), QString::fromUtf8(c.referer), QDateTime::fromMSecsSinceEpoch(5, Qt::UTC));
        EXPECT_EQ(credentials.token(), c.taken ? QStringLiteral("t") : QStringLiteral("old")) << c.token << c.referer;
        // A refused call must leave the expiry alone as well: token, referer and expiry change
        // together or not at all.
        EXPECT_EQ(credentials.tokenExpiry().isNull(), !c.taken);
    }
}

TEST(UserCredentials, BecomeOAuthForGoodWithClientInformation)
{
    UserCredentials credentials;
    credentials.setTokenServiceUrl(QUrl(QStringLiteral("https://portal.example/sharing/rest/generateToken")));
    credentials.set_oauth_code(QStringLiteral("code-1"));

    // An info with nothing but a redirect URI does not count as client information, so the object
    // stays as it was and keeps its code.
    OAuthClientInfo defaults;
    defaults.setRedirectUri(QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    credentials.setOAuthClientInfo(defaults);
    EXPECT_FALSE(credentials.isOAuth());
    EXPECT_EQ(credentials.oauth_code(), QStringLiteral("code-1"));

    OAuthClientInfo info = app_client(QStringLiteral("sec"));
    credentials.setOAuthClientInfo(info);
    EXPECT_TRUE(credentials.isOAuth());
    // The code was stored before the client information was set and does not survive it, so a code
    // has to be set afterwards.
    EXPECT_TRUE(credentials.oauth_code().isEmpty());
    // The token service moves from /sharing/rest/generateToken to /sharing/oauth2/token. Only the
    // scheme and the ending are checked.
    EXPECT_TRUE(credentials.tokenServiceUrl().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(credentials.tokenServiceUrl().endsWith(QStringLiteral("/sharing/oauth2/token")));
    // A copy went in and a copy comes out.
    info.setClientId(QStringLiteral("changed"));
    EXPECT_EQ(credentials.oAuthClientInfo().clientId(), QStringLiteral("field-app"));

    // An empty info is ignored: it neither clears the stored client nor leads back out of OAuth.
    credentials.setOAuthClientInfo(OAuthClientInfo());
    EXPECT_TRUE(credentials.isOAuth());
    EXPECT_EQ(credentials.oAuthClientInfo().clientId(), QStringLiteral("field-app"));
}

TEST(UserCredentials, CompareTheirIdentifyingMembers)
{
    auto filled = [](UserCredentials& c) {
        // The account must come before the token, or it would be refused and every object would
        // compare equal on an empty name.
        c.setUserAccount(QStringLiteral("u"), QStringLiteral("p"));
        c.setTokenServiceUrl(QUrl(QStringLiteral("https://h/tokens")));
        c.setToken(QStringLiteral("t"), QStringLiteral("r"), QDateTime());
        c.set_type(AuthenticationTypeToken);
        c.setOAuthClientInfo(app_client(QStringLiteral("s")));
    };
    UserCredentials a;
    filled(a);
    EXPECT_FALSE(a.equals(nullptr));
    EXPECT_TRUE(a.equals(&a));

    // Each entry is applied to a freshly filled object, so one change at a time is compared.
    // Several differ from the filled value only in case, which shows that the comparison is
    // case-sensitive.
    const std::function<void(UserCredentials&)> changes[] = {
        [](UserCredentials&) {},
        // The expiry plays no part.
        [](UserCredentials& c) { c.setToken(QStringLiteral("t"), QStringLiteral("r"), QDateTime::currentDateTime()); },
        [](UserCredentials& c) { c.clear_token(); },
        [](UserCredentials& c) {
            // The token is cleared first, since the account could not be changed otherwise, and
            // then put back so that only the user name differs.
            c.clear_token();
            c.setUserAccount(QStringLiteral("U"), QStringLiteral("p"));
            c.setToken(QStringLiteral("t"), QStringLiteral("r"), QDateTime());
        },
        [](UserCredentials& c) {
            // The same detour as for the user name, here for the password.
            c.clear_token();
            c.setUserAccount(QStringLiteral("u"), QStringLiteral("P"));
            c.setToken(QStringLiteral("t"), QStringLiteral("r"), QDateTime());
        },
        [](UserCredentials& c) { c.setTokenServiceUrl(QUrl(QStringLiteral("https://h/Tokens"))); },
        [](UserCredentials& c) { c.setToken(QStringLiteral("t"), QStringLiteral("R"), QDateTime()); },
        [](UserCredentials& c) { c.set_ssl_required(true); },
        [](UserCredentials& c) { c.set_type(AuthenticationTypeHTTP); },
        [](UserCredentials& c) { c.setOAuthClientInfo(app_client(QStringLiteral("other"))); },
    };
    int index = 0;
    for (const auto& change : changes) {
        UserCredentials b;
        filled(b);
        change(b);
        // The first two change nothing that counts; every other change does.
        const bool same = index < 2;
        EXPECT_EQ(a.equals(&b), same) << index;
        // Compared in both directions, since equality has to be symmetric.
        EXPECT_EQ(b.equals(&a), same) << index;
        ++index;
    }
}

TEST(UserCredentials, CopyEveryMemberIntoANewInstance)
{
    // Declared before the copy, so the copy is destroyed first and leaves its parent's child list;
    // the parent then has nothing to delete a second time.
    QObject parent;
    UserCredentials original;
    original.setUserAccount(QStringLiteral("u"), QStringLiteral("p"));
    original.setOAuthClientInfo(app_client(QStringLiteral("s")));
    original.setToken(QStringLiteral("t"), QStringLiteral("r"), QDateTime::fromMSecsSinceEpoch(99, Qt::UTC));
    original.set_owning_system_url(QUrl(QStringLiteral("https://portal.example:7443/gis")));
    original.set_refresh_token(QStringLiteral("rt"));
    original.set_device_id(QStringLiteral("dev"));
    original.set_sharing_url(QUrl(QStringLiteral("https://portal.example:7443/gis/sharing")));
    original.set_type(AuthenticationTypeToken);
    original.set_ssl_required(true);
    // Comes after the client information, which would have erased it.
    original.set_oauth_code(QStringLiteral("code"));

    std::unique_ptr<UserCredentials> copy(original.createInstance(&parent));
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_TRUE(copy->equals(&original));
    // The members from here on are compared one by one because equals() alone is not enough: it
    // passes over the expiry, for example.
    EXPECT_EQ(copy->tokenExpiry(), original.tokenExpiry());
    EXPECT_EQ(copy->owning_system_url(), original.owning_system_url());
    EXPECT_EQ(copy->refresh_token(), QStringLiteral("rt"));
    EXPECT_EQ(copy->device_id(), QStringLiteral("dev"));
    EXPECT_EQ(copy->sharing_url(), original.sharing_url());
    EXPECT_EQ(copy->oauth_code(), QStringLiteral("code"));
    EXPECT_TRUE(copy->isOAuth());
    // Derived from the owning system's URL, with its explicit port, so this also shows that the
    // URL was carried over.
    EXPECT_EQ(copy->authenticatingHost(), QStringLiteral("portal.example:7443"));

    // Clearing the copy must leave the original's token in place, so the two share no state.
    copy->clear_token();
    EXPECT_EQ(original.token(), QStringLiteral("t"));
}

TEST(UserCredentials, NameTheHostTheyAuthenticateWith)
{
    const struct
    {
        const char* owning_system;
        const char* token_service;
        const char* host;
    } cases[] = {
        { "", "", "" },
        { "", "https://tokens.example/arc/tokens/generateToken", "tokens.example" },
        { "", "https://tokens.example:6443/arc/tokens", "tokens.example:6443" },
        { "https://Portal.Example/gis", "https://tokens.example:6443/arc/tokens", "portal.example" },
        { "http://portal.example:8080", "", "portal.example:8080" },
    };
    for (const auto& c : cases) {
        UserCredentials credentials;
        credentials.set_owning_system_url(QUrl(QString::fromUtf8(c.owning_system)));
        credentials.setTokenServiceUrl(QUrl(QString::fromUtf8(c.token_service)));
        EXPECT_EQ(credentials.authenticatingHost(), QString::fromUtf8(c.host)) << c.owning_system << c.token_service;
    }
}

// Every value the credentials keep secret, set and used through the
// operations of this package, including the refused ones: none reaches the
// log.
TEST(UserCredentials, WriteNoSecretToTheLog)
{
    // In order: password, token, refresh token, OAuth code and client secret. The strings are all
    // different, so a failure names the one that leaked.
    const QStringList secrets {
        QStringLiteral("pw-Kq81"),
        QStringLiteral("tok-Zr55"),
        QStringLiteral("rt-Hb02"),
        QStringLiteral("code-Mx73"),
        QStringLiteral("cs-Wy19"),
    };
    // Created outside the inner block, so what the credentials and their copy might log while
    // being destroyed is captured too.
    Log_capture log;
    {
        UserCredentials credentials;
        credentials.setUserAccount(QStringLiteral("ann"), secrets[0]);
        credentials.setToken(secrets[1], QStringLiteral("ref"), QDateTime());
        // Refused because a token is set, and the setToken after it because it has no referer. A
        // refusal is a likely moment for a log line, and that line must not quote the value.
        credentials.setUserAccount(QStringLiteral("bob"), secrets[0]);
        credentials.setToken(secrets[1], QString(), QDateTime());
        credentials.set_refresh_token(secrets[2]);
        credentials.set_oauth_code(secrets[3]);
        credentials.setOAuthClientInfo(app_client(secrets[4]));
        IdentityManager::setCredential(&credentials, QUrl(QStringLiteral("https://h.example/a/rest/services/x")));
        // This URL carries the password in its user information and the token in its query, so
        // logging the address unchanged would give away both.
        IdentityManager::setCredential(&credentials,
            QUrl(QStringLiteral("https://ann:") + secrets[0] + QStringLiteral("@h.example/x?token=") + secrets[1]));
        IdentityManager::credential(QUrl(QStringLiteral("https://h.example/a/rest/info")));
        IdentityManager::setOAuthCodeForUrl(QUrl(QStringLiteral("https://h.example/authorize")), secrets[3]);
        std::unique_ptr<UserCredentials> copy(credentials.createInstance());
        EXPECT_TRUE(copy->equals(&credentials));
    }
    // The log holds the lines of this package, so the search covers them.
    EXPECT_FALSE(log.lines_holding(QStringLiteral("Terrix.Runtime.Network")).isEmpty());
    for (const QString& secret : secrets)
        EXPECT_TRUE(log.lines_holding(secret).isEmpty()) << secret.toStdString();
}

} // namespace UserCredentialsTest
