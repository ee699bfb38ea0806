.pragma library

// The tool window's rules that need no view: the information text's file
// for a locale, right-to-left languages, ROT13 and the shared sign-in
// record's changes.

// The best localized name of prefix + "_<locale>.html": the whole locale,
// its language, then any file of the language in the "html" subfolder
// ("*<language>_??.html"), else English. exists(name) tells whether a name
// (relative to the html folder) exists; listHtml(pattern) lists the names
// in its "html" subfolder that match a wildcard.
function htmlFileName(prefix, uiLanguage, exists, listHtml) {
    var locale = String(uiLanguage || "").replace(/-/g, "_");
    var name = prefix + "_" + locale + ".html";
    if (exists(name))
        return name;
    var language = locale.slice(0, 2);
    name = prefix + "_" + language + ".html";
    if (exists(name))
        return name;
    var found = listHtml("*" + language + "_??" + ".html");
    if (found.length > 0) {
        name = "html/" + found[0];
        if (exists(name))
            return name;
    }
    return prefix + "_en" + ".html";
}

function mirror(localeForRTL, uiLanguage) {
    return localeForRTL.indexOf(uiLanguage) >= 0;
}

function rot13(s) {
    return String(s).replace(/[A-Za-z]/g, function (c) {
        var base = c <= "Z" ? 65 : 97;
        return String.fromCharCode((c.charCodeAt(0) - base + 13) % 26 + base);
    });
}

// A copy of the shared record without its refresh token, for the log.
function loggableRecord(record) {
    var copy = {};
    for (var key in record) {
        if (key !== "refreshToken")
            copy[key] = record[key];
    }
    return copy;
}

// The record's connection members, dropped when they describe nothing this
// window may use.
function withoutConnection(record) {
    var copy = {};
    for (var key in record) {
        if (key !== "portalUrl" && key !== "authorizationUrl" && key !== "refreshToken")
            copy[key] = record[key];
    }
    return copy;
}
