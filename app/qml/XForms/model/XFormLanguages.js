.pragma library

// The form's languages and texts, on the Form JSON's itext element: which
// languages a form has and which is its default, the translation set of a
// language, the text of a label or hint in it, the media file a text names,
// and which links in texts may be opened.

function isText(value) {
    return typeof value === "string" && value.length > 0;
}

// The Form JSON holds one child as an object and several as a list.
function asArray(object) {
    if (!object || object.length) {
        return object;
    }
    return [object];
}

// The languages of the form's translation sets, in order, and the last one
// marked default ("" when none is).
function languagesOf(itext) {
    var list = [];
    var marked = "";
    (asArray(itext ? itext.translation : undefined) || []).forEach(function (set) {
        list.push(set["@lang"]);
        if (typeof set["@default"] === "string") {
            marked = set["@lang"];
        }
    });
    return { "languages": list, "marked": marked };
}

// The default language: the one marked default, else the one of the
// system's locale, else one of the system's language, else the first.
// system: { name, languageCode }; localeName(language) gives the locale name
// of a language name ("C" for none); languageCode(localeName) its language.
function defaultLanguage(list, marked, system, localeName, languageCode) {
    var chosen = marked;
    if (list.length > 0 && !isText(chosen)) {
        chosen = list.find(function (language) {
            return isText(language) && localeName(language) === system.name;
        });
        if (!isText(chosen)) {
            chosen = list.find(function (language) {
                if (!isText(language)) {
                    return false;
                }
                var name = localeName(language);
                return name !== "C" && languageCode(name) === system.languageCode;
            });
        }
        if (chosen === undefined || chosen === null || chosen === "") {
            chosen = list[0];
        }
    }
    return chosen ? chosen : "";
}

// The id of an itext reference: "jr:itext('q1:label')" gives "q1:label".
function textId(ref) {
    var match = /jr:itext\('(.*)'\)/.exec(ref);
    return match ? match[1] : ref;
}

// The translation set of a language (the first set when no language is
// wanted); null when the form has none of that language.
function translationSet(itext, wanted) {
    if (!itext) {
        return undefined;
    }
    var sets = asArray(itext.translation) || [];
    for (var i = 0; i < sets.length; i++) {
        if (!isText(wanted) || sets[i]["@lang"] === wanted) {
            return sets[i];
        }
    }
    console.log("No translation set found", wanted);
    return null;
}

// The first text of each id in a translation set.
function translationIndex(set) {
    var texts = Object.create(null);
    (asArray(set.text) || []).forEach(function (text) {
        var id = text ? text["@id"] : undefined;
        if (typeof id === "string" && !(id in texts)) {
            texts[id] = text;
        }
    });
    return texts;
}

var mediaForms = ["image", "audio", "video"];

// The text of a label or hint: a text as it is, an itext reference's
// translation (found by translation(id)), its media form when form is given,
// else the inline text, else defaultText.
function textValue(object, defaultText, form, translation) {
    var fallback = defaultText ? defaultText : "";
    if (!object) {
        return fallback;
    }
    if (typeof object === "string") {
        return object;
    }
    if (object["@ref"]) {
        var found = translation(textId(object["@ref"]));
        if (found) {
            var value = found.value;
            if (typeof value === "string") {
                return value;
            }
            var entries = asArray(value) || [];
            if (entries.length === 0) {
                console.log("Translation value", JSON.stringify(value));
                return value;
            }
            for (var i = 0; i < entries.length; i++) {
                var entry = entries[i];
                var entryForm = entry !== null && typeof entry === "object" ? entry["@form"] : undefined;
                if (form ? entryForm === form : mediaForms.indexOf(entryForm) < 0) {
                    return typeof entry === "string" ? entry : entry["#text"];
                }
            }
            for (var j = 0; j < entries.length; j++) {
                if (typeof entries[j] === "string") {
                    return entries[j];
                }
            }
        } else {
            console.log("No text for ", object["@ref"]);
        }
    }
    return object["#text"] ? object["#text"] : fallback;
}

// The file name a media reference names (only its file name counts): ""
// for none, "-" for a language without media of that kind.
function mediaFileName(text) {
    if (!isText(text)) {
        return "";
    }
    var path = text.replace("jr://", "");
    return path.substring(path.lastIndexOf("/") + 1);
}

// Links in form texts open only for the web and e-mail.
function isOpenableLink(link) {
    var scheme = String(link).replace(/^\s+/, "").split(":")[0].toLowerCase();
    return ["http", "https", "mailto"].indexOf(scheme) >= 0;
}
