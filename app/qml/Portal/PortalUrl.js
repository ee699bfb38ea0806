.pragma library

// Address helpers of the portal client: https switching, origin checks and
// the safe building of path segments from names that come from outside.

// The address with its scheme made https; host, port and path stay.
function https(address) {
    return String(address === undefined || address === null ? "" : address).replace(/^http:/i, "https:");
}

// Scheme, host and port of an absolute address (a missing port is the
// scheme's default: 80 for http, 443 for https, -1 for others), or null for
// anything else.
function origin(address) {
    var match = /^([a-z][a-z0-9+.-]*):\/\/(?:[^@\/?#]*@)?(\[[^\]]*\]|[^:\/?#]*)(?::(\d*))?(?:[\/?#]|$)/i.exec(String(address));
    if (!match || !match[2])
        return null;
    var scheme = match[1].toLowerCase();
    var port = match[3] ? parseInt(match[3], 10) : (scheme === "http" ? 80 : scheme === "https" ? 443 : -1);
    return { scheme: scheme, host: match[2].toLowerCase(), port: port };
}

function sameOrigin(first, second) {
    var a = origin(first);
    var b = origin(second);
    return a !== null && b !== null && a.scheme === b.scheme && a.host === b.host && a.port === b.port;
}

// Whether a host names this machine: 127.0.0.0/8, localhost or [::1].
function isLoopbackHost(host) {
    var text = String(host || "").toLowerCase();
    return text === "localhost" || text === "[::1]" || /^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(text);
}

// Whether an address is plain http to another machine: a portal added so is
// used anonymously only, for a password or token would cross the network in
// clear.
function isInsecureRemote(address) {
    var own = origin(address);
    return own !== null && own.scheme !== "https" && !isLoopbackHost(own.host);
}

// Whether a request to the address may carry the portal's token: the address
// has the origin (scheme, host, port) of the portal or of the system the
// portal names as its owner, or of their https addresses (where the program
// goes once the portal says it is used over https only), and goes over
// https, unless the portal itself is plain http on this machine (a local
// test portal).
function carriesToken(address, portalUrl, owningSystemUrl) {
    var target = origin(address);
    var portal = origin(portalUrl);
    if (target === null || portal === null)
        return false;
    if (target.scheme !== "https" && (portal.scheme !== "http" || !isLoopbackHost(portal.host)))
        return false;
    return [portalUrl, https(portalUrl), owningSystemUrl, https(owningSystemUrl)].some(function (own) {
        return sameOrigin(address, own);
    });
}

// Whether the token service an unauthenticated reply names may be sent the
// password: it has the portal's origin, or is https on the portal's host.
function acceptsPassword(endpoint, portalUrl) {
    var target = origin(endpoint);
    var portal = origin(portalUrl);
    if (target === null || portal === null)
        return false;
    return sameOrigin(endpoint, portalUrl) || (target.scheme === "https" && target.host === portal.host);
}

// A name as one percent-encoded path segment, or null for a name that would
// leave its place in the path: empty, ".", "..", or holding "/" or "\".
function segment(name) {
    var text = name === undefined || name === null ? "" : String(name);
    if (text === "" || text === "." || text === ".." || /[\/\\]/.test(text))
        return null;
    return encodeURIComponent(text);
}

// A relative resource path such as "thumbnail/a b.png", each segment encoded;
// null when a segment is empty, "." or "..", or the path holds "?", "#" or "\".
function resourcePath(path) {
    var text = path === undefined || path === null ? "" : String(path);
    if (text === "" || /[?#\\]/.test(text))
        return null;
    var parts = text.split("/");
    for (var i = 0; i < parts.length; i++) {
        parts[i] = segment(parts[i]);
        if (parts[i] === null)
            return null;
    }
    return parts.join("/");
}

// The object as JSON text indented by 2, without the named members (secrets
// that must not reach the log).
function loggable(object, hidden) {
    if (object === null || typeof object !== "object")
        return JSON.stringify(object, undefined, 2);
    var copy = {};
    for (var key in object) {
        if (hidden.indexOf(key) < 0)
            copy[key] = object[key];
    }
    return JSON.stringify(copy, undefined, 2);
}
