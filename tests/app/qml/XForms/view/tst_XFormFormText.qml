import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/location"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The form's languages and texts: the default language, switching the
// language, text and media lookups, labels, hints and group boxes. Run under
// an English and a French system locale.
Item {
    id: root

    width: 400
    height: 600

    TestCase {
        id: testCase

        name: "XFormFormText"
        when: windowShown

        AppStandIn {
            id: app
        }

        XFormPositionSourceManager {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: 400
                height: 600
                positionSourceManager: positionManager
            }
        }

        readonly property bool frenchSystem: Qt.locale().name === "fr_FR"
        // The survey folder of the latest form opened.
        property var surveyFolder

        // A form of the fields q, r and s under /data with the translation
        // sets given as [lang, default attribute or undefined, texts XML].
        function formText(sets, binds, body) {
            var itext = "";
            if (sets) {
                itext = "<itext>" + sets.map(function (set) {
                    return "<translation lang=\"" + set[0] + "\""
                            + (set[1] !== undefined ? " default=\"" + set[1] + "\"" : "") + ">"
                            + (set[2] || "<text id='t'><value>" + set[0] + "</value></text>") + "</translation>";
                }).join("") + "</itext>";
            }
            return "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'"
                    + " xmlns:jr='http://openrosa.org/javarosa'>"
                    + "<h:head><h:title>Texts</h:title><model>" + itext
                    + "<instance><data><g><q/></g><r/><s/></data></instance>"
                    + (binds || "<bind nodeset='/data/g/q' type='string'/>")
                    + "</model></h:head><h:body>"
                    + (body || "<group ref='/data/g'><input ref='/data/g/q'><label ref=\"jr:itext('t')\"/></input></group>")
                    + "</h:body></h:html>";
        }

        // Opens the form from a new survey folder whose media folder holds
        // the files named.
        function open(text, mediaFiles) {
            var folder = FormFixtures.surveyFolder("texts", text);
            surveyFolder = folder;
            (mediaFiles || []).forEach(function (name) {
                folder.makePath("media");
                folder.writeTextFile("media/" + name, "x");
            });
            var form = createTemporaryObject(formComponent, root, { source: folder.fileUrl("texts.xml") });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function init() {
            TestLog.clear();
        }

        // --- Languages ------------------------------------------------------------

        function test_defaultLanguage_data() {
            return [
                { tag: "locale name", sets: [["en"], ["fr"]], english: "en", french: "fr" },
                { tag: "language code", sets: [["en_GB"], ["fr_CA"]], english: "en_GB", french: "fr_CA" },
                { tag: "display names", sets: [["Deutsch Sprache"], ["Lingua Franca"]],
                  english: "Deutsch Sprache", french: "Deutsch Sprache" },
                { tag: "marked false()", sets: [["en"], ["fr"], ["es", "false()"]], english: "es", french: "es" },
                { tag: "later mark wins", sets: [["en", "true()"], ["fr"], ["es", ""]], english: "es", french: "es" },
                { tag: "one language", sets: [["de"]], english: "de", french: "de" }
            ];
        }

        function test_defaultLanguage(data) {
            var form = open(formText(data.sets));
            var expected = frenchSystem ? data.french : data.english;
            compare(form.defaultLanguage, expected);
            compare(form.language, expected);
            compare(form.languages, data.sets.map(function (set) { return set[0]; }));
            compare(form.controlNodes["/data/g/q"].group.labelControl.value, expected);
            verify(TestLog.contains("defaultLanguage: " + expected));
            var offered = [];
            form.enumerateLanguages(function (language) { offered.push(language); });
            compare(offered, data.sets.length > 1 ? form.languages : []);
        }

        function test_formWithoutTranslations() {
            var form = open(formText(null, undefined,
                "<input ref='/data/g/q'><label>Plain</label></input>"));
            compare(form.language, "");
            compare(form.languages, []);
            compare(form.locale.name, Qt.locale().name);
            compare(form.languageDirection, Qt.LeftToRight);
            verify(!TestLog.contains("languageChanged:"));
            compare(form.controlNodes["/data/g/q"].group.labelControl.value, "Plain");
        }

        function test_switchingLanguage() {
            var arabicName = "\u0627\u0644\u0639\u0631\u0628\u064a\u0629";
            var form = open(formText([["en", "true()"], ["fr"], ["ar"], [arabicName], ["default"]]));
            var label = form.controlNodes["/data/g/q"].group.labelControl;
            compare(label.value, "en");
            compare(form.languageName, Qt.locale("en").nativeLanguageName);
            compare(form.locale.name, "en_US");

            form.language = "fr";
            compare(label.value, "fr");
            compare(form.languageName, "fran\u00e7ais");
            compare(form.locale.name, "fr_FR");
            compare(form.languageDirection, Qt.LeftToRight);
            verify(TestLog.contains("languageChanged: fr languageName: fran\u00e7ais locale: fr_FR"));

            form.language = "ar";
            compare(form.languageDirection, Qt.RightToLeft);
            compare(form.languageName, Qt.locale("ar").nativeLanguageName);
            compare(label.layoutDirection, Qt.RightToLeft);

            // A name in Arabic script that is no locale name: the system's
            // locale, written right to left by the script of the name.
            form.language = arabicName;
            compare(label.value, arabicName);
            compare(form.languageName, arabicName);
            compare(form.locale.name, Qt.locale().name);
            compare(form.languageDirection, Qt.RightToLeft);

            form.language = "default";
            compare(form.languageName, qsTr("Default"));
            compare(form.locale.name, Qt.locale().name);
            compare(form.languageDirection, Qt.locale().textDirection);
            compare(label.value, "default");

            var menu = [];
            form.enumerateLanguages(function (language, name, locale) {
                menu.push([language, name, locale ? locale.name : "none"]);
            });
            compare(menu, [["en", Qt.locale("en").nativeLanguageName, "en_US"], ["fr", "fran\u00e7ais", "fr_FR"],
                           ["ar", Qt.locale("ar").nativeLanguageName, Qt.locale("ar").name], [arabicName, arabicName, Qt.locale().name],
                           ["default", qsTr("Default"), "none"]]);
        }

        // --- Text and media lookups ------------------------------------------------

        function test_textValue_data() {
            var texts = "<text id='t'><value>Plain</value><value form='image'>jr://images/a.png</value></text>"
                    + "<text id='big'><value form='big-image'>Big</value><value form='image'>b.png</value></text>"
                    + "<text id='media'><value form='audio'>s.mp3</value></text>";
            return [
                { tag: "plain text", object: { "@ref": "jr:itext('t')" }, expected: "Plain" },
                { tag: "image form", object: { "@ref": "jr:itext('t')" }, form: "image", expected: "jr://images/a.png" },
                { tag: "other media form is text", object: { "@ref": "jr:itext('big')" }, expected: "Big" },
                { tag: "media only, inline text", object: { "@ref": "jr:itext('media')", "#text": "Inline" },
                  expected: "Inline" },
                { tag: "double quotes", object: { "@ref": "jr:itext(\"t\")", "#text": "Inline" }, expected: "Inline" },
                { tag: "unknown id", object: { "@ref": "jr:itext('none')" }, defaultText: "Fallback",
                  expected: "Fallback", log: "No text for  jr:itext('none')" },
                { tag: "text", object: "As is", expected: "As is" },
                { tag: "missing", object: undefined, expected: "" }
            ].map(function (row) { row.texts = texts; return row; });
        }

        function test_textValue(data) {
            var form = open(formText([["en", "", data.texts]]));
            compare(form.textValue(data.object, data.defaultText, data.form), data.expected);
            if (data.log) {
                verify(TestLog.contains(data.log), data.log);
            }
            compare(form.textId("jr:itext('a')"), "a");
            compare(form.textLookup("jr:itext('t')"), "Plain");
            compare(form.textLookup("jr:itext"), "jr:itext");
        }

        function test_mediaLookups() {
            var sets = [["en", "", "<text id='t'><value>E</value><value form='image'>jr://images/en.png</value>"
                         + "<value form='audio'>jr://audio/en.mp3</value></text>"
                         + "<text id='h'><value>Hint</value><value form='image'>en.png</value></text>"],
                        ["fr", undefined, "<text id='t'><value>F</value><value form='image'>-</value>"
                         + "<value form='audio'>-</value></text>"],
                        ["es", undefined, "<text id='t'><value>S</value></text>"]];
            var form = open(formText(sets, undefined,
                "<group ref='/data/g'><label ref=\"jr:itext('t')\"/>"
                + "<input ref='/data/g/q'><label ref=\"jr:itext('t')\"/><hint ref=\"jr:itext('h')\"/></input></group>"),
                ["en.png", "en.mp3"]);
            var mediaUrl = String(surveyFolder.fileUrl("media/en.png"));
            compare(form.mediaUrl("jr://images/en.png"), mediaUrl);
            compare(form.mediaUrl("en.png"), mediaUrl);
            compare(form.mediaUrl("jr://images/missing.png"), "");
            compare(form.mediaUrl("-"), "-");
            compare(form.mediaUrl(""), "");
            compare(form.mediaUrl(undefined), "");

            var label = form.controlNodes["/data/g/q"].group.labelControl;
            var header = form.controlNodes["/data/g/q"].group.parent.parent.labelControl;
            var hint = form.controlNodes["/data/g/q"].group.hintControl;
            compare(label.imageSource, mediaUrl);
            compare(label.audioSource, String(surveyFolder.fileUrl("media/en.mp3")));
            compare(header.imageSource, mediaUrl);
            // A hint shows no image, even when its translation names one.
            verify(hint.imageSource === undefined);
            // Clicking the label's image shows the label full-screen.
            var image = findItem(label, function (item) { return String(item.source) === mediaUrl; });
            verify(image, "label image");
            findItem(image, function (item) { return item.hasOwnProperty("pressAndHold"); }).clicked(null);
            compare(form.depth, 2);
            verify(form.currentItem.values === label.label);
            form.pop();

            // "-": this language has none, so the default language's is used.
            form.language = "fr";
            compare(label.value, "F");
            compare(header.labelText, "F");
            compare(label.imageSource, mediaUrl);
            compare(form.mediaValue(label.label, "audio"), String(surveyFolder.fileUrl("media/en.mp3")));

            // No media in this language: the image and the audio button go.
            form.language = "es";
            compare(label.imageSource, "");
            compare(label.audioSource, "");
            compare(header.imageSource, "");
        }

        // "-" in the default language too: no media, and no file named "-"
        // is opened.
        function test_noMediaInAnyLanguage() {
            var sets = [["en", "", "<text id='t'><value>E</value><value form='image'>-</value>"
                         + "<value form='audio'>-</value></text>"],
                        ["fr", undefined, "<text id='t'><value>F</value><value form='image'>-</value></text>"]];
            var form = open(formText(sets, undefined,
                "<group ref='/data/g'><input ref='/data/g/q'><label ref=\"jr:itext('t')\"/></input></group>"));
            var label = form.controlNodes["/data/g/q"].group.labelControl;
            ["en", "fr"].forEach(function (language) {
                form.language = language;
                compare(form.mediaValue(label.label, "image"), "", language);
                compare(form.mediaValue(label.label, "audio"), "", language);
                compare(label.imageSource, "", language);
                compare(label.audioSource, "", language);
                verify(!findItem(label, function (item) {
                    return item.hasOwnProperty("source") && String(item.source).slice(-2) === "/-";
                }), language);
            });
        }

        // --- Labels, hints and groups -------------------------------------------------

        function test_labels_data() {
            return [
                { tag: "required", label: "<label>Name</label>", required: true,
                  text: "Name <font color=\"red\">*</font>" },
                { tag: "not required", label: "<label>Name</label>", required: false, text: "Name" },
                { tag: "required without text", label: "<label ref=\"jr:itext('image-only')\"/>", required: true,
                  text: " <font color=\"red\">*</font>" },
                { tag: "no text", label: "<label ref=\"jr:itext('image-only')\"/>", required: false, text: "" }
            ];
        }

        function test_labels(data) {
            var form = open(formText(null, "<bind nodeset='/data/r' type='string'"
                                     + (data.required ? " required='true()'" : "") + "/>",
                                     "<input ref='/data/r'>" + data.label + "<hint> Hint text </hint></input>"));
            var group = form.controlNodes["/data/r"].group;
            compare(group.labelControl.required, data.required);
            compare(group.labelControl.labelText, data.text);
            compare(group.hintControl.hintText, "Hint text");
            var shown = findText(group.labelControl);
            compare(shown.visible, data.text > "");
            compare(shown.textFormat, Text.RichText);
        }

        function findItem(item, test) {
            for (var i = 0; i < item.children.length; i++) {
                var child = item.children[i];
                if (test(child)) {
                    return child;
                }
                var inner = findItem(child, test);
                if (inner) {
                    return inner;
                }
            }
            return null;
        }

        function findText(item) {
            for (var i = 0; i < item.children.length; i++) {
                var child = item.children[i];
                if (child.hasOwnProperty("textFormat") && child.hasOwnProperty("linkActivated")) {
                    return child;
                }
                var inner = findText(child);
                if (inner) {
                    return inner;
                }
            }
            return null;
        }

        // Relevance is the container's and the box's own: a question with its
        // own relevance inside an irrelevant group is not relevant.
        function test_groupRelevance() {
            var binds = "<bind nodeset='/data/r' type='string'/>"
                    + "<bind nodeset='/data/g' relevant=\"/data/r = 'yes'\"/>"
                    + "<bind nodeset='/data/g/q' type='string' required='true()' relevant=\"/data/s != 'hide'\"/>"
                    + "<bind nodeset='/data/s' type='string'/>";
            var body = "<input ref='/data/r'><label>R</label></input><input ref='/data/s'><label>S</label></input>"
                    + "<group ref='/data/g'><label>G</label><input ref='/data/g/q'><label>Q</label></input></group>";
            var form = open(formText(null, binds, body));
            var question = form.controlNodes["/data/g/q"];
            var group = question.group.parent.parent;
            verify(!group.relevant && !group.visible);
            verify(!question.group.relevant);

            form.controlNodes["/data/r"].control.setValue("yes");
            verify(group.relevant && group.visible);
            verify(question.group.relevant);

            form.controlNodes["/data/s"].control.setValue("hide");
            verify(group.relevant);
            verify(!question.group.relevant && !question.group.visible);

            form.controlNodes["/data/s"].control.setValue("");
            form.controlNodes["/data/r"].control.setValue("no");
            verify(!question.group.relevant);
            // Hiding destroys nothing.
            verify(form.controlNodes["/data/g/q"].control === question.control);
            verify(question.control.parent === question.group.contentItems);
            form.controlNodes["/data/r"].control.setValue("yes");
            verify(question.group.relevant && question.group.visible);
        }

        function test_groupWithoutLabelAndFailingRelevance() {
            var binds = "<bind nodeset='/data/g' relevant='nosuchfunction(1)'/>"
                    + "<bind nodeset='/data/g/q' type='string' readonly='true()'/>";
            var form = open(formText(null, binds,
                "<group ref='/data/g'><input ref='/data/g/q'><label>Note</label></input></group>"));
            var group = form.controlNodes["/data/g/q"].group.parent.parent;
            verify(group.relevant && group.visible);
            compare(group.labelControl, undefined);
            verify(form.controlNodes["/data/g/q"].group.flat);
            verify(!group.flat);
        }
    }
}
