import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// The builder portal signing in to the portal stand-in over TLS: the
// authorize address, the code and refresh-token grants as form posts, the
// portal and user descriptions, renewal before expiry (with lifetimes of
// seconds set through the stand-in), the expiry modes, sign-out and the
// replies that must not sign anyone in.
TestCase {
    id: testCase

    name: "BuilderPortal"

    readonly property string clientId: "loomcraft-test"

    PortalStandIn {
        id: standIn

        testCase: testCase
    }

    Component {
        id: portalComponent

        Portal {
            clientId: testCase.clientId
            userAgent: "LoomcraftTest/1.0 (tests)"
        }
    }

    Component {
        id: codeRequestComponent

        NetworkRequest {
            method: "POST"
            responseType: "text"
        }
    }

    // Saved sign-in keys that remember the order of their removal.
    Component {
        id: storageComponent

        QtObject {
            property var values: ({})
            property var removed: []

            function value(key, defaultValue) {
                return values[key] !== undefined ? values[key] : defaultValue;
            }
            function remove(key) {
                removed.push(key);
                delete values[key];
            }
        }
    }

    SignalSpy {
        id: signInSpy

        signalName: "oAuthSignIn"
    }

    SignalSpy {
        id: expiredSpy

        signalName: "expired"
    }

    SignalSpy {
        id: signedInSpy

        signalName: "signedInChanged"
    }

    function cleanup() {
        standIn.configure({ "tokenLifetimeMs": null, "refreshTokenLifetimeMs": null });
    }

    function makePortal(prefix) {
        var portal = createTemporaryObject(portalComponent, testCase);
        portal.url = standIn.httpsUrl + (prefix || "");
        return portal;
    }

    // A code from the stand-in's sign-in form, as the dialog's page would
    // get it after the user signed in.
    function authorizationCode(prefix, username, password) {
        var request = codeRequestComponent.createObject(testCase);
        request.url = standIn.httpsUrl + (prefix || "") + "/sharing/rest/oauth2/authorize/";
        request.send({ "client_id": clientId, "redirect_uri": "urn:ietf:wg:oauth:2.0:oob",
                       "username": username || "surveyor", "password": password || "s3cret pass", "signin": "" });
        tryVerify(function () { return request.readyState === NetworkRequest.ReadyStateComplete; }, 20000);
        var title = /<title>SUCCESS code=([^<]*)<\/title>/.exec(request.responseText);
        request.destroy();
        verify(title !== null, "the stand-in answered with a code");
        return title[1];
    }

    function signIn(portal, prefix) {
        portal.setAuthorizationCode(authorizationCode(prefix));
        tryCompare(portal, "signedIn", true, 20000);
        compare(portal.busy, false);
    }

    function tokenRequests() {
        return standIn.requests("/oauth2/token");
    }

    function messagesWith(text) {
        return consoleLog.messages.filter(function (line) { return line.indexOf(text) >= 0; });
    }

    function verifyNoSecretLogged(secrets) {
        var messages = consoleLog.messages;
        secrets.forEach(function (secret) {
            verify(secret.length > 8, "a secret to look for");
            messages.forEach(function (line) { verify(line.indexOf(secret) < 0, "logged a secret: " + line); });
        });
    }

    function test_authorizationUrl() {
        var portal = makePortal();
        compare(portal.authorizationEndpoint, standIn.httpsUrl + "/sharing/rest/oauth2/authorize/");
        var locale = Qt.locale().uiLanguages[0];
        verify(locale > "");
        compare(portal.authorizationUrl, standIn.httpsUrl + "/sharing/rest/oauth2/authorize/?client_id=" + clientId
            + "&grant_type=code&response_type=code&expiration=-1&redirect_uri=urn:ietf:wg:oauth:2.0:oob&locale="
            + encodeURIComponent(locale));
        portal.clientId = "a b&c";
        verify(portal.authorizationUrl.indexOf("?client_id=a%20b%26c&grant_type=code&") > 0, portal.authorizationUrl);
    }

    function test_signInWithCode() {
        var portal = makePortal();
        standIn.clear();
        consoleLog.clear();
        signInSpy.target = portal;
        signInSpy.clear();
        portal.signIn();
        compare(signInSpy.count, 1);

        portal.setAuthorizationCode(authorizationCode());
        compare(portal.busy, true);
        compare(portal.isBusy, true);
        signedInSpy.target = portal;
        signedInSpy.clear();
        tryCompare(portal, "signedIn", true, 20000);
        compare(signedInSpy.count, 1);
        compare(portal.busy, false);
        compare(portal.isBusy, false);
        compare(portal.userReady, true);
        compare(portal.username, "surveyor");
        verify(/^tok-/.test(portal.token), portal.token);
        verify(/^rt-/.test(portal.refreshToken), portal.refreshToken);
        compare(portal.user.username, "surveyor");
        compare(portal.info.name, "Terrix Online");
        compare(portal.isPortal, false);
        compare(portal.restUrl.toString(), standIn.httpsUrl + "/sharing/rest");

        var trail = standIn.requests("/sharing/rest/").map(function (r) { return r.method + " " + r.path; });
        trail = trail.filter(function (line) { return line.indexOf("authorize") < 0; });
        compare(trail[0], "POST /sharing/rest/oauth2/token");
        // The two descriptions go out together; the stand-in may record
        // either first.
        compare(trail.slice(1).sort(), [
            "POST /sharing/rest/community/users/surveyor",
            "POST /sharing/rest/portals/self"
        ]);
        var token = tokenRequests()[0];
        compare(token.query, "", "nothing of the grant in the address");
        compare(standIn.header(token, "Content-Type"), "application/x-www-form-urlencoded");
        compare(standIn.fieldList(token).map(function (f) { return f[0]; }),
            ["client_id", "code", "grant_type", "redirect_uri"]);
        var fields = standIn.form(token);
        compare(fields.client_id, clientId);
        compare(fields.grant_type, "authorization_code");
        compare(fields.redirect_uri, "urn:ietf:wg:oauth:2.0:oob");
        ["/portals/self", "/community/users/surveyor"].forEach(function (path) {
            var record = standIn.requests(path)[0];
            compare(standIn.fieldList(record), [["f", "pjson"], ["token", portal.token]]);
            compare(standIn.header(record, "User-Agent"), "LoomcraftTest/1.0 (tests)");
        });
        compare(standIn.header(token, "User-Agent"), "LoomcraftTest/1.0 (tests)");

        compare(portal.userThumbnailUrl.toString(), standIn.httpsUrl
            + "/sharing/rest/community/users/surveyor/info/surveyor.png?token=" + portal.token);
        verify(messagesWith("oauth token info:").length === 1);
        verify(messagesWith("portal info:").length === 1);
        verifyNoSecretLogged([portal.token, portal.refreshToken, fields.code]);

        signInSpy.clear();
        portal.signIn();
        compare(signInSpy.count, 0, "signIn() while signed in emits nothing");
    }

    function test_timerArmedFiveSecondsShort() {
        standIn.configure({ "tokenLifetimeMs": 7200 * 1000 });
        var portal = makePortal();
        var before = Date.now();
        signIn(portal);
        var timer = findChild(portal, "expiryTimer");
        verify(timer.running);
        var lifetime = portal.expires.getTime() - portal.lastRenewed.getTime();
        compare(lifetime, 7200 * 1000);
        verify(timer.interval <= 7200 * 1000 - 5000 && timer.interval > 7200 * 1000 - 5000 - (Date.now() - before),
            timer.interval);
    }

    function test_renewalKeepsSignedIn() {
        standIn.configure({ "tokenLifetimeMs": 7000 });
        var portal = makePortal();
        signIn(portal);
        var firstToken = portal.token;
        var refreshToken = portal.refreshToken;
        standIn.clear();
        consoleLog.clear();
        signedInSpy.target = portal;
        signedInSpy.clear();
        tryVerify(function () { return portal.token !== firstToken && !portal.isBusy; }, 20000, "renewed");
        tryVerify(function () { return standIn.requests("/community/users/").length > 0; }, 20000);
        compare(signedInSpy.count, 0, "signedIn stayed true");
        compare(portal.signedIn, true);
        compare(portal.refreshToken, refreshToken, "the refresh token is kept when the reply has none");
        var renewal = standIn.form(tokenRequests()[0]);
        compare(renewal.grant_type, "refresh_token");
        compare(renewal.refresh_token, refreshToken);
        compare(renewal.client_id, clientId);
        verify(messagesWith("!!! Inside portal renew !!!").length >= 1);
        verifyNoSecretLogged([firstToken, refreshToken, portal.token]);
    }

    // Renewal fails (the refresh token is revoked): the user stays signed in
    // while the token lasts, the portal tries once more before it expires,
    // then signs out; the token end point sees no loop.
    function test_failedRenewalRetriesThenSignsOut() {
        standIn.configure({ "tokenLifetimeMs": 8000 });
        var portal = makePortal();
        signIn(portal);
        standIn.configure({ "revokeRefreshTokens": true });
        standIn.clear();
        signedInSpy.target = portal;
        signedInSpy.clear();
        tryVerify(function () { return tokenRequests().length >= 1 && !portal.isBusy; }, 20000, "renewal tried");
        compare(portal.signedIn, true, "still signed in while the token lasts");
        tryCompare(portal, "signedIn", false, 20000);
        verify(Date.now() >= portal.expires.getTime() - 1000, "signed out once the token expired");
        compare(tokenRequests().length, 2);
        compare(portal.token, "");
        compare(portal.refreshToken, "");
        compare(signedInSpy.count, 1);
        verify(!findChild(portal, "expiryTimer").running);
    }

    function test_expiryModes_data() {
        return [
            { tag: "signal", mode: 0, expired: 1, signedIn: true, log: "" },
            { tag: "sign out", mode: 1, expired: 0, signedIn: false, log: "portal.signOut()" },
            { tag: "sign in", mode: 2, expired: 0, signedIn: true, log: "portal.signIn()" },
            { tag: "renew", mode: 3, expired: 0, signedIn: true, log: "!!! Inside portal renew !!!" },
            { tag: "any other value", mode: 7, expired: 1, signedIn: true, log: "" }
        ];
    }

    function test_expiryModes(data) {
        standIn.configure({ "tokenLifetimeMs": 6000 });
        var portal = makePortal();
        portal.expiryMode = data.mode;
        signIn(portal);
        expiredSpy.target = portal;
        expiredSpy.clear();
        consoleLog.clear();
        tryVerify(function () { return messagesWith("Portal timer triggered! Checking token ...").length === 1; },
            20000);
        compare(expiredSpy.count, data.expired);
        compare(portal.signedIn, data.signedIn);
        if (data.log > "")
            verify(messagesWith(data.log).length >= 1, data.log);
    }

    function test_signOutKeepsInfoAndUsername() {
        var portal = makePortal();
        signIn(portal);
        var storage = storageComponent.createObject(testCase);
        portal.localStorage = storage;
        var info = portal.info;
        portal.signOut();
        compare(portal.userReady, false);
        compare(portal.signedIn, false);
        compare(portal.token, "");
        compare(portal.user, null);
        compare(portal.refreshToken, "");
        compare(portal.info, info);
        compare(portal.username, "surveyor");
        compare(storage.removed, ["OAuth/client_id", "OAuth/refresh_token", "OAuth/date_saved"]);
        verify(portal.userThumbnailUrl.toString().match(/\/images\/user-light\.png$/), portal.userThumbnailUrl);
        verify(!findChild(portal, "expiryTimer").running);
        storage.destroy();
    }

    function test_urlChangeSignsOut() {
        var portal = makePortal();
        signIn(portal);
        portal.tokenServicesUrl = standIn.httpsUrl + "/sharing/rest/generateToken";
        portal.url = standIn.httpsUrl + "/terrix";
        compare(portal.info, null);
        compare(portal.signedIn, false);
        compare(portal.token, "");
        compare(portal.tokenServicesUrl.toString(), "");
        compare(portal.restUrl.toString(), standIn.httpsUrl + "/terrix/sharing/rest");
    }

    function test_nothingToSend() {
        var portal = makePortal();
        standIn.clear();
        portal.setAuthorizationCode("");
        compare(portal.busy, false, "the button comes back");
        portal.clientId = "";
        portal.setAuthorizationCode("code-x");
        compare(portal.busy, false);
        portal.refreshToken = "rt-kept";
        portal.setRefreshToken("");
        compare(portal.refreshToken, "");
        compare(portal.busy, false);
        compare(portal.isBusy, false);
        consoleLog.clear();
        portal.renew();
        verify(messagesWith("portal.signOut()").length === 1, "renew() without a refresh token signs out");
        compare(tokenRequests().length, 0);
    }

    function test_autoLogin() {
        var portal = makePortal();
        consoleLog.clear();
        portal.autoLogin();
        compare(messagesWith("Portal:: Trying to auto-sign-in ...").length, 1);
        compare(messagesWith("Portal:: Getting saved OAuth info: ").length, 0);
        compare(portal.isBusy, false);

        var first = makePortal();
        signIn(first);
        var storage = storageComponent.createObject(testCase);
        storage.values = { "OAuth/client_id": clientId, "OAuth/refresh_token": first.refreshToken,
                           "OAuth/date_saved": "2026-05-04T03:02:01Z" };
        portal.localStorage = storage;
        standIn.clear();
        consoleLog.clear();
        portal.autoLogin();
        compare(portal.lastLogin.getTime(), Date.UTC(2026, 4, 4, 3, 2, 1));
        tryCompare(portal, "signedIn", true, 20000);
        var grant = standIn.form(tokenRequests()[0]);
        compare(grant.grant_type, "refresh_token");
        compare(grant.refresh_token, first.refreshToken);
        compare(messagesWith("Portal:: Found stored info, getting token now ...").length, 1);
        verifyNoSecretLogged([first.refreshToken]);
        storage.destroy();
    }

    // Token replies that must sign nobody in, each answered by a route for
    // its own refresh token; none leaves the portal busy or asking again.
    function test_tokenRepliesRefused_data() {
        var token = { "access_token": "tok-fake", "expires_in": 1800, "username": "surveyor" };
        return [
            { tag: "HTML", route: { "status": 200, "body": "<html><body>Sign in</body></html>",
                                    "headers": { "Content-Type": "text/html" } } },
            { tag: "truncated", route: { "status": 200, "body": "{\"access_token\": \"tok-fake\", \"expires_in\": 18" } },
            { tag: "error body", route: { "status": 200, "json": { "error": { "code": 498, "message": "Invalid" },
                                                                   "access_token": "tok-fake" } } },
            { tag: "error status", route: { "status": 500, "json": token } },
            { tag: "no access token", route: { "status": 200, "json": { "expires_in": 1800 } } }
        ];
    }

    function test_tokenRepliesRefused(data) {
        var refresh = "rt-refused-" + data.tag.replace(/ /g, "-");
        var route = data.route;
        route.method = "POST";
        route.path = "/sharing/rest/oauth2/token";
        route.form = { "refresh_token": refresh };
        standIn.addRoute(route);
        var portal = makePortal();
        standIn.clear();
        portal.setRefreshToken(refresh);
        compare(portal.busy, true);
        tryCompare(portal, "isBusy", false, 20000);
        compare(portal.busy, false);
        compare(portal.token, "");
        compare(portal.signedIn, false);
        verify(!findChild(portal, "expiryTimer").running);
        compare(standIn.requests("/sharing/rest/").length, 1, "nothing after the token request");
    }

    // Lifetimes the timer cannot take as they are: the timer is clamped, or
    // not armed when there is no lifetime, and never fires at once.
    function test_oddLifetimes_data() {
        return [
            { tag: "zero", expiresIn: 0, interval: 1000 },
            { tag: "negative", expiresIn: -1, interval: 1000 },
            { tag: "text", expiresIn: "soon", interval: -1 },
            { tag: "10^12 seconds", expiresIn: 1e12, interval: 2147483647 }
        ];
    }

    function test_oddLifetimes(data) {
        var refresh = "rt-lifetime-" + data.tag.replace(/[ ^]/g, "-");
        standIn.addRoute({ "method": "POST", "path": "/sharing/rest/oauth2/token", "form": { "refresh_token": refresh },
                           "status": 200, "json": { "access_token": "tok-odd", "expires_in": data.expiresIn,
                                                    "username": "surveyor" } });
        var portal = makePortal();
        standIn.clear();
        portal.setRefreshToken(refresh);
        tryCompare(portal, "token", "tok-odd", 20000);
        var timer = findChild(portal, "expiryTimer");
        if (data.interval < 0) {
            verify(!timer.running);
        } else {
            verify(timer.running);
            compare(timer.interval, data.interval);
        }
        var started = Date.now();
        // The fake token describes nobody: the stand-in refuses it.
        tryVerify(function () { return standIn.requests("/community/users/").length >= 1; }, 20000);
        compare(portal.signedIn, false);
        portal.signOut();
        var requests = tokenRequests().length;
        verify(requests <= 2 + Math.floor((Date.now() - started) / 1000), "no loop: " + requests + " token requests");
    }

    // A user reply that is an error body, or a self reply that is no
    // portal description (on the on-premises portal's prefix, so the routes
    // touch no other case; the second case signs in as another user, so the
    // first one's route does not answer it).
    function test_descriptionErrors_data() {
        return [
            { tag: "user error body", path: "/terrix/sharing/rest/community/users/surveyor",
              route: { "status": 200, "json": { "error": { "code": 403, "message": "No" } } },
              username: "surveyor", password: "s3cret pass", info: true, user: false, log: "userRequest error" },
            { tag: "self HTML", path: "/terrix/sharing/rest/portals/self", username: "publisher", password: "pub-pass",
              route: { "status": 502, "body": "<html></html>", "headers": { "Content-Type": "text/html" } },
              info: false, user: true, log: "selfRequest error" }
        ];
    }

    function test_descriptionErrors(data) {
        var route = data.route;
        route.method = "POST";
        route.path = data.path;
        standIn.addRoute(route);
        var portal = makePortal("/terrix");
        consoleLog.clear();
        portal.setAuthorizationCode(authorizationCode("/terrix", data.username, data.password));
        tryCompare(portal, "busy", false, 20000);
        tryVerify(function () { return portal.user !== null || portal.info !== null; }, 20000);
        tryVerify(function () { return messagesWith(data.log).length >= 1; }, 20000);
        compare(portal.info !== null, data.info);
        compare(portal.user !== null, data.user);
        compare(portal.signedIn, false);
        verify(portal.token > "");
    }
}
