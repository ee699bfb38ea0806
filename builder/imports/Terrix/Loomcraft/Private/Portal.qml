import QtQuick 2.15
import Terrix.Velkit 1.0

import "Deployment.js" as Deployment
import "PortalSignIn.js" as SignIn

// The builder's connection to one portal: trades an OAuth authorization code
// (from the sign-in dialog) or a refresh token for an access token, renews
// it five seconds before it expires, and fetches the portal's and the user's
// descriptions. It shows nothing: oAuthSignIn() asks the owner for a browser
// sign-in, whose code comes back through setAuthorizationCode().
//
// Only a 200 token reply with an access token and no error is taken. A
// renewal that fails keeps the user signed in while the token lasts and
// tries again every 30 s; once the token has expired the portal signs out.
Item {
    id: _portal

    readonly property string defaultPortalUrl: Deployment.defaultPortalUrl
    property string name: "Terrix Online"
    property url url: defaultPortalUrl
    property url portalUrl: url
    property url tokenServicesUrl
    property url owningSystemUrl: portalUrl
    readonly property url restUrl: owningSystemUrl + "/sharing/rest"
    property string username: ""
    property string password: ""
    property string token: ""
    property bool ssl: false
    property bool ignoreSslErrors: false
    property date expires
    readonly property bool userReady: token > "" && info !== null && info !== undefined && user !== null
        && user !== undefined
    readonly property bool signedIn: userReady
    property int expiryMode: expiryModeRenew
    property bool isPortal: false
    property bool busy: false
    readonly property string settingsGroup: "OAuth"
    property QtObject localStorage: null
    readonly property int expiryModeSignal: 0
    readonly property int expiryModeSignOut: 1
    readonly property int expiryModeSignIn: 2
    readonly property int expiryModeRenew: 3
    property var info: null
    property var user: null
    property url userThumbnailUrl: token > "" && user && user.thumbnail > ""
        ? restUrl + "/community/users/" + SignIn.pathSegment(username) + "/info/"
          + SignIn.relativePath(user.thumbnail) + "?token=" + encodeURIComponent(token)
        : Qt.resolvedUrl("images/user-light.png")
    property string userAgent: ""
    property bool isBusy: false
    property string redirectUri: "urn:ietf:wg:oauth:2.0:oob"
    property string authorizationCode: ""
    readonly property string authorizationEndpoint: portalUrl + "/sharing/rest/oauth2/authorize/"
    readonly property string authorizationUrl: SignIn.authorizationUrl(authorizationEndpoint, clientId, redirectUri,
        Qt.locale().uiLanguages[0])
    property string clientId: ""
    property string refreshToken: ""
    property date lastLogin
    property date lastRenewed

    // The grant of the token request under way ("authorization_code" or
    // "refresh_token"), "" when none is: a reply that arrives after a sign-out
    // is not taken.
    property string pendingGrant: ""

    signal oAuthSignIn()
    signal expired()
    signal error(var error)

    onUrlChanged: {
        info = null;
        signOut();
    }
    onPortalUrlChanged: tokenServicesUrl = ""
    onSignedInChanged: busy = false

    function signIn() {
        console.log("portal.signIn()");
        if (!signedIn)
            oAuthSignIn();
    }

    function signOut() {
        console.log("portal.signOut()");
        timer.stop();
        if (pendingGrant > "") {
            pendingGrant = "";
            oAuthAccessTokenFromAuthCodeRequest.abort();
            isBusy = false;
        }
        token = "";
        user = null;
        refreshToken = "";
        if (localStorage) {
            localStorage.remove(settingsGroup + "/client_id");
            localStorage.remove(settingsGroup + "/refresh_token");
            localStorage.remove(settingsGroup + "/date_saved");
        }
    }

    // Nothing to send (no code or no client id) leaves busy clear, so the
    // owner's sign-in button comes back.
    function setAuthorizationCode(authorizationCode) {
        busy = true;
        if (!getTokenFromCode(clientId, redirectUri, authorizationCode))
            busy = false;
    }

    function setRefreshToken(token) {
        refreshToken = token;
        if (refreshToken > "") {
            busy = true;
            if (!getTokenFromRefreshToken(clientId, refreshToken))
                busy = false;
        }
    }

    function autoLogin() {
        console.log("Portal:: Trying to auto-sign-in ...");
        if (!localStorage)
            return;
        var savedClientId = localStorage.value(settingsGroup + "/client_id", "");
        var savedRefreshToken = localStorage.value(settingsGroup + "/refresh_token", "");
        var dateSaved = localStorage.value(settingsGroup + "/date_saved", "");
        lastLogin = dateSaved > "" ? new Date(dateSaved) : new Date();
        console.log("Portal:: Getting saved OAuth info: ", savedClientId, dateSaved);
        if (savedClientId > "" && savedRefreshToken > "") {
            console.log("Portal:: Found stored info, getting token now ...");
            getTokenFromRefreshToken(savedClientId, savedRefreshToken);
        }
    }

    // Posts the code, as the token end point takes nothing else (and a code in
    // an address stays in the logs of every server and proxy on the way).
    function getTokenFromCode(client_id, redirect_uri, auth_code) {
        if (!(auth_code > "") || !(client_id > ""))
            return false;
        isBusy = true;
        refreshToken = "";
        clientId = client_id;
        return sendTokenRequest("authorization_code", {
            "grant_type": "authorization_code",
            "client_id": client_id,
            "code": auth_code,
            "redirect_uri": redirect_uri
        });
    }

    function getTokenFromRefreshToken(client_id, refresh_token) {
        if (!(refresh_token > "") || !(client_id > ""))
            return false;
        isBusy = true;
        refreshToken = refresh_token;
        clientId = client_id;
        return sendTokenRequest("refresh_token", {
            "grant_type": "refresh_token",
            "client_id": client_id,
            "refresh_token": refresh_token
        });
    }

    function renew() {
        console.log("!!! Inside portal renew !!!");
        if (refreshToken > "" && clientId > "")
            getTokenFromRefreshToken(clientId, refreshToken);
        else
            signOut();
    }

    function sendTokenRequest(grant, form) {
        timer.stop();
        var request = oAuthAccessTokenFromAuthCodeRequest;
        if (request.readyState === NetworkRequest.ReadyStateSending
            || request.readyState === NetworkRequest.ReadyStateProcessing) {
            console.warn("oAuthAccessTokenRequest error", "a token request is under way");
            isBusy = pendingGrant > "";
            return false;
        }
        request.url = portalUrl + "/sharing/rest/oauth2/token";
        request.headers.userAgent = userAgent;
        pendingGrant = grant;
        request.send(form);
        return true;
    }

    function tokenReplied(request) {
        var grant = pendingGrant;
        pendingGrant = "";
        isBusy = false;
        var reply = request.response;
        console.log("oauth token info:", JSON.stringify(SignIn.redacted(reply, SignIn.tokenSecrets)));
        if (grant === "")
            return;
        if (!SignIn.isTokenReply(request.status, reply)) {
            tokenRefused(grant, request);
            return;
        }

        if (reply.refresh_token > "")
            refreshToken = reply.refresh_token;
        username = typeof reply.username === "string" ? reply.username : "";
        token = reply.access_token;
        var now = new Date();
        lastRenewed = now;
        expires = new Date(SignIn.expiryTime(now.getTime(), reply.expires_in));
        console.log("Token expires at : ", expires.toLocaleString(Qt.locale()));
        armTimer(SignIn.renewalInterval(expires.getTime(), Date.now()));
        // A renewal inside Ready changes no signedIn that would clear busy.
        if (signedIn)
            busy = false;

        sendDescriptionRequest(selfRequest, restUrl + "/portals/self");
        sendDescriptionRequest(userRequest, restUrl + "/community/users/" + SignIn.pathSegment(username));
    }

    // A refused code leaves the user signed out; a refused renewal keeps the
    // current token while it lasts and tries again.
    function tokenRefused(grant, request) {
        console.warn("oAuthAccessTokenRequest error", "status", request.status,
            JSON.stringify(SignIn.redacted(request.response, SignIn.tokenSecrets)));
        if (grant === "refresh_token" && token > "") {
            var retry = SignIn.retryInterval(expires.getTime(), Date.now());
            if (!isNaN(retry)) {
                armTimer(retry);
                return;
            }
            signOut();
            return;
        }
        busy = false;
    }

    function armTimer(interval) {
        if (isNaN(interval)) {
            console.warn("Token expiry unknown: the token is not renewed");
            timer.stop();
            return;
        }
        timer.interval = interval;
        timer.restart();
    }

    function sendDescriptionRequest(request, address) {
        var form = { "f": "pjson" };
        if (token > "")
            form.token = token;
        request.url = address;
        request.headers.userAgent = userAgent;
        request.send(form);
    }

    NetworkRequest {
        id: oAuthAccessTokenFromAuthCodeRequest

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onErrorTextChanged: {
            if (errorText > "")
                console.error("oAuthAccessTokenRequest error", errorText);
        }
        onReadyStateChanged: {
            if (readyState === NetworkRequest.ReadyStateComplete)
                _portal.tokenReplied(oAuthAccessTokenFromAuthCodeRequest);
        }
    }

    NetworkRequest {
        id: selfRequest

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onErrorTextChanged: {
            if (errorText > "")
                console.error("selfRequest error", errorText);
        }
        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete)
                return;
            var reply = response;
            if (!SignIn.isDescription(status, reply) || reply.isPortal === undefined) {
                console.error("selfRequest error", "status", status);
                _portal.busy = false;
                return;
            }
            _portal.isPortal = reply.isPortal;
            _portal.info = reply;
            console.log("portal info:", _portal.url, "portalName:", reply.portalName, "isPortal:", _portal.isPortal);
        }
    }

    NetworkRequest {
        id: userRequest

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onErrorTextChanged: {
            if (errorText > "")
                console.error("userRequest error", errorText);
        }
        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete)
                return;
            var reply = response;
            if (!SignIn.isDescription(status, reply)) {
                console.error("userRequest error", "status", status, JSON.stringify(reply ? reply.error : reply));
                _portal.busy = false;
                return;
            }
            // A reply that arrives after a sign-out names no signed-in user.
            if (_portal.token > "")
                _portal.user = reply;
        }
    }

    Timer {
        id: timer

        objectName: "expiryTimer"
        repeat: false
        onTriggered: {
            console.log("Portal timer triggered! Checking token ...");
            switch (_portal.expiryMode) {
            case _portal.expiryModeSignIn:
                _portal.signIn();
                break;
            case _portal.expiryModeSignOut:
                _portal.signOut();
                break;
            case _portal.expiryModeRenew:
                _portal.renew();
                break;
            default:
                _portal.expired();
            }
        }
    }
}
