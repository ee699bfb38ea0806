.pragma library

// Forms and addresses of the builder's portal requests, apart from any view:
// the prepared item description, the members that may name files to upload,
// the checks on the ids that go into addresses, the logs' redaction and the
// error a downloaded file may hold in place of the data.

// The only members of an item description whose value may name a local file
// to upload (an app package, a thumbnail). Every other member goes out as
// text, whatever it begins with: an app's title is no path to read.
var fileMembers = ["file", "thumbnail"];
var uploadPrefix = "@";

// A deep copy of the description as JSON carries it, with each array member
// joined into one text ("a, b"); nested objects stay as they are.
function prepareItemInfo(itemInfo) {
    var text = JSON.stringify(itemInfo === undefined ? null : itemInfo);
    var copy = text === undefined ? null : JSON.parse(text);
    if (copy === null || typeof copy !== "object" || Array.isArray(copy))
        return {};
    for (var key in copy) {
        if (Object.prototype.hasOwnProperty.call(copy, key) && Array.isArray(copy[key]))
            copy[key] = copy[key].join(", ");
    }
    return copy;
}

// The local path a file member names ("@/path/app.zip" → "/path/app.zip"),
// or "" when the member is text.
function uploadPath(name, value) {
    if (fileMembers.indexOf(name) < 0 || typeof value !== "string" || value.indexOf(uploadPrefix) !== 0)
        return "";
    return value.slice(uploadPrefix.length);
}

// Why an id cannot be one segment of an address, or "" when it can: empty,
// "." and ".." would change the path, a "/" would add a segment.
function idProblem(kind, id) {
    var text = id === undefined || id === null ? "" : String(id);
    if (text.length === 0)
        return "No " + kind;
    if (text === "." || text === ".." || text.indexOf("/") >= 0)
        return "Not a valid " + kind + ": " + JSON.stringify(text);
    return "";
}

// An address, or a text that holds one (a transfer's error text names its
// address), for the log: the value of a "token" query item not shown.
function redactedUrl(address) {
    var text = address === undefined || address === null ? "" : String(address);
    return text.replace(/([?&]token=)[^&#]*/g, "$1(not shown)");
}

// A form for the log: "token" not shown.
function redactedForm(form) {
    var copy = {};
    for (var key in form) {
        if (Object.prototype.hasOwnProperty.call(form, key))
            copy[key] = key === "token" && form[key] ? "(not shown)" : form[key];
    }
    return copy;
}

// The portal's error object when a downloaded body is a JSON object with a
// truthy "error" member (a portal error answered with status 200), else null.
function downloadedError(text) {
    if (typeof text !== "string" || !/^\s*\{/.test(text))
        return null;
    try {
        var reply = JSON.parse(text);
        return reply !== null && typeof reply === "object" && reply.error ? reply.error : null;
    } catch (e) {
        return null;
    }
}

// Bodies larger than this are no portal error reply; they are not read back.
var largestErrorBody = 65536;
