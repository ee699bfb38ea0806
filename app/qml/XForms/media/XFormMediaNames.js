.pragma library

// File names of media questions. A question's value is a file name in the
// attachments folder, never a path.

// The question's prefix: the last step of its nodeset ("/data/site_photo"
// gives "site_photo"); a nodeset without "/" is used whole.
function prefix(nodeset) {
    var text = nodeset === undefined || nodeset === null ? "" : String(nodeset);
    return text.substring(text.lastIndexOf("/") + 1);
}

// { base, extension } of a file name split at its last dot ("a.b.jpg" gives
// "a.b" and "jpg"); a name without a dot has an empty extension.
function splitName(name) {
    var dot = name.lastIndexOf(".");
    return dot > 0 ? { "base": name.substring(0, dot), "extension": name.substring(dot + 1) }
                   : { "base": name, "extension": "" };
}

// The file name for an edited base name, or "" when the edit is refused: an
// empty name, or one that would leave the folder or name a folder step.
function editedName(base, extension) {
    var text = String(base).trim();
    if (text === "" || text === "." || /[\/\\]/.test(text) || text.indexOf("..") >= 0) {
        return "";
    }
    return extension ? text + "." + extension : text;
}
