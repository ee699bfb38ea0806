import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// OAuth2 against the portal stand-in: the authorization address, the code
// exchange, renewal with the refresh token, and the silent sign-in from the
// stored refresh token.
TestCase {
    id: testCase

    readonly property string clientId: "tallyform-test"
    property var portal

    function init() {
        standIn.clear();
        TestLog.clear();
        // Every settings read keeps the portal on the stand-in.
        appSettings.setValue("Portal/url", standIn.url);
        portal = createTemporaryObject(portalComponent, testCase);
        portal.clearSignedInState();
        portal.portalUrl = standIn.url;
        errorSpy.target = portal;
        errorSpy.clear();
    }

    function cleanup() {
        if (portal)
            portal.clearSignedInState();
        standIn.configure({ tokenLifetimeMs: null });
    }

    function signInByCode(prefix) {
        var code = standIn.authorizationCode(prefix || "", clientId, "surveyor", "s3cret pass");
        verify(code.length > 0);
        portal.setAuthorizationCode(code);
        tryVerify(function () {
            return portal.signedIn || errorSpy.count > 0;
        }, 10000, "sign-in ends");
        verify(portal.signedIn, JSON.stringify(errorSpy.signalArguments));
        return code;
    }

    function test_authorizationUrl() {
        portal.portalUrl = "https://portal.example:7443/terrix";
        portal.clientId = "abc:1 x";
        compare(portal.authorizationUrl, "https://portal.example:7443/terrix/sharing/rest/oauth2/authorize/"
                + "?client_id=abc:1 x&grant_type=code&response_type=code&expiration=-1"
                + "&redirect_uri=urn:ietf:wg:oauth:2.0:oob&locale=" + Qt.locale().uiLanguages[0]);
        // The page takes a password: an http portal's page is asked for over https.
        portal.portalUrl = "http://portal.example:7080";
        verify(portal.authorizationUrl.indexOf("https://portal.example:7080/sharing/rest/oauth2/authorize/?") === 0);
    }

    function test_codeExchange() {
        portal.refreshToken = "earlier";
        var code = standIn.authorizationCode("", clientId, "surveyor", "s3cret pass");
        portal.username = "somebody";
        portal.setAuthorizationCode(code);
        verify(portal.busy);
        verify(portal.isBusy);
        compare(portal.refreshToken, "");
        tryVerify(function () {
            return portal.signedIn;
        }, 10000);
        verify(!portal.busy);
        verify(!portal.isBusy);
        compare(portal.username, "surveyor");
        verify(portal.refreshToken.indexOf("rt-") === 0);
        var minutes = (portal.expires.getTime() - Date.now()) / 60000;
        verify(minutes > 29 && minutes <= 30, minutes);

        // A form POST over https: nothing secret in the address.
        var call = standIn.lastRequest("/sharing/rest/oauth2/token");
        compare(call.scheme, "https");
        compare(call.method, "POST");
        compare(call.query, "");
        compare(standIn.sorted(standIn.form(call)), standIn.sorted({
            grant_type: "authorization_code",
            client_id: clientId,
            code: code,
            redirect_uri: "urn:ietf:wg:oauth:2.0:oob"
        }));
        compare(standIn.header(call, "User-Agent"), portal.userAgent);
        verify(standIn.lastRequest("/community/users/surveyor") !== null);
        [code, portal.token, portal.refreshToken].forEach(function (secret) {
            verify(!TestLog.contains(secret), "logged: " + secret);
        });
    }

    function test_renewKeepsRefreshToken() {
        signInByCode();
        var refreshToken = portal.refreshToken;
        var firstToken = portal.token;
        portal.renew();
        tryVerify(function () {
            return portal.token !== firstToken && portal.signedIn;
        }, 10000);
        // The refresh reply names no refresh token: the one in hand stays.
        compare(portal.refreshToken, refreshToken);
        var call = standIn.lastRequest("/sharing/rest/oauth2/token");
        compare(call.method, "POST");
        compare(call.query, "");
        compare(standIn.sorted(standIn.form(call)),
                standIn.sorted({ grant_type: "refresh_token", client_id: clientId, refresh_token: refreshToken }));
        verify(!TestLog.contains(refreshToken));
    }

    // Two callers that meet a refused token at once (a search and a download,
    // say) wait for one renewal: a second request while the first runs would
    // be refused and end the first with an error.
    function test_renewalsAskedTogetherShareOneRequest() {
        signInByCode();
        var first = portal.token;
        standIn.clear();
        var renewed = 0;
        var refused = 0;
        var renewals = [renewalComponent.createObject(testCase, { portal: portal }),
                        renewalComponent.createObject(testCase, { portal: portal })];
        renewals.forEach(function (renewal) {
            renewal.renewed.connect(function () { renewed++; });
            renewal.refused.connect(function () { refused++; });
            verify(renewal.start());
        });
        tryVerify(function () { return renewed === 2; }, 10000, "both told of the new token");
        renewals.forEach(function (renewal) { renewal.destroy(); });
        compare(refused, 0);
        compare(errorSpy.count, 0, JSON.stringify(errorSpy.signalArguments));
        verify(portal.token !== first);
        compare(standIn.requests("/sharing/rest/oauth2/token").length, 1);
    }

    function test_timerRenewsToken() {
        signInByCode();
        standIn.configure({ tokenLifetimeMs: 6000 });
        portal.minimumTokenLifetime = 6000;
        var first = portal.token;
        portal.renew();
        tryVerify(function () {
            return portal.token !== first && portal.signedIn;
        }, 5000);
        var token = portal.token;
        // 6 s tokens are renewed 1 s after they were given.
        tryVerify(function () {
            return portal.token !== token && portal.signedIn;
        }, 5000);
        verify(standIn.requests("/oauth2/token").length >= 3);
    }

    function test_replyWithoutUsername() {
        standIn.addRoute({ method: "POST", path: "/sharing/rest/oauth2/token", form: { refresh_token: "rt-anonymous" },
                           json: { access_token: "tok-anonymous", expires_in: 600 } });
        portal.clientId = clientId;
        portal.username = "somebody";
        portal.getTokenFromRefreshToken(clientId, "rt-anonymous");
        tryCompare(portal, "token", "tok-anonymous");
        compare(portal.username, "");
        compare(portal.refreshToken, "rt-anonymous");
    }

    // No usable "expires_in" arms no timer; a token said to expire within a
    // minute lives a minute, so renewal never runs in a loop.
    function test_expiresIn_data() {
        return [
            { tag: "missing", expiresIn: undefined, expired: 0, armed: false },
            { tag: "text", expiresIn: "soon", expired: 0, armed: false },
            { tag: "zero", expiresIn: 0, expired: 0, armed: false },
            { tag: "negative", expiresIn: -10, expired: 0, armed: false },
            { tag: "within 5 seconds", expiresIn: 3, expired: 0, armed: true }
        ];
    }

    function test_expiresIn(data) {
        var refresh = "rt-expiry-" + data.tag.replace(/ /g, "-");
        var reply = { access_token: "tok-" + refresh, username: "nobody" };
        if (data.expiresIn !== undefined)
            reply.expires_in = data.expiresIn;
        standIn.addRoute({ method: "POST", path: "/sharing/rest/oauth2/token", form: { refresh_token: refresh },
                           json: reply });
        portal.expiryMode = portal.expiryModeSignal;
        expiredSpy.target = portal;
        expiredSpy.clear();
        portal.getTokenFromRefreshToken(clientId, refresh);
        tryCompare(portal, "token", "tok-" + refresh);
        compare(portal.expires instanceof Date, data.armed);
        if (data.armed)
            verify(portal.expires.getTime() - Date.now() > 55000);
        if (data.expired > 0) {
            tryCompare(expiredSpy, "count", data.expired, 5000);
        } else {
            // No expiry falls within the test: no signal comes.
            wait(300);
            compare(expiredSpy.count, 0);
        }
    }

    // Members of the wrong JSON type, or a token past any sane length, end
    // the sign-in with an error: it is not left busy.
    function test_replyOfWrongTypes_data() {
        return [
            { tag: "token an object", reply: { access_token: { t: 1 }, expires_in: 600 } },
            { tag: "token a number", reply: { access_token: 12345, expires_in: 600 } },
            { tag: "user name a list", reply: { access_token: "tok-typed", username: ["a"], expires_in: 600 } },
            { tag: "refresh token an object", reply: { access_token: "tok-typed", refresh_token: {}, expires_in: 600 } },
            { tag: "token too long", reply: { access_token: new Array(65538).join("t"), expires_in: 600 } }
        ];
    }

    function test_replyOfWrongTypes(data) {
        var refresh = "rt-typed-" + data.tag.replace(/ /g, "-");
        standIn.addRoute({ method: "POST", path: "/sharing/rest/oauth2/token", form: { refresh_token: refresh },
                           json: data.reply });
        portal.token = "";
        portal.busy = true;
        portal.getTokenFromRefreshToken(clientId, refresh);
        tryVerify(function () {
            return errorSpy.count > 0;
        }, 10000);
        compare(errorSpy.signalArguments[0][0].message, "Unable to sign in");
        verify(!portal.busy);
        verify(!portal.isBusy);
        compare(portal.token, "");
    }

    function test_errorReplyClearsStoredSignIn() {
        portal.clientId = clientId;
        portal.refreshToken = "rt-revoked";
        portal.writeSignedInState();
        verify(portal.canAutoSignIn());
        portal.token = "kept";
        portal.autoSignIn();
        tryVerify(function () {
            return errorSpy.count > 0;
        }, 10000);
        compare(errorSpy.signalArguments[0][0].code, 498);
        compare(errorSpy.signalArguments[0][0].message, "Invalid refresh_token");
        verify(!portal.isBusy);
        verify(!portal.busy);
        verify(!portal.canAutoSignIn());
        compare(portal.token, "kept");
        // The next sign-in asks for credentials.
        credentialsSpy.target = portal;
        credentialsSpy.clear();
        portal.signIn();
        compare(credentialsSpy.count, 1);
    }

    function test_canAutoSignIn() {
        portal.refreshToken = "rt-stored";
        portal.writeSignedInState();
        verify(portal.canAutoSignIn());
        portal.supportsOAuth = false;
        verify(!portal.canAutoSignIn());
        portal.supportsOAuth = true;
        portal.clearSignedInState();
        verify(!portal.canAutoSignIn());
        var unset = createTemporaryObject(unsetComponent, testCase);
        verify(!unset.canAutoSignIn());
        compare(unset.readSettings(), false);
    }

    function test_signInChoosesAutoSignInOrCredentials() {
        credentialsSpy.target = portal;
        credentialsSpy.clear();
        portal.signIn();
        compare(credentialsSpy.count, 1);
        compare(portal.signInReason, "");

        signInByCode();
        portal.writeSignedInState();
        portal.signOut();
        portal.signIn("Please sign in", true);
        compare(credentialsSpy.count, 2);
        compare(portal.signInReason, "Please sign in");

        standIn.clear();
        portal.signIn("Again");
        compare(credentialsSpy.count, 2);
        tryCompare(portal, "signedIn", true, 10000);
        compare(standIn.form(standIn.lastRequest("/oauth2/token")).grant_type, "refresh_token");
    }

    // The silent sign-in goes to the portal chosen last time: the settings
    // are read before the token request.
    function test_autoSignInReadsSettingsFirst() {
        portal.portalUrl = standIn.url + "/terrix";
        portal.writeSettings();
        var code = standIn.authorizationCode("/terrix", clientId, "surveyor", "s3cret pass");
        portal.setAuthorizationCode(code);
        tryCompare(portal, "signedIn", true, 10000);
        portal.writeSignedInState();
        portal.signOut();

        portal.portalUrl = "http://127.0.0.1:1";
        standIn.clear();
        portal.autoSignIn();
        compare(String(portal.portalUrl), standIn.url + "/terrix");
        tryCompare(portal, "signedIn", true, 10000);
        verify(standIn.lastRequest("/terrix/sharing/rest/oauth2/token") !== null);
        compare(portal.info.isPortal, true);
    }

    function test_renewWithoutRefreshTokenSignsOut() {
        signInByCode();
        portal.refreshToken = "";
        portal.renew();
        verify(!portal.signedIn);
        compare(portal.token, "");
    }

    function test_emptyCodeOrClientId_data() {
        return [
            { tag: "empty code", clientId: "tallyform-test", code: "" },
            { tag: "empty client id", clientId: "", code: "code-x" }
        ];
    }

    function test_emptyCodeOrClientId(data) {
        portal.clientId = data.clientId;
        portal.setAuthorizationCode(data.code);
        compare(errorSpy.count, 1);
        verify(errorSpy.signalArguments[0][0].message.length > 0);
        verify(errorSpy.signalArguments[0][0].details.length > 0);
        verify(!portal.busy);
        verify(!portal.isBusy);
        compare(standIn.requests("/oauth2/token").length, 0);
    }

    function test_transportError() {
        portal.portalUrl = "http://127.0.0.1:1";
        portal.setAuthorizationCode("code-unsent");
        tryVerify(function () {
            return errorSpy.count > 0;
        }, 10000);
        verify(errorSpy.signalArguments[0][0].message.length > 0);
        verify(!portal.busy);
        verify(!portal.isBusy);
    }

    name: "PortalOAuth"

    StandIn {
        id: standIn

        testCase: testCase
    }

    Settings {
        id: appSettings
    }

    Component {
        id: portalComponent

        Portal {
            settings: appSettings
            clientId: testCase.clientId
        }
    }

    Component {
        id: unsetComponent

        Portal {}
    }

    Component {
        id: renewalComponent

        TokenRenewal {}
    }

    SignalSpy {
        id: errorSpy

        signalName: "error"
    }

    SignalSpy {
        id: expiredSpy

        signalName: "expired"
    }

    SignalSpy {
        id: credentialsSpy

        signalName: "credentialsRequest"
    }
}
