import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/Controls"

TestCase {
    id: testCase

    name: "FontManager"

    Component {
        id: fontManagerComponent

        FontManager {}
    }

    Component {
        id: textComponent

        Text {
            text: "Tally"
        }
    }

    function linesStartingWith(prefix) {
        return consoleLog.messages.filter(function (line) {
            return line.indexOf("debug: " + prefix) === 0;
        });
    }

    // The folder holds DejaVu Sans (two files, one with an upper-case
    // extension) and DejaVu Serif (two files); a ".ttf.off" file, a text
    // file and a font in a sub-folder must not load.
    function test_registersEveryFontFileOfTheFolder() {
        consoleLog.clear();
        var fontManager = createTemporaryObject(fontManagerComponent, testCase,
                                                { "folder.url": Qt.resolvedUrl("data/fonts") });
        tryVerify(function () { return fontManager.families.length === 2; }, 5000);
        wait(50);

        compare(fontManager.families, ["DejaVu Sans", "DejaVu Serif"]);
        compare(linesStartingWith("Loading font files from:"),
                ["debug: Loading font files from: " + Qt.resolvedUrl("data/fonts")]);
        compare(linesStartingWith("Loading font file:"), [
                    "debug: Loading font file: DejaVuSans-Bold.TTF",
                    "debug: Loading font file: DejaVuSans.ttf",
                    "debug: Loading font file: DejaVuSerif-Bold.ttf",
                    "debug: Loading font file: DejaVuSerif.ttf"]);
        compare(linesStartingWith("Loaded font family:"), [
                    "debug: Loaded font family: DejaVu Sans",
                    "debug: Loaded font family: DejaVu Serif"]);
    }

    function test_registeredFamilyDrawsTexts() {
        var fontManager = createTemporaryObject(fontManagerComponent, testCase,
                                                { "folder.url": Qt.resolvedUrl("data/fonts") });
        tryVerify(function () { return fontManager.families.length === 2; }, 5000);
        var text = createTemporaryObject(textComponent, testCase, { "font.family": "DejaVu Serif" });
        var fallback = createTemporaryObject(textComponent, testCase, { "font.family": "No Such Family" });
        verify(text.implicitWidth > 0);
        verify(text.implicitWidth !== fallback.implicitWidth);
    }

    function test_addFamilyKeepsEachNameOnce() {
        var fontManager = createTemporaryObject(fontManagerComponent, testCase,
                                                { "folder.url": Qt.resolvedUrl("data/no-such-folder") });
        fontManager.addFamily("A");
        fontManager.addFamily("B");
        fontManager.addFamily("A");
        compare(fontManager.families, ["A", "B"]);
    }

    // By default the folder is "fonts" beside the component's file; the
    // build ships no font files there, so only the first line is logged.
    function test_defaultFolderWithoutFonts() {
        consoleLog.clear();
        var fontManager = createTemporaryObject(fontManagerComponent, testCase);
        compare(String(fontManager.folder.url), Qt.resolvedUrl("../../../../app/qml/Controls/fonts"));
        compare(linesStartingWith("Loading font files from:").length, 1);
        wait(100);
        compare(fontManager.families, []);
        compare(linesStartingWith("Loading font file:"), []);
    }

    // The folder is listed when loadFonts() runs, so a folder set afterwards
    // has its files registered by the next call.
    function test_loadFontsAfterTheFolderChanges() {
        var fontManager = createTemporaryObject(fontManagerComponent, testCase,
                                                { "folder.url": Qt.resolvedUrl("data/no-such-folder") });
        consoleLog.clear();
        fontManager.folder.url = Qt.resolvedUrl("data/fonts");
        fontManager.loadFonts();
        compare(linesStartingWith("Loading font file:").length, 4);
        tryVerify(function () { return fontManager.families.length === 2; }, 5000);
        compare(fontManager.families, ["DejaVu Sans", "DejaVu Serif"]);
    }
}
