import QtQuick 2.15
import QtTest 1.15
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/GridCells.js" as GridCells

// The apps grid, its cards and the apps dialog over real app folders in the
// test's home (the list's local folder): column counts, the title look and
// the code-sample badge, the clicks each card reports, and the dialog's
// refresh on every show, its double click and OK without a choice.
TestCase {
    id: testCase

    name: "AppsGrid"
    width: 700
    height: 600
    visible: true
    when: windowShown

    property real savedScale: 1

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
            infoButtonVisible: true
        }
    }

    Component {
        id: dialogComponent

        AppsDialog {
            appInfoList: apps
        }
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    SignalSpy {
        id: refreshSpy

        target: apps
        signalName: "refreshStart"
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    function makeApp(name, itemInfo) {
        var folder = Velkit.fileFolder(apps.folderPath(AppInfoList.Apps) + "/" + name);
        verify(folder.makePath(folder.path), folder.path);
        verify(folder.writeJsonFile("appinfo.json", { "title": name, "version": { "major": 1, "minor": 0, "micro": 0 } }));
        verify(folder.writeJsonFile("iteminfo.json", itemInfo));
    }

    function initTestCase() {
        savedScale = Velkit.displayScaleFactor;
        Velkit.displayScaleFactor = 1;
        makeApp("Alpha", { "title": "Alpha", "type": "Code Sample", "id": "a".repeat(32) });
        makeApp("Beta", { "title": "Beta", "type": "Native Application" });
        makeApp("Gamma", { "title": "Gamma", "type": "code sample" });
        apps.refresh();
        tryVerify(function () { return apps.filteredApps.length === 3; }, 10000, "three local apps");
    }

    function cleanupTestCase() {
        Velkit.displayScaleFactor = savedScale;
    }

    function cards(grid) {
        var found = [];
        var stack = [grid];
        while (stack.length > 0) {
            var item = stack.pop();
            if (item.objectName === "appItemView")
                found.push(item);
            for (var i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
        }
        return found;
    }

    function cardFor(grid, title) {
        return cards(grid).filter(function (card) { return findChild(card, "titleText").text === title; })[0];
    }

    function test_calcCells_data() {
        return [
            { tag: "600", width: 600, cells: 3 },
            { tag: "650", width: 650, cells: 4 },
            { tag: "420", width: 420, cells: 2 },
            { tag: "100", width: 100, cells: 1 },
            { tag: "0", width: 0, cells: 1 }
        ];
    }

    function test_calcCells(data) {
        compare(GridCells.calcCells(data.width, 200, 8, 1), data.cells);
        var grid = createTemporaryObject(gridComponent, testCase, { width: Math.max(1, data.width) });
        compare(grid.calcCells(data.width), data.cells);
        compare(grid.cells, data.cells);
        compare(grid.cellWidth, Math.floor(Math.max(1, data.width) / data.cells));
        compare(grid.cellHeight, grid.cellWidth);
    }

    function test_titleLooks_data() {
        return [
            { tag: "local", local: true, published: false, color: "#323232", italic: false },
            { tag: "local and published", local: true, published: true, color: "#323232", italic: false },
            { tag: "published only", local: false, published: true, color: "grey", italic: true },
            { tag: "neither", local: false, published: false, color: "black", italic: false }
        ];
    }

    function test_titleLooks(data) {
        compare(GridCells.titleLook(data.local, data.published), { "color": data.color, "italic": data.italic });
    }

    function test_cards() {
        var grid = createTemporaryObject(gridComponent, testCase);
        tryVerify(function () { return cards(grid).length === 3; });
        var alpha = cardFor(grid, "Alpha");
        var beta = cardFor(grid, "Beta");
        var gamma = cardFor(grid, "Gamma");
        compare(findChild(alpha, "codeSampleBadge").visible, true);
        compare(findChild(beta, "codeSampleBadge").visible, false);
        compare(findChild(gamma, "codeSampleBadge").visible, false, "only the exact type");
        compare(String(findChild(alpha, "titleText").color), "#323232");
        compare(findChild(alpha, "titleText").font.italic, false);
        compare(findChild(alpha, "contextButton").visible, true);
        compare(findChild(beta, "cardStatusIndicator").visible, true, "a local app not yet published");
        compare(findChild(alpha, "cardStatusIndicator").visible, false, "published, nothing to report");
        compare(alpha.width, grid.cellWidth);
    }

    function test_clicksSelectAndReport_data() {
        return [
            { tag: "left click", target: "cardMouseArea", button: Qt.LeftButton, reported: Qt.LeftButton },
            { tag: "right click", target: "cardMouseArea", button: Qt.RightButton, reported: Qt.RightButton },
            { tag: "context button", target: "contextMouseArea", button: Qt.LeftButton, reported: Qt.RightButton }
        ];
    }

    function test_clicksSelectAndReport(data) {
        var grid = createTemporaryObject(gridComponent, testCase);
        tryVerify(function () { return cards(grid).length === 3; });
        clickedSpy.target = grid;
        clickedSpy.clear();
        compare(grid.currentIndex, -1);
        compare(grid.currentItem, null);
        var beta = cardFor(grid, "Beta");
        mouseClick(findChild(beta, data.target), 5, 5, data.button);
        compare(clickedSpy.count, 1);
        compare(clickedSpy.signalArguments[0][0].title, "Beta");
        compare(clickedSpy.signalArguments[0][1], data.reported);
        compare(grid.currentItem.title, "Beta");
    }

    function test_dialog() {
        var dialog = createTemporaryObject(dialogComponent, testCase);
        refreshSpy.clear();
        dialog.open();
        compare(refreshSpy.count, 1);
        dialog.close();
        compare(refreshSpy.count, 1, "hiding does not refresh");
        dialog.open();
        compare(refreshSpy.count, 2);

        var view = findChild(dialog, "dialogAppsView");
        verify(view !== null);
        tryVerify(function () { return cards(view).length === 3; });
        acceptedSpy.target = dialog;
        acceptedSpy.clear();
        var gamma = cardFor(view, "Gamma");
        mouseDoubleClickSequence(findChild(gamma, "cardMouseArea"), 10, 10);
        compare(acceptedSpy.count, 1);
        compare(dialog.visible, false);
        compare(dialog.appInfo.title, "Gamma");
    }

    function test_dialogOkWithoutChoice() {
        var dialog = createTemporaryObject(dialogComponent, testCase);
        acceptedSpy.target = dialog;
        acceptedSpy.clear();
        dialog.open();
        // A refresh resets the grid to its first cell (the grid view's rule);
        // the user may leave it without a current cell.
        findChild(dialog, "dialogAppsView").currentIndex = -1;
        dialog.click(StandardButton.Ok);
        compare(acceptedSpy.count, 1);
        compare(dialog.appInfo, null);
    }
}
