import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// The apps grid over a list of 1,000 real app folders (a folder of their
// own): the grid makes cards only for the cells in view, and a card far
// down the list still reports its own app.
TestCase {
    id: testCase

    name: "AppsGridLarge"
    width: 700
    height: 600
    visible: true
    when: windowShown

    readonly property int count: 1000

    QtObject {
        id: toolConfig

        property color highlightColor: "#8000b2ff"
    }

    AppInfoList {
        id: apps
    }

    Component {
        id: gridComponent

        AppsGridView {
            width: 600
            height: 500
            appInfoList: apps
        }
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    function initTestCase() {
        var root = Velkit.temporaryFolder.filePath("many-apps");
        var folder = Velkit.fileFolder(root);
        verify(folder.makePath(root));
        for (var i = 0; i < count; ++i) {
            var name = "app-" + ("000" + i).slice(-4);
            var app = Velkit.fileFolder(root + "/" + name);
            verify(app.makePath(app.path));
            verify(app.writeJsonFile("appinfo.json", { "title": name, "version": { "major": 1, "minor": 0, "micro": 0 } }));
        }
        apps.searchPaths = [root];
        apps.refresh();
        tryCompare(apps.filteredApps, "length", count, 60000);
    }

    function test_aThousandApps() {
        var grid = createTemporaryObject(gridComponent, testCase);
        var view = findChild(grid, "appsGridView");
        tryCompare(view, "count", count);
        var made = 0;
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            if (view.contentItem.children[i].objectName === "appItemView")
                made += 1;
        }
        verify(made < 100, made + " cards made for a view of a few rows");
        view.positionViewAtEnd();
        waitForRendering(grid);
        var last = null;
        for (var j = 0; j < view.contentItem.children.length; ++j) {
            var card = view.contentItem.children[j];
            if (card.objectName === "appItemView" && card.visible && (last === null || card.y > last.y))
                last = card;
        }
        verify(last !== null, "cards are made at the end");
        clickedSpy.target = grid;
        mouseClick(findChild(last, "cardMouseArea"), 5, 5);
        compare(clickedSpy.count, 1);
        verify(grid.currentIndex >= count - grid.cells, grid.currentIndex);
        compare(clickedSpy.signalArguments[0][0], apps.filteredApps[grid.currentIndex]);
        compare(findChild(last, "titleText").text, grid.currentItem.title);
    }
}
