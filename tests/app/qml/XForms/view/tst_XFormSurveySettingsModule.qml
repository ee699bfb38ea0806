import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/XFormSurveySettings.js" as SurveySettings

// The survey's own settings read into plain changes (XFormSurveySettings.js).
// tst_XFormSurveySettings opens forms with ".info" files.
TestCase {
    name: "XFormSurveySettingsModule"

    function init() {
        TestLog.clear();
    }

    function test_styleChanges() {
        compare(SurveySettings.styleChanges(undefined), []);
        compare(SurveySettings.styleChanges({
            textColor: "red", toolbarTextColor: "white", inputTextColor: "", backgroundImage: "bg.png", other: "x"
        }), [["textColor", "red"], ["backgroundImage", "bg.png"], ["titleTextColor", "white"]]);
        ["../bg.png", "/etc/bg.png", "C:bg.png", "~/bg.png", "sub\\bg.png", ".."].forEach(function (name) {
            compare(SurveySettings.styleChanges({ backgroundImage: name }), [], name);
        });
        verify(TestLog.contains("Background image is not a file of the survey's folder: ../bg.png"));
    }

    function test_mapChanges() {
        var defaults = { defaultZoomLevel: 9, defaultPreviewZoomLevel: 14 };
        compare(SurveySettings.mapChanges(undefined, defaults), {});
        compare(SurveySettings.mapChanges({
            coordinateFormat: "dm", defaultType: { name: "Topo" },
            home: { latitude: "-37.5", longitude: 145, zoomLevel: 0 },
            preview: { zoomLevel: "16", coordinateFormat: "" },
            mapTypes: { append: true, sort: "yes", includeLibrary: false }
        }, defaults), {
            coordinateFormat: "dm", name: "Topo", latitude: -37.5, longitude: 145, zoomLevel: 9,
            previewZoomLevel: 16, appendMapTypes: true, includeLibrary: false
        });
        compare(SurveySettings.mapChanges({ home: { latitude: "north" }, preview: { zoomLevel: -1 } }, defaults),
                { previewZoomLevel: 14 });
    }

    function test_webMapSources() {
        var web = { url: "https://tiles.example.org/{z}/{x}/{y}.png" };
        compare(SurveySettings.webMapSources({ mapTypes: { mapSources: [
            web, { url: "file:///maps/local.tpk" }, null, { url: "https://example.org/home/item.html?id=1" }
        ] } }), [web]);
        verify(TestLog.contains("Map source is not a web address:"));
        verify(TestLog.contains("Map package item source:"));
        compare(SurveySettings.webMapSources({ mapTypes: { mapSources: "none" } }), []);
    }

    function test_libraryFoldersAndCaptureResolution() {
        compare(SurveySettings.libraryFolders(" /a ; ;/b"), ["/a", "/b"]);
        compare(SurveySettings.libraryFolders(undefined), []);
        compare(SurveySettings.captureResolution({ captureResolution: "1024" }), 1024);
        compare(SurveySettings.captureResolution({}), undefined);
        compare(SurveySettings.captureResolution(null), undefined);
    }
}
