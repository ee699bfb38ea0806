import QtQuick 2.9
import Terrix.Velkit 1.0

import "PortalUrl.js" as PortalUrl
import "PortalToken.js" as PortalToken

// The portal's access token and its life: the token service's answer to a
// user name and password, the OAuth2 exchange of an authorization code or a
// refresh token, and the timer that acts shortly before the token expires.
// Every token in hand starts the reading of the portal's state, which
// completes the sign-in.
//
// Passwords, refresh tokens and codes travel only over https, in the body of
// a POST, and never reach the log.
Item {
    id: tokens

    // The Portal whose token this is.
    property Item portal

    visible: false

    // The password goes only over https, and only to the portal's own token
    // service.
    function generateToken(username, password, expiration, referer) {
        if (!PortalUrl.acceptsPassword(portal.tokenServicesUrl, portal.portalUrl)) {
            portal.reportError(portal.failure(qsTr("Unable to sign in"),
                                              qsTr("The portal names a token service on another server; the password was not sent.")));
            return;
        }
        generateTokenRequest.url = portal.httpsUrl(portal.tokenServicesUrl);
        generateTokenRequest.headers.userAgent = portal.userAgent;
        generateTokenRequest.send({
            username: username,
            password: password,
            referer: referer ? referer : portal.portalUrl.toString(),
            expiration: expiration ? expiration : portal.defaultExpiration,
            f: "json"
        });
    }

    function fromCode(client_id, redirect_uri, auth_code) {
        if (!auth_code || !client_id) {
            portal.reportError(portal.failure(qsTr("Unable to sign in"), qsTr("No authorization code or client id.")));
            return;
        }
        portal.isBusy = true;
        portal.refreshToken = "";
        portal.clientId = client_id;
        timer.stop();
        oAuthTokenRequest.sendRequest({
            grant_type: "authorization_code",
            client_id: client_id,
            code: auth_code,
            redirect_uri: redirect_uri
        });
    }

    function fromRefreshToken(client_id, refresh_token) {
        if (!client_id || !refresh_token) {
            portal.reportError(portal.failure(qsTr("Unable to sign in"), qsTr("No refresh token or client id.")));
            return;
        }
        portal.isBusy = true;
        portal.refreshToken = refresh_token;
        portal.clientId = client_id;
        timer.stop();
        oAuthTokenRequest.sendRequest({
            grant_type: "refresh_token",
            client_id: client_id,
            refresh_token: refresh_token
        });
    }

    function renew() {
        console.log("!!! Inside portal renew !!!", portal.clientId);
        // A token request under way answers for this renewal too: a second
        // one on the same request would be refused and end the first.
        var state = oAuthTokenRequest.readyState;
        if (state === NetworkRequest.ReadyStateSending || state === NetworkRequest.ReadyStateProcessing)
            return;
        if (portal.refreshToken && portal.clientId)
            fromRefreshToken(portal.clientId, portal.refreshToken);
        else
            portal.signOut();
    }

    // A token as the portal sent it, or "" (after the error that ends the
    // sign-in) when it is not a string of a sane length.
    function accepted(value) {
        var refusal = PortalToken.refusal(value);
        if (refusal === "")
            return value;
        portal.reportError(portal.failure(qsTr("Unable to sign in"), refusal));
        return "";
    }

    function boundedExpiry(time) {
        return new Date(PortalToken.boundedExpiry(time, Date.now(), portal.minimumTokenLifetime));
    }

    //--------------------------------------------------------------------------
    // Token life

    function startTimer() {
        var due = portal.expires instanceof Date ? portal.expires.getTime() : NaN;
        var now = Date.now();
        var interval = PortalToken.renewalInterval(due, now);
        if (!isFinite(interval)) {
            timer.stop();
            return;
        }
        timer.interval = interval;
        timer.restart();
        console.log("expires", portal.expires, (due - now - PortalToken.kRenewalLead) / 3600000, "hours");
    }

    function stopTimer() {
        timer.stop();
    }

    function tokenExpiring() {
        switch (portal.expiryMode) {
        case portal.expiryModeSignOut:
            portal.signOut();
            break;
        case portal.expiryModeSignIn:
            portal.signIn();
            break;
        case portal.expiryModeRefresh:
            renew();
            break;
        default:
            portal.expired();
            break;
        }
    }

    Timer {
        id: timer

        repeat: false
        onTriggered: tokens.tokenExpiring()
    }

    //--------------------------------------------------------------------------
    // Requests

    NetworkRequest {
        id: generateTokenRequest

        deadline: tokens.portal.requestDeadline
        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: tokens.portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!portal.replyDone(generateTokenRequest))
                return;
            var reply = response || {};
            if (reply.error) {
                // The token service answers a user name or password it does
                // not know with 400.
                portal.reportError(Object.assign({}, reply.error, { credentialsRefused: Number(reply.error.code) === 400 }));
                return;
            }
            var token = accepted(reply.token);
            if (token === "")
                return;
            console.log("username", portal.username, "generateToken:", PortalUrl.loggable(reply, ["token"]));
            portal.token = token;
            // A reply without an expiry arms no timer.
            var expiry = Number(reply.expires);
            portal.expires = reply.expires !== undefined && reply.expires !== null && isFinite(expiry)
                    ? boundedExpiry(expiry) : new Date(NaN);
            portal.ssl = reply.ssl === true;
            startTimer();
            if (portal.ssl) {
                portal.portalUrl = portal.httpsUrl(portal.portalUrl);
                portal.owningSystemUrl = portal.httpsUrl(portal.owningSystemUrl);
            }
            portal.requestPortalState();
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            portal.reportError(portal.failure(errorText, "", errorCode));
            console.log("generateToken error", errorText);
        }
    }

    NetworkRequest {
        id: oAuthTokenRequest

        // A form POST over https: the code and the refresh token never appear
        // in an address.
        function sendRequest(form) {
            url = tokens.portal.httpsUrl(tokens.portal.portalUrl) + "/sharing/rest/oauth2/token";
            headers.userAgent = tokens.portal.userAgent;
            send(form);
        }

        deadline: tokens.portal.requestDeadline
        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: tokens.portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!portal.replyDone(oAuthTokenRequest))
                return;
            var reply = response || {};
            console.log("oauth token info:", PortalUrl.loggable(reply, ["access_token", "refresh_token"]));
            if (reply.error) {
                portal.isBusy = false;
                portal.clearSignedInState();
                portal.reportError(reply.error);
                return;
            }
            if (!reply.access_token) {
                portal.reportError(portal.failure(qsTr("Unable to sign in"), qsTr("The portal sent no access token.")));
                return;
            }
            var token = accepted(reply.access_token);
            if (token === "")
                return;
            if (reply.refresh_token !== undefined && reply.refresh_token !== null
                    && accepted(reply.refresh_token) === "")
                return;
            if (reply.username !== undefined && reply.username !== null && typeof reply.username !== "string") {
                portal.reportError(portal.failure(qsTr("Unable to sign in"), qsTr("The user name is not valid.")));
                return;
            }
            if (reply.refresh_token)
                portal.refreshToken = reply.refresh_token;
            portal.username = reply.username ? reply.username : "";
            portal.token = token;
            var seconds = Number(reply.expires_in);
            if (isFinite(seconds) && seconds > 0) {
                portal.expires = boundedExpiry(Date.now() + seconds * 1000);
                console.log("Token expires at : ", portal.expires.toLocaleString());
                startTimer();
            } else {
                portal.expires = undefined;
                timer.stop();
            }
            portal.isBusy = false;
            portal.requestPortalState();
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            console.log("oAuthAccessTokenRequest error", errorText);
            portal.reportError(portal.failure(errorText, "", errorCode));
        }
    }
}
