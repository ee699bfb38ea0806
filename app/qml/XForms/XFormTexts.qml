import QtQuick 2.15

import Terrix.Velkit 1.0

import "model/XFormLanguages.js" as Languages
import "XFormSurveySettings.js" as SurveySettings

// The languages and texts of a form view's form: which languages the form
// has and which of them is its default, the label and hint texts in the
// view's language (through an index of each translation set, made once per
// set from the view's current json), the display name, locale and writing
// direction of a language, the media files texts name, and the links they
// hold. The form view (view) applies what it works out and delegates its
// text members to it; the plain module XFormLanguages.js decides.
QtObject {
    id: texts

    // The form view whose json holds the texts.
    property var view
    // The FileFolder of the form's media.
    property var mediaFolder

    readonly property string kLanguageDefault: "default"
    readonly property string kLanguageDefaultText: qsTr("Default")

    // The first text of each id, per translation set of the current json.
    property var _indexes: []

    // The json changed: the indexes of its translation sets go with it.
    function reset() {
        _indexes = [];
    }

    function itext() {
        var json = view.json;
        return json && json.head && json.head.model ? json.head.model.itext : undefined;
    }

    // The form's languages and its default language: the set marked default
    // (the last one marked), else the one of the system's locale, else one of
    // the system's language, else the first. Undefined for a form without
    // translations.
    function formLanguages() {
        var sets = itext();
        if (!sets) {
            return undefined;
        }
        var found = Languages.languagesOf(sets);
        var system = Qt.locale();
        var defaultLanguage = Languages.defaultLanguage(found.languages, found.marked, {
            "name": system.name,
            "languageCode": Velkit.localeInfo(system.name).languageCode
        }, function (language) {
            return Qt.locale(language).name;
        }, function (localeName) {
            return Velkit.localeInfo(localeName).languageCode;
        });
        return { "defaultLanguage": defaultLanguage, "languages": found.languages };
    }

    // The text of a label or hint in the view's language (or the language
    // given): a text as it is, an itext reference's translation (its media
    // form when form is given), else the inline text, else defaultText.
    function textValue(object, defaultText, form, language) {
        return Languages.textValue(object, defaultText, form, function (id) {
            return findTranslation(id, language);
        });
    }

    // A label text that may itself be an itext reference.
    function textLookup(object) {
        if (typeof object === "string") {
            return object.substring(0, 9) === "jr:itext(" ? textValue({ "@ref": object }) : object;
        }
        return textValue(object);
    }

    // The language menu: every language with its display name and locale,
    // for forms of two languages or more.
    function enumerateLanguages(languages, callback) {
        if (!Array.isArray(languages) || languages.length < 2) {
            return;
        }
        languages.forEach(function (entry) {
            var info = languageInfo(entry);
            callback(entry, info.name, entry === kLanguageDefault ? undefined : info.locale);
        });
    }

    // The display name, locale and writing direction of a language: a name
    // that is no locale name is shown as it is, in the system locale, written
    // in the direction of its own script.
    function languageInfo(entry) {
        var system = Qt.locale();
        if (entry === kLanguageDefault) {
            return { "name": kLanguageDefaultText, "locale": system, "direction": system.textDirection };
        }
        var entryLocale = Qt.locale(entry);
        if (entryLocale.name === "C") {
            return { "name": entry, "locale": system, "direction": undefined };
        }
        var nativeName = entryLocale.nativeLanguageName;
        return {
            "name": SurveySettings.isText(nativeName) ? nativeName : entry,
            "locale": entryLocale,
            "direction": entryLocale.textDirection
        };
    }

    // The file of a media reference in the media folder (only its file name
    // counts); "-" for a language without media of that kind.
    function mediaUrl(text) {
        var fileName = Languages.mediaFileName(text);
        if (fileName === "-") {
            return "-";
        }
        if (!fileName || !mediaFolder.path || !mediaFolder.fileExists(fileName)) {
            return "";
        }
        return String(mediaFolder.fileUrl(fileName));
    }

    // The media of a label or hint in the view's language, or in the
    // default language where the current one says it has none ("-"); ""
    // when that says so too ("-" is no file to open).
    function mediaValue(object, type) {
        var url = mediaUrl(textValue(object, "", type));
        if (url === "-") {
            url = mediaUrl(textValue(object, "", type, view.defaultLanguage));
        }
        return url === "-" ? "" : url;
    }

    // Links in form texts open only for the web and e-mail, and only after
    // the user confirms (the view's linkPanel).
    function openLink(link) {
        if (!Languages.isOpenableLink(link)) {
            console.warn("openLink: refused", link);
            return false;
        }
        view.linkPanel.ask(String(link).trim());
        return true;
    }

    function findTranslationSet(language) {
        return Languages.translationSet(itext(), language ? language : view.language);
    }

    function findTranslation(id, language) {
        var set = findTranslationSet(language);
        if (!set) {
            return null;
        }
        var text = translationIndex(set)[id];
        if (!text) {
            console.log("No translation for", id);
            return null;
        }
        return text;
    }

    // The first text of each id in a translation set, made once per set.
    function translationIndex(set) {
        for (var i = 0; i < _indexes.length; i++) {
            if (_indexes[i].set === set) {
                return _indexes[i].texts;
            }
        }
        var found = Languages.translationIndex(set);
        _indexes.push({ "set": set, "texts": found });
        return found;
    }
}
