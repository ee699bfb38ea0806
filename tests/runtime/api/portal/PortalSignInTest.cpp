#include "OAuthBrowser.h"
#include "Portal_stand_in_test.h"

#include "network/OAuthClientInfo.h"
#include "network/OAuthMode.h"
#include "portal/PortalTask.h"
#include "portal/portal_enumerations.h"

#include <QJsonObject>
#include <QSignalSpy>

using namespace VexaRuntimeQt;
using namespace PortalStandIn;

namespace {

class Portal_sign_in_test : public Portal_stand_in_test
{
protected:
    // The portal's signals during one sign-in, in order.
    QStringList signals_of_sign_in()
    {
        // The three connections append to this local list by reference, so the order of entries is
        // the order in which the signals were emitted.
        QStringList seen;
        // Serves as the context of the connections. They end when it is destroyed on return, so no
        // later signal can write into the local list.
        QObject context;
        QObject::connect(
            portal.get(), &Portal::signInComplete, &context, [&seen] { seen << QStringLiteral("complete"); });
        QObject::connect(portal.get(), &Portal::signInError, &context, [&seen] { seen << QStringLiteral("error"); });
        QObject::connect(
            portal.get(), &Portal::signedInChanged, &context, [&seen] { seen << QStringLiteral("signedIn"); });
        EXPECT_TRUE(sign_in());
        // Completion comes before signedInChanged, so pending events are handled once more to
        // catch a signal that follows the end of the sign-in.
        QCoreApplication::processEvents();
        return seen;
    }
};

TEST_F(Portal_sign_in_test, PasswordSignInRunsTheChainInOrderAndKeepsTheTokenServiceAsReferer)
{
    portal->credentials()->setUserAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    const QStringList seen = signals_of_sign_in();

    EXPECT_EQ(seen, (QStringList { QStringLiteral("complete"), QStringLiteral("signedIn") }));
    const QList<RecordedRequest> requests = sharing_requests();
    // The order is asserted, not just expected, because the checks below pick the token request as
    // index 2 and treat everything from index 3 on as sent after it.
    ASSERT_EQ(paths(requests),
        (QStringList { QStringLiteral("/sharing/rest"), QStringLiteral("/sharing/rest/info"),
            QStringLiteral("/sharing/rest/generateToken"), QStringLiteral("/sharing/rest/portals/self"),
            QStringLiteral("/sharing/rest/community/self") }));

    const RecordedRequest& token_request = requests[2];
    // The portal was created with an http address, yet the password goes out over https and in a
    // POST body.
    EXPECT_EQ(token_request.scheme, QStringLiteral("https"));
    EXPECT_EQ(token_request.method, QStringLiteral("POST"));
    const QUrlQuery form = form_of(token_request);
    // An exact key list: a further field in the request that carries the password would fail here.
    EXPECT_EQ(keys_of(form),
        (QStringList {
            QStringLiteral("f"), QStringLiteral("password"), QStringLiteral("referer"), QStringLiteral("username") }));
    EXPECT_EQ(item_of(form, QStringLiteral("username")), QStringLiteral("user1"));
    EXPECT_EQ(item_of(form, QStringLiteral("password")), QStringLiteral("pw one"));
    // The referer sent with the request is the portal's own address. The one kept in the
    // credentials afterwards is the token service's address, checked further down.
    EXPECT_EQ(item_of(form, QStringLiteral("referer")), server->httpUrl().toString());
    EXPECT_EQ(item_of(form, QStringLiteral("f")), QStringLiteral("json"));

    // The token never travels over plain http, even to an http portal.
    for (int i = 3; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].scheme, QStringLiteral("https")) << requests[i].path.toStdString();
        EXPECT_EQ(item_of(form_of(requests[i]), QStringLiteral("token")), portal->token());
    }

    EXPECT_TRUE(portal->signedIn());
    EXPECT_FALSE(portal->token().isEmpty());
    EXPECT_EQ(
        portal->credentials()->referer(), server->httpsUrl(QStringLiteral("/sharing/rest/generateToken")).toString());
    EXPECT_EQ(portal->user().username(), QStringLiteral("user1"));
    EXPECT_FALSE(portal->currentVersion().isEmpty());
    EXPECT_TRUE(portal->expires().isValid());
    EXPECT_FALSE(portal->portalInfo().isEmpty());

    const QJsonObject json = QJsonDocument::fromJson(portal->json().toUtf8()).object();
    // QJsonObject returns its keys sorted, so this is a check of the full set and not of the order
    // of writing.
    EXPECT_EQ(json.keys(),
        (QStringList { QStringLiteral("token"), QStringLiteral("token_services_url"), QStringLiteral("version") }));
    // The token is nested: the outer object of that name holds the token text under the same key.
    EXPECT_EQ(
        json.value(QStringLiteral("token")).toObject().value(QStringLiteral("token")).toString(), portal->token());
    EXPECT_EQ(json.value(QStringLiteral("version")).toObject().value(QStringLiteral("currentVersion")).toString(),
        portal->currentVersion());

    // This portal never signs in; its version can only come from the JSON text.
    Portal copy(server->httpUrl());
    copy.setJson(portal->json());
    EXPECT_EQ(copy.currentVersion(), portal->currentVersion());
}

TEST_F(Portal_sign_in_test, SignInWhileLoadingDoesNothing)
{
    portal->credentials()->setUserAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    // The spy counts every completion, including one that a second chain would deliver after the
    // wait has ended.
    QSignalSpy completed(portal.get(), &Portal::signInComplete);
    EXPECT_TRUE(run_until(portal.get(), &Portal::signInComplete, &Portal::signInError, [this] {
        portal->signIn();
        // Runs before control returns to the event loop, so the first chain is still waiting for
        // its first reply.
        portal->signIn();
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1);
    // The root path opens the chain, so a single request for it means that a single chain was
    // started.
    EXPECT_EQ(paths(sharing_requests()).count(QStringLiteral("/sharing/rest")), 1);
}

TEST_F(Portal_sign_in_test, AnonymousSignInEndsWithCompletionAndNoUser)
{
    // Without an account the chain leaves out the token request and the user request. Its end is
    // still a completion, but signedInChanged is not emitted.
    const QStringList seen = signals_of_sign_in();
    EXPECT_EQ(seen, QStringList { QStringLiteral("complete") });
    EXPECT_FALSE(portal->signedIn());
    EXPECT_EQ(paths(sharing_requests()),
        (QStringList { QStringLiteral("/sharing/rest"), QStringLiteral("/sharing/rest/info"),
            QStringLiteral("/sharing/rest/portals/self") }));
    EXPECT_FALSE(portal->portalInfo().isEmpty());
}

TEST_F(Portal_sign_in_test, PortalWithoutAuthenticationInformationIsSignedInAnonymously)
{
    // Replaces the fixture's portal. The signal helper reads the member when it is called, so it
    // follows the new one.
    portal = std::make_unique<Portal>(server->httpUrl(QStringLiteral("/open")));
    route(QStringLiteral("/open/sharing/rest"),
        QVariantMap { { QStringLiteral("currentVersion"), QStringLiteral("9.1") } });
    // This reply has no authInfo and so names no token service. The account set below cannot be
    // used, and the sign-in ends as an anonymous one without an error.
    route(QStringLiteral("/open/sharing/rest/info"), QVariantMap { { QStringLiteral("owningSystemUrl"), QString() } });
    route(QStringLiteral("/open/sharing/rest/portals/self"),
        QVariantMap { { QStringLiteral("name"), QStringLiteral("Open") } });
    portal->credentials()->setUserAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    EXPECT_EQ(signals_of_sign_in(), QStringList { QStringLiteral("complete") });
    EXPECT_FALSE(portal->signedIn());
    EXPECT_EQ(portal->currentVersion(), QStringLiteral("9.1"));
    EXPECT_FALSE(paths(sharing_requests()).contains(QStringLiteral("/sharing/rest/generateToken")));
}

TEST_F(Portal_sign_in_test, CachedOwnerTokenSkipsTheTokenRequestAndIsCopiedIntoTheCredentials)
{
    // The first sign-in leaves its credentials in the cache under the owning system's address,
    // which is what the second portal is expected to find.
    ASSERT_TRUE(sign_in_as_user1());
    const QString cached_token = portal->token();
    const QString owner = portal->credentials()->owning_system_url();
    ASSERT_NE(IdentityManager::credential(QUrl(owner)), nullptr);

    // Has no account of its own, so a user name on it can only come from the cached token.
    Portal second(server->httpUrl());
    QSignalSpy done(&second, &Portal::signInComplete);
    ASSERT_TRUE(run_until(&second, &Portal::signInComplete, &Portal::signInError, [&second] { second.signIn(); }));
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(paths(sharing_requests()).contains(QStringLiteral("/sharing/rest/generateToken")));
    // The token is stored in the second portal's own credentials, not merely looked up in the
    // cache for each request.
    EXPECT_EQ(second.credentials()->token(), cached_token);
    EXPECT_TRUE(second.signedIn());
    EXPECT_EQ(second.user().username(), QStringLiteral("user1"));
    // Signing out takes the entry out of the shared cache, so that a later test does not start
    // with a token.
    portal->signOut();
}

TEST_F(Portal_sign_in_test, RejectedCachedTokenIsDroppedAndTheChainGoesOnWithoutIt)
{
    UserCredentials stale;
    // The expiry lies an hour ahead, so the token looks valid locally and it takes the server's
    // answer to reject it.
    stale.setToken(
        QStringLiteral("stale-token"), QStringLiteral("referer"), QDateTime::currentDateTimeUtc().addSecs(3600));
    const QUrl owner = server->httpUrl();
    stale.set_owning_system_url(owner);
    // The credentials are cached under the address of the portal that is about to sign in, so the
    // chain tries this token first.
    ASSERT_TRUE(IdentityManager::setCredential(&stale, owner));

    portal->credentials()->setUserAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    // The rejection stays inside the chain: no error is reported, and the signals are those of an
    // ordinary password sign-in.
    EXPECT_EQ(signals_of_sign_in(), (QStringList { QStringLiteral("complete"), QStringLiteral("signedIn") }));
    const QStringList sent = paths(sharing_requests());
    // Asked twice: once with the cached token, which is refused, and once more after a new token
    // was fetched.
    EXPECT_EQ(sent.count(QStringLiteral("/sharing/rest/portals/self")), 2);
    EXPECT_TRUE(sent.contains(QStringLiteral("/sharing/rest/generateToken")));
    EXPECT_NE(portal->credentials()->token(), QStringLiteral("stale-token"));
    // The cache hands back the address of the registered object, so comparing pointers is enough
    // to show that the stale entry is gone.
    UserCredentials* now_cached = IdentityManager::credential(owner);
    EXPECT_NE(now_cached, &stale);
    portal->signOut();
}

TEST_F(Portal_sign_in_test, OwnerTokenOfAnotherHostIsNeitherUsedNorRemoved)
{
    portal = std::make_unique<Portal>(server->httpUrl(QStringLiteral("/foreign")));
    const QUrl other(QStringLiteral("https://other.invalid/portal"));
    route(QStringLiteral("/foreign/sharing/rest"),
        QVariantMap { { QStringLiteral("currentVersion"), QStringLiteral("9.1") } });
    // The owner named here is on a different host from the portal, while the token service is on
    // the portal's own. Only the owner's address leads to the cached token.
    route(QStringLiteral("/foreign/sharing/rest/info"),
        QVariantMap { { QStringLiteral("owningSystemUrl"), other.toString() },
            { QStringLiteral("authInfo"),
                QVariantMap { { QStringLiteral("tokenServicesUrl"),
                    server->httpUrl(QStringLiteral("/foreign/token")).toString() } } } });
    route(QStringLiteral("/foreign/sharing/rest/portals/self"),
        QVariantMap { { QStringLiteral("name"), QStringLiteral("F") } });
    UserCredentials other_system;
    // Valid for another hour, so expiry cannot be the reason why the token is left unused.
    other_system.setToken(QStringLiteral("other-token"), QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
    ASSERT_TRUE(IdentityManager::setCredential(&other_system, other));

    // No account is set on this portal, so with the foreign token left alone the chain ends
    // anonymously.
    EXPECT_EQ(signals_of_sign_in(), QStringList { QStringLiteral("complete") });
    for (const RecordedRequest& request : sharing_requests())
        EXPECT_NE(item_of(form_of(request), QStringLiteral("token")), QStringLiteral("other-token"));
    EXPECT_FALSE(portal->signedIn());
    // The same object is still registered: a token that does not apply to this portal is left for
    // the system it belongs to.
    EXPECT_EQ(IdentityManager::credential(other), &other_system);
}

TEST_F(Portal_sign_in_test, OAuthFailuresEndTheSignInWithTheirCodes)
{
    struct Case
    {
        OAuthMode mode;
        int code;
        QString message;
    };
    // In user mode this test connects nothing that could supply a code, so the sign-in ends with
    // 8. Without a usable mode it ends with 9.
    for (const Case& c : { Case { OAuthModeUser, 8, QStringLiteral("Invalid OAuth auth code") },
             Case { OAuthModeNoType, 9, QStringLiteral("Invalid OAuth mode") } }) {
        // A new portal for each pass, so that no state of the first failure reaches the second.
        Portal oauth(server->httpUrl());
        OAuthClientInfo info;
        info.setClientId(QStringLiteral("client1"));
        info.setOAuthMode(c.mode);
        info.setRedirectUri(QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
        oauth.credentials()->setOAuthClientInfo(info);
        ASSERT_TRUE(oauth.credentials()->isOAuth());
        ServiceError error;
        QObject::connect(&oauth, &Portal::signInError, [&error](const ServiceError& e) { error = e; });
        // The wait ends on either signal, so its success says only that the sign-in finished. The
        // codes below tell how.
        ASSERT_TRUE(run_until(&oauth, &Portal::signInComplete, &Portal::signInError, [&oauth] { oauth.signIn(); }));
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
    }
}

TEST_F(Portal_sign_in_test, OAuthUserModeAsksTheApplicationWithTheAuthorizeUrl)
{
    OAuthClientInfo info;
    info.setClientId(QStringLiteral("client1"));
    info.setOAuthMode(OAuthModeUser);
    info.setRedirectUri(QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    portal->credentials()->setOAuthClientInfo(info);
    QString asked;
    // IdentityManager's instance outlives this test. The receiver ends the connection before the
    // captured string goes out of scope.
    QObject receiver;
    QObject::connect(
        IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &receiver, [&asked](const QString& url) {
            asked = url;
            // The application gives up: no code.
            IdentityManager::setOAuthCodeForUrl(QUrl(url), QString());
        });
    ServiceError error;
    QObject::connect(portal.get(), &Portal::signInError, [&error](const ServiceError& e) { error = e; });
    // True here means that an end was reported, which may be an error, as the code 8 below shows.
    ASSERT_TRUE(sign_in());

    const QUrl url(asked);
    // The portal's address is http, but the page where the user types a password is asked for over
    // https.
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.path(), QStringLiteral("/sharing/oauth2/authorize"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("client_id")), QStringLiteral("client1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    // Fully decoded for the comparison, so that percent-encoding of the colons makes no
    // difference.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
        QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    EXPECT_EQ(error.code(), 8);
}

// The application signs the user in on the authorize page and hands the
// code over; the chain trades it for a token.
TEST_F(Portal_sign_in_test, OAuthUserModeTradesTheApplicationsCodeForAToken)
{
    OAuthClientInfo info;
    info.setClientId(QStringLiteral("client1"));
    info.setOAuthMode(OAuthModeUser);
    info.setRedirectUri(QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    portal->credentials()->setOAuthClientInfo(info);
    OAuthBrowser browser;
    // The browser object is also the receiver, so the connection to the shared instance ends with
    // it at the end of the test.
    QObject::connect(
        IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &browser, &OAuthBrowser::answerLater);
    EXPECT_EQ(signals_of_sign_in(), (QStringList { QStringLiteral("complete"), QStringLiteral("signedIn") }));
    EXPECT_TRUE(portal->signedIn());
    UserCredentials* credentials = portal->credentials();
    // No account was set in this test; the name comes from the sign-in itself.
    EXPECT_EQ(credentials->userName(), QStringLiteral("user1"));
    EXPECT_FALSE(credentials->refresh_token().isEmpty());
    EXPECT_EQ(portal->user().username(), QStringLiteral("user1"));
    const QStringList sent = paths(sharing_requests());
    // The code is traded at the OAuth token address, and the password route of the chain must stay
    // unused.
    EXPECT_TRUE(sent.contains(QStringLiteral("/sharing/oauth2/token")));
    EXPECT_FALSE(sent.contains(QStringLiteral("/sharing/rest/generateToken")));
    portal->signOut();
}

TEST_F(Portal_sign_in_test, OAuthCodeThatNeverComesEndsTheSignInAfterTheChallengeTime)
{
    OAuthClientInfo info;
    info.setClientId(QStringLiteral("client1"));
    info.setOAuthMode(OAuthModeUser);
    info.setRedirectUri(QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    portal->credentials()->setOAuthClientInfo(info);
    // The challenge time is a shared setting, so it is saved here and put back as soon as the
    // sign-in has ended.
    const int before = IdentityManager::challengeTimeoutSeconds();
    IdentityManager::setChallengeTimeoutSeconds(1);
    QObject receiver;
    int asked = 0;
    // Counts the question but never answers it, so only the one-second limit can end the sign-in.
    QObject::connect(IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &receiver,
        [&asked](const QString&) { ++asked; });
    ServiceError error;
    QObject::connect(portal.get(), &Portal::signInError, [&error](const ServiceError& e) { error = e; });
    // Expected rather than asserted: an assertion would leave the test on failure and skip the
    // line that restores the challenge time.
    EXPECT_TRUE(sign_in());
    IdentityManager::setChallengeTimeoutSeconds(before);
    EXPECT_EQ(asked, 1);
    // The same code as for a code that was refused or left empty, so an application need not tell
    // the cases apart.
    EXPECT_EQ(error.code(), 8);
    EXPECT_FALSE(portal->signedIn());
}

TEST_F(Portal_sign_in_test, SignOutClearsTheTokenTheCacheEntryAndTheTasks)
{
    ASSERT_TRUE(sign_in_as_user1());
    // Read before signing out, because the address is needed afterwards to look up the cache
    // entry.
    const QString owner = portal->credentials()->owning_system_url();
    ASSERT_NE(IdentityManager::credential(QUrl(owner)), nullptr);
    // A password sign-in does not go through OAuth, so both values are put in by hand. Otherwise
    // the checks that they are cleared would prove nothing.
    portal->credentials()->set_oauth_code(QStringLiteral("code"));
    portal->credentials()->set_refresh_token(QStringLiteral("refresh"));

    // Created after the sign-in, so that it counts only the change made by signing out.
    QSignalSpy changed(portal.get(), &Portal::signedInChanged);
    portal->signOut();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(portal->signedIn());
    EXPECT_TRUE(portal->token().isEmpty());
    UserCredentials* credentials = portal->credentials();
    EXPECT_TRUE(credentials->token().isEmpty());
    EXPECT_TRUE(credentials->referer().isEmpty());
    EXPECT_TRUE(credentials->oauth_code().isEmpty());
    EXPECT_TRUE(credentials->refresh_token().isEmpty());
    EXPECT_TRUE(credentials->tokenExpiry().isNull());
    EXPECT_EQ(IdentityManager::credential(QUrl(owner)), nullptr);
    EXPECT_TRUE(portal->currentVersion().isEmpty());
    EXPECT_TRUE(portal->user().isEmpty());
}

TEST_F(Portal_sign_in_test, TokenComesFromTheCredentialsBeforeTheTokenSetOnThePortal)
{
    EXPECT_TRUE(portal->token().isEmpty());
    portal->setToken(QStringLiteral("set-token"));
    EXPECT_EQ(portal->token(), QStringLiteral("set-token"));
    // Both tokens are now set and the one in the credentials wins. Its expiry is deliberately
    // null, which the last check relies on.
    portal->credentials()->setToken(QStringLiteral("credential-token"), QStringLiteral("referer"), QDateTime());
    EXPECT_EQ(portal->token(), QStringLiteral("credential-token"));
    EXPECT_TRUE(portal->signedIn());
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    // The portal's own expiry is set, yet expires() still gives the null value from the
    // credentials: the two sources are not mixed.
    portal->setExpires(when);
    EXPECT_TRUE(portal->expires().isNull()) << "the credentials' expiry comes first";
}

TEST_F(Portal_sign_in_test, DefaultPortalIsReachedOverHttps)
{
    Portal online;
    EXPECT_EQ(online.url().scheme(), QStringLiteral("https"));
}

// The stand-in asks for HTTP authentication at one end point.
TEST_F(Portal_sign_in_test, AuthenticationChallengeIsAnsweredOnlyForThePortalsHostOverHttps)
{
    // This route answers 401 with a Basic challenge for any method, which makes the network layer
    // ask for a user name and password.
    server->addRoute(QVariantMap { { QStringLiteral("method"), QStringLiteral("*") },
        { QStringLiteral("path"), QStringLiteral("/sharing/rest/challenge") }, { QStringLiteral("status"), 401 },
        { QStringLiteral("headers"),
            QVariantMap { { QStringLiteral("WWW-Authenticate"), QStringLiteral("Basic realm=\"portal\"") } } },
        { QStringLiteral("json"), QVariantMap() } });
    portal->credentials()->setUserAccount(QStringLiteral("user1"), QStringLiteral("pw one"));

    // The portal stays the same in both passes; only the scheme of the task's address differs.
    // That isolates the scheme as the reason for answering or not.
    for (const QUrl& base : { server->httpUrl(), server->httpsUrl() }) {
        server->clearRequests();
        PortalTask task;
        task.setPortal(portal.get());
        task.setUrl(base);
        task.setRequestPath(QStringLiteral("/sharing/rest/challenge"));
        // The outcome is left unchecked, since what matters is which headers reached the server.
        run(task, [&task] { task.execute(); });
        bool answered = false;
        // An answered challenge means the request is sent again, so the header may be on any of
        // the recorded requests.
        for (const RecordedRequest& request : server->requests())
            answered = answered || request.hasHeader("Authorization");
        EXPECT_EQ(answered, base.scheme() == QStringLiteral("https")) << base.toString().toStdString();
    }
}

} // namespace
