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
// This file holds the members everyone reads and the sign-in's course; the
// token's requests and timer (PortalTokenRequests), the reading of the
// portal's and the user's state (PortalStateRequests) and what is kept
// between runs (PortalStoredSettings) each have their own file. Work that
// the portal refuses for its token renews it through TokenRenewal.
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
        tokenRequests.stopTimer();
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
            tokenRequests.generateToken(username, password);
        else
            portalState.requestInfo();
    }

    // Every failed sign-in step ends here: the sign-in is over.
    function reportError(failure) {
        busy = false;
        isBusy = false;
        error(failure);
    }

    // networkError: the transfer's error code, where the request had one
    // (a portal that did not answer is said with its address).
    function failure(message, details, networkError) {
        return { message: message, details: details || "", networkError: networkError || 0 };
    }

    function httpsUrl(address) {
        var secure = PortalUrl.https(address);
        if (secure !== String(address))
            console.log("httpsUrl", address, "->", secure);
        return secure;
    }

    // The expiry of a token that lives until the given time (ms since the
    // epoch), at least minimumTokenLifetime from now.
    function boundedExpiry(time) {
        return tokenRequests.boundedExpiry(time);
    }

    // Reads the portal's version, its description and the user's: the
    // sign-in is complete when the last two are in.
    function requestPortalState() {
        portalState.requestPortalState();
    }

    //--------------------------------------------------------------------------
    // The token: OAuth2, renewal and expiry

    function setAuthorizationCode(authorizationCode) {
        busy = true;
        getTokenFromCode(clientId, redirectUri, authorizationCode);
    }

    function getTokenFromCode(client_id, redirect_uri, auth_code) {
        tokenRequests.fromCode(client_id, redirect_uri, auth_code);
    }

    function getTokenFromRefreshToken(client_id, refresh_token) {
        tokenRequests.fromRefreshToken(client_id, refresh_token);
    }

    // A new token from the refresh token; a sign-out without one.
    function renew() {
        tokenRequests.renew();
    }

    // What the timer does shortly before the token expires, by expiryMode.
    function tokenExpiring() {
        tokenRequests.tokenExpiring();
    }

    function canAutoSignIn() {
        if (!settings || !supportsOAuth)
            return false;
        return storedSettings.refreshToken() !== "";
    }

    function autoSignIn() {
        if (!Velkit.network.isOnline || !settings)
            return;
        console.log("Portal:: Trying to auto-sign-in ...");
        readSettings();
        var storedToken = storedSettings.refreshToken();
        console.log("Portal:: Getting saved OAuth info: ", storedSettings.dateSaved());
        if (storedToken !== "") {
            console.log("Portal:: Found stored info, getting token now ...");
            getTokenFromRefreshToken(clientId, storedToken);
        }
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
        return storedSettings.read();
    }

    function writeSettings() {
        return storedSettings.write();
    }

    function readUserSettings() {
        return storedSettings.readUser();
    }

    function writeUserSettings() {
        storedSettings.writeUser();
    }

    // Keeps the sign-in for the next start (the refresh token only in the
    // secret store).
    function writeSignedInState() {
        storedSettings.writeSignedInState();
    }

    function clearSignedInState() {
        storedSettings.clearSignedInState();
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
    // Shared by the requests

    // The token goes only to the origin of the portal or of the system that
    // owns it, and over https unless the portal is plain http on this machine.
    function tokenGoesTo(address) {
        return PortalUrl.carriesToken(address, portalUrl, owningSystemUrl);
    }

    function replyDone(request) {
        return request.readyState === NetworkRequest.ReadyStateComplete && !request.errorText;
    }

    PortalTokenRequests {
        id: tokenRequests

        portal: _portal
    }

    PortalStateRequests {
        id: portalState

        portal: _portal
        onTokenServiceKnown: tokenRequests.generateToken(_portal.username, _portal.password)
    }

    PortalStoredSettings {
        id: storedSettings

        portal: _portal
    }
}
