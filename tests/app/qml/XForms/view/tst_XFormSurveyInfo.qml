import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// What a survey's information file may point the form at: a background image
// only inside the survey's folder, map sources only on the web (local maps
// come from the survey's own folders and the map library).
TestCase {
    id: testCase

    name: "XFormSurveyInfo"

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
            mapSettings.includeLibrary: false
        }
    }

    function open(info) {
        var folder = FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits"));
        folder.writeJsonFile("visits.info", info);
        var form = createTemporaryObject(formComponent, testCase, { source: folder.fileUrl("visits.xml") });
        compare(form.status, form.statusReady, form.errorMessage);
        return form;
    }

    function init() {
        TestLog.clear();
    }

    function test_backgroundImage_data() {
        return [
            { tag: "bare name", name: "paper.png", kept: true },
            { tag: "step up", name: "../paper.png", kept: false },
            { tag: "absolute", name: "/etc/paper.png", kept: false },
            { tag: "sub folder", name: "media/paper.png", kept: false },
            { tag: "backslash", name: "..\\paper.png", kept: false },
            { tag: "url", name: "http://example.invalid/paper.png", kept: false },
            { tag: "home", name: "~paper.png", kept: false },
            { tag: "dots", name: "..", kept: false }
        ];
    }

    function test_backgroundImage(data) {
        var form = open({ displayInfo: { style: { backgroundImage: data.name, textColor: "navy" } } });
        compare(form.style.backgroundImage, data.kept ? data.name : "");
        verify(Qt.colorEqual(form.style.textColor, "navy"));
        compare(TestLog.contains("Background image is not a file of the survey's folder:"), !data.kept);
    }

    function test_mapSourceSchemes() {
        var form = open({ displayInfo: { map: { mapTypes: { mapSources: [
            { url: "https://tiles.example.invalid/a" },
            { url: "file:///etc" },
            { url: "HTTP://tiles.example.invalid/b" },
            { url: "javascript:alert(1)" },
            { name: "no url" },
            null
        ] } } } });
        compare(form.mapSettings.mapSources.map(function (source) { return source.url; }),
                ["https://tiles.example.invalid/a", "HTTP://tiles.example.invalid/b"]);
        compare(TestLog.count("Map source is not a web address:"), 4);
    }
}
