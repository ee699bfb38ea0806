.pragma library

// The rules of a portal's access token on plain values: whether what the
// portal sent may serve as a token, how long a token is taken to live, and
// when the renewal timer acts on it. Times are milliseconds since the epoch.

// Characters of a token at most: a longer one is no token of a portal.
var kMaximumLength = 65536;

// The timer acts this long before the token expires.
var kRenewalLead = 5000;

// The longest interval a Qt timer takes.
var kLongestInterval = 2147483647;

// Why the value cannot serve as a token; the empty text when it can.
function refusal(value) {
    if (typeof value !== "string" || value === "")
        return qsTr("The portal sent no token.");
    if (value.length > kMaximumLength)
        return qsTr("The portal sent a token that is too long.");
    return "";
}

// The expiry of a token said to live until time, at least minimumLifetime
// after now: a portal cannot make the program renew in a loop.
function boundedExpiry(time, now, minimumLifetime) {
    var earliest = now + minimumLifetime;
    return isFinite(time) && time > earliest ? time : earliest;
}

// The renewal timer's interval for a token that expires at due: at once
// (1 ms) when that moment has passed; NaN for no valid expiry.
function renewalInterval(due, now) {
    if (!isFinite(due))
        return NaN;
    return Math.max(1, Math.min(due - now - kRenewalLead, kLongestInterval));
}
