#include "network/IdentityManager.h"
#include "network/Identity_manager_impl.h"
#include "network/UserCredentials.h"
#include "network/credential_keys.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

using namespace VexaRuntimeQt;

namespace IdentityManagerTest {

QString key_of(const char* url)
{
    return credential_key(server_root(QUrl(QString::fromUtf8(url))));
}

class Identity_cache : public ::testing::Test
{
protected:
    void SetUp() override { IdentityManager::removeAllCredentials(); }
    void TearDown() override { IdentityManager::removeAllCredentials(); }
};

TEST(CredentialKeys, OneServerOneKey)
{
    const struct
    {
        const char* url;
        const char* key;
    } cases[] = {
        { "https://h:8443/inst/rest/services/A/MapServer", "h:8443/inst" },
        { "http://www.H:8443/inst/rest/info", "h:8443/inst" },
        { "https://H:8443/INST/rest/services/B/FeatureServer/0", "h:8443/inst" },
        { "http://h:8443/inst/Services/C/MapServer", "h:8443/inst" },
        { "HTTPS://WWW.Portal.Example/sharing/rest/content/items/1", "portal.example" },
        { "http://portal.example/Sharing/Rest/portals/self", "portal.example" },
        { "https://portal.example/gis/sharing/rest/info", "portal.example" },
        { "https://portal.example/sharing/rest", "portal.example" },
        { "https://portal.example:7443/", "portal.example:7443" },
        { "https://h.example/a/b", "h.example" },
        // One segment: the whole text, query included.
        { "https://www.h.example/tiles?level=1", "h.example/tiles?level=1" },
        { "https://h.example/Tiles?level=2", "h.example/tiles?level=2" },
        // Not a part of the server's name.
        { "https://ann:pw@h.example/tiles", "h.example/tiles" },
        { "https://ann:pw@h.example/inst/rest/services/x", "h.example/inst" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_of(c.url), QString::fromUtf8(c.key)) << c.url;
}

TEST(CredentialKeys, HostileUrlsKeepToTheirOwnServer)
{
    const QString long_segment(65536, QLatin1Char('v'));
    const QString long_path = QStringLiteral("a/").repeated(32768);
    const struct
    {
        QString hostile;
        const char* victim;
    } cases[] = {
        { QStringLiteral("https://victim.www.example/a/rest/services/x"), "https://victim.example/a/rest/services/x" },
        { QStringLiteral("https://victim.example@evil.example/a/b"), "https://victim.example/a/b" },
        { QStringLiteral("https://victim.example:443@evil.example/tiles"), "https://victim.example/tiles" },
        { QStringLiteral("http://[::1:8080]/a/b"), "http://[::1]:8080/a/b" },
        { QStringLiteral("http://[::1]:8080/a/b"), "http://[::1:8080]/a/b" },
        { QStringLiteral("https://evil.example/victim.example"), "https://victim.example/a/b" },
        { QStringLiteral("https://evil.example/%2F%2Fvictim.example/x"), "https://victim.example/x" },
        { QStringLiteral("https://evil.example/x?next=https://victim.example"), "https://victim.example/a/b" },
        { QStringLiteral("https://evil.example/https://victim.example/a"), "https://victim.example/a/b" },
        { QStringLiteral("https://victim%2Eexample.evil.example/a/b"), "https://victim.example/a/b" },
        { QStringLiteral("https://evil.example/") + long_segment, "https://victim.example/a/b" },
        { QStringLiteral("https://evil.example/") + long_path + QStringLiteral("services"),
            "https://victim.example/a/rest/services/x" },
        { QStringLiteral("https://victim.example.evil.example/a/b"), "https://victim.example/a/b" },
    };
    for (const auto& c : cases) {
        const QString hostile = credential_key(server_root(QUrl(c.hostile)));
        EXPECT_NE(hostile, key_of(c.victim)) << c.hostile.left(80).toStdString();
        EXPECT_FALSE(hostile.isEmpty()) << c.hostile.left(80).toStdString();
    }
    EXPECT_EQ(key_of("https://victim.example/x?u=1"), QStringLiteral("victim.example/x?u=1"));
}

TEST_F(Identity_cache, ATokenServesEveryUrlOfTheServer)
{
    UserCredentials credentials;
    EXPECT_EQ(IdentityManager::credential(QUrl()), nullptr);
    EXPECT_FALSE(IdentityManager::setCredential(nullptr, QUrl(QStringLiteral("https://h/a/b"))));
    EXPECT_FALSE(IdentityManager::setCredential(&credentials, QUrl()));
    EXPECT_FALSE(IdentityManager::removeCredential(QUrl()));
    EXPECT_FALSE(IdentityManager::removeCredential(static_cast<UserCredentials*>(nullptr)));

    EXPECT_TRUE(IdentityManager::setCredential(
        &credentials, QUrl(QStringLiteral("https://h:8443/inst/rest/services/A/MapServer"))));
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("http://www.H:8443/inst/rest/info"))), &credentials);
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("https://h:8443/other/rest/services/A"))), nullptr);

    UserCredentials newer;
    EXPECT_TRUE(IdentityManager::setCredential(&newer, QUrl(QStringLiteral("https://h:8443/inst/rest/info"))));
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("https://h:8443/inst/rest/services/B"))), &newer);

    EXPECT_TRUE(IdentityManager::removeCredential(QUrl(QStringLiteral("https://h:8443/inst/rest/services/C"))));
    EXPECT_FALSE(IdentityManager::removeCredential(QUrl(QStringLiteral("https://h:8443/inst/rest/services/C"))));
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("https://h:8443/inst/rest/info"))), nullptr);

    IdentityManager::setCredential(&credentials, QUrl(QStringLiteral("https://a/x/y")));
    IdentityManager::setCredential(&newer, QUrl(QStringLiteral("https://b/x/y")));
    IdentityManager::removeAllCredentials();
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("https://a/x/y"))), nullptr);
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("https://b/x/y"))), nullptr);
}

// One credentials object serves a secured service, its token server and the
// portal that owns it: removal and destruction take every entry.
TEST_F(Identity_cache, CredentialsLeaveEveryEntryOfTheirs)
{
    const QUrl service(QStringLiteral("https://gis.example/inst/rest/services/S/MapServer"));
    const QUrl token_server(QStringLiteral("https://tokens.example/inst/rest/info"));
    const QUrl portal(QStringLiteral("https://portal.example/sharing/rest/portals/self"));
    const QUrl other(QStringLiteral("https://other.example/inst/rest/services/S"));
    UserCredentials kept;
    IdentityManager::setCredential(&kept, other);

    UserCredentials removed;
    for (const QUrl& url : { service, token_server, portal })
        IdentityManager::setCredential(&removed, url);
    EXPECT_TRUE(IdentityManager::removeCredential(&removed));
    EXPECT_FALSE(IdentityManager::removeCredential(&removed));
    for (const QUrl& url : { service, token_server, portal })
        EXPECT_EQ(IdentityManager::credential(url), nullptr) << url.toString().toStdString();

    auto destroyed = std::make_unique<UserCredentials>();
    for (const QUrl& url : { service, token_server, portal })
        IdentityManager::setCredential(destroyed.get(), url);
    destroyed.reset();
    for (const QUrl& url : { service, token_server, portal })
        EXPECT_EQ(IdentityManager::credential(url), nullptr) << url.toString().toStdString();
    EXPECT_EQ(IdentityManager::credential(other), &kept);
}

TEST(IdentityManager, IsOneObjectWithItsSettings)
{
    EXPECT_EQ(IdentityManager::instance(), IdentityManager::instance());
    EXPECT_EQ(IdentityManager::instance()->thread(), QCoreApplication::instance()->thread());
    EXPECT_TRUE(IdentityManager::autoCacheCredentials());
    EXPECT_EQ(IdentityManager::challengeTimeoutSeconds(), 60);
    IdentityManager::setChallengeTimeoutSeconds(-1);
    EXPECT_EQ(IdentityManager::challengeTimeoutSeconds(), 60);
    IdentityManager::setChallengeTimeoutSeconds(5);
    EXPECT_EQ(IdentityManager::challengeTimeoutSeconds(), 5);
    IdentityManager::setChallengeTimeoutSeconds(60);
    IdentityManager::setAutoCacheCredentials(false);
    EXPECT_FALSE(IdentityManager::autoCacheCredentials());
    IdentityManager::setAutoCacheCredentials(true);
}

TEST(IdentityManager, AsksOnlyWhenSomeoneListens)
{
    EXPECT_FALSE(IdentityManager::hasUserCredentialsReceiver());
    EXPECT_FALSE(IdentityManager::hasOAuthCodeReceiver());
    {
        QObject listener;
        QObject::connect(IdentityManager::instance(), &IdentityManager::userCredentialsRequired, &listener,
            [](const QString&, UserCredentials*) {});
        EXPECT_TRUE(IdentityManager::hasUserCredentialsReceiver());
        EXPECT_FALSE(IdentityManager::hasOAuthCodeReceiver());
        QObject::connect(
            IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &listener, [](const QString&) {});
        EXPECT_TRUE(IdentityManager::hasOAuthCodeReceiver());
    }
    EXPECT_FALSE(IdentityManager::hasUserCredentialsReceiver());
    EXPECT_FALSE(IdentityManager::hasOAuthCodeReceiver());
}

TEST(IdentityManager, HandsTheOAuthCodeOn)
{
    QSignalSpy codes(IdentityManager::instance()->impl(), &Identity_manager_impl::oauth_code_complete);
    IdentityManager::setOAuthCodeForUrl(
        QUrl(QStringLiteral("https://portal.example/sharing/oauth2/authorize")), QStringLiteral("c0de"));
    ASSERT_EQ(codes.count(), 1);
    EXPECT_EQ(codes.at(0).at(0).toString(), QStringLiteral("https://portal.example/sharing/oauth2/authorize"));
    EXPECT_EQ(codes.at(0).at(1).toString(), QStringLiteral("c0de"));
}

} // namespace IdentityManagerTest
