import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/model/XFormLanguages.js" as Languages

// The form's languages and texts (XFormLanguages.js) on plain itext data.
TestCase {
    name: "XFormLanguages"

    function init() {
        TestLog.clear();
    }

    readonly property var itext: ({
        translation: [
            { "@lang": "English (en)", text: [
                { "@id": "q:label", value: "Name" },
                { "@id": "q:label", value: "Second, ignored" },
                { "@id": "pic", value: [{ "@form": "image", "#text": "jr://images/a.png" }, "Plain"] },
                { "@id": "only-media", value: [{ "@form": "audio", "#text": "jr://audio/a.mp3" }] },
                { "@id": "empty", value: [] }
            ] },
            { "@lang": "Français (fr)", "@default": "true()", text: { "@id": "q:label", value: "Nom" } }
        ]
    })

    function test_languagesOf() {
        compare(Languages.languagesOf(itext), { languages: ["English (en)", "Français (fr)"], marked: "Français (fr)" });
        compare(Languages.languagesOf(undefined), { languages: [], marked: "" });
        compare(Languages.languagesOf({ translation: { "@lang": "Only" } }), { languages: ["Only"], marked: "" });
    }

    // Locale names of language names, as Qt reads them.
    function localeName(language) {
        return { "en": "en_US", "fr": "fr_FR", "fr_CA": "fr_CA", "de": "de_DE" }[language] || "C";
    }

    function languageCode(name) {
        return name.split("_")[0];
    }

    function test_defaultLanguage_data() {
        return [
            { tag: "marked", list: ["en", "fr"], marked: "fr", system: "en_US", chosen: "fr" },
            { tag: "system locale", list: ["fr_CA", "en"], marked: "", system: "en_US", chosen: "en" },
            { tag: "system language", list: ["de", "fr_CA"], marked: "", system: "fr_FR", chosen: "fr_CA" },
            { tag: "no locale names", list: ["Klingon", "Elvish"], marked: "", system: "en_US", chosen: "Klingon" },
            { tag: "no languages", list: [], marked: "", system: "en_US", chosen: "" }
        ];
    }

    function test_defaultLanguage(data) {
        compare(Languages.defaultLanguage(data.list, data.marked, { name: data.system, languageCode: languageCode(data.system) },
                                          localeName, languageCode), data.chosen);
    }

    function test_translations() {
        compare(Languages.textId("jr:itext('q:label')"), "q:label");
        compare(Languages.textId("plain"), "plain");
        verify(Languages.translationSet(itext, "") === itext.translation[0]);
        verify(Languages.translationSet(itext, "Français (fr)") === itext.translation[1]);
        compare(Languages.translationSet(itext, "Deutsch"), null);
        verify(TestLog.contains("No translation set found Deutsch"));
        compare(Languages.translationSet(undefined, "x"), undefined);
        // The first text of an id counts.
        compare(Languages.translationIndex(itext.translation[0])["q:label"].value, "Name");
    }

    function test_textValue_data() {
        return [
            { tag: "text", object: "As it is", result: "As it is" },
            { tag: "nothing", object: undefined, defaultText: "D", result: "D" },
            { tag: "translated", object: { "@ref": "jr:itext('q:label')", "#text": "inline" }, result: "Name" },
            { tag: "plain form of media", object: { "@ref": "jr:itext('pic')" }, result: "Plain" },
            { tag: "media form", object: { "@ref": "jr:itext('pic')" }, form: "image", result: "jr://images/a.png" },
            { tag: "only media, no plain text", object: { "@ref": "jr:itext('only-media')", "#text": "inline" },
              result: "inline" },
            { tag: "missing translation", object: { "@ref": "jr:itext('nope')", "#text": "inline" }, result: "inline" },
            { tag: "missing everything", object: { "@ref": "jr:itext('nope')" }, defaultText: "D", result: "D" }
        ];
    }

    function test_textValue(data) {
        var index = Languages.translationIndex(itext.translation[0]);
        compare(Languages.textValue(data.object, data.defaultText, data.form, function (id) { return index[id]; }),
                data.result);
    }

    function test_mediaAndLinks() {
        compare(Languages.mediaFileName("jr://images/sub/a.png"), "a.png");
        compare(Languages.mediaFileName("jr://images/-"), "-");
        compare(Languages.mediaFileName(""), "");
        compare(Languages.mediaFileName(undefined), "");
        ["https://example.org", " HTTP://example.org", "mailto:a@example.org"].forEach(function (link) {
            verify(Languages.isOpenableLink(link), link);
        });
        ["file:///etc/passwd", "javascript:alert(1)", "tel:123", ""].forEach(function (link) {
            verify(!Languages.isOpenableLink(link), link);
        });
    }
}
