import QtQuick 2.15
import Terrix.Velkit 1.0

import "PortalForms.js" as Forms

// A POST to the portal's REST interface on behalf of the signed-in user:
// sendRequest() adds the token (and "f" "pjson" for JSON replies) to the
// caller's form, and the completion reports exactly one of success() and
// failed(error). error is the portal's error object of a 200 reply, or
// {code, message} with the HTTP status and its text.
//
// A reply written to responsePath counts only when the transfer ended whole
// and the file is not a portal error reply; a file that holds one is removed.
NetworkRequest {
    id: request

    property QtObject portal: null
    property bool trace: false

    signal success()
    signal failed(var error)

    method: "POST"
    responseType: "json"
    uploadPrefix: ""
    ignoreSslErrors: portal ? portal.ignoreSslErrors : false

    function sendRequest(formData) {
        formData.token = portal.token;
        if (responseType === "json")
            formData.f = "pjson";
        if (trace)
            console.log("formData:", JSON.stringify(Forms.redactedForm(formData), undefined, 2));
        headers.userAgent = portal.userAgent;
        send(formData);
    }

    function completed() {
        if (status !== 200) {
            console.error("PortalRequest status:", status, statusText);
            failed({ "code": status, "message": statusText });
            return;
        }
        // A reply cut short (the connection dropped, a size limit) is no
        // reply; the framework keeps no part of a download that did not end.
        if (errorCode !== 0) {
            failed({ "code": status, "message": Forms.redactedUrl(errorText) });
            return;
        }
        if (responsePath > "") {
            var portalError = downloadedError();
            if (portalError)
                failed(portalError);
            else
                success();
            return;
        }
        if (response && response.error)
            failed(response.error);
        else
            success();
    }

    // The error of a downloaded file that is a portal error reply, which is
    // then removed; null for any other file.
    function downloadedError() {
        var info = Velkit.fileInfo(responsePath);
        if (!info.isFile || info.size > Forms.largestErrorBody)
            return null;
        var folder = info.folder;
        var portalError = Forms.downloadedError(folder.readTextFile(info.fileName));
        if (portalError)
            folder.removeFile(info.fileName);
        return portalError;
    }

    onReadyStateChanged: {
        if (readyState === NetworkRequest.ReadyStateComplete)
            completed();
    }
    onErrorTextChanged: {
        if (errorText > "")
            console.error("portalRequest:", Forms.redactedUrl(url), "error", Forms.redactedUrl(errorText));
    }
    onFailed: console.error("PortalRequest failed: url", Forms.redactedUrl(url), "error",
        JSON.stringify(error, undefined, 2))
}
