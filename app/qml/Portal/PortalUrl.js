.pragma library

// Address helpers of the portal client: https switching, origin checks and
// the safe building of path segments from names that come from outside.

// The address with its scheme made https; host, port and path stay.
function https(address) {
    return String(address === undefined || address === null ? "" : address).replace(/^http:/i, "https:");
}

// Host and port of an absolute address (port -1 when it names none), or
// null for anything else.
function origin(address) {
    var match = /^[a-z][a-z0-9+.-]*:\/\/(?:[^@\/?#]*@)?(\[[^\]]*\]|[^:\/?#]*)(?::(\d*))?(?:[\/?#]|$)/i.exec(String(address));
    if (!match || !match[1])
        return null;
    return { host: match[1].toLowerCase(), port: match[2] ? parseInt(match[2], 10) : -1 };
}

function sameOrigin(first, second) {
    var a = origin(first);
    var b = origin(second);
    return a !== null && b !== null && a.host === b.host && a.port === b.port;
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
