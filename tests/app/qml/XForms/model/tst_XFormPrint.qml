import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/model/XFormPrint.js" as Print

// The print object and the snippet (XFormPrint.js) on plain tables and rows.
TestCase {
    name: "XFormPrint"

    function init() {
        TestLog.clear();
    }

    function test_parsePrintStyle_data() {
        return [
            { tag: "blanks", text: " type : qr ", style: { type: "qr" } },
            { tag: "second colon", text: "size:2:3", style: { size: "2" } },
            { tag: "no colon, empty name or value", text: "bad;:x;y:;", style: {} },
            { tag: "later wins", text: "a:1;a:2", style: { a: "2" } },
            { tag: "empty", text: "", style: {} },
            { tag: "missing", text: undefined, style: {} }
        ];
    }

    function test_parsePrintStyle(data) {
        compare(Print.parsePrintStyle(data.text), data.style);
    }

    function test_printObject() {
        var table = { fields: [
            { name: "code", type: "barcode", print: true, label: "Code", printStyle: "type:qr" },
            { name: "note", type: "string", label: "Note" },
            { name: "count", type: "int", print: true, label: "Count", printStyle: "skipBlank:yes" },
            { name: "blank", type: "string", print: true, label: "Blank", printStyle: "skipBlank:yes" }
        ] };
        var printed = Print.printObject(table, { code: "A", note: "n", count: 0 }, "Title");
        compare(printed.title, "Title");
        compare(printed.printFields.map(function (f) { return [f.name, f.printLabel, f.printValue]; }),
                [["code", "Code", "A"], ["count", "Count", 0]]);
        compare(printed.printFields[0].printStyle, { type: "qr" });
    }

    function test_snippetText() {
        var day = new Date(2016, 4, 31).getTime();
        var table = { fields: [{ name: "Name", type: "string" }, { name: "visited", type: "date" }] };
        compare(Print.snippetText(table, { Name: "$& x", visited: day }, "${Name} - ${visited}", Qt.locale("en_US")),
                "$& x - " + new Date(day).toLocaleDateString(Qt.locale("en_US"), Locale.ShortFormat));
        compare(Print.snippetText(table, { a: 1, b: 2, c: 3, d: 4, e: 5, f: 6 }, "", Qt.locale()),
                "a:1, b:2, c:3, d:4, e:5");
        compare(Print.snippetText(table, { a: null, b: [1], c: { x: 1 } }, "", Qt.locale()), "<No data values>");
        compare(Print.snippetText(table, undefined, "", Qt.locale()), "<No data values>");
    }
}
