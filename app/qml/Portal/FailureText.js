.pragma library

// A failed request said for people, in plain text: what happened, once, then
// the server's own further words; never the raw reply.

// QNetworkReply's codes for a server that never answered.
var kNoAnswer = [1, 3, 4]; // connection refused, host not found, timeout

function reason(error, serverUrl) {
    var failure = error || {};
    var message = failure.message ? String(failure.message).trim() : "";
    if (kNoAnswer.indexOf(Number(failure.networkError)) >= 0 && serverUrl)
        message = qsTr("%1: the portal at %2 did not answer.").arg(message.replace(/\.$/, "")).arg(String(serverUrl));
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
