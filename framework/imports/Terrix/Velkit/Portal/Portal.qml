import QtQuick 2.4
import Terrix.Velkit 1.0

// One portal's address and one user's sign-in: discovers the portal's token
// service, trades a user name and password for a token, acts on the token's
// expiry and fetches the portal's and the user's descriptions. Everything is
// kept in memory; PortalDialog persists what the user wants kept.
//
// Callers watch signedIn (or token) for success, error for failure, info and
// user for the descriptions, and expired in the signal mode.
Item {
    id: portal

    property string name: "Terrix Online"
    // The same setting and fallback as the framework's C++ portal helpers, so
    // a deployment points both at its own portal with one key.
    readonly property url defaultPortalUrl: {
        var configured = Velkit.settings.value("defaultPortalUrl", "");
        configured = configured === undefined || configured === null ? "" : String(configured).trim();
        return configured > "" ? configured : "https://www.terrix.com";
    }
    property url portalUrl: defaultPortalUrl
    property url tokenServicesUrl
    property url owningSystemUrl: portalUrl
    readonly property url restUrl: owningSystemUrl + "/sharing/rest"

    property string username
    property string password
    property string token
    property bool ssl: false
    property bool ignoreSslErrors: false
    property date expires
    readonly property bool signedIn: token > ""

    property int expiryModeSignal: 0
    property int expiryModeSignOut: 1
    property int expiryModeSignIn: 2
    property int expiryMode: expiryModeSignOut

    // Kept for callers (PortalDialog sets it per portal entry).
    property bool isPortal: false

    property var info
    property var user
    // The picture address carries no token: a caller that loads it passes
    // the token the way its own requests do, so it never ends up in a cache
    // or log keyed by address.
    readonly property url userThumbnailUrl: user && user.thumbnail
                                            ? restUrl + "/community/users/" + username + "/info/" + user.thumbnail
                                            : ""

    signal expired()
    signal error(var error)

    function signIn(user, pass) {
        username = user;
        password = pass;
        if (tokenServicesUrl.toString() !== "") {
            generateToken.generateToken(username, password);
            return;
        }
        internal.send(infoRequest, portalUrl + "/sharing/rest/info?f=json");
    }

    function signOut() {
        internal.stop();
        token = "";
        user = null;
    }

    // Drops a sign-in in progress: its replies are ignored and it signals
    // nothing. The token and the descriptions stay as they are.
    function abandonSignIn() {
        internal.abandon(infoRequest);
        internal.abandon(generateToken);
    }

    function authorizedUrl(url) {
    }

    // The password goes only to the portal's own host or its owning system's
    // host, and only over https (plain http only on this machine).
    function isTrustedTokenService(address) {
        var service = Velkit.urlInfo(address);
        var scheme = service.scheme.toLowerCase();
        var host = service.host.toLowerCase();
        var loopback = host === "localhost" || host === "::1" || /^127\.\d+\.\d+\.\d+$/.test(host);
        if (scheme !== "https" && !(scheme === "http" && loopback))
            return false;
        return host > "" && (host === Velkit.urlInfo(portalUrl).host.toLowerCase()
                             || host === Velkit.urlInfo(owningSystemUrl).host.toLowerCase());
    }

    onPortalUrlChanged: {
        internal.abandon(infoRequest);
        internal.abandon(generateToken);
        tokenServicesUrl = "";
        signOut();
    }

    QtObject {
        id: internal

        // The largest interval a Timer takes (signed 32-bit milliseconds).
        readonly property real longestInterval: 2147483647
        // The token counts as expired this long before the portal says.
        readonly property real expiryMargin: 5000

        function send(request, address, form) {
            request.abandoned = false;
            request.url = address;
            request.send(form);
        }

        // Here generateToken names the request, not its function.
        function sendToken(form) {
            send(generateToken, portal.tokenServicesUrl, form);
        }

        function abandon(request) {
            if (request.readyState !== NetworkRequest.ReadyStateSending
                    && request.readyState !== NetworkRequest.ReadyStateProcessing)
                return;
            request.abandoned = true;
            request.abort();
        }

        function stop() {
            timer.stop();
            password = "";
            abandon(infoRequest);
            abandon(generateToken);
            abandon(selfRequest);
            abandon(userRequest);
        }

        function timeLeft() {
            return expires.getTime() - Date.now() - expiryMargin;
        }

        // A token due within the margin expires at once; one beyond the
        // timer's range is checked again when the longest interval ends.
        function armTimer(left) {
            timer.interval = Math.max(1, Math.min(left, longestInterval));
            timer.restart();
        }

        function isObject(value) {
            return value !== null && typeof value === "object";
        }

        function acceptToken(reply) {
            var logged = {};
            Object.keys(reply).forEach(function (key) {
                if (key !== "token")
                    logged[key] = reply[key];
            });
            console.log("username", username, "generateToken:", JSON.stringify(logged, null, 2));

            token = reply.token;
            expires = new Date(reply.expires);
            ssl = reply.ssl === true;
            var left = timeLeft();
            if (isFinite(left)) {
                armTimer(left);
                console.log("expires", expires, left / 3600000, "hours");
            } else {
                timer.stop();
                console.log("expires", "unknown");
            }
            selfRequest.sendRequest();
            userRequest.sendRequest();
        }
    }

    NetworkRequest {
        id: infoRequest

        property bool abandoned: false

        responseType: "json"
        ignoreSslErrors: portal.ignoreSslErrors

        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete || abandoned)
                return;
            var reply = response;
            console.log("info:", JSON.stringify(reply, null, 2));
            if (!internal.isObject(reply) || !internal.isObject(reply.authInfo) || !reply.authInfo.tokenServicesUrl)
                return;
            portal.tokenServicesUrl = reply.authInfo.tokenServicesUrl;
            if (!reply.owningSystemUrl)
                return;
            portal.owningSystemUrl = reply.owningSystemUrl;
            generateToken.generateToken(portal.username, portal.password);
        }

        onErrorTextChanged: {
            if (errorText > "")
                console.log("infoRequest error", errorText);
        }
    }

    NetworkRequest {
        id: generateToken

        property bool abandoned: false

        method: "POST"
        responseType: "json"
        ignoreSslErrors: portal.ignoreSslErrors

        function generateToken(username, password, expiration, referer) {
            var form = {
                expiration: expiration ? expiration : 120,
                f: "json",
                referer: referer ? referer : portal.portalUrl.toString(),
                username: username,
                password: password
            };
            if (readyState === NetworkRequest.ReadyStateSending || readyState === NetworkRequest.ReadyStateProcessing) {
                // The request refuses a second send while the first runs;
                // that sign-in carries on.
                send(form);
                portal.error({ message: errorText, details: "" });
                return;
            }
            if (!portal.isTrustedTokenService(portal.tokenServicesUrl)) {
                console.log("generateToken refused", portal.tokenServicesUrl);
                portal.error({
                    message: qsTr("The portal's token service is not on a trusted address."),
                    details: portal.tokenServicesUrl.toString()
                });
                return;
            }
            internal.sendToken(form);
        }

        // One error per failed request: the portal's own error object when
        // the reply carries one (whatever the HTTP status), else the
        // transport's error text.
        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete || abandoned)
                return;
            var reply = response;
            if (internal.isObject(reply) && reply.error) {
                portal.error(reply.error);
                return;
            }
            if (errorText > "") {
                portal.error({ message: errorText, details: "" });
                return;
            }
            if (internal.isObject(reply) && reply.token)
                internal.acceptToken(reply);
        }

        onErrorTextChanged: {
            if (errorText > "")
                console.log("generateToken error", errorText);
        }
    }

    NetworkRequest {
        id: selfRequest

        property bool abandoned: false

        method: "POST"
        responseType: "json"
        ignoreSslErrors: portal.ignoreSslErrors

        function sendRequest() {
            var form = { f: "pjson" };
            if (portal.token > "")
                form.token = portal.token;
            internal.send(selfRequest, portal.restUrl + "/portals/self", form);
        }

        onReadyStateChanged: {
            if (readyState === NetworkRequest.ReadyStateComplete && !abandoned)
                portal.info = response;
        }

        onErrorTextChanged: {
            if (errorText > "")
                console.log("selfRequest error", errorText);
        }
    }

    NetworkRequest {
        id: userRequest

        property bool abandoned: false

        method: "POST"
        responseType: "json"
        ignoreSslErrors: portal.ignoreSslErrors

        function sendRequest() {
            var form = { f: "pjson" };
            if (portal.token > "")
                form.token = portal.token;
            internal.send(userRequest, portal.restUrl + "/community/users/" + portal.username, form);
        }

        onReadyStateChanged: {
            if (readyState === NetworkRequest.ReadyStateComplete && !abandoned)
                portal.user = response;
        }

        onErrorTextChanged: {
            if (errorText > "")
                console.log("userRequest error", errorText);
        }
    }

    Timer {
        id: timer

        objectName: "expiryTimer"
        repeat: false

        onTriggered: {
            var left = internal.timeLeft();
            if (left > 0) {
                internal.armTimer(left);
                return;
            }
            if (portal.expiryMode === portal.expiryModeSignIn)
                portal.signIn(portal.username, portal.password);
            else if (portal.expiryMode === portal.expiryModeSignOut)
                portal.signOut();
            else
                portal.expired();
        }
    }
}
