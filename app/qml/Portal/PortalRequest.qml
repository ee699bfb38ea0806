import QtQuick 2.9
import Terrix.Velkit 1.0

import "FailureText.js" as FailureText
import "PortalUrl.js" as PortalUrl

// A call of the portal's REST interface or of a service behind it: posts the
// form with the portal's token (only to the portal's own hosts), asks for
// JSON, and ends in success() or failed(error), where error is the portal's
// error object or {code: HTTP status, message: status text}.
//
// With renewsToken, a call whose token the portal refuses (498, 499) renews
// the token once with the portal's refresh token and is sent again with the
// new one; when that is refused too, or the token cannot be renewed, the
// call fails with its refusal, and the caller offers a new sign-in.
NetworkRequest {
    id: request

    property var portal
    property bool trace: false
    readonly property RecordLog recordLog: RecordLog {}
    property bool renewsToken: false

    // The caller's form of the call, kept to send it again after a renewal.
    property var callForm: ({})
    // The call may still renew the token; the refusal that asked for it.
    property bool renewalLeft: false
    property var refusal: null

    signal success()
    signal failed(var error)

    function sendRequest(formData) {
        renewal.cancel();
        refusal = null;
        renewalLeft = renewsToken;
        callForm = Object.assign({}, formData || {});
        transmit();
    }

    // Sends the call's form with the portal's token of the moment.
    function transmit() {
        var form = {};
        for (var key in callForm)
            form[key] = callForm[key];
        if (carriesToken(url))
            form.token = portal.token ? portal.token : "";
        if (responseType === "json")
            form.f = "pjson";
        // A call's form may hold a record's answers (applyEdits).
        if (trace)
            console.debug(recordLog, "formData:", PortalUrl.loggable(form, ["token"]));
        headers.userAgent = portal ? portal.userAgent : "";
        send(form);
    }

    // The token goes only to the origin of the portal or of the system that
    // owns it, and over https unless the portal is plain http on this machine.
    function carriesToken(address) {
        return !!portal && PortalUrl.carriesToken(address, portal.portalUrl, portal.owningSystemUrl);
    }

    function fail(error) {
        if (renewalLeft && FailureText.isTokenRefused(error) && carriesToken(url)) {
            renewalLeft = false;
            refusal = error;
            if (renewal.start())
                return;
            refusal = null;
        }
        console.error("PortalRequest failed: url", url, "error", JSON.stringify(error, undefined, 2));
        failed(error);
    }

    // A download that the portal answered with a JSON error (an item that
    // does not exist or may not be read): the error, and no file is left.
    function downloadError() {
        var type = String(responseHeaders["Content-Type"] || responseHeaders["content-type"] || "");
        if (type.indexOf("json") < 0)
            return null;
        var file = Velkit.fileInfo(responsePath);
        if (!file.exists || file.size > 1048576)
            return null;
        var body;
        try {
            body = JSON.parse(file.folder.readTextFile(file.fileName));
        } catch (e) {
            return null;
        }
        if (!body || typeof body !== "object" || !body.error)
            return null;
        file.folder.removeFile(file.fileName);
        return body.error;
    }

    method: "POST"
    responseType: "json"
    ignoreSslErrors: portal ? portal.ignoreSslErrors : false

    // The referer is the portal's address when the portal is set, not later.
    onPortalChanged: {
        if (portal)
            headers.referrer = portal.portalUrl.toString();
    }

    onReadyStateChanged: {
        if (readyState !== NetworkRequest.ReadyStateComplete)
            return;
        // A transfer that broke off after a 200 (a deadline, a size cap) is
        // no reply.
        if (errorCode !== 0 && status === 200) {
            fail({ code: errorCode, message: errorText });
            return;
        }
        if (status !== 200) {
            console.error("PortalRequest status:", status, statusText);
            fail({ code: status, message: statusText ? statusText : errorText, networkError: errorCode });
            return;
        }
        // A reply that began well and broke off (the connection lost while
        // the body arrived) is a failure, not a shorter answer.
        if (errorCode !== 0) {
            console.error("PortalRequest broken off:", errorCode, errorText);
            fail({ code: errorCode, message: errorText });
            return;
        }
        var error = responsePath ? downloadError() : (response && response.error ? response.error : null);
        if (error)
            fail(error);
        else
            success();
    }

    onErrorTextChanged: {
        if (errorText)
            console.error("portalRequest:", url, "error", errorText);
    }

    property TokenRenewal renewal: TokenRenewal {
        portal: request.portal

        onRenewed: {
            request.refusal = null;
            request.transmit();
        }

        // The call fails with its own refusal, which says what the user
        // meets: the portal no longer takes the sign-in.
        onRefused: {
            var refusal = request.refusal;
            request.refusal = null;
            request.fail(refusal);
        }
    }
}
