import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/template/CPCL.js" as CPCL

TestCase {
    name: "CPCL"

    property var lines: []

    function record(text) {
        lines.push(text === undefined ? "<none>" : text);
    }

    function init() {
        lines = [];
        CPCL.setSendLine(record);
    }

    function cleanupTestCase() {
        CPCL.setSendLine(CPCL.logLine);
    }

    function field(label, value, type, styleType) {
        return { name: label.toLowerCase(), printLabel: label, printValue: value, value: value, type: type || "string",
                 printStyle: styleType === undefined ? {} : { type: styleType } };
    }

    readonly property var head: ["! U1 BEGIN-PAGE", "! 0 203 203 8 1", "BOX 0 0 384 4 4", "PRINT",
        "! U1 SETBOLD 0", "! U1 SETLP 4 0 47", "Tree survey"]
    readonly property var tail: ["! 0 203 203 8 1", "BOX 0 0 384 4 4", "PRINT", "<none>", "! U1 END-PAGE"]
    readonly property var species: ["! U1 SETBOLD 0", "! U1 SETLP 7 0 24", "Species:", "! U1 SETBOLD 0",
        "! U1 SETLP 7 1 48", "Oak"]
    readonly property var tag: ["! U1 SETBOLD 0", "! U1 SETLP 7 0 24", "Tag:", "! U1 SETBOLD 0", "! U1 SETLP 7 1 48"]

    function test_printSurvey_data() {
        return [
            { tag: "qr", styleType: "qr", value: "T-17",
              expected: ["! 0 203 203 300 1", "TEXT 7 0 0 0 T-17", "BARCODE QR 0 30 M 2 U 8", "MA,T-17", "ENDQR", "PRINT"] },
            { tag: "no style type", styleType: undefined, value: "T-17", expected: ["T-17"] },
            { tag: "null style type", styleType: null, value: "T-17", expected: ["T-17"] },
            { tag: "code 128", styleType: "code128", value: "T-17",
              expected: ["! 0 203 203 80 1", "CENTER", "BARCODE-TEXT 7 0 5", "BARCODE 128 1 1 50 0 0 T-17",
                         "BARCODE-TEXT OFF", "PRINT"] },
            { tag: "empty bar code", styleType: "qr", value: "", expected: [] },
            { tag: "bar code 0", styleType: "code128", value: 0, expected: [] },
            { tag: "line break in QR data", styleType: "qr", value: "T-17\r\n! U1 do \"device.reset\" \"\"",
              expected: ["! 0 203 203 300 1", "TEXT 7 0 0 0 T-17! U1 do \"device.reset\" \"\"",
                         "BARCODE QR 0 30 M 2 U 8", "MA,T-17! U1 do \"device.reset\" \"\"", "ENDQR", "PRINT"] },
            { tag: "line break in bar code", styleType: "x", value: "A\nB\x1b",
              expected: ["! 0 203 203 80 1", "CENTER", "BARCODE-TEXT 7 0 5", "BARCODE 128 1 1 50 0 0 AB",
                         "BARCODE-TEXT OFF", "PRINT"] }
        ];
    }

    // The worked example: 29 lines with a QR code, and its variants.
    function test_printSurvey(data) {
        CPCL.printSurvey({ title: "Tree survey",
                           printFields: [field("Species", "Oak"), field("Tag", data.value, "barcode", data.styleType)] });
        compare(lines, head.concat(species, tag, data.expected, tail));
    }

    function test_noEntries() {
        CPCL.printSurvey({ title: "Tree survey", printFields: [] });
        compare(lines.length, 12);
        compare(lines, head.concat(tail));
    }

    // Record texts never become commands or extra control codes.
    function test_textLines_data() {
        return [
            { tag: "empty", value: "", expected: [""] },
            { tag: "number 0", value: 0, expected: [0] },
            { tag: "CR LF", value: "a\r\nb", expected: ["a", "b"] },
            { tag: "LF and CR", value: "a\nb\rc", expected: ["a", "b", "c"] },
            { tag: "command", value: "x\n! 0 203 203 80 99", expected: ["x", " ! 0 203 203 80 99"] },
            { tag: "escape", value: "\x1bV\x1bh ok\t", expected: ["Vh ok"] },
            { tag: "bang after control", value: "\x1b!x", expected: [" !x"] },
            { tag: "plain", value: "Jörg's oak", expected: ["Jörg's oak"] }
        ];
    }

    function test_textLines(data) {
        compare(CPCL.textLines(data.value), data.expected);
    }

    function test_textsInRecord() {
        CPCL.printSurvey({ title: "!Title\nsecond", printFields: [field("A\r\nB", "v1\n!PRINT"), field("Zero", 0)] });
        compare(lines.slice(6, 8), [" !Title", "second"]);
        compare(lines.slice(10, 12), ["A", "B:"]);
        compare(lines.slice(14, 16), ["v1", " !PRINT"]);
        compare(lines[21], 0);
    }

    function test_commands_data() {
        return [
            { tag: "startLabel()", run: function () { CPCL.startLabel(); }, expected: ["! 0 203 203 80 1"] },
            { tag: "startLabel(0, 0)", run: function () { CPCL.startLabel(0, 0); }, expected: ["! 0 203 203 80 1"] },
            { tag: "startLabel(120, 3)", run: function () { CPCL.startLabel(120, 3); }, expected: ["! 0 203 203 120 3"] },
            { tag: "printHLine(0)", run: function () { CPCL.printHLine(0); },
              expected: ["! 0 203 203 4 1", "BOX 0 0 384 2 2", "PRINT"] },
            { tag: "box()", run: function () { CPCL.box(); }, expected: ["BOX 0 0 384 80 2"] },
            { tag: "box(1,2,3,4,5)", run: function () { CPCL.box(1, 2, 3, 4, 5); }, expected: ["BOX 1 2 3 4 5"] },
            { tag: "setFont()", run: function () { CPCL.setFont(); }, expected: ["! U1 SETLP 0 0 9"] },
            { tag: "setFont(4, 0)", run: function () { CPCL.setFont(4, 0); }, expected: ["! U1 SETLP 4 0 47"] },
            { tag: "setFont(4, 2, 60)", run: function () { CPCL.setFont(4, 2, 60); }, expected: ["! U1 SETLP 4 2 60"] },
            { tag: "setFont(3, 0, 30)", run: function () { CPCL.setFont(3, 0, 30); }, expected: ["! U1 SETLP 3 0 30"] },
            { tag: "setBold()", run: function () { CPCL.setBold(); }, expected: ["! U1 SETBOLD 0"] },
            { tag: "setBold(2)", run: function () { CPCL.setBold(2); }, expected: ["! U1 SETBOLD 2"] },
            { tag: "beginPage", run: function () { CPCL.beginPage(); }, expected: ["! U1 BEGIN-PAGE"] },
            { tag: "text", run: function () { CPCL.text(4, 0, 10, 20, "a\r\nb"); }, expected: ["TEXT 4 0 10 20 ab"] },
            { tag: "scaleToFit", run: function () { CPCL.scaleToFit(5, 0, 0, 0, 0, "x"); },
              expected: ["SCALE-TO-FIT 5 384 80 0 0 x"] },
            { tag: "reset", run: function () { CPCL.reset(); },
              expected: ["", "! U1 do \"device.reset\" \"\"", "\x1bh"] },
            { tag: "test", run: function () { CPCL.test(); },
              expected: ["! U1 BEGIN-PAGE", "Printer Test", "dpi: 203", "pageWidthDots:384", "! U1 END-PAGE",
                         "\x1bh", "\x1bV\x1bh"] }
        ];
    }

    function test_commands(data) {
        data.run();
        compare(lines, data.expected);
    }

    function test_invalidFont() {
        var error = null;
        try {
            CPCL.printSurvey({ title: "t", printFields: [] });
            CPCL.setFont(3, 0);
            CPCL.sendLine("after");
        } catch (e) {
            error = e;
        }
        verify(error !== null);
        verify(/setFont: Invalid font 3 0/.test(error.message), error.message);
        compare(lines.indexOf("after"), -1);
        verify(lines.indexOf("! U1 SETLP 3 0") < 0);

        try { CPCL.setFont(7, 2); error = null; } catch (e2) { error = e2; }
        verify(error !== null);
        try { CPCL.setFont(9, 0); error = null; } catch (e3) { error = e3; }
        verify(error !== null);
    }

    function test_dumpFonts() {
        CPCL.dumpFonts();
        compare(lines.length, 2 * (7 + 1 + 2 + 8 + 4 + 1 + 2));
        compare(lines.slice(0, 2), ["! U1 SETLP 0 0 9", "0 0 Standard"]);
        verify(lines.indexOf("4 2 Unison") > 0);
        compare(lines.filter(function (line) { return /^3 /.test(line); }), []);
    }

    function test_units() {
        compare(CPCL.mmDots(10), 80);
        compare(CPCL.inchDots(1), 203);
        compare(CPCL.mmDots(0), 0);
        compare(CPCL.inchDots(0.5), 102);
    }
}
