.pragma library

.import "../Portal/FailureText.js" as FailureText

// What a failed send says to the user at the end of the run: why the record
// was not sent, in words, and what to do about it. A token the service
// refuses calls for a new sign-in, unless the program never sends the token
// to that service (it lies on another server than the portal), where a new
// sign-in cannot help either.

// A record whose send state (-109) or status (-110) could not be written.
function isStorageFailure(error) {
    var code = Number(error ? error.code : NaN);
    return code === -109 || code === -110;
}

// The record given up on because the system reported the network offline.
function offlineError() {
    return { "code": -111, "description": qsTr("The network is offline.") };
}

function isOffline(error) {
    return Number(error ? error.code : NaN) === -111;
}

// Whether the failure ends the run: a service that cannot be reached, or a
// store that cannot be written, would fail every later record the same way.
function endsRun(error) {
    var first = Array.isArray(error) ? error[0] : error;
    return FailureText.isUnreachable(first) || isStorageFailure(first) || isOffline(first);
}

// error: the feature service's error (an object, or a list whose first entry
// counts); serviceUrl: the service the record went to; tokenGoes: whether
// the portal's token may go to that service.
function describe(error, serviceUrl, tokenGoes) {
    var first = Array.isArray(error) ? error[0] : error;
    var reason = FailureText.reason(first, serviceUrl, qsTr("the feature service"));
    if (FailureText.isUnreachable(first) || isOffline(first)) {
        return {
            reason: reason,
            advice: qsTr("The network is gone, so the sending stopped. The surveys stay in the outbox: press Send Surveys again once the network is back."),
            signIn: false
        };
    }
    if (isStorageFailure(first)) {
        return {
            reason: reason,
            advice: qsTr("This device's storage is full or cannot be written, so the sending stopped. The surveys stay in the outbox: free some space and press Send Surveys again."),
            signIn: false
        };
    }
    if (FailureText.isTokenRefused(first) && serviceUrl && !tokenGoes) {
        return {
            reason: reason,
            advice: qsTr("The survey's feature service at %1 lies on another server than the portal you signed in to, so your sign-in is not sent there. Ask the survey's owner to share the service through the portal.").arg(String(serviceUrl)),
            signIn: false
        };
    }
    if (FailureText.isTokenRefused(first)) {
        return {
            reason: reason,
            advice: qsTr("The portal no longer accepts your sign-in. Sign in again to send the surveys."),
            signIn: true
        };
    }
    return {
        reason: reason,
        advice: qsTr("The surveys stay in the outbox. Check the connection and press Send Surveys to try again."),
        signIn: false
    };
}
