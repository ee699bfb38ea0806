.pragma library

// Checks on names that arrive from the portal before they name a file or a
// folder on the device, so that none reaches outside the folder it is meant
// for. The framework checks its own package downloads the same way.

// A portal item id: letters and digits only.
function isValidItemId(id) {
    return typeof id === "string" && id.length > 0 && id.length <= 128 && /^[A-Za-z0-9]+$/.test(id);
}

// One plain file or folder name: not empty, no separators, not "." or "..",
// no ".." inside, no control characters, no leading ":" (a resource).
function isSafeFileName(name) {
    if (typeof name !== "string" || name === "" || name === "." || name.indexOf("..") >= 0 || name.charAt(0) === ":")
        return false;
    return !/[\/\\\u0000-\u001f\u007f]/.test(name);
}

// A relative path of safe names joined by "/", such as "thumbnail/a.png".
function isSafeRelativePath(path) {
    return typeof path === "string" && path !== "" && path.split("/").every(isSafeFileName);
}
