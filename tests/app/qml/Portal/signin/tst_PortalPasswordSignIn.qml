import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// Password sign-in against the portal stand-in: the calls on the wire, the
// token's life, https, the rights check and every way a sign-in can fail.
TestCase {
    id: testCase

    property var portal

    function init() {
        standIn.clear();
        TestLog.clear();
        portal = createTemporaryObject(portalComponent, testCase);
        appSettings.setValue("Portal/url", standIn.url);
        portal.portalUrl = standIn.url;
        errorSpy.target = portal;
        errorSpy.clear();
    }

    function cleanup() {
        standIn.configure({ tokenLifetimeMs: null, allSSL: { "": false, "/terrix": false } });
    }

    function signIn(username, password) {
        portal.setUser(username, password);
        tryVerify(function () {
            return portal.signedIn || errorSpy.count > 0;
        }, 10000, "sign-in ends");
    }

    function verifyNoSecretLogged(secrets) {
        secrets.forEach(function (secret) {
            verify(secret.length > 0);
            verify(!TestLog.contains(secret), "logged: " + secret);
        });
    }

    function test_signInByPassword() {
        signIn("surveyor", "s3cret pass");
        verify(portal.signedIn);
        compare(errorSpy.count, 0);
        verify(!portal.busy);
        compare(portal.username, "surveyor");
        compare(portal.user.fullName, "Sam Surveyor");
        compare(portal.info.name, "Terrix Online");
        tryCompare(portal, "currentVersion", "11.3");

        var info = standIn.requests("/sharing/rest/info");
        compare(info.length, 1);
        compare(info[0].method, "GET");
        compare(info[0].query, "f=json");

        // The password went over https to the same host and port, with the
        // fields and headers the token service expects.
        var tokenCall = standIn.lastRequest("/generateToken");
        compare(tokenCall.scheme, "https");
        compare(tokenCall.method, "POST");
        compare(tokenCall.query, "");
        compare(standIn.sorted(standIn.form(tokenCall)), standIn.sorted({
            username: "surveyor",
            password: "s3cret pass",
            referer: standIn.url,
            expiration: "120",
            f: "json"
        }));
        compare(standIn.header(tokenCall, "User-Agent"), portal.userAgent);

        // The token reply's expiry arms the timer 5 seconds before it.
        var minutes = (portal.expires.getTime() - Date.now()) / 60000;
        verify(minutes > 119 && minutes <= 120, minutes);

        var self = standIn.lastRequest("/portals/self");
        compare(standIn.sorted(standIn.form(self)), standIn.sorted({ f: "pjson", token: portal.token }));
        var userCall = standIn.requestAt("/sharing/rest/community/users/surveyor");
        compare(userCall.method, "POST");
        compare(standIn.sorted(standIn.form(userCall)), standIn.sorted({ f: "pjson", token: portal.token }));
        compare(standIn.requestAt("/sharing/rest").query, "f=json");

        // The picture is fetched with the token in the body; its address is a
        // local file that carries no token.
        tryVerify(function () {
            return String(portal.userThumbnailUrl).indexOf("file:") === 0;
        }, 5000);
        var picture = standIn.lastRequest("/community/users/surveyor/info/surveyor.png");
        compare(picture.query, "");
        compare(standIn.form(picture).token, portal.token);
        verify(String(portal.userThumbnailUrl).indexOf(portal.token) < 0);
        verify(Velkit.fileInfo(portal.userThumbnailUrl).size > 0);

        verifyNoSecretLogged(["s3cret pass", portal.token]);
    }

    function test_informationOnlyWhileTokenServiceUnknown() {
        signIn("surveyor", "s3cret pass");
        portal.signOut();
        verify(!portal.signedIn);
        signIn("surveyor", "s3cret pass");
        verify(portal.signedIn);
        compare(standIn.requests("/sharing/rest/info").length, 1);
        compare(standIn.requests("/generateToken").length, 2);

        portal.signOut(true);
        compare(String(portal.tokenServicesUrl), "");
        signIn("surveyor", "s3cret pass");
        compare(standIn.requests("/sharing/rest/info").length, 2);
    }

    function test_signOut() {
        standIn.configure({ tokenLifetimeMs: 5500 });
        portal.expiryMode = portal.expiryModeSignal;
        expiredSpy.target = portal;
        expiredSpy.clear();
        signIn("surveyor", "s3cret pass");
        portal.busy = true;
        portal.signOut();
        // signedIn changed: the sign-in is no longer busy, and the token's
        // timer never fires.
        verify(!portal.busy);
        wait(1000);
        compare(expiredSpy.count, 0);
        compare(portal.token, "");
        compare(portal.user, null);
        verify(!portal.signedIn);
        verify(!portal.canPublish);
        compare(portal.username, "surveyor");
        verify(portal.info !== null);
        verify(String(portal.tokenServicesUrl) !== "");
    }

    // Tokens that live 5.5 seconds (the floor lowered to that): the timer
    // acts half a second after the sign-in, as the expiry mode says.
    function test_expiryModes_data() {
        return [
            { tag: "signal", mode: 0, expired: 1, credentials: 0, signedOut: false },
            { tag: "sign out", mode: 1, expired: 0, credentials: 0, signedOut: true },
            { tag: "sign in", mode: 2, expired: 0, credentials: 1, signedOut: false },
            { tag: "refresh without refresh token", mode: 3, expired: 0, credentials: 0, signedOut: true },
            { tag: "unknown", mode: 7, expired: 1, credentials: 0, signedOut: false }
        ];
    }

    function test_expiryModes(data) {
        standIn.configure({ tokenLifetimeMs: 5500 });
        portal.minimumTokenLifetime = 5500;
        portal.expiryMode = data.mode;
        expiredSpy.target = portal;
        expiredSpy.clear();
        credentialsSpy.target = portal;
        credentialsSpy.clear();
        signIn("surveyor", "s3cret pass");
        verify(portal.signedIn);
        // Every mode ends in a signal or a sign-out.
        tryVerify(function () {
            return expiredSpy.count === data.expired && credentialsSpy.count === data.credentials
                    && portal.signedIn === !data.signedOut;
        }, 5000, "the timer did not act");
        compare(expiredSpy.count, data.expired);
        compare(credentialsSpy.count, data.credentials);
        compare(portal.signedIn, !data.signedOut);
        compare(portal.token === "", data.signedOut);
    }

    // A token that expires within 5 seconds of the floor is acted on at once.
    function test_expiryAtOnce() {
        standIn.configure({ tokenLifetimeMs: 2000 });
        portal.minimumTokenLifetime = 2000;
        portal.expiryMode = portal.expiryModeSignal;
        expiredSpy.target = portal;
        expiredSpy.clear();
        portal.setUser("surveyor", "s3cret pass");
        expiredSpy.wait(3000);
        compare(expiredSpy.count, 1);
    }

    // A token said to live a second, or to have expired already, is taken to
    // live a minute: the portal cannot make the program renew in a loop.
    function test_shortTokenLifetimeRaised() {
        standIn.configure({ tokenLifetimeMs: 1000 });
        portal.expiryMode = portal.expiryModeSignal;
        expiredSpy.target = portal;
        expiredSpy.clear();
        signIn("surveyor", "s3cret pass");
        verify(portal.signedIn);
        var left = portal.expires.getTime() - Date.now();
        verify(left > 55000 && left <= 60000, left);
        compare(expiredSpy.count, 0);
        [Date.now() - 3600000, 0, Date.now() + 1].forEach(function (time) {
            var raised = portal.boundedExpiry(time).getTime() - Date.now();
            verify(raised > 59000 && raised <= 60000, raised);
        });
    }

    // A token service that trickles its reply a byte at a time ends the
    // sign-in with the timeout error by the deadline, not busy for ever.
    function test_trickledReplyEndsByTheDeadline() {
        standIn.addRoute({ path: "/trickle/sharing/rest/info", json: {
            authInfo: { tokenServicesUrl: standIn.url + "/bytes/100000?chunk=1&delay=200" } } });
        portal.portalUrl = standIn.url + "/trickle";
        portal.requestDeadline = 1500;
        var started = Date.now();
        signIn("surveyor", "s3cret pass");
        compare(errorSpy.count, 1);
        compare(errorSpy.signalArguments[0][0].message, "The transfer took longer than 1500 ms");
        verify(Date.now() - started < 9000);
        verify(!portal.busy);
        verify(!portal.signedIn);
    }

    // A portal typed as plain http on another machine gets no password: the
    // sign-in ends at once with the reason, and nothing is sent.
    function test_httpPortalRefusedForPassword() {
        portal.portalUrl = "http://portal.invalid/terrix";
        portal.setUser("surveyor", "s3cret pass");
        compare(errorSpy.count, 1);
        var error = errorSpy.signalArguments[0][0];
        compare(error.message, "Unable to sign in");
        verify(error.details.indexOf("https") >= 0, error.details);
        verify(!portal.busy);
        compare(standIn.requests("").length, 0);
    }

    function test_sslMovesAddressesToHttps() {
        portal.portalUrl = standIn.url + "/terrix";
        signIn("secure", "tls-pass");
        verify(portal.signedIn, JSON.stringify(errorSpy.signalArguments));
        verify(portal.ssl);
        compare(String(portal.portalUrl), standIn.httpsUrl + "/terrix");
        compare(String(portal.owningSystemUrl), standIn.httpsUrl + "/terrix");
        compare(String(portal.restUrl), standIn.httpsUrl + "/terrix/sharing/rest");
        compare(portal.authorizationEndpoint, standIn.httpsUrl + "/terrix/sharing/rest/oauth2/authorize/");
        // The portal is trusted through SSL_CERT_FILE, not by ignoring errors.
        verify(!portal.ignoreSslErrors);
        compare(standIn.lastRequest("/terrix/sharing/rest/community/users/secure").scheme, "https");
    }

    function test_allSslNeverClearsSsl() {
        standIn.configure({ allSSL: { "": true } });
        signIn("surveyor", "s3cret pass");
        verify(portal.signedIn);
        tryVerify(function () {
            return portal.ssl;
        });
        standIn.configure({ allSSL: { "": false } });
        portal.requestPortalState();
        tryVerify(function () {
            return portal.info.allSSL === false;
        });
        verify(portal.ssl);
    }

    function test_privileges_data() {
        var clientDetails = "Need minimum privileges of Features Edit in your Role. Please contact your Terrix Administrator to resolve this issue.";
        var publishDetails = "Need minimum privileges of Create content, Publish hosted feature layers and Share with groups in your Role. Please contact your Terrix Administrator to resolve this issue.";
        return [
            { tag: "client with edit", user: "surveyor", password: "s3cret pass", clientMode: true,
              signedIn: true, canPublish: false },
            { tag: "client without edit", user: "viewer", password: "view-pass", clientMode: true,
              signedIn: false, details: clientDetails },
            { tag: "client without privileges", user: "norights", password: "none-pass", clientMode: true,
              signedIn: false, details: clientDetails },
            { tag: "publisher", user: "publisher", password: "pub-pass", clientMode: false,
              signedIn: true, canPublish: true },
            { tag: "publishing without rights", user: "surveyor", password: "s3cret pass", clientMode: false,
              signedIn: false, details: publishDetails }
        ];
    }

    function test_privileges(data) {
        portal.clientMode = data.clientMode;
        var thumbnail = String(portal.userThumbnailUrl);
        var everSignedIn = false;
        signedInSpy.target = portal;
        signedInSpy.clear();
        portal.setUser(data.user, data.password);
        tryVerify(function () {
            return (portal.signedIn || errorSpy.count > 0) && !portal.busy;
        }, 10000);
        compare(portal.signedIn, data.signedIn);
        if (data.signedIn) {
            compare(portal.canPublish, data.canPublish);
            compare(errorSpy.count, 0);
            return;
        }
        // A refusal is final: no second error, no sign-in afterwards.
        wait(200);
        compare(errorSpy.count, 1);
        compare(errorSpy.signalArguments[0][0].message, "Insufficient Client Privileges");
        compare(errorSpy.signalArguments[0][0].details, data.details);
        compare(portal.token, "");
        compare(portal.user, null);
        verify(!portal.canPublish);
        compare(String(portal.userThumbnailUrl), thumbnail);
        // Never signed in, not even for a moment.
        compare(signedInSpy.count, 0);
    }

    function test_tokenServiceRefuses_data() {
        return [
            { tag: "wrong password", user: "surveyor", password: "wrong", messageCode: undefined,
              details: ["Invalid username or password."] },
            { tag: "expired password", user: "expired", password: "old-pass", messageCode: "LLS_0002",
              details: ["Your password has expired."] }
        ];
    }

    function test_tokenServiceRefuses(data) {
        signIn(data.user, data.password);
        compare(errorSpy.count, 1);
        var error = errorSpy.signalArguments[0][0];
        compare(error.code, 400);
        compare(error.message, "Unable to generate token.");
        compare(error.details, data.details);
        compare(error.messageCode, data.messageCode);
        verify(!portal.signedIn);
        verify(!portal.busy);
        compare(portal.token, "");
        verifyNoSecretLogged([data.password]);
    }

    // Every failed step ends the sign-in with an error of message and
    // details, and busy false.
    function test_failures_data() {
        return [
            { tag: "information without authInfo", prefix: "/noauth", routes: [
                  { path: "/noauth/sharing/rest/info", json: { owningSystemUrl: "x" } }] },
            { tag: "information unreachable", portalUrl: "http://127.0.0.1:1", routes: [] },
            { tag: "token reply without token", prefix: "/notoken", routes: [
                  { path: "/notoken/sharing/rest/info", json: {
                      authInfo: { tokenServicesUrl: "TOKEN" }, owningSystemUrl: "OWNER" } },
                  { method: "POST", path: "/notoken/sharing/rest/generateToken", json: { expires: 1 } }] },
            { tag: "token of the wrong type", prefix: "/objtoken", routes: [
                  { path: "/objtoken/sharing/rest/info", json: {
                      authInfo: { tokenServicesUrl: "TOKEN" }, owningSystemUrl: "OWNER" } },
                  { method: "POST", path: "/objtoken/sharing/rest/generateToken",
                    json: { token: { value: "x" }, expires: 1 } }] },
            { tag: "token too long", prefix: "/longtoken", routes: [
                  { path: "/longtoken/sharing/rest/info", json: {
                      authInfo: { tokenServicesUrl: "TOKEN" }, owningSystemUrl: "OWNER" } },
                  { method: "POST", path: "/longtoken/sharing/rest/generateToken",
                    json: { token: new Array(65538).join("t"), expires: 1 } }] },
            // The password goes only to the portal's own token service.
            { tag: "token service on another host", prefix: "/elsewhere", noPassword: true, routes: [
                  { path: "/elsewhere/sharing/rest/info", json: {
                      authInfo: { tokenServicesUrl: "https://127.0.0.2:9/sharing/rest/generateToken" } } }] },
            { tag: "token service on another port", prefix: "/port", noPassword: true, routes: [
                  { path: "/port/sharing/rest/info", json: {
                      authInfo: { tokenServicesUrl: "http://127.0.0.1:9/sharing/rest/generateToken" } } }] },
            { tag: "token service not a text", prefix: "/numbered", noPassword: true, routes: [
                  { path: "/numbered/sharing/rest/info", json: { authInfo: { tokenServicesUrl: 42 } } }] },
            { tag: "self request fails", prefix: "/noself", routes: [
                  { path: "/noself/sharing/rest/info", json: {
                      authInfo: { tokenServicesUrl: "URL/sharing/rest/generateToken" }, owningSystemUrl: "OWNER" } },
                  { method: "POST", path: "/noself/sharing/rest/portals/self", status: 500, json: {} },
                  { method: "POST", path: "/noself/sharing/rest/community/users/surveyor", json: {
                      username: "surveyor", privileges: ["features:user:edit"] } }] }
        ];
    }

    function test_failures(data) {
        var prefix = data.prefix || "";
        data.routes.forEach(function (route) {
            var text = JSON.stringify(route).replace("TOKEN", standIn.url + prefix + "/sharing/rest/generateToken")
                    .replace("OWNER", standIn.url + prefix).replace("URL", standIn.url);
            standIn.addRoute(JSON.parse(text));
        });
        portal.portalUrl = data.portalUrl || standIn.url + prefix;
        signIn("surveyor", "s3cret pass");
        tryVerify(function () { return !portal.busy; }, 5000, "the sign-in did not end");
        verify(!portal.signedIn);
        verify(errorSpy.count >= 1);
        var error = errorSpy.signalArguments[0][0];
        verify(typeof error.message === "string" && error.message.length > 0, JSON.stringify(error));
        verify(error.details !== undefined);
        if (data.noPassword) {
            compare(standIn.requests("generateToken").length, 0);
            verifyNoSecretLogged(["s3cret pass"]);
        }
    }

    name: "PortalPasswordSignIn"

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
        }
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

    SignalSpy {
        id: signedInSpy

        signalName: "signedInChanged"
    }
}
