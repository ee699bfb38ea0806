import QtQuick 2.9
import QtTest 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Portal 1.0

// Portal against the portal stand-in. The stand-in issues tokens only over
// https, so the portal is addressed by its https URL (its self-signed
// certificate is trusted through SSL_CERT_FILE). Odd replies come from routes
// under path prefixes of their own.
Item {
    id: root

    PortalStandIn {
        id: standIn

        testCase: testCase
    }

    Component {
        id: portalComponent

        Portal {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    SignalSpy {
        id: errorSpy

        signalName: "error"
    }

    SignalSpy {
        id: expiredSpy

        signalName: "expired"
    }

    TestCase {
        id: testCase

        name: "Portal"

        function createPortal(url) {
            var portal = createTemporaryObject(portalComponent, root, { portalUrl: url || standIn.httpsUrl });
            errorSpy.clear();
            errorSpy.target = portal;
            expiredSpy.clear();
            expiredSpy.target = portal;
            return portal;
        }

        function signedIn(portal, user, password) {
            portal.signIn(user || "surveyor", password || "s3cret pass");
            tryVerify(function () { return portal.signedIn; }, 10000, "signed in");
            tryVerify(function () { return portal.user !== undefined && portal.user !== null; }, 10000, "user");
            return portal;
        }

        function timerOf(portal) {
            return findChild(portal, "expiryTimer");
        }

        // An information reply under the prefix naming the token service.
        function routeInfo(prefix, tokenServicesUrl) {
            standIn.addRoute({
                method: "GET", path: prefix + "/sharing/rest/info",
                json: { owningSystemUrl: standIn.httpsUrl + prefix, authInfo: { tokenServicesUrl: tokenServicesUrl } }
            });
        }

        function routeToken(prefix, username, route) {
            route.method = "POST";
            route.path = prefix + "/sharing/rest/generateToken";
            route.form = { username: username };
            standIn.addRoute(route);
        }

        function init() {
            standIn.configure({ tokenLifetimeMs: null });
            standIn.clear();
        }

        function test_defaults() {
            var portal = createPortal("https://portal.example.com/gis");
            compare(portal.name, "Terrix Online");
            compare(portal.owningSystemUrl.toString(), "https://portal.example.com/gis");
            compare(portal.restUrl.toString(), "https://portal.example.com/gis/sharing/rest");
            compare(portal.signedIn, false);
            compare(portal.expiryMode, portal.expiryModeSignOut);
            compare([portal.expiryModeSignal, portal.expiryModeSignOut, portal.expiryModeSignIn], [0, 1, 2]);
            compare(portal.userThumbnailUrl.toString(), "");
            // The same setting as the framework's C++ portal helpers.
            var fresh = createTemporaryObject(portalComponent, root);
            compare(fresh.portalUrl.toString(), "https://www.terrix.com");
            Velkit.settings.setValue("defaultPortalUrl", standIn.httpsUrl);
            var configured = createTemporaryObject(portalComponent, root);
            Velkit.settings.remove("defaultPortalUrl");
            compare(configured.portalUrl.toString(), standIn.httpsUrl);
        }

        function test_signInSequence() {
            var portal = createPortal();
            var before = Date.now();
            signedIn(portal);
            tryVerify(function () { return portal.info !== undefined && portal.info !== null; }, 10000, "info");
            // The two descriptions are fetched side by side, so they may
            // arrive in either order.
            var trail = standIn.trail();
            compare(trail.slice(0, 2), ["GET /info", "POST /generateToken"]);
            compare(trail.slice(2).sort(), ["POST /community/users/surveyor", "POST /portals/self"]);
            var tokenForm = standIn.form(standIn.requests("generateToken")[0]);
            compare(tokenForm, { expiration: "120", f: "json", referer: standIn.httpsUrl,
                                 username: "surveyor", password: "s3cret pass" });
            [standIn.requests("portals/self")[0], standIn.requests("community/users")[0]].forEach(function (record) {
                compare(standIn.form(record), { f: "pjson", token: portal.token });
            });
            compare(portal.tokenServicesUrl.toString(), standIn.httpsUrl + "/sharing/rest/generateToken");
            compare(portal.owningSystemUrl.toString(), standIn.httpsUrl);
            compare(portal.info.name, "Terrix Online");
            compare(portal.user.fullName, "Sam Surveyor");
            compare(portal.ssl, false);

            // 120 minutes, five seconds early.
            var timer = timerOf(portal);
            verify(timer.running);
            var expected = portal.expires.getTime() - before - 5000;
            verify(Math.abs(portal.expires.getTime() - before - 7200000) < 10000, portal.expires);
            verify(timer.interval <= expected && timer.interval > expected - 10000, timer.interval);

            // The picture's address carries no token.
            compare(portal.userThumbnailUrl.toString(),
                    standIn.httpsUrl + "/sharing/rest/community/users/surveyor/info/surveyor.png");

            // A second sign-in knows the token service already.
            var first = portal.token;
            standIn.clear();
            signedIn(portal);
            tryVerify(function () { return portal.token !== first; }, 10000, "new token");
            tryVerify(function () { return standIn.requests().length === 3; }, 10000);
            trail = standIn.trail();
            compare(trail[0], "POST /generateToken");
            compare(trail.slice(1).sort(), ["POST /community/users/surveyor", "POST /portals/self"]);
            compare(errorSpy.count, 0);
        }

        // The request reads no form value as a file and sends keys as they
        // are, so every password goes under "password" as typed.
        function test_passwordAsTyped_data() {
            return [
                { tag: "file reference", password: "@/etc/passwd" },
                { tag: "file reference with options", password: "@secret;type=text/plain" },
                { tag: "blanks and form characters", password: "  a&b=c+d%20 " },
                { tag: "accents", password: "pässwörd" }
            ];
        }

        function test_passwordAsTyped(data) {
            var portal = createPortal();
            portal.signIn("surveyor", data.password);
            tryCompare(errorSpy, "count", 1, 10000);
            var records = standIn.requests("generateToken");
            compare(records.length, 1);
            var form = standIn.form(records[0]);
            compare(form.password, data.password);
            verify(!("#password" in form));
            var contentType = records[0].headers.filter(function (header) {
                return header[0].toLowerCase() === "content-type";
            })[0][1];
            compare(contentType, "application/x-www-form-urlencoded");
            compare(errorSpy.signalArguments[0][0].details, ["Invalid username or password."]);
            verify(!portal.signedIn);
        }

        function test_trustedTokenService_data() {
            return [
                { tag: "own host over https", url: "https://portal.example.com/gis/sharing/rest/generateToken", trusted: true },
                { tag: "host in capitals", url: "HTTPS://PORTAL.EXAMPLE.COM/sharing/rest/generateToken", trusted: true },
                { tag: "owning system's host", url: "https://owner.example.com/sharing/rest/generateToken", trusted: true },
                { tag: "own host over http", url: "http://portal.example.com/gis/sharing/rest/generateToken", trusted: false },
                { tag: "another host", url: "https://elsewhere.example.com/sharing/rest/generateToken", trusted: false },
                { tag: "host as a prefix", url: "https://portal.example.com.elsewhere.net/generateToken", trusted: false },
                { tag: "user info before another host", url: "https://portal.example.com@elsewhere.net/generateToken", trusted: false },
                { tag: "another scheme", url: "ftp://portal.example.com/generateToken", trusted: false },
                { tag: "empty", url: "", trusted: false },
                { tag: "loopback over http", portal: "http://127.0.0.1:8080", url: "http://127.0.0.1:8080/sharing/rest/generateToken", trusted: true },
                { tag: "localhost over http", portal: "http://localhost:8080", url: "http://localhost:9090/generateToken", trusted: true },
                { tag: "other loopback host", portal: "http://127.0.0.1:8080", url: "http://localhost:8080/generateToken", trusted: false }
            ];
        }

        function test_trustedTokenService(data) {
            var portal = createPortal(data.portal || "https://portal.example.com/gis");
            if (!data.portal)
                portal.owningSystemUrl = "https://owner.example.com";
            compare(portal.isTrustedTokenService(data.url), data.trusted);
        }

        // A token service on another host gets nothing.
        function test_foreignTokenServiceRefused() {
            var foreign = standIn.httpsUrl.replace("127.0.0.1", "localhost") + "/sharing/rest/generateToken";
            routeInfo("/foreign", foreign);
            var portal = createPortal(standIn.httpsUrl + "/foreign");
            portal.signIn("surveyor", "s3cret pass");
            tryCompare(errorSpy, "count", 1, 10000);
            compare(errorSpy.signalArguments[0][0].details, foreign);
            wait(200);
            compare(standIn.trail(), ["GET /foreign/info"]);
            compare(errorSpy.count, 1);
            verify(!portal.signedIn);
        }

        function test_tokenReplies_data() {
            var later = Date.now() + 3600000;
            return [
                { tag: "no ssl member", username: "nossl", route: { json: { token: "tok-nossl", expires: later } },
                  signedIn: true, errors: [] },
                { tag: "portal error over HTTP 400",
                  username: "http400",
                  route: { status: 400, json: { error: { code: 400, message: "Unable to generate token.", details: ["Bad."] } } },
                  signedIn: false, errors: ["Unable to generate token."] },
                { tag: "plain HTTP 500", username: "http500", route: { status: 500, body: "broken" },
                  signedIn: false, errors: ["*"] },
                { tag: "neither token nor error", username: "empty", route: { json: { hello: 1 } },
                  signedIn: false, errors: [] }
            ];
        }

        function test_tokenReplies(data) {
            routeInfo("/odd", standIn.httpsUrl + "/odd/sharing/rest/generateToken");
            routeToken("/odd", data.username, data.route);
            var portal = createPortal(standIn.httpsUrl + "/odd");
            portal.signIn(data.username, "pass");
            tryVerify(function () { return standIn.requests("generateToken").length === 1; }, 10000);
            if (data.signedIn) {
                tryVerify(function () { return portal.signedIn; }, 10000);
                compare(portal.ssl, false);
                verify(timerOf(portal).running);
                tryVerify(function () { return standIn.requests("community/users/" + data.username).length === 1; }, 10000);
                tryVerify(function () { return standIn.requests("portals/self").length === 1; }, 10000);
            }
            tryVerify(function () { return errorSpy.count >= data.errors.length; }, 10000, "the errors did not come");
            // Nothing follows: no other error, no sign-in.
            wait(300);
            compare(portal.signedIn, data.signedIn);
            compare(errorSpy.count, data.errors.length);
            data.errors.forEach(function (message, i) {
                var error = errorSpy.signalArguments[i][0];
                if (message === "*") {
                    verify(error.message.length > 0);
                    compare(error.details, "");
                } else {
                    compare(error.message, message);
                }
            });
        }

        function test_expiryModes_data() {
            return [
                { tag: "sign out (default)", mode: -1 },
                { tag: "signal", mode: 0 },
                { tag: "sign in again", mode: 2 }
            ];
        }

        // Tokens living 6.5 s expire 1.5 s after they arrive.
        function test_expiryModes(data) {
            var portal = createPortal();
            if (data.mode >= 0)
                portal.expiryMode = data.mode;
            standIn.configure({ tokenLifetimeMs: 6500 });
            signedIn(portal);
            standIn.configure({ tokenLifetimeMs: null });
            var first = portal.token;
            if (data.mode === -1) {
                tryVerify(function () { return !portal.signedIn; }, 5000, "signed out");
                compare(portal.user, null);
                compare(expiredSpy.count, 0);
            } else if (data.mode === 0) {
                tryCompare(expiredSpy, "count", 1, 5000);
                compare(portal.token, first);
                verify(portal.signedIn);
            } else {
                tryVerify(function () { return portal.token !== first && portal.signedIn; }, 5000, "new token");
                compare(standIn.requests("generateToken").length, 2);
                tryVerify(function () { return standIn.requests("community/users").length === 2; }, 10000);
                compare(standIn.form(standIn.requests("generateToken")[1]).password, "s3cret pass");
                compare(expiredSpy.count, 0);
            }
        }

        // Too soon to keep the five-second margin: expired at once. Beyond
        // the timer's range: the longest interval, then armed again.
        function test_clampedExpiry() {
            routeInfo("/clamp", standIn.httpsUrl + "/clamp/sharing/rest/generateToken");
            routeToken("/clamp", "soon", { json: { token: "tok-soon", expires: Date.now() + 2000, ssl: false } });
            routeToken("/clamp", "late", { json: { token: "tok-late", expires: Date.now() + 40 * 86400000, ssl: true } });

            var portal = createPortal(standIn.httpsUrl + "/clamp");
            var spy = signalSpyOn(portal, "signedInChanged");
            portal.signIn("soon", "pass");
            tryCompare(spy, "count", 2, 5000);
            verify(!portal.signedIn);

            portal.signIn("late", "pass");
            tryVerify(function () { return portal.signedIn; }, 5000);
            compare(portal.ssl, true);
            var timer = timerOf(portal);
            compare(timer.interval, 2147483647);
            verify(timer.running);
            timer.triggered();
            verify(portal.signedIn);
            verify(timer.running);
            compare(timer.interval, 2147483647);
        }

        function signalSpyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName });
        }

        function test_signOut() {
            var portal = signedIn(createPortal());
            portal.signOut();
            compare(portal.token, "");
            verify(!portal.signedIn);
            compare(portal.user, null);
            compare(portal.userThumbnailUrl.toString(), "");
            compare(portal.password, "");
            compare(portal.username, "surveyor");
            verify(!timerOf(portal).running);
        }

        // A new address signs out and asks the new portal to describe itself.
        function test_newPortalUrl() {
            var portal = signedIn(createPortal());
            portal.portalUrl = standIn.httpsUrl + "/terrix";
            verify(!portal.signedIn);
            compare(portal.tokenServicesUrl.toString(), "");
            compare(portal.password, "");
            verify(!timerOf(portal).running);
            // Kept until the next information reply.
            compare(portal.owningSystemUrl.toString(), standIn.httpsUrl);

            standIn.clear();
            signedIn(portal, "surveyor", "s3cret pass");
            compare(standIn.trail()[0], "GET /terrix/info");
            compare(portal.owningSystemUrl.toString(), standIn.httpsUrl + "/terrix");
            compare(portal.restUrl.toString(), standIn.httpsUrl + "/terrix/sharing/rest");
        }

        // A token service that never answers: the sign-in is dropped without
        // a signal, and the next one can go out.
        function test_abandonSignIn() {
            routeInfo("/stall", standIn.httpsUrl + "/stalled-status");
            var portal = createPortal(standIn.httpsUrl + "/stall");
            portal.signIn("surveyor", "s3cret pass");
            tryVerify(function () { return standIn.requests("stalled-status").length === 1; }, 10000);
            portal.abandonSignIn();
            wait(200);
            compare(errorSpy.count, 0);
            verify(!portal.signedIn);

            portal.portalUrl = standIn.httpsUrl;
            signedIn(portal);
        }
    }
}
