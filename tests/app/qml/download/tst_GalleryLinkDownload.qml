import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/XForms/storage"
import "../../../../app/qml/template"
import "../Portal"

// A link to a survey that is not on the device, end to end against the
// portal stand-in: the gallery hands it to its panel, the panel downloads the
// survey, and the gallery opens it as a new record with the link's values.
Item {
    id: root

    width: 800
    height: 600

    // What the gallery reads of the shell.
    Item {
        id: app

        property var openParameters: null
        property alias portal: portal
        property string fontFamily: "DejaVu Sans"
        property color textColor: "#4c4c4c"
        property color backgroundColor: "#efeeef"
        property url backgroundImage: ""
        property color titleBarTextColor: "white"
        property color titleBarBackgroundColor: "#31872e"
        property QtObject info: QtObject {
            function propertyValue(name, defaultValue) {
                return defaultValue;
            }
        }

        anchors.fill: parent

        StackView {
            id: stackView

            anchors.fill: parent
        }
    }

    Portal {
        id: portal

        function signInAction(reason, callback) {
        }
    }

    XFormsFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/gallery-link/My Surveys"
    }

    XFormsDatabase {
        id: surveysDatabase
    }

    FileFolder {
        id: workFolder

        path: Velkit.standardPaths.writableLocation(StandardPaths.TempLocation)
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Component {
        id: galleryComponent

        SurveysGalleryPage {
        }
    }

    Component {
        id: downloadSurveysPage

        Item {
        }
    }

    SignalSpy {
        id: selectedSpy

        signalName: "selected"
    }

    TestCase {
        id: testCase

        name: "GalleryLinkDownload"
        when: windowShown

        function initTestCase() {
            portal.portalUrl = standIn.url;
            surveysFolder.makeFolder();
            Velkit.offlineStoragePath = surveysFolder.path;
            surveysDatabase.initialize();
        }

        property var gallery

        function init() {
            app.openParameters = null;
            gallery = stackView.push({ item: galleryComponent, immediate: true });
            selectedSpy.target = gallery;
            selectedSpy.clear();
        }

        function cleanup() {
            stackView.clear();
        }

        function addItem(title) {
            var itemId = "linked" + Velkit.createUuidString(2).replace(/-/g, "");
            var folder = String(Qt.resolvedUrl("data/trees")).replace(/^file:\/\//, "");
            standIn.call("POST", "/_server/items", { items: [{ id: itemId, title: title, access: "public",
                                                               dataFolder: folder }] });
            return itemId;
        }

        function test_linkDownloadsThenOpensSurvey() {
            var itemId = addItem("Linked trees");
            var panel = findChild(gallery, "openParametersPanel");
            verify(!panel.enabled);

            var parameters = { itemid: itemId, "field:height": "12" };
            app.openParameters = parameters;
            verify(panel.enabled);
            tryCompare(selectedSpy, "count", 1, 10000);

            var formPath = surveysFolder.filePath(itemId + "/trees.xml");
            compare(selectedSpy.signalArguments[0][0], formPath);
            compare(selectedSpy.signalArguments[0][1], true);
            compare(selectedSpy.signalArguments[0][2], -1);
            compare(selectedSpy.signalArguments[0][3], parameters);
            compare(app.openParameters, null);
            verify(!panel.visible);
            compare(findChild(gallery, "galleryView").count, 1);
            compare(standIn.requests("/content/items/" + itemId + "/data").length, 1);
        }

        // A second link while the first one's survey downloads waits for the
        // download; then its own survey is fetched and opened.
        function test_linkDuringDownloadWaits() {
            var first = addItem("First");
            var second = addItem("Second");
            var panel = findChild(gallery, "openParametersPanel");
            var secondParameters = { itemId: second };
            var arrived = false;
            var arrive = function () {
                if (panel.downloading && !arrived) {
                    arrived = true;
                    app.openParameters = secondParameters;
                }
            };
            panel.downloadingChanged.connect(arrive);
            app.openParameters = { itemId: first };
            tryCompare(selectedSpy, "count", 1, 10000);
            panel.downloadingChanged.disconnect(arrive);

            verify(arrived);
            compare(selectedSpy.signalArguments[0][0], surveysFolder.filePath(second + "/trees.xml"));
            compare(selectedSpy.signalArguments[0][3], secondParameters);
            verify(surveysFolder.fileExists(first + "/trees.xml"));
            compare(app.openParameters, null);
            wait(100);
            compare(selectedSpy.count, 1);
        }
    }
}
