// The QML Portal against the portal stand-in (tests/servers/portalserver.py):
// sign-in with a password and with OAuth, errors, sign-out, the saved
// sign-in state and the thumbnail URLs that information values derive from
// a portal. New portals start at the default URL setting, which points at
// the stand-in.

#include "Log_capture.h"
#include "OAuthBrowser.h"
#include "PortalStandInFixture.h"

#include "portal/QmlPortal.h"
#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalUserInfo.h"
#include "values/QmlOAuthClientInfo.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "portal/Portal.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>

namespace {

using VexaRuntimeQt::IdentityManager;

// Adds nothing to PortalStandInFixture; it only gives the tests below their own suite name. The
// members they use without declaring, such as portal, server, engine and make, are inherited.
class PortalSignIn : public PortalStandInFixture
{
};

TEST_F(PortalSignIn, ANewPortalStartsAtTheSettingSignedOutAndWritesOnlyChanges)
{
    EXPECT_EQ(portal->url(), server->httpUrl());
    EXPECT_FALSE(portal->signedIn());
    EXPECT_TRUE(portal->token().isEmpty());
    EXPECT_TRUE(portal->currentVersion().isEmpty());
    // Compares addresses: both accessors must lead to the same runtime object, not to two portals
    // with equal values.
    EXPECT_EQ(portal->internalObject(), portal->rtPortal());

    // The recorder is attached only now, so it holds nothing but the signals that the setters
    // below cause.
    SignalOrder order(portal);
    // Writing the URL the portal already has must be silent. Credentials behave differently:
    // handing over the same object twice gives two credentialsChanged signals, so a handler can't
    // take that signal as proof of a new value.
    portal->setUrl(server->httpUrl());
    EXPECT_TRUE(order.names.isEmpty());
    // The caller owns the wrapper that credentials() returns, hence the unique_ptr.
    std::unique_ptr<QmlUserCredentials> same(portal->credentials());
    portal->setCredentials(same.get());
    portal->setCredentials(same.get());
    EXPECT_EQ(
        order.names, (QStringList { QStringLiteral("credentialsChanged"), QStringLiteral("credentialsChanged") }));
}

TEST_F(PortalSignIn, PasswordSignInSignalsInOrderAndReadsTheUsersPortal)
{
    // Every runtime message at every level, for the token and password
    // that no line may show.
    Log_capture log;
    // The password holds a space on purpose. In a form-encoded request it becomes a plus sign, so
    // the log has to be searched for both "pw one" and "pw+one" at the end of the test.
    setAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    EXPECT_EQ(signInSignals(), successSignals());
    EXPECT_TRUE(portal->signedIn());
    EXPECT_FALSE(portal->token().isEmpty());
    EXPECT_FALSE(portal->currentVersion().isEmpty());
    EXPECT_TRUE(portal->expires().isValid());

    std::unique_ptr<QmlPortalUserInfo> user(portal->user());
    EXPECT_EQ(user->username(), QStringLiteral("user1"));
    EXPECT_EQ(user->fullName(), QStringLiteral("User One"));
    // Each call to user() hands the caller a new object holding a copy of the user. Renaming the
    // first one must therefore not show up in a third one fetched afterwards, which still reads
    // "User One".
    std::unique_ptr<QmlPortalUserInfo> again(portal->user());
    EXPECT_NE(user.get(), again.get());
    user->setFullName(QStringLiteral("changed"));
    EXPECT_EQ(std::unique_ptr<QmlPortalUserInfo>(portal->user())->fullName(), QStringLiteral("User One"));

    std::unique_ptr<QmlPortalInfo> info(portal->portalInfo());
    EXPECT_FALSE(info->isEmpty());
    // The wrapper's map must equal the map of the runtime value behind it, so no key is lost or
    // renamed on the way to QML.
    EXPECT_EQ(info->json(), QVariantMap(portal->rtPortal()->portalInfo().toMap()));

    // The saved state: the three sign-in answers.
    const QVariantMap json = portal->json();
    // QVariantMap keeps its keys sorted, so this exact comparison doesn't depend on the order in
    // which the answers arrived. It also fails if a further key is ever saved.
    EXPECT_EQ(json.keys(),
        (QStringList { QStringLiteral("token"), QStringLiteral("token_services_url"), QStringLiteral("version") }));

    // Written into a new portal it restores the version and the token, with
    // the eight change signals in order.
    auto restoredObject = make(QStringLiteral("Portal"));
    auto* restored = qobject_cast<QmlPortal*>(restoredObject.get());
    // Attached before setJson, because the signals expected below are those emitted while the
    // state is being restored. signedInChanged has to come last, after the version, token and user
    // have been announced.
    SignalOrder order(restored);
    restored->setJson(json);
    EXPECT_EQ(order.names,
        (QStringList { QStringLiteral("currentVersionChanged"), QStringLiteral("credentialsChanged"),
            QStringLiteral("expiresChanged"), QStringLiteral("infoChanged"), QStringLiteral("tokenChanged"),
            QStringLiteral("urlChanged"), QStringLiteral("userChanged"), QStringLiteral("signedInChanged") }));
    EXPECT_EQ(restored->currentVersion(), portal->currentVersion());
    EXPECT_EQ(restored->token(), portal->token());

    order.names.clear();
    // An empty map is a valid state that clears the portal: it still emits eight signals, and both
    // version and token end up empty instead of keeping the restored values.
    restored->setJson(QVariantMap());
    EXPECT_EQ(order.names.size(), 8);
    EXPECT_TRUE(restored->currentVersion().isEmpty());
    EXPECT_TRUE(restored->token().isEmpty());

    // Guards the three checks after it: with an empty log they would pass without proving
    // anything.
    EXPECT_FALSE(log.text().isEmpty());
    EXPECT_FALSE(log.contains(portal->token()));
    EXPECT_FALSE(log.contains(QStringLiteral("pw one")));
    EXPECT_FALSE(log.contains(QStringLiteral("pw+one")));
}

TEST_F(PortalSignIn, AWrongPasswordGivesOneErrorWithThePortalsCodeAndNoChange)
{
    setAccount(QStringLiteral("user1"), QStringLiteral("wrong"));
    // Plain copies of what the handler sees. The error object belongs to the script engine, which
    // may collect it after the emission, so the test keeps values and no pointer.
    struct Seen
    {
        int code;
        QString message;
        QString details;
        bool scriptOwned;
        bool parentless;
    };
    QVector<Seen> errors;
    // Connected without a receiver object, the lambda runs directly inside the emission, so
    // ownership and parent are read at the moment a QML handler would get the error.
    QObject::connect(portal, &QmlPortal::signInError, [&errors](QmlServiceError* error) {
        errors << Seen { error->code(), error->message(), error->details(),
            QQmlEngine::objectOwnership(error) == QQmlEngine::JavaScriptOwnership, !error->parent() };
    });
    // No change signal, one error.
    EXPECT_TRUE(signInSignals().isEmpty());
    // Stops the test here if no error came, since first() on an empty vector is not allowed.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().scriptOwned);
    // A parent would keep the object from being garbage collected in spite of its script
    // ownership, so both conditions are checked.
    EXPECT_TRUE(errors.first().parentless);
    EXPECT_EQ(errors.first().code, 400);
    EXPECT_EQ(errors.first().message, QStringLiteral("Unable to generate token."));
    EXPECT_TRUE(errors.first().details.contains(QStringLiteral("Invalid username or password.")))
        << errors.first().details.toStdString();
    EXPECT_FALSE(portal->signedIn());
}

TEST_F(PortalSignIn, SignOutSignalsOnlySignedInChangedAndForgetsTheCachedCredentials)
{
    setAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    ASSERT_EQ(signInSignals(), successSignals());
    // Shows that the sign-in did cache a credential for this URL. Without it, the same lookup
    // after signing out could be false for the wrong reason.
    ASSERT_TRUE(IdentityManager::credential(server->httpUrl(QStringLiteral("/sharing/rest"))));
    SignalOrder order(portal);
    portal->signOut();
    // Lets queued events run first, so that a signal arriving late would be recorded too and break
    // the exact comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(order.names, QStringList { QStringLiteral("signedInChanged") });
    EXPECT_FALSE(portal->signedIn());
    EXPECT_TRUE(portal->token().isEmpty());
    EXPECT_FALSE(IdentityManager::credential(server->httpUrl(QStringLiteral("/sharing/rest"))));
}

TEST_F(PortalSignIn, OAuthSignInWithTheApplicationsCodeSignalsInTheSameOrder)
{
    auto clientObject = make(QStringLiteral("OAuthClientInfo"),
        "clientId: 'client1'; redirectUri: 'urn:ietf:wg:oauth:2.0:oob'; oAuthMode: Enums.OAuthModeUser");
    std::unique_ptr<QmlUserCredentials> credentials(portal->credentials());
    // Set on the wrapper only, with no setCredentials call afterwards, yet the sign-in below
    // depends on it. Changes to the object from credentials() thus reach the portal, unlike
    // changes to the one from user().
    credentials->setOAuthClientInfo(qobject_cast<QmlOAuthClientInfo*>(clientObject.get()));

    // The application's browser: signs in on the authorize page and hands
    // the code of the approval page back.
    OAuthBrowser browser;
    // The identity manager is shared by the whole process. With the browser as receiver, Qt drops
    // the connection when the browser is destroyed, so it can't answer for a later test.
    QObject::connect(
        IdentityManager::instance(), &IdentityManager::oAuthCodeRequired, &browser, &OAuthBrowser::answerLater);
    EXPECT_EQ(signInSignals(), successSignals());
    EXPECT_TRUE(portal->signedIn());
    EXPECT_EQ(std::unique_ptr<QmlPortalUserInfo>(portal->user())->username(), QStringLiteral("user1"));
    // Signing out removes the credential from the shared identity manager, so the next test
    // doesn't start with it cached.
    portal->signOut();
}

// The whole OAuth sign-in in QML: credentials with client information
// declared on the Portal, and a handler of the identity manager's
// oAuthCodeRequired that answers with setOAuthCodeForUrl.
TEST_F(PortalSignIn, OAuthSignInAnsweredByAScriptHandlerOfTheIdentityManager)
{
    // Declared before the root object and so destroyed after it, because the root's browser
    // property points here.
    OAuthBrowser browser;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml 2.15\n"
        "import Terrix.Velkit.Runtime 1.0\n"
        "QtObject {\n"
        "  property var browser\n"
        "  property Portal portal: Portal {\n"
        "    credentials: UserCredentials { oAuthClientInfo: OAuthClientInfo {\n"
        "      clientId: 'client1'; redirectUri: 'urn:ietf:wg:oauth:2.0:oob'; oAuthMode: Enums.OAuthModeUser } }\n"
        "  }\n"
        "  property Connections handler: Connections {\n"
        "    target: TerrixRuntime.identityManager\n"
        "    function onOAuthCodeRequired(authorizationUrl) {\n"
        "      TerrixRuntime.identityManager.setOAuthCodeForUrl(authorizationUrl, browser.codeFor(authorizationUrl))\n"
        "    }\n"
        "  }\n"
        "}\n",
        QUrl(QStringLiteral("file:///oauth.qml")));
    // Creation is split in two so that the browser property can be filled in before the component
    // completes. The handler calls browser.codeFor and would find null there otherwise.
    std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    root->setProperty("browser", QVariant::fromValue<QObject*>(&browser));
    component.completeCreate();
    // Redirects the fixture's pointer to the portal declared in QML, so that signInSignals, which
    // takes no argument, works on that one. The root object owns it and has to stay alive until
    // the last use.
    portal = qvariant_cast<QmlPortal*>(root->property("portal"));
    ASSERT_TRUE(portal);
    EXPECT_EQ(portal->url(), server->httpUrl());

    EXPECT_EQ(signInSignals(), successSignals());
    EXPECT_EQ(browser.asked, 1);
    EXPECT_TRUE(portal->signedIn());
    EXPECT_EQ(std::unique_ptr<QmlPortalUserInfo>(portal->user())->username(), QStringLiteral("user1"));
    // The requested paths tell which way the token was obtained: the OAuth token endpoint must
    // appear and the password endpoint must not.
    const QStringList sent = [] {
        QStringList paths;
        for (const RecordedRequest& request : server->requests())
            paths << request.path;
        return paths;
    }();
    EXPECT_TRUE(sent.contains(QStringLiteral("/sharing/oauth2/token")));
    EXPECT_FALSE(sent.contains(QStringLiteral("/sharing/rest/generateToken")));
    portal->signOut();
}

TEST_F(PortalSignIn, ThumbnailUrlsFollowThePortalsTokenAndCarryNone)
{
    VexaRuntimeQt::PortalInfo infoValue;
    infoValue.setMap({ { QStringLiteral("thumbnail"), QStringLiteral("logo.png") },
        { QStringLiteral("portalThumbnail"), QStringLiteral("banner.png") } });
    VexaRuntimeQt::PortalGroupInfo groupValue;
    // The id "g 1" contains a space, to show further down that ids are percent-encoded when they
    // become part of a path.
    groupValue.setMap(
        { { QStringLiteral("id"), QStringLiteral("g 1") }, { QStringLiteral("thumbnail"), QStringLiteral("g.png") } });
    VexaRuntimeQt::PortalUserInfo userValue;
    userValue.setMap({ { QStringLiteral("username"), QStringLiteral("user1") },
        { QStringLiteral("thumbnail"), QStringLiteral("u1.png") } });
    QmlPortalInfo info(infoValue);
    QmlPortalGroupInfo group(groupValue);
    QmlPortalUserInfo user(userValue);
    auto itemObject = make(QStringLiteral("PortalItemInfo"));
    auto* item = qobject_cast<QmlPortalItemInfo*>(itemObject.get());
    item->setItemId(QStringLiteral("item1"));
    item->setThumbnail(QStringLiteral("thumbnail/t.png"));

    // Signed out: no portal, user or group thumbnail; the item's needs no
    // token. Each call signals its thumbnailUrl once.
    std::vector<std::unique_ptr<SignalOrder>> orders;
    // The list type is spelled out because the four pointers have different types, from which no
    // common element type could be deduced.
    for (QObject* value : std::initializer_list<QObject*> { &info, &group, &user, item })
        orders.push_back(std::make_unique<SignalOrder>(value));
    info.setPortal(portal);
    group.setPortal(portal);
    user.setPortal(portal);
    item->setPortal(portal);
    // Exact comparison: the portal information also has a portalThumbnailUrl, but no separate
    // signal is expected for it.
    for (const auto& order : orders)
        EXPECT_EQ(order->names, QStringList { QStringLiteral("thumbnailUrlChanged") });
    EXPECT_TRUE(info.thumbnailUrl().isEmpty());
    EXPECT_TRUE(info.portalThumbnailUrl().isEmpty());
    EXPECT_TRUE(group.thumbnailUrl().isEmpty());
    EXPECT_TRUE(user.thumbnailUrl().isEmpty());
    // The slash in "thumbnail/t.png" has to come out as %2F, which keeps the whole name in a
    // single path segment.
    EXPECT_EQ(item->thumbnailUrl(),
        server->httpUrl(QStringLiteral("/sharing/rest/content/items/item1/info/thumbnail%2Ft.png")));
    // A portal information without a user is left with one holding only
    // the empty thumbnail URL.
    const QVariantMap nested = info.json().value(QStringLiteral("user")).toMap();
    // The key is checked first because a missing entry would also convert to an empty URL and
    // satisfy the next line.
    EXPECT_EQ(nested.keys(), QStringList { QStringLiteral("thumbnailUrl") });
    EXPECT_TRUE(nested.value(QStringLiteral("thumbnailUrl")).toUrl().isEmpty());

    setAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
    ASSERT_EQ(signInSignals(), successSignals());
    // The same portal is handed over again, now signed in, and the values derive their URLs anew.
    // The item is left out, as its URL was already complete without a token.
    info.setPortal(portal);
    group.setPortal(portal);
    user.setPortal(portal);
    EXPECT_EQ(info.thumbnailUrl().path(), QStringLiteral("/sharing/rest/portals/self/resources/logo.png"));
    EXPECT_EQ(info.portalThumbnailUrl().path(), QStringLiteral("/sharing/rest/portals/self/resources/banner.png"));
    // path() decodes by default and would return "g 1"; the encoded form is requested so that
    // "g%201" becomes visible.
    EXPECT_EQ(group.thumbnailUrl().path(QUrl::FullyEncoded),
        QStringLiteral("/sharing/rest/community/groups/g%201/info/g.png"));
    EXPECT_EQ(user.thumbnailUrl().path(), QStringLiteral("/sharing/rest/community/users/user1/info/u1.png"));
    // An empty token can't slip through here, since every string contains the empty string and the
    // check would then fail.
    for (const QUrl& url :
        { info.thumbnailUrl(), info.portalThumbnailUrl(), group.thumbnailUrl(), user.thumbnailUrl() })
        EXPECT_FALSE(url.toString().contains(portal->token())) << url.toString().toStdString();

    // Names that would leave their one path segment once decoded give no
    // URL at all; item thumbnails keep their conventional folder.
    for (const QString& name : { QStringLiteral(".."), QStringLiteral("."), QStringLiteral("a/b"),
             QStringLiteral("a\\b"), QStringLiteral("a?b"), QStringLiteral("a#b") }) {
        // Only the user name varies; the thumbnail stays "u1.png" and the portal stays signed in,
        // so the name alone can empty the URL. Left raw, "a/b" would add a segment, "a?b" would
        // begin a query and ".." would climb a level.
        user.setUsername(name);
        user.setPortal(portal);
        EXPECT_TRUE(user.thumbnailUrl().isEmpty()) << name.toStdString();
        // For the group the file name is tested instead, under the valid id "g 1".
        group.setThumbnail(name);
        group.setPortal(portal);
        EXPECT_TRUE(group.thumbnailUrl().isEmpty()) << name.toStdString();
        // For the item it is the id, while its thumbnail is still the accepted "thumbnail/t.png".
        item->setItemId(name);
        item->setPortal(portal);
        EXPECT_TRUE(item->thumbnailUrl().isEmpty()) << name.toStdString();
    }
    // Restores an accepted id, so that in the next loop only the thumbnail name can be the cause
    // of an empty URL.
    item->setItemId(QStringLiteral("item1"));
    for (const QString& name :
        { QStringLiteral("thumbnail/../x.png"), QStringLiteral("thumbnail/t.png?x"), QStringLiteral("/t.png") }) {
        // Starting with the conventional folder isn't enough: the rest may neither climb out of
        // it, as "thumbnail/../x.png" does, nor begin a query. A leading slash is refused as well.
        item->setThumbnail(name);
        item->setPortal(portal);
        EXPECT_TRUE(item->thumbnailUrl().isEmpty()) << name.toStdString();
    }

    // A null portal is no portal.
    item->setPortal(nullptr);
    EXPECT_TRUE(item->thumbnailUrl().isEmpty());
    portal->signOut();
}

} // namespace
