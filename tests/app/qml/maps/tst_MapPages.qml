import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../Portal"
import "../support"
import "../support/Find.js" as Find

// The map library page and a survey's map download page: the rows they list,
// and a row's download and deletion through the page's panels.
Item {
    id: root

    width: 480
    height: 800

    AppStandIn {
        id: app

        readonly property string kDefaultMapLibraryPath: "~/Terrix/My Surveys/Maps"
        property string mapLibraryPaths: kDefaultMapLibraryPath
        property var portal: testPortal
    }

    Portal {
        id: testPortal
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    StackView {
        id: stack

        anchors.fill: parent
        delegate: PageViewDelegate {
            duration: 0
        }
    }

    Component {
        id: libraryComponent

        MapLibraryPage {}
    }

    Component {
        id: downloadComponent

        DownloadMapsPage {}
    }

    TestCase {
        id: testCase

        name: "MapPages"
        when: windowShown

        property int serial: 0
        property FileFolder base

        function initTestCase() {
            testPortal.portalUrl = standIn.url;
            testPortal.setUser("surveyor", "s3cret pass");
            tryCompare(testPortal, "signedIn", true, 10000);
        }

        function init() {
            serial++;
            base = Velkit.fileFolder(Velkit.temporaryFolder.filePath("mappages-" + serial + "-" + Velkit.createUuidString(2)));
            verify(base.makeFolder());
        }

        function cleanup() {
            stack.clear();
            base.removeFolder();
        }

        // The list's rows top to bottom, once every row is made and placed.
        function rows(page) {
            var view = findChild(page, "packageList");
            var made = [];
            tryVerify(function () {
                made = Find.all(view.contentItem, "").filter(function (item) { return item.hasOwnProperty("mapPackage"); })
                        .sort(function (a, b) { return a.y - b.y; });
                return made.length >= view.count && made.every(function (row, i) { return i === 0 || row.y > made[i - 1].y; });
            }, 5000, "the rows are not placed");
            return made;
        }

        // Online the rows ask the portal themselves.
        function askPortal(rows) {
            if (!Velkit.network.isOnline) {
                rows.forEach(function (row) { row.mapPackage.requestItemInfo(); });
            }
        }

        function addItem(members) {
            var item = { id: "lib" + serial + "x" + Velkit.createUuidString(2).replace(/-/g, ""), title: "Town <i>streets</i>",
                         type: "Tile Package", sharedWith: ["surveyor"], modified: 1600000000000, size: 1048576,
                         spatialReference: "WGS_1984_Web_Mercator_Auxiliary_Sphere",
                         dataEntries: [{ name: "conf.xml", text: "<tiles/>" }] };
            for (var key in members)
                item[key] = members[key];
            standIn.call("POST", "/_server/items", { items: [item] });
            return item;
        }

        // Empty and padded parts of the folder list; only "*.tpk" of each
        // folder itself; the same name in two folders is two rows.
        function test_libraryRows() {
            var first = base.folder("first");
            var second = base.folder("second");
            verify(first.folder("sub").makeFolder());
            verify(second.makeFolder());
            first.writeTextFile("x1.tpk", "x");
            first.writeTextFile("notes.txt", "x");
            first.folder("sub").writeTextFile("deep.tpk", "x");
            second.writeTextFile("x1.tpk", "x");
            second.writeTextFile("a.b.tpk", "x");
            app.mapLibraryPaths = "  " + first.path + " ;;" + second.path + ";" + base.filePath("missing") + ";";
            testPortal.portalUrl = "http://127.0.0.1:9";

            var page = stack.push({ item: libraryComponent, immediate: true });
            compare(page.title, "Map Library");
            var entries = [];
            for (var i = 0; i < page.mapPackages.count; i++)
                entries.push(page.mapPackages.get(i));
            compare(entries.map(function (e) { return e.localUrl; }),
                    [first.fileUrl("x1.tpk").toString(), second.fileUrl("a.b.tpk").toString(), second.fileUrl("x1.tpk").toString()]);
            compare(entries.map(function (e) { return e.itemId; }), ["x1", "a", "x1"]);
            compare(entries[1].name, "a");
            compare(entries[1].description, "a.b.tpk");
            verify(entries[1].storeInLibrary);
            verify(String(entries[1].thumbnailUrl).match(/template\/images\/map-thumbnail\.png$/));

            var shown = rows(page);
            compare(shown.length, 3);
            shown.forEach(function (row) {
                verify(!findChild(row, "libraryBadge").visible);
            });
            compare(findChild(shown[1], "titleText").text, "a");
            testPortal.portalUrl = standIn.url;
        }

        // The one menu entry follows the sign-in; the user's name stays text.
        function test_libraryMenu() {
            app.mapLibraryPaths = base.path;
            var page = stack.push({ item: libraryComponent, immediate: true });
            var item = page.actionButton.menu.items[0];
            compare(item.text, "Sign out Sam Surveyor");
            verify(item.visible);
        }

        function surveyWithMaps(libraryItem, surveyItem) {
            var survey = base.folder("survey");
            verify(survey.makeFolder());
            survey.writeTextFile("Trees.xml", "<h:html/>");
            survey.writeJsonFile("Trees.info", { displayInfo: { map: { mapTypes: { mapSources: [
                { url: "https://maps.example.test/home/item.html?id=" + libraryItem.id, name: "Library map" },
                { url: "https://maps.example.test/home/item.html?id=" + surveyItem.id, storeInLibrary: false }
            ] } } } });
            app.mapLibraryPaths = base.filePath("library") + ";" + base.filePath("other");
            return survey.filePath("Trees.xml");
        }

        // Download and delete from the rows; the badge marks library packages.
        function test_downloadPage() {
            var libraryItem = addItem({ thumbnail: "thumbnail/town.png" });
            var surveyItem = addItem({ title: "Survey map" });
            var page = stack.push({ item: downloadComponent, properties: { surveyPath: surveyWithMaps(libraryItem, surveyItem) },
                                    immediate: true });
            compare(page.title, "Download Maps");
            var shown = rows(page);
            compare(shown.length, 2);
            verify(findChild(shown[0], "libraryBadge").visible);
            verify(!findChild(shown[1], "libraryBadge").visible);
            compare(findChild(shown[1], "titleText").text, surveyItem.id);

            askPortal(shown);
            tryCompare(shown[1].mapPackage, "name", "Survey map", 10000);
            tryCompare(findChild(shown[1], "titleText"), "text", "Survey map");

            // The portal's thumbnail of a shared item, fetched with the
            // token in the body.
            var row = shown[0];
            tryVerify(function () { return row.mapPackage.onlineAvailable; }, 10000);
            verify(row.portalPicture);
            tryVerify(function () { return findChild(row, "portalPicture").visible; }, 10000);
            var fetched = standIn.lastRequest("/info/thumbnail/town.png");
            compare(fetched.query || "", "");
            verify(standIn.form(fetched).token.length > 0);
            var progressPanel = findChild(page, "progressPanel");
            row.download();
            compare(progressPanel.title, "Downloading Map Package");
            compare(progressPanel.message, "Town <i>streets</i>");
            tryVerify(function () { return row.mapPackage.isLocal; }, 10000);
            verify(!progressPanel.visible);
            var library = base.folder("library");
            verify(library.fileExists(libraryItem.id + ".tpk"));
            verify(library.fileExists(libraryItem.id + ".iteminfo"));
            verify(findChild(row, "deleteButton").visible);
            verify(findChild(row, "localSizeText").visible);
            compare(findChild(row, "localSizeText").text, "0.0 mb");
            verify(!row.portalPicture);
            compare(String(findChild(row, "picture").source), library.fileUrl(libraryItem.id + ".thumbnail").toString());

            var confirmPanel = findChild(page, "confirmPanel");
            row.confirmDelete();
            compare(confirmPanel.title, "Delete Map Package");
            compare(confirmPanel.text, "This action will delete the map package <b>Town &lt;i&gt;streets&lt;/i&gt;</b> from this device.");
            compare(confirmPanel.question, "Are you sure you want to delete the map package?");
            confirmPanel.button1Callback();
            verify(!row.mapPackage.isLocal);
            verify(!library.fileExists(libraryItem.id + ".tpk"));
            compare(rows(page).length, 2);
            verify(!findChild(row, "deleteButton").visible);
            compare(findChild(row, "downloadButton").visible, Velkit.network.isOnline);
        }

        function test_failedDownloadShowsTheError() {
            var libraryItem = addItem({ failures: { data: { status: 500 } } });
            var surveyItem = addItem({});
            var page = stack.push({ item: downloadComponent, properties: { surveyPath: surveyWithMaps(libraryItem, surveyItem) },
                                    immediate: true });
            var row = rows(page)[0];
            askPortal([row]);
            tryVerify(function () { return row.mapPackage.onlineAvailable; }, 10000);
            row.download();
            var messagePanel = findChild(findChild(page, "progressPanel"), "messagePanel");
            tryVerify(function () { return messagePanel.visible; }, 10000);
            compare(messagePanel.title, "Download Map Package Error");
            verify(!row.mapPackage.isLocal);
        }
    }
}
