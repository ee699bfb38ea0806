.pragma library

// The builder portal's sign-in rules that need no view: the authorize
// address, which token replies count, when the expiry timer fires, and how
// replies are logged without their secrets.

// The longest interval a Qt timer keeps (a signed 32-bit count of
// milliseconds) and the shortest the portal arms, so a token that is short
// lived or already expired is renewed once a second at most, never in a loop.
var longestInterval = 2147483647;
var shortestInterval = 1000;
// How long a failed renewal waits before it tries again.
var renewalRetryInterval = 30000;
// The timer fires this long before the token expires.
var renewalLead = 5000;

// A query value percent-encoded, with ":" and "/" kept as RFC 3986 allows in
// a query: the out-of-band redirect URI goes out as the text portals match.
function queryValue(value) {
    var text = value === undefined || value === null ? "" : String(value);
    return encodeURIComponent(text).replace(/%3A/gi, ":").replace(/%2F/gi, "/");
}

function authorizationUrl(endpoint, clientId, redirectUri, locale) {
    return String(endpoint) + "?client_id=" + queryValue(clientId)
        + "&grant_type=code&response_type=code&expiration=-1&redirect_uri=" + queryValue(redirectUri)
        + "&locale=" + queryValue(locale);
}

// One path segment of an address: percent-encoded, "/" included.
function pathSegment(value) {
    return encodeURIComponent(value === undefined || value === null ? "" : String(value));
}

// A relative path of segments (such as a thumbnail "folder/name.png"), each
// percent-encoded, the "/" between them kept.
function relativePath(value) {
    var text = value === undefined || value === null ? "" : String(value);
    return text.split("/").map(encodeURIComponent).join("/");
}

// Only a 200 reply that carries an access token and no error counts; any
// other completion (a transport failure, an error status, an error body, an
// HTML page) leaves the sign-in as it was.
function isTokenReply(status, reply) {
    return status === 200 && reply !== null && typeof reply === "object" && !reply.error
        && typeof reply.access_token === "string" && reply.access_token.length > 0;
}

// A reply of the self or user request that may be taken.
function isDescription(status, reply) {
    return status === 200 && reply !== null && typeof reply === "object" && !Array.isArray(reply) && !reply.error;
}

// The expiry time in milliseconds since the epoch for "expires_in" seconds,
// or NaN when the reply names no usable lifetime (missing, text, not finite).
function expiryTime(now, expiresIn) {
    if (expiresIn === null || expiresIn === undefined || expiresIn === "" || typeof expiresIn === "boolean")
        return NaN;
    var seconds = Number(expiresIn);
    if (!isFinite(seconds))
        return NaN;
    var time = now + seconds * 1000;
    // Beyond the range of a date the expiry is as good as never.
    return Math.abs(time) > 8.64e15 ? 8.64e15 : time;
}

// The timer's interval for a wanted number of milliseconds, clamped to what
// the timer keeps; NaN when there is nothing to time.
function clampedInterval(milliseconds) {
    if (isNaN(milliseconds))
        return NaN;
    return Math.max(shortestInterval, Math.min(longestInterval, Math.floor(milliseconds)));
}

// The interval that fires the renewal lead before the expiry.
function renewalInterval(expires, now) {
    return clampedInterval(expires - now - renewalLead);
}

// The interval of the next try after a failed renewal, or NaN when the
// current token has expired or is about to (the portal then signs out).
function retryInterval(expires, now) {
    if (isNaN(expires) || expires - now < shortestInterval)
        return NaN;
    return clampedInterval(Math.min(renewalRetryInterval, expires - now));
}

// A copy of a reply or form for the log, with the named members not shown.
function redacted(value, secrets) {
    if (value === null || typeof value !== "object")
        return value;
    var copy = {};
    for (var key in value) {
        if (!Object.prototype.hasOwnProperty.call(value, key))
            continue;
        copy[key] = secrets.indexOf(key) >= 0 && value[key] !== undefined && value[key] !== ""
            ? "(not shown)" : value[key];
    }
    return copy;
}

var tokenSecrets = ["access_token", "refresh_token", "token", "code", "password"];
