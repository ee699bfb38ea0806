import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The steps of the load before the controls are made: the survey's own
// settings from its information file, the form's languages, and the text
// lookups that labels and the schema use.
TestCase {
    id: testCase

    name: "XFormSurveySettings"

    AppStandIn {
        id: app
    }

    PositionSourceManagerStandIn {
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

    Component {
        id: libraryFormComponent

        XForm {
            width: 400
            height: 600
            positionSourceManager: positionManager
            mapSettings.libraryPath: "~/maps one; ;~/maps two"
        }
    }

    function open(folder, surveyName) {
        var form = createTemporaryObject(formComponent, testCase, { source: folder.fileUrl(surveyName + ".xml") });
        compare(form.status, form.statusReady, form.errorMessage);
        return form;
    }

    function surveyWithInfo(info) {
        var folder = FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits"));
        if (info !== undefined) {
            folder.writeJsonFile("visits.info", info);
        }
        return folder;
    }

    // A form of one question whose texts are the translation sets given.
    function translatedForm(translations) {
        return "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'"
                + " xmlns:jr='http://openrosa.org/javarosa'><h:head><model>"
                + (translations ? "<itext>" + translations + "</itext>" : "")
                + "<instance><data><q/></data></instance><bind nodeset='/data/q' type='string'/></model></h:head>"
                + "<h:body><input ref='/data/q'><label ref=\"jr:itext('q:label')\">Inline</label></input>"
                + "</h:body></h:html>";
    }

    function translation(lang, label, extra) {
        return "<translation lang='" + lang + "'" + (extra || "") + "><text id='q:label'><value>" + label
                + "</value></text></translation>";
    }

    function init() {
        TestLog.clear();
    }

    // --- Survey information ---------------------------------------------------

    function test_defaultsWithoutInformation() {
        var form = open(surveyWithInfo(), "visits");
        compare(form.formData.snippetExpression, "");
        verify(Qt.colorEqual(form.style.titleBackgroundColor, "#408c31"));
        compare(form.captureResolution, 640);
        compare(form.mapSettings.zoomLevel, 9);
        compare(form.mapSettings.mapSources.map(function (source) { return source.url; }),
                [Velkit.fileFolder("~/Terrix/My Surveys/Maps").url.toString()]);
        verify(TestLog.contains("refreshImagesInfo {}"));
    }

    function test_displayAndImageSettings() {
        var folder = surveyWithInfo({
            displayInfo: {
                snippetExpression: "${name}",
                style: { textColor: "", toolbarBackgroundColor: "#123456", inputTextColor: "navy",
                         backgroundImage: "paper.png" }
            },
            imagesInfo: { captureResolution: "1280" }
        });
        var form = open(folder, "visits");
        compare(form.formData.snippetExpression, "${name}");
        verify(Qt.colorEqual(form.style.textColor, "black"));
        verify(Qt.colorEqual(form.style.titleBackgroundColor, "#123456"));
        verify(Qt.colorEqual(form.style.inputTextColor, "navy"));
        compare(form.style.backgroundImage, "paper.png");
        // The page shows it from the survey's folder.
        var background = form.initialItem.children[0];
        compare(background.source, folder.fileUrl("paper.png"));
        compare(form.captureResolution, 1280);
    }

    function test_mapSettings_data() {
        return [
            { tag: "zoom text 0", home: { zoomLevel: "0" }, zoomLevel: 9 },
            { tag: "negative zoom", home: { zoomLevel: -3 }, zoomLevel: 9 },
            { tag: "zoom text 12", home: { zoomLevel: "12" }, zoomLevel: 12 },
            { tag: "empty latitude", home: { latitude: "", longitude: "x" }, latitude: 0, longitude: 144.96552 }
        ];
    }

    function test_mapSettings(data) {
        var form = open(surveyWithInfo({ displayInfo: { map: { home: data.home } } }), "visits");
        if (data.zoomLevel !== undefined) {
            compare(form.mapSettings.zoomLevel, data.zoomLevel);
        }
        if (data.latitude !== undefined) {
            compare(form.mapSettings.latitude, data.latitude);
            compare(form.mapSettings.longitude, data.longitude);
        }
    }

    // Map sources: the survey's own (without map package item pages), its
    // media folder, its Maps folder, then the library folders in order.
    function test_mapSources() {
        var folder = surveyWithInfo({
            displayInfo: {
                map: {
                    coordinateFormat: "ddm",
                    defaultType: { name: "Streets" },
                    preview: { zoomLevel: 0, coordinateFormat: "d" },
                    mapTypes: {
                        append: false, sort: true, includeLibrary: "false",
                        mapSources: [{ url: "https://tiles.example.invalid/{z}/{x}/{y}" },
                                     { url: "https://portal.example.invalid/home/item.html" }]
                    }
                }
            }
        });
        folder.makePath("visits-media");
        folder.makePath("Maps");
        var form = createTemporaryObject(libraryFormComponent, testCase, { source: folder.fileUrl("visits.xml") });
        compare(form.status, form.statusReady);
        var settings = form.mapSettings;
        compare(settings.coordinateFormat, "ddm");
        compare(settings.name, "Streets");
        compare(settings.previewZoomLevel, 14);
        compare(settings.previewCoordinateFormat, "d");
        compare(settings.appendMapTypes, false);
        compare(settings.sortMapTypes, true);
        compare(settings.includeLibrary, true);
        compare(settings.mapSources.map(function (source) { return source.url; }), [
            "https://tiles.example.invalid/{z}/{x}/{y}",
            folder.fileUrl("visits-media").toString(),
            folder.fileUrl("Maps").toString(),
            Velkit.fileFolder("~/maps one").url.toString(),
            Velkit.fileFolder("~/maps two").url.toString()
        ]);
        verify(settings.mapSources.slice(1).every(function (source) { return source.recursive === true; }));
        verify(TestLog.contains("Map package item source:"));
    }

    // --- Languages ------------------------------------------------------------------

    // The system's locale in the tests is en_US.
    function test_defaultLanguage_data() {
        return [
            { tag: "marked default", sets: translation("fr", "Nom") + translation("en", "Name", " default='false()'"),
              language: "en", label: "Name" },
            { tag: "last marked wins", sets: translation("fr", "Nom", " default='true()'")
                                            + translation("es", "Nombre", " default='true()'"),
              language: "es", label: "Nombre" },
            { tag: "system locale", sets: translation("fr", "Nom") + translation("en", "Name"),
              language: "en", label: "Name" },
            { tag: "system language", sets: translation("fr", "Nom") + translation("en_GB", "Name (GB)"),
              language: "en_GB", label: "Name (GB)" },
            { tag: "display names", sets: translation("Deutsch", "Name (de)") + translation("Suomi", "Nimi"),
              language: "Deutsch", label: "Name (de)" },
            { tag: "no translations", sets: "", language: "", label: "Inline" }
        ];
    }

    function test_defaultLanguage(data) {
        var form = open(FormFixtures.surveyFolder("texts", translatedForm(data.sets)), "texts");
        compare(form.defaultLanguage, data.language);
        compare(form.language, data.language);
        compare(form.controlNodes["/data/q"].group.labelControl.value, data.label);
        compare(form.schema.fieldNodes["/data/q"].label, data.label);
        compare(form.languages.length, data.sets ? 2 : 0);
    }

    function test_textValue() {
        var form = open(surveyWithInfo(), "visits");
        var hint = { "@ref": "jr:itext('/visit/name:hint')" };
        compare(form.textValue(hint, "", "", "English (en)"), "As written");
        compare(form.textValue(hint, "", "image", "English (en)"), "jr://images/name.png");
        compare(form.textValue(hint), "Comme écrit");
        // A translation without the form asked for gives the plain text.
        compare(form.textValue(hint, "", "image"), "Comme écrit");
        compare(form.textValue("plain"), "plain");
        compare(form.textValue(undefined, "default"), "default");
        compare(form.textValue(null), "");
        compare(form.textValue({ "#text": "inline" }), "inline");

        compare(form.textValue({ "@ref": "jr:itext('missing')", "#text": "inline" }), "inline");
        verify(TestLog.contains("No translation for missing"));
        verify(TestLog.contains("No text for  jr:itext('missing')"));
        compare(form.textValue(hint, "none", "", "Klingon"), "none");
        verify(TestLog.contains("No translation set found Klingon"));

        compare(form.textId("jr:itext('a:label')"), "a:label");
        compare(form.textId("jr:itext(\"a:label\")"), "jr:itext(\"a:label\")");
        compare(form.textLookup("jr:itext('/visit/name:label')"), "Nom");
        compare(form.textLookup("Just text"), "Just text");
        compare(form.findTranslationSet("English (en)")["@lang"], "English (en)");
    }

    // Each text function of the form, called on the form itself (not on the
    // text helper behind it): a function lost in a split of the form shows
    // here as a TypeError.
    function test_textFunctionsOfTheForm() {
        var folder = surveyWithInfo();
        folder.makePath("visits-media");
        folder.writeTextFile("visits-media/name.png", "png");
        var form = open(folder, "visits");
        var hint = { "@ref": "jr:itext('/visit/name:hint')" };

        form.initializeLanguages();
        compare(form.defaultLanguage, "Français (fr)");
        compare(form.languages, ["English (en)", "Français (fr)"]);
        var menu = [];
        form.enumerateLanguages(function (language, languageName) { menu.push(language + "=" + languageName); });
        compare(menu, ["English (en)=English (en)", "Français (fr)=Français (fr)"]);

        compare(form.textValue(hint, "", "", "English (en)"), "As written");
        compare(form.textLookup("jr:itext('/visit/name:label')"), "Nom");
        compare(form.textId("jr:itext('/visit/name:hint')"), "/visit/name:hint");
        compare(form.findTranslationSet("English (en)")["@lang"], "English (en)");
        compare(form.findTranslation("/visit/name:label", "English (en)").value, "Name");
        compare(form.findTranslation("/visit/name:label").value, "Nom");
        compare(form.findTranslation("missing", "English (en)"), null);
        verify(TestLog.contains("No translation for missing"));

        var media = folder.fileUrl("visits-media/name.png").toString();
        compare(String(form.mediaUrl("jr://images/name.png")), media);
        compare(form.mediaUrl("jr://images/-"), "-");
        compare(form.mediaUrl("jr://images/gone.png"), "");
        form.language = "English (en)";
        compare(String(form.mediaValue(hint, "image")), media);
    }

    // A value list whose first entry has a media form of its own is read as
    // the text when no form is asked for.
    function test_otherMediaForms() {
        var sets = "<translation lang='en'><text id='q:label'><value form='big-image'>big.png</value>"
                + "<value form='image'>small.png</value></text></translation>";
        var form = open(FormFixtures.surveyFolder("texts", translatedForm(sets)), "texts");
        var label = { "@ref": "jr:itext('q:label')" };
        compare(form.textValue(label), "big.png");
        compare(form.textValue(label, "", "image"), "small.png");
        // Without an audio value and an inline text: the empty text.
        compare(form.textValue(label, "", "audio"), "");
    }
}
