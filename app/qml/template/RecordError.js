.pragma library

// A record's send error as the record lists show it. The outbox stores the
// feature service's error as compact JSON in the record's status text; older
// rows may hold any text, which is shown as it is.

// The error object: the first of a list; text that is not JSON becomes the
// message. Never throws.
function parse(statusText) {
    var error;
    try {
        error = JSON.parse(statusText);
    } catch (e) {
        return { "message": String(statusText === undefined || statusText === null ? "" : statusText) };
    }
    if (Array.isArray(error))
        error = error[0];
    if (error === null || typeof error !== "object")
        return { "message": error === undefined || error === null ? "" : String(error) };
    return error;
}

// "Code <code>", a line break and the message (or the description).
function informativeText(error) {
    var message = error.message ? error.message : (error.description ? error.description : "");
    var code = error.code !== undefined && error.code !== null ? String(error.code) : "";
    return "Code " + code + "\n" + message;
}

// Text from the portal or a record placed into rich text.
function escaped(text) {
    return String(text === undefined || text === null ? "" : text).replace(/&/g, "&amp;").replace(/</g, "&lt;")
            .replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}
