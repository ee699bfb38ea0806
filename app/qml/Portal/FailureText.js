.pragma library

// A failed request said for people, in plain text: what happened, once, then
// the server's own further words; never the raw reply.

// QNetworkReply's codes for a server that never answered.
var kNoAnswer = [1, 3, 4]; // connection refused, host not found, timeout

// Codes for a server that cannot be reached at all: besides those above, a
// network that failed or went, and a proxy that could not be reached. A
// server that closed the connection was reached.
var kUnreachable = kNoAnswer.concat([7, 8, 99, 101, 102, 103, 104]);

// The request got no HTTP reply because its server could not be reached.
function isUnreachable(error) {
    return !!error && typeof error === "object" && !(Number(error.code) > 0)
            && kUnreachable.indexOf(Number(error.networkError)) >= 0;
}

// serverName: what answers at serverUrl, "the portal" when not given.
function reason(error, serverUrl, serverName) {
    var failure = error || {};
    // Feature services say it in a description.
    var text = failure.message || failure.description;
    var message = text ? String(text).trim() : "";
    if (kNoAnswer.indexOf(Number(failure.networkError)) >= 0 && serverUrl)
        message = qsTr("%1: %2 at %3 did not answer.").arg(message.replace(/\.$/, ""))
            .arg(serverName || qsTr("the portal")).arg(String(serverUrl));
    var details = failure.details === undefined || failure.details === null ? []
        : Array.isArray(failure.details) ? failure.details : [failure.details];
    var parts = message ? [message] : [];
    details.forEach(function (detail) {
        var text = String(detail).trim();
        if (text && parts.indexOf(text) < 0)
            parts.push(text);
    });
    if (parts.length === 0)
        parts.push(qsTr("No reason was given."));
    return parts.join("\n");
}

// The portal or a service no longer takes the token ("Invalid token"), or
// was sent none ("Token Required"): trying the same again cannot succeed.
function isTokenRefused(error) {
    var code = Number(error ? error.code : NaN);
    return code === 498 || code === 499;
}
