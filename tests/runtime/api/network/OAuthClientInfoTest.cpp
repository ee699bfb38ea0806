/*
 * Checks the value that holds an OAuth client's id, secret, redirect URI and mode: when it counts
 * as empty, how copies and comparison behave, and how it is written to JSON and read back. The
 * tests set fields through the setters and compare the results with tables, with no network
 * involved.
 */
#include "network/OAuthClientInfo.h"
#include "network/OAuthMode.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace OAuthClientInfoTest {

const QString default_redirect = QStringLiteral("urn:ietf:wg:oauth:2.0:oob");

TEST(OAuthClientInfo, StartsEmptyWithTheOutOfBandRedirect)
{
    OAuthClientInfo info;
    EXPECT_TRUE(info.isEmpty());
    EXPECT_EQ(info.redirectUri(), default_redirect);
    EXPECT_EQ(info.oAuthMode(), OAuthModeNoType);

    // A null URI brings the default back, so it does not make the value non-empty.
    info.setRedirectUri(QString());
    EXPECT_EQ(info.redirectUri(), default_redirect);
    EXPECT_TRUE(info.isEmpty());

    OAuthClientInfo user_mode;
    user_mode.setOAuthMode(OAuthModeUser);
    EXPECT_FALSE(user_mode.isEmpty());

    const struct
    {
        const char* client_id;
        const char* client_secret;
        const char* redirect;
        // Setting the default URN by hand, as in the last row, still counts as empty: what matters
        // is the value, not whether the setter was called.
        bool empty;
    } cases[] = {
        { "id", "", "", false },
        { "", "secret", "", false },
        { "", "", "https://app.example/done", false },
        { "", "", "urn:ietf:wg:oauth:2.0:oob", true },
    };
    for (const auto& c : cases) {
        OAuthClientInfo value;
        value.setClientId(QString::fromUtf8(c.client_id));
        value.setClientSecret(QString::fromUtf8(c.client_secret));
        value.setRedirectUri(QString::fromUtf8(c.redirect));
        EXPECT_EQ(value.isEmpty(), c.empty) << c.client_id << c.client_secret << c.redirect;
    }
}

TEST(OAuthClientInfo, CopiesAreDeep)
{
    OAuthClientInfo original;
    original.setClientId(QStringLiteral("app"));
    original.setClientSecret(QStringLiteral("s3"));
    original.setOAuthMode(OAuthModeApp);

    OAuthClientInfo copy(original);
    EXPECT_TRUE(copy == original);
    // The change comes after the copy, so data still shared between the two would show up in the
    // original.
    copy.setClientId(QStringLiteral("other"));
    EXPECT_EQ(original.clientId(), QStringLiteral("app"));
    EXPECT_TRUE(copy != original);

    OAuthClientInfo assigned;
    assigned = original;
    assigned.setOAuthMode(OAuthModeUser);
    EXPECT_EQ(original.oAuthMode(), OAuthModeApp);

    const OAuthClientInfo& self = assigned;
    // Self-assignment must keep the fields; an operator that dropped its old data before copying
    // would lose "app".
    assigned = self;
    EXPECT_EQ(assigned.clientId(), QStringLiteral("app"));

    // Every field takes part in the equality.
    OAuthClientInfo redirect(original);
    redirect.setRedirectUri(QStringLiteral("x:/y"));
    EXPECT_FALSE(redirect == original);
    OAuthClientInfo secret(original);
    // The secrets "s3" and "S3" differ only in case, so the comparison has to be exact.
    secret.setClientSecret(QStringLiteral("S3"));
    EXPECT_FALSE(secret == original);
}

TEST(OAuthClientInfo, WritesAndReadsItsJson)
{
    const struct
    {
        int mode;
        // The texts are compared whole, so key order, spacing and the escaped quote in the secret
        // all matter. Modes 0, 1 and 2 become "none", "user" and "app".
        const char* json;
    } writes[] = {
        { 0,
            R"({"clientId":"id","clientSecret":"se\"cret","oAuthMode":"none","redirectUri":"urn:ietf:wg:oauth:2.0:oob"})" },
        { 1,
            R"({"clientId":"id","clientSecret":"se\"cret","oAuthMode":"user","redirectUri":"urn:ietf:wg:oauth:2.0:oob"})" },
        { 2,
            R"({"clientId":"id","clientSecret":"se\"cret","oAuthMode":"app","redirectUri":"urn:ietf:wg:oauth:2.0:oob"})" },
        { 7,
            R"({"clientId":"id","clientSecret":"se\"cret","oAuthMode":"none","redirectUri":"urn:ietf:wg:oauth:2.0:oob"})" },
    };
    for (const auto& c : writes) {
        OAuthClientInfo info;
        info.setClientId(QStringLiteral("id"));
        info.setClientSecret(QStringLiteral("se\"cret"));
        info.setOAuthMode(c.mode);
        EXPECT_EQ(info.toJson(), QString::fromUtf8(c.json)) << c.mode;
        OAuthClientInfo back;
        back.fromJson(info.toJson());
        EXPECT_EQ(back.clientSecret(), info.clientSecret());
        // An unknown mode does not survive the round trip: 7 is written as "none" and comes back
        // as 0.
        EXPECT_EQ(back.oAuthMode(), c.mode == 7 ? 0 : c.mode);
    }

    const struct
    {
        const char* json;
        // The mode is matched by its whole name in any case, so "APP" gives 2 and "apps" gives 0.
        // A number is not taken as a mode: 2 also gives 0.
        int mode;
        const char* redirect;
    } reads[] = {
        { R"({"oAuthMode":"APP","clientId":"a"})", 2, "" },
        { R"({"oAuthMode":"User","redirectUri":"my:/r"})", 1, "my:/r" },
        { R"({"oAuthMode":"apps"})", 0, "" },
        { R"({"oAuthMode":2})", 0, "" },
        { "not json", 0, "" },
    };
    for (const auto& c : reads) {
        OAuthClientInfo info;
        // The old id is there to be overwritten; even a text that is not JSON must not leave it in
        // place.
        info.setClientId(QStringLiteral("old"));
        info.fromJson(QString::fromUtf8(c.json));
        EXPECT_EQ(info.oAuthMode(), c.mode) << c.json;
        // Every field is set, the redirect URI also when it is missing.
        EXPECT_EQ(info.redirectUri(), QString::fromUtf8(c.redirect)) << c.json;
        EXPECT_NE(info.clientId(), QStringLiteral("old")) << c.json;
    }
}

} // namespace OAuthClientInfoTest
