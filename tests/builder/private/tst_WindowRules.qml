import QtQuick 2.15
import QtTest 1.15

import "../../../builder/imports/Terrix/Loomcraft/Private/WindowRules.js" as WindowRules

// The tool window's rules with plain data: the information text's file for
// a locale, right-to-left languages, ROT13 and the shared record's copies.
TestCase {
    name: "WindowRules"

    function htmlName(uiLanguage, files) {
        return WindowRules.htmlFileName("html/toolSummary", uiLanguage, function (name) {
            return files.indexOf(name) >= 0;
        }, function (pattern) {
            var expression = new RegExp("^" + pattern.replace(/\./g, "\\.").replace(/\*/g, ".*").replace(/\?/g, ".")
                + "$");
            return files.filter(function (name) { return name.indexOf("html/") === 0; })
                .map(function (name) { return name.slice(5); })
                .filter(function (name) { return expression.test(name); });
        });
    }

    function test_htmlFileNames_data() {
        return [
            { tag: "whole locale", language: "de-AT", files: ["html/toolSummary_de_AT.html", "html/toolSummary_de.html"],
              name: "html/toolSummary_de_AT.html" },
            { tag: "language", language: "de-AT", files: ["html/toolSummary_de.html"], name: "html/toolSummary_de.html" },
            { tag: "another country of the language", language: "de-AT", files: ["html/toolSummary_de_DE.html"],
              name: "html/toolSummary_de_DE.html" },
            { tag: "no German file", language: "de-AT", files: ["html/toolSummary_fr.html"],
              name: "html/toolSummary_en.html" },
            { tag: "nothing at all", language: "fr-FR", files: [], name: "html/toolSummary_en.html" }
        ];
    }

    function test_htmlFileNames(data) {
        compare(htmlName(data.language, data.files), data.name);
    }

    function test_mirror_data() {
        return [
            { tag: "he-IL", language: "he-IL", mirror: true },
            { tag: "ar", language: "ar", mirror: true },
            { tag: "ar-EG", language: "ar-EG", mirror: false },
            { tag: "en-US", language: "en-US", mirror: false }
        ];
    }

    function test_mirror(data) {
        compare(WindowRules.mirror(["ar", "he", "he-IL"], data.language), data.mirror);
    }

    function test_rot13() {
        compare(WindowRules.rot13("Hello, World! 123 xyz"), "Uryyb, Jbeyq! 123 klm");
        compare(WindowRules.rot13(WindowRules.rot13("Any Text ÄÖ")), "Any Text ÄÖ");
    }

    function test_recordCopies() {
        var record = { "signedIn": true, "portalUrl": "https://p.invalid", "authorizationUrl": "https://p.invalid/a",
                       "refreshToken": "rt-secret", "otherTool": { "x": 1 } };
        compare(WindowRules.loggableRecord(record),
            { "signedIn": true, "portalUrl": "https://p.invalid", "authorizationUrl": "https://p.invalid/a",
              "otherTool": { "x": 1 } });
        compare(WindowRules.withoutConnection(record), { "signedIn": true, "otherTool": { "x": 1 } });
        compare(record.refreshToken, "rt-secret");
    }
}
