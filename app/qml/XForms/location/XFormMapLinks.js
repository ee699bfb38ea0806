.pragma library

// Map sources put links into their attribution notices. Only web pages are
// opened from a map: a file or custom-scheme link could start anything the
// system has registered for it.

function isWebLink(link) {
    var scheme = String(link).trim().split(":")[0].toLowerCase();
    return (scheme === "http" || scheme === "https") && /^[a-z]+:\/\/\S/i.test(String(link).trim());
}

// Opens a web link in the system's browser; refuses any other.
function openWebLink(link) {
    if (!isWebLink(link)) {
        console.warn("Map link refused:", link);
        return false;
    }
    Qt.openUrlExternally(String(link).trim());
    return true;
}
