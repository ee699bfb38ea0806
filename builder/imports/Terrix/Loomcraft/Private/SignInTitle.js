.pragma library

// How the sign-in dialog reads the portal's out-of-band result page: the
// page's title carries the authorization code or the denial, and only a page
// of the portal's own origin counts, so a page reached from the sign-in page
// cannot hand the builder a code of its choosing.

var successMarker = "SUCCESS code=";
var deniedTitle = "Denied error=access_denied";

// "accepted" with the code (the title without its first marker), "rejected",
// or "" while the sign-in goes on.
function outcome(title) {
    var text = title === undefined || title === null ? "" : String(title);
    var at = text.indexOf(successMarker);
    if (at >= 0)
        return { result: "accepted", code: text.slice(0, at) + text.slice(at + successMarker.length) };
    if (text === deniedTitle)
        return { result: "rejected", code: "" };
    return { result: "", code: "" };
}

// The title as the log may show it: one that carries a code is not shown.
function loggable(title) {
    var text = title === undefined || title === null ? "" : String(title);
    return text.indexOf(successMarker) >= 0 ? "(authorization code not shown)" : text;
}

// Scheme, host and port of an absolute address, lower case; "" for any other
// text. A default port counts as given.
function origin(address) {
    var text = address === undefined || address === null ? "" : String(address);
    var match = /^([a-z][a-z0-9+.\-]*):\/\/([^\/?#]*)/i.exec(text);
    if (!match)
        return "";
    var scheme = match[1].toLowerCase();
    var authority = match[2];
    var at = authority.lastIndexOf("@");
    if (at >= 0)
        authority = authority.slice(at + 1);
    authority = authority.toLowerCase();
    if (authority.length === 0)
        return "";
    var ports = { "http": "80", "https": "443" };
    if (!/:\d+$/.test(authority) && ports[scheme] !== undefined)
        authority += ":" + ports[scheme];
    return scheme + "://" + authority;
}

function sameOrigin(pageAddress, portalAddress) {
    var page = origin(pageAddress);
    return page.length > 0 && page === origin(portalAddress);
}
