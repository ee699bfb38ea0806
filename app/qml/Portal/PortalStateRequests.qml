import QtQuick 2.9
import Terrix.Velkit 1.0

import "PortalUrl.js" as PortalUrl
import "Privileges.js" as Privileges

// What the portal says about itself and the user: before a password sign-in,
// where its token service and owning system are (the information request);
// after every new token, the REST version, the portal's own description
// (which also says whether it demands https) and the user's description with
// the privileges that the program's mode needs, then the user's picture.
// The sign-in is complete once the self and user replies are in.
Item {
    id: portalState

    // The Portal whose state this reads.
    property Item portal

    // The information reply named the token service that takes the user's
    // password.
    signal tokenServiceKnown()

    visible: false

    // Asks the portal where its token service is (tokenServiceKnown()).
    function requestInfo() {
        infoRequest.url = portal.portalUrl + "/sharing/rest/info?f=json";
        infoRequest.headers.userAgent = portal.userAgent;
        infoRequest.send();
    }

    function requestPortalState() {
        versionRequest.sendRequest();
        selfRequest.sendRequest();
        userRequest.sendRequest();
    }

    // False (after the error and the sign-out) when the user lacks the
    // rights the application's mode needs.
    function checkPrivileges(privileges) {
        var checked = Privileges.check(privileges, portal.clientMode);
        if (!portal.clientMode)
            portal.canPublish = checked.canPublish;
        if (checked.granted)
            return true;
        console.log(portal.clientMode ? "Insufficient Client Privileges" : "Insufficient Privileges");
        portal.reportError(portal.failure(qsTr("Insufficient Client Privileges"), checked.details));
        portal.signOut();
        return false;
    }

    NetworkRequest {
        id: infoRequest

        deadline: portalState.portal.requestDeadline
        responseType: "json"
        ignoreSslErrors: portalState.portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!portal.replyDone(infoRequest))
                return;
            var reply = response;
            if (!reply || !reply.authInfo || !reply.authInfo.tokenServicesUrl) {
                portal.reportError(portal.failure(qsTr("Unable to sign in"),
                                                  qsTr("The portal does not name its token service.")));
                return;
            }
            if (typeof reply.authInfo.tokenServicesUrl !== "string"
                    || !PortalUrl.acceptsPassword(reply.authInfo.tokenServicesUrl, portal.portalUrl)) {
                console.warn("Token service refused:", String(reply.authInfo.tokenServicesUrl));
                portal.reportError(portal.failure(qsTr("Unable to sign in"),
                                                  qsTr("The portal names a token service on another server; the password was not sent.")));
                return;
            }
            portal.tokenServicesUrl = reply.authInfo.tokenServicesUrl;
            if (typeof reply.owningSystemUrl === "string" && reply.owningSystemUrl !== "")
                portal.owningSystemUrl = reply.owningSystemUrl;
            portalState.tokenServiceKnown();
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            console.log("infoRequest error", errorText);
            portal.reportError(portal.failure(errorText, "", errorCode));
        }
    }

    NetworkRequest {
        id: versionRequest

        function sendRequest() {
            url = portalState.portal.restUrl + "?f=json";
            headers.userAgent = portalState.portal.userAgent;
            send();
        }

        deadline: portalState.portal.requestDeadline
        responseType: "json"

        onReadyStateChanged: {
            if (!portal.replyDone(versionRequest))
                return;
            var reply = response;
            if (reply && reply.currentVersion) {
                portal.currentVersion = reply.currentVersion;
                console.log("Portal currentVersion:", portal.currentVersion);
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

        function sendRequest() {
            url = portalState.portal.restUrl + "/portals/self";
            headers.userAgent = portalState.portal.userAgent;
            var form = { f: "pjson" };
            if (portalState.portal.token && portalState.portal.tokenGoesTo(url))
                form.token = portalState.portal.token;
            send(form);
        }

        deadline: portalState.portal.requestDeadline
        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: portalState.portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!portal.replyDone(selfRequest))
                return;
            var reply = response;
            if (!reply || reply.error) {
                portal.reportError(reply && reply.error ? reply.error
                                                        : portal.failure(qsTr("Unable to sign in"),
                                                                         qsTr("The portal sent no description of itself.")));
                return;
            }
            portal.info = reply;
            if (reply.allSSL === true)
                portal.ssl = true;
        }

        onErrorTextChanged: {
            if (!errorText)
                return;
            console.log("selfRequest error", errorText);
            portal.reportError(portal.failure(errorText, "", errorCode));
        }
    }

    NetworkRequest {
        id: userRequest

        function sendRequest() {
            var name = PortalUrl.segment(portalState.portal.username);
            if (name === null) {
                portalState.portal.reportError(portalState.portal.failure(qsTr("Unable to sign in"),
                                                                          qsTr("The user name is not valid.")));
                return;
            }
            url = portalState.portal.restUrl + "/community/users/" + name;
            headers.userAgent = portalState.portal.userAgent;
            var form = { f: "pjson" };
            if (portalState.portal.token && portalState.portal.tokenGoesTo(url))
                form.token = portalState.portal.token;
            send(form);
        }

        deadline: portalState.portal.requestDeadline
        method: "POST"
        responseType: "json"
        uploadPrefix: ""
        ignoreSslErrors: portalState.portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!portal.replyDone(userRequest))
                return;
            var reply = response || {};
            if (reply.error) {
                portal.clearSignedInState();
                portal.reportError(reply.error);
                return;
            }
            // The rights are checked before the user is set, so a user who
            // lacks them is never signed in, not even for a moment.
            if (!checkPrivileges(reply.privileges))
                return;
            portal.user = reply;
            if (!portal.token)
                return;
            if (!reply.thumbnail) {
                var app = portal.app;
                portal.userThumbnailUrl = app && app.folder ? app.folder.fileUrl("template/images/user.png")
                                                            : Qt.resolvedUrl("images/user.png");
            } else {
                userThumbnailRequest.fetch(reply.thumbnail);
            }
        }

        onErrorTextChanged: {
            if (errorText)
                console.log("userRequest error", errorText);
        }
    }

    // The user's picture, fetched with the token in the body into a file of
    // the cache, so that its address never carries the token.
    NetworkRequest {
        id: userThumbnailRequest

        function fetch(thumbnail) {
            var portal = portalState.portal;
            var name = PortalUrl.segment(portal.username);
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
            url = portal.restUrl + "/community/users/" + name + "/info/" + path;
            headers.userAgent = portal.userAgent;
            send(portal.tokenGoesTo(url) ? { token: portal.token } : {});
        }

        deadline: portalState.portal.requestDeadline
        method: "POST"
        uploadPrefix: ""
        ignoreSslErrors: portalState.portal.ignoreSslErrors

        onReadyStateChanged: {
            if (!portal.replyDone(userThumbnailRequest))
                return;
            var type = String(responseHeaders["Content-Type"] || responseHeaders["content-type"] || "");
            if (status === 200 && type.indexOf("image/") === 0)
                portal.userThumbnailUrl = Velkit.fileInfo(responsePath).url;
            else
                console.warn("User thumbnail not received:", status, type);
        }

        onErrorTextChanged: {
            if (errorText)
                console.log("userThumbnailRequest error", errorText);
        }
    }
}
