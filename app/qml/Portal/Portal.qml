import QtQuick 2.9
import Terrix.Velkit 1.0

import "PortalUrl.js" as PortalUrl
import "UserAgent.js" as UserAgent

// The application's one connection to a portal: the address, the signed-in
// user and the access token with its expiry. Signs in by user name and
// password or by OAuth2 authorization code, renews the token before it
// expires, signs in silently from a refresh token kept in the desktop's
// secret store, and keeps the chosen portal in the settings.
//
// Passwords, refresh tokens and codes travel only over https, and never
// reach the log, the settings file or an address.
Item {
    id: _portal

    readonly property url kDefaultPortalUrl: "https://www.terrix.com"
    property string name: "Terrix Online"
    property url portalUrl: kDefaultPortalUrl
    property url tokenServicesUrl
    property url owningSystemUrl: portalUrl
    readonly property url restUrl: owningSystemUrl + "/sharing/rest"

    property string username
    property string password
    property string token
    property var expires
    property bool ssl: false
    property bool ignoreSslErrors: false
    // SHA-256 fingerprint of the certificate the user accepted for this
    // portal despite its TLS errors: with ignoreSslErrors, the only one its
    // requests accept, approved again in every run.
    property string sslFingerprint

    readonly property bool signedIn: token.length > 0 && info !== null && info !== undefined && user !== null
                                     && user !== undefined

    property int expiryMode: expiryModeRefresh
    readonly property int expiryModeSignal: 0
    readonly property int expiryModeSignOut: 1
    readonly property int expiryModeSignIn: 2
    readonly property int expiryModeRefresh: 3
    readonly property int defaultExpiration: 120
    // A token said to live shorter than this (ms) is taken to live this long,
    // so a portal cannot make the program renew in a loop.
    property int minimumTokenLifetime: 60000
    // Milliseconds each call of the sign-in may take in all, however the
    // portal trickles its reply.
    property int requestDeadline: 5 * 60 * 1000
    // Characters of a token at most: a longer one is no token of a portal.
    readonly property int maximumTokenLength: 65536

    property bool busy: false
    property bool isBusy: false
    property bool isPortal: false
    property bool clientMode: true
    property bool canPublish: false
    property bool supportsOAuth: true
    property string currentVersion
    property var info: null
    property var user: null
    property url userThumbnailUrl: "images/user.png"

    property string redirectUri: "urn:ietf:wg:oauth:2.0:oob"
    // The user types a password into this page: it is always asked for over https.
    readonly property string authorizationEndpoint: PortalUrl.https(portalUrl) + "/sharing/rest/oauth2/authorize/"
    readonly property string authorizationUrl: authorizationEndpoint + "?client_id=" + clientId
                                               + "&grant_type=code&response_type=code&expiration=-1&redirect_uri="
                                               + redirectUri + "&locale=" + Qt.locale().uiLanguages[0]
    property string clientId
    property string refreshToken

    property Settings settings
    property string settingsGroup: "Portal"
    readonly property string keyRefreshToken: "/refreshToken"
    readonly property string keyDateSaved: "/dateSaved"
    property string signInReason
    property var app
    property string userAgent

    signal expired()
    signal error(var error)
    signal credentialsRequest()

    visible: false

    onSignedInChanged: busy = false
    onPortalUrlChanged: approveCertificate()
    onIgnoreSslErrorsChanged: approveCertificate()
    onSslFingerprintChanged: approveCertificate()

    Component.onCompleted: {
        userAgent = buildUserAgent(app);
        readSettings();
    }

    //--------------------------------------------------------------------------
    // Sign-in and sign-out

    function signIn(reason, prompt) {
        signInReason = reason ? reason : "";
        console.log("signIn:", signInReason);
        if (!prompt && canAutoSignIn())
            autoSignIn();
        else
            credentialsRequest();
    }

    function signOut(reset) {
        console.log("signOut");
        timer.stop();
        token = "";
        user = null;
        canPublish = false;
        if (reset === true)
            tokenServicesUrl = "";
    }

    function setUser(user, pass) {
        username = user;
        password = pass;
        if (!Velkit.network.isOnline)
            return;
        console.log("setUser:", username);
        busy = true;
        if (PortalUrl.isInsecureRemote(portalUrl)) {
            reportError(failure(qsTr("Unable to sign in"),
                                qsTr("The portal's address begins with http: a password is only sent to a portal whose address begins with https.")));
            return;
        }
        if (tokenServicesUrl.toString() !== "")
            generateToken.generateToken(_portal.username, _portal.password);
        else
            infoRequest.sendRequest();
    }

    // Every failed sign-in step ends here: the sign-in is over.
    function reportError(failure) {
        busy = false;
        isBusy = false;
        error(failure);
    }

    function failure(message, details) {
        return { message: message, details: details || "" };
    }

    function httpsUrl(address) {
        var secure = PortalUrl.https(address);
        if (secure !== String(address))
            console.log("httpsUrl", address, "->", secure);
        return secure;
    }

    // A token as the portal sent it, or "" (after the error that ends the
    // sign-in) when it is not a string of a sane length.
    function acceptedToken(value) {
        if (typeof value !== "string" || value === "") {
            reportError(failure(qsTr("Unable to sign in"), qsTr("The portal sent no token.")));
            return "";
        }
        if (value.length > maximumTokenLength) {
            reportError(failure(qsTr("Unable to sign in"), qsTr("The portal sent a token that is too long.")));
            return "";
        }
        return value;
    }

    // The expiry of a token that lives until the given time (ms since the
    // epoch), at least minimumTokenLifetime from now.
    function boundedExpiry(time) {
        var earliest = Date.now() + minimumTokenLifetime;
        return new Date(isFinite(time) && time > earliest ? time : earliest);
    }

    //--------------------------------------------------------------------------
    // Token life

    function startTimer() {
        var due = expires instanceof Date ? expires.getTime() : NaN;
        if (!isFinite(due)) {
            timer.stop();
            return;
        }
        // Acted on 5 seconds before the token expires; at once when that time
        // has passed.
        var interval = due - Date.now() - 5000;
        timer.interval = Math.max(1, Math.min(interval, 2147483647));
        timer.restart();
        console.log("expires", expires, interval / 3600000, "hours");
    }

    function tokenExpiring() {
        switch (expiryMode) {
        case expiryModeSignOut:
            signOut();
            break;
        case expiryModeSignIn:
            signIn();
            break;
        case expiryModeRefresh:
            renew();
            break;
        default:
            expired();
            break;
        }
    }

    function requestPortalState() {
        versionRequest.sendRequest();
        selfRequest.sendRequest();
        userRequest.sendRequest();
    }

    Timer {
        id: timer

        repeat: false
        onTriggered: _portal.tokenExpiring()
    }

    //--------------------------------------------------------------------------
    // OAuth2

    function setAuthorizationCode(authorizationCode) {
        busy = true;
        getTokenFromCode(clientId, redirectUri, authorizationCode);
    }

    function getTokenFromCode(client_id, redirect_uri, auth_code) {
        if (!auth_code || !client_id) {
            reportError(failure(qsTr("Unable to sign in"), qsTr("No authorization code or client id.")));
            return;
        }
        isBusy = true;
        refreshToken = "";
        clientId = client_id;
        timer.stop();
        oAuthAccessTokenFromAuthCodeRequest.sendRequest({
            grant_type: "authorization_code",
            client_id: client_id,
            code: auth_code,
            redirect_uri: redirect_uri
        });
    }

    function getTokenFromRefreshToken(client_id, refresh_token) {
        if (!client_id || !refresh_token) {
            reportError(failure(qsTr("Unable to sign in"), qsTr("No refresh token or client id.")));
            return;
        }
        isBusy = true;
        refreshToken = refresh_token;
        clientId = client_id;
        timer.stop();
        oAuthAccessTokenFromAuthCodeRequest.sendRequest({
            grant_type: "refresh_token",
            client_id: client_id,
            refresh_token: refresh_token
        });
    }

    function canAutoSignIn() {
        if (!settings || !supportsOAuth)
            return false;
        return signInStore.read() !== "";
    }

    function autoSignIn() {
        if (!Velkit.network.isOnline || !settings)
            return;
        console.log("Portal:: Trying to auto-sign-in ...");
        readSettings();
        var storedToken = signInStore.read();
        console.log("Portal:: Getting saved OAuth info: ", settings.value(settingsGroup + keyDateSaved, ""));
        if (storedToken !== "") {
            console.log("Portal:: Found stored info, getting token now ...");
            getTokenFromRefreshToken(clientId, storedToken);
        }
    }

    function renew() {
        console.log("!!! Inside portal renew !!!", clientId);
        if (refreshToken && clientId)
            getTokenFromRefreshToken(clientId, refreshToken);
        else
            signOut();
    }

    //--------------------------------------------------------------------------
    // Settings and the stored sign-in

    function approveCertificate() {
        if (!ignoreSslErrors || sslFingerprint === "")
            return;
        var origin = PortalUrl.origin(portalUrl);
        if (origin !== null && !Velkit.network.approveSslCertificate(origin.host.replace(/^\[|\]$/g, ""), sslFingerprint))
            console.warn("Invalid certificate fingerprint for", origin.host);
    }

    function readSettings() {
        if (!settings)
            return false;
        var group = settingsGroup;
        portalUrl = settings.value(group + "/url", kDefaultPortalUrl.toString());
        name = settings.value(group + "/name", "Terrix Online");
        ignoreSslErrors = settings.boolValue(group + "/ignoreSslErrors", false);
        sslFingerprint = settings.value(group + "/sslFingerprint", "");
        isPortal = settings.boolValue(group + "/isPortal", false);
        supportsOAuth = settings.boolValue(group + "/supportsOAuth", true);
        console.log("Read portal settings:", name, portalUrl, "isPortal", isPortal, "ignoreSslErrors",
                    ignoreSslErrors, "supportsOAuth", supportsOAuth);
        readUserSettings();
        return true;
    }

    function writeSettings() {
        if (!settings)
            return false;
        var group = settingsGroup;
        console.log("Write portal settings:", name, portalUrl, "isPortal", isPortal, "ignoreSslErrors",
                    ignoreSslErrors, "supportsOAuth", supportsOAuth);
        settings.setValue(group + "/url", portalUrl.toString());
        settings.setValue(group + "/name", name);
        settings.setValue(group + "/ignoreSslErrors", ignoreSslErrors);
        settings.setValue(group + "/sslFingerprint", sslFingerprint);
        settings.setValue(group + "/isPortal", isPortal);
        settings.setValue(group + "/supportsOAuth", supportsOAuth);
        return true;
    }

    function readUserSettings() {
        if (!settings)
            return false;
        username = settings.value(settingsGroup + "/username", "");
        return true;
    }

    function writeUserSettings() {
        if (settings)
            settings.setValue(settingsGroup + "/username", username);
    }

    // Keeps the sign-in for the next start (the refresh token only in the
    // secret store).
    function writeSignedInState() {
        if (!settings)
            return;
        console.log("Storing signed in values:", settingsGroup);
        signInStore.write(refreshToken);
        settings.setValue(settingsGroup + keyDateSaved, new Date().toString());
        writeUserSettings();
    }

    function clearSignedInState() {
        if (!settings)
            return;
        console.log("Clearing signed in values:", settingsGroup);
        signInStore.remove();
        settings.remove(settingsGroup + keyDateSaved);
        settings.remove(settingsGroup + "/password");
    }

    PortalSignInStore {
        id: signInStore

        settings: _portal.settings
        key: _portal.settingsGroup + _portal.keyRefreshToken
    }

    //--------------------------------------------------------------------------
    // User agent

    function buildUserAgent(app) {
        var products = [];
        if (app) {
            var deployment = app.info.value("deployment");
            var appName = deployment && typeof deployment === "object" && deployment.shortcutName
                    ? deployment.shortcutName : app.info.title;
            var udid = app.settings ? app.settings.value("udid", "") : "";
            products.push([appName, app.info.version, [Qt.locale().name, Velkit.currentCpuArchitecture, udid]]);
        } else {
            products.push([Qt.application.name, Qt.application.version,
                           [Qt.locale().name, Velkit.currentCpuArchitecture, Qt.application.organization]]);
        }
        products.push([Qt.platform.os, Velkit.osVersion, [Velkit.osDisplayName]]);
        products.push(["Velkit", Velkit.version, ["Qt " + Velkit.qtVersion, Velkit.buildAbi]]);
        products.push([Velkit.kernelType, Velkit.kernelVersion, []]);
        return UserAgent.build(products);
    }

    //--------------------------------------------------------------------------
    // Requests. Inside them, user and password name the request's own
    // members: the portal's are reached through _portal.

    function tokenGoesTo(address) {
        return PortalUrl.carriesToken(address, portalUrl, owningSystemUrl);
    }

    function replyDone(request) {
        return request.readyState === NetworkRequest.ReadyStateComplete && !request.errorText;
    }

    NetworkRequest {
        id: infoRequest
        deadline: _portal.requestDeadline

        function sendRequest() {
            url = _portal.portalUrl + "/sharing/rest/info?f=json";
            headers.userAgent = _portal.userAgent;
            send();
        }

        responseType: "json"
        ignoreSslErrors: _portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!replyDone(infoRequest))
                return;
            var reply = response;
            if (!reply || !reply.authInfo || !reply.authInfo.tokenServicesUrl) {
                reportError(failure(qsTr("Unable to sign in"), qsTr("The portal does not name its token service.")));
                return;
            }
            if (typeof reply.authInfo.tokenServicesUrl !== "string"
                    || !PortalUrl.acceptsPassword(reply.authInfo.tokenServicesUrl, _portal.portalUrl)) {
                console.warn("Token service refused:", String(reply.authInfo.tokenServicesUrl));
                reportError(failure(qsTr("Unable to sign in"),
                                    qsTr("The portal names a token service on another server; the password was not sent.")));
                return;
            }
            tokenServicesUrl = reply.authInfo.tokenServicesUrl;
            if (typeof reply.owningSystemUrl === "string" && reply.owningSystemUrl !== "")
                owningSystemUrl = reply.owningSystemUrl;
            generateToken.generateToken(_portal.username, _portal.password);
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            console.log("infoRequest error", errorText);
            reportError(failure(errorText));
        }
    }

    NetworkRequest {
        id: generateToken
        deadline: _portal.requestDeadline

        function generateToken(username, password, expiration, referer) {
            // The password goes only over https, and only to the portal's own
            // token service.
            if (!PortalUrl.acceptsPassword(_portal.tokenServicesUrl, _portal.portalUrl)) {
                reportError(failure(qsTr("Unable to sign in"),
                                    qsTr("The portal names a token service on another server; the password was not sent.")));
                return;
            }
            url = httpsUrl(_portal.tokenServicesUrl);
            headers.userAgent = _portal.userAgent;
            send({
                username: username,
                password: password,
                referer: referer ? referer : _portal.portalUrl.toString(),
                expiration: expiration ? expiration : _portal.defaultExpiration,
                f: "json"
            });
        }

        function httpsUrl(address) {
            return _portal.httpsUrl(address);
        }

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!replyDone(generateToken))
                return;
            var reply = response || {};
            if (reply.error) {
                // The token service answers a user name or password it does
                // not know with 400.
                reportError(Object.assign({}, reply.error, { credentialsRefused: Number(reply.error.code) === 400 }));
                return;
            }
            var accepted = acceptedToken(reply.token);
            if (accepted === "")
                return;
            console.log("username", _portal.username, "generateToken:", PortalUrl.loggable(reply, ["token"]));
            token = accepted;
            // A reply without an expiry arms no timer.
            var expiry = Number(reply.expires);
            expires = reply.expires !== undefined && reply.expires !== null && isFinite(expiry)
                    ? boundedExpiry(expiry) : new Date(NaN);
            ssl = reply.ssl === true;
            startTimer();
            if (ssl) {
                portalUrl = httpsUrl(portalUrl);
                owningSystemUrl = httpsUrl(owningSystemUrl);
            }
            requestPortalState();
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            reportError(failure(errorText));
            console.log("generateToken error", errorText);
        }
    }

    NetworkRequest {
        id: oAuthAccessTokenFromAuthCodeRequest
        deadline: _portal.requestDeadline

        // A form POST over https: the code and the refresh token never appear
        // in an address.
        function sendRequest(form) {
            url = httpsUrl(_portal.portalUrl) + "/sharing/rest/oauth2/token";
            headers.userAgent = _portal.userAgent;
            send(form);
        }

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!replyDone(oAuthAccessTokenFromAuthCodeRequest))
                return;
            var reply = response || {};
            console.log("oauth token info:", PortalUrl.loggable(reply, ["access_token", "refresh_token"]));
            if (reply.error) {
                isBusy = false;
                clearSignedInState();
                reportError(reply.error);
                return;
            }
            if (!reply.access_token) {
                reportError(failure(qsTr("Unable to sign in"), qsTr("The portal sent no access token.")));
                return;
            }
            var accepted = acceptedToken(reply.access_token);
            if (accepted === "")
                return;
            if (reply.refresh_token !== undefined && reply.refresh_token !== null
                    && acceptedToken(reply.refresh_token) === "")
                return;
            if (reply.username !== undefined && reply.username !== null && typeof reply.username !== "string") {
                reportError(failure(qsTr("Unable to sign in"), qsTr("The user name is not valid.")));
                return;
            }
            if (reply.refresh_token)
                refreshToken = reply.refresh_token;
            username = reply.username ? reply.username : "";
            token = accepted;
            var seconds = Number(reply.expires_in);
            if (isFinite(seconds) && seconds > 0) {
                expires = boundedExpiry(Date.now() + seconds * 1000);
                console.log("Token expires at : ", expires.toLocaleString());
                startTimer();
            } else {
                expires = undefined;
                timer.stop();
            }
            isBusy = false;
            requestPortalState();
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            console.log("oAuthAccessTokenRequest error", errorText);
            reportError(failure(errorText));
        }
    }

    NetworkRequest {
        id: versionRequest
        deadline: _portal.requestDeadline

        function sendRequest() {
            url = _portal.restUrl + "?f=json";
            headers.userAgent = _portal.userAgent;
            send();
        }

        responseType: "json"

        onReadyStateChanged: {
            if (!replyDone(versionRequest))
                return;
            var reply = response;
            if (reply && reply.currentVersion) {
                currentVersion = reply.currentVersion;
                console.log("Portal currentVersion:", currentVersion);
            } else {
                console.error("Invalid version response:", JSON.stringify(reply, undefined, 2));
            }
        }

        onErrorTextChanged: {
            if (errorText)
                console.error("versionRequest error", errorText);
        }
    }

    NetworkRequest {
        id: selfRequest
        deadline: _portal.requestDeadline

        function sendRequest() {
            url = _portal.restUrl + "/portals/self";
            headers.userAgent = _portal.userAgent;
            var form = { f: "pjson" };
            if (_portal.token && tokenGoesTo(url))
                form.token = _portal.token;
            send(form);
        }

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!replyDone(selfRequest))
                return;
            var reply = response;
            if (!reply || reply.error) {
                reportError(reply && reply.error ? reply.error
                                                 : failure(qsTr("Unable to sign in"),
                                                           qsTr("The portal sent no description of itself.")));
                return;
            }
            info = reply;
            if (info.allSSL === true)
                ssl = true;
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            console.log("selfRequest error", errorText);
            reportError(failure(errorText));
        }
    }

    NetworkRequest {
        id: userRequest
        deadline: _portal.requestDeadline

        function sendRequest() {
            var name = PortalUrl.segment(_portal.username);
            if (name === null) {
                reportError(failure(qsTr("Unable to sign in"), qsTr("The user name is not valid.")));
                return;
            }
            url = _portal.restUrl + "/community/users/" + name;
            headers.userAgent = _portal.userAgent;
            var form = { f: "pjson" };
            if (_portal.token && tokenGoesTo(url))
                form.token = _portal.token;
            send(form);
        }

        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!replyDone(userRequest))
                return;
            var reply = response || {};
            if (reply.error) {
                clearSignedInState();
                reportError(reply.error);
                return;
            }
            // The rights are checked before the user is set, so a user who
            // lacks them is never signed in, not even for a moment.
            if (!checkPrivileges(reply.privileges || []))
                return;
            _portal.user = reply;
            if (token) {
                _portal.user = reply;
                if (!reply.thumbnail)
                    userThumbnailUrl = app && app.folder ? app.folder.fileUrl("template/images/user.png")
                                                         : Qt.resolvedUrl("images/user.png");
                else
                    userThumbnailRequest.fetch(reply.thumbnail);
            }
        }

        onErrorTextChanged: {
            if (errorText)
                console.log("userRequest error", errorText);
        }
    }

    // False (after the error and the sign-out) when the user lacks the
    // rights the application's mode needs.
    function checkPrivileges(privileges) {
        var has = function (privilege) {
            return privileges.indexOf(privilege) >= 0;
        };
        var details;
        if (clientMode) {
            if (has("features:user:edit"))
                return true;
            console.log("Insufficient Client Privileges");
            details = qsTr("Need minimum privileges of Features Edit in your Role. Please contact your Terrix Administrator to resolve this issue.");
        } else {
            canPublish = has("portal:user:createItem") && has("portal:publisher:publishFeatures")
                    && has("portal:user:shareToGroup");
            if (canPublish)
                return true;
            console.log("Insufficient Privileges");
            details = qsTr("Need minimum privileges of Create content, Publish hosted feature layers and Share with groups in your Role. Please contact your Terrix Administrator to resolve this issue.");
        }
        reportError(failure(qsTr("Insufficient Client Privileges"), details));
        signOut();
        return false;
    }

    // The user's picture, fetched with the token in the body into a file of
    // the cache, so that its address never carries the token.
    NetworkRequest {
        id: userThumbnailRequest
        deadline: _portal.requestDeadline

        function fetch(thumbnail) {
            var name = PortalUrl.segment(_portal.username);
            var path = PortalUrl.resourcePath(thumbnail);
            if (name === null || path === null) {
                console.warn("User thumbnail not used:", thumbnail);
                return;
            }
            var folder = Velkit.fileFolder(Velkit.standardPaths.writableLocation(StandardPaths.CacheLocation)
                                           + "/portal");
            folder.makeFolder();
            var suffix = /\.[A-Za-z0-9]{1,5}$/.exec(String(thumbnail));
            responsePath = folder.filePath("user-" + name + (suffix ? suffix[0] : ".png"));
            url = _portal.restUrl + "/community/users/" + name + "/info/" + path;
            headers.userAgent = _portal.userAgent;
            send(tokenGoesTo(url) ? { token: _portal.token } : {});
        }

        method: "POST"
        uploadPrefix: ""
        ignoreSslErrors: _portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!replyDone(userThumbnailRequest))
                return;
            var type = String(responseHeaders["Content-Type"] || responseHeaders["content-type"] || "");
            if (status === 200 && type.indexOf("image/") === 0)
                userThumbnailUrl = Velkit.fileInfo(responsePath).url;
            else
                console.warn("User thumbnail not received:", status, type);
        }

        onErrorTextChanged: {
            if (errorText)
                console.log("userThumbnailRequest error", errorText);
        }
    }
}
