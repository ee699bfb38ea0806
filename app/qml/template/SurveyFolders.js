.pragma library

// Which folders a survey's deletion may remove: a folder directly inside the
// surveys folder, never the surveys folder itself or anything outside it.

function trimmed(path) {
    return String(path || "").replace(/\/+$/, "");
}

function isSurveyFolder(folderPath, surveysPath) {
    var folder = trimmed(folderPath);
    var root = trimmed(surveysPath);
    if (root === "" || folder.indexOf(root + "/") !== 0)
        return false;
    var name = folder.substring(root.length + 1);
    return name !== "" && name !== "." && name !== ".." && name.indexOf("/") < 0;
}
