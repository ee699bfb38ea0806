import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/IndicatorRules.js" as IndicatorRules

// The status badge: its picture, cursor and click tables with plain data,
// and the badge on real app folders (published and unpublished).
TestCase {
    id: testCase

    name: "StatusIndicator"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: indicatorComponent

        StatusIndicator {}
    }

    Component {
        id: appComponent

        AppInfo {}
    }

    SignalSpy {
        id: clickSpy

        signalName: "clicked"
    }

    function status(published, newer, local) {
        return { "isPublished": published, "isUpdateAvailable": newer, "isUpdatedLocally": local };
    }

    function test_tables_data() {
        var up = "images/uploadIndicator.png";
        var down = "images/downloadIndicator.png";
        return [
            { tag: "no app", status: null, local: true, image: "", cursor: IndicatorRules.ArrowCursor, click: 0 },
            { tag: "unpublished", status: status(false, false, false), local: false, image: up,
              cursor: IndicatorRules.ArrowCursor, click: 0 },
            { tag: "published, nothing new", status: status(true, false, false), local: true, image: "",
              cursor: IndicatorRules.ArrowCursor, click: 0 },
            { tag: "newer on the portal", status: status(true, true, false), local: false, image: down,
              cursor: IndicatorRules.PointingHandCursor, click: 1 },
            { tag: "changed locally, not shown", status: status(true, false, true), local: false, image: "",
              cursor: IndicatorRules.ArrowCursor, click: 0 },
            { tag: "changed locally", status: status(true, false, true), local: true, image: up,
              cursor: IndicatorRules.UpArrowCursor, click: 2 },
            { tag: "newer and changed locally", status: status(true, true, true), local: true, image: down,
              cursor: IndicatorRules.SizeVerCursor, click: 2 },
            { tag: "unpublished and newer", status: status(false, true, false), local: false, image: up,
              cursor: IndicatorRules.PointingHandCursor, click: 1 }
        ];
    }

    function test_tables(data) {
        compare(IndicatorRules.image(data.status, true, data.local), data.image);
        compare(IndicatorRules.cursor(data.status, true, data.local), data.cursor);
        compare(IndicatorRules.cursor(data.status, false, data.local), IndicatorRules.ArrowCursor);
        compare(IndicatorRules.clickStatus(data.status, data.local), data.click);
    }

    function test_cursorNumbersAreQts() {
        compare(IndicatorRules.ArrowCursor, Qt.ArrowCursor);
        compare(IndicatorRules.UpArrowCursor, Qt.UpArrowCursor);
        compare(IndicatorRules.SizeVerCursor, Qt.SizeVerCursor);
        compare(IndicatorRules.PointingHandCursor, Qt.PointingHandCursor);
    }

    function makeApp(name, itemId) {
        var folder = Velkit.fileFolder(Velkit.temporaryFolder.filePath(name));
        verify(folder.makeFolder());
        verify(folder.writeJsonFile("appinfo.json", { "title": name, "version": { "major": 1, "minor": 2, "micro": 3 } }));
        verify(folder.writeJsonFile("iteminfo.json", itemId ? { "id": itemId, "title": name } : { "title": name }));
        return createTemporaryObject(appComponent, testCase, { path: folder.path });
    }

    function test_onRealApps() {
        var unpublished = makeApp("unpublished-app", "");
        var published = makeApp("published-app", "0123456789abcdef0123456789abcdef");
        compare(unpublished.isPublished, false);
        compare(published.isPublished, true);

        var indicator = createTemporaryObject(indicatorComponent, testCase, { showCursor: true });
        compare(indicator.visible, false);
        compare(indicator.width, 20 * Velkit.displayScaleFactor * Velkit.displayScaleFactor);
        compare(indicator.height, indicator.width);

        indicator.appInfo = unpublished;
        compare(indicator.image, "images/uploadIndicator.png");
        compare(indicator.visible, true);
        compare(findChild(indicator, "statusImage").status, Image.Ready, "the picture is among the resources");
        clickSpy.target = indicator;
        clickSpy.clear();
        mouseClick(indicator);
        compare(clickSpy.count, 1);
        compare(clickSpy.signalArguments[0][0], 0);

        indicator.appInfo = published;
        compare(indicator.image, "");
        compare(indicator.visible, false);

        indicator.appInfo = unpublished;
        indicator.appInfo = null;
        compare(indicator.image, "");
        compare(indicator.visible, false);
        compare(indicator.cursor, Qt.ArrowCursor);
    }
}
