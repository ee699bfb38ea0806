import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/model/XFormRecord.js" as Record

// The record's tables and rows (XFormRecord.js) on plain data: a record of
// the form's table site with the repeat items and, in each item, parts.
TestCase {
    name: "XFormRecordTables"

    function init() {
        TestLog.clear();
    }

    // site → items → parts
    readonly property var site: ({ name: "site", parentNames: [], relatedTables: [] })
    readonly property var items: ({ name: "items", parentNames: ["site"], relatedTables: [] })
    readonly property var parts: ({ name: "parts", parentNames: ["site", "items"], relatedTables: [] })

    function indexOf(indices) {
        return function (name) {
            return Record.currentRowIndex(indices, name);
        };
    }

    // --- Tables and rows -----------------------------------------------------

    function test_tableRowMadeOrFound() {
        var instance = {};
        // Nothing is made without being asked for.
        compare(Record.tableRow(instance, indexOf({}), parts, undefined, true), undefined);
        compare(instance, {});

        var part = Record.tableRow(instance, indexOf({ items: 2, parts: 1 }), parts, undefined, false);
        part.name = "p";
        // The list has no holes: rows before the current one are made empty.
        compare(instance, { site: { items: [{}, {}, { parts: [{}, { name: "p" }] }] } });
        // A number given wins over the current row; a number text counts too.
        verify(Record.tableRow(instance, indexOf({ items: 0 }), items, "2", true) === instance.site.items[2]);
        compare(Record.tableRow(instance, indexOf({}), items, 5, true), undefined);
        // A row number that addresses no list element.
        compare(Record.tableRow(instance, indexOf({}), items, -1, true), undefined);
        verify(TestLog.contains("getTableRow: items no row -1"));
        verify(Record.tableRow(instance, indexOf({}), site, undefined, true) === instance.site);
    }

    function test_currentRowIndex_data() {
        return [
            { tag: "no map", indices: undefined, index: 0 },
            { tag: "missing", indices: {}, index: 0 },
            { tag: "number", indices: { items: 3 }, index: 3 },
            { tag: "number text", indices: { items: "2" }, index: 2 },
            { tag: "no number", indices: { items: "x" }, index: 0 }
        ];
    }

    function test_currentRowIndex(data) {
        compare(Record.currentRowIndex(data.indices, "items"), data.index);
    }

    function test_tableRowsAndResize() {
        var instance = { site: { items: [{ a: 1 }] } };
        var rows = Record.tableRows(instance, indexOf({}), items);
        verify(rows === instance.site.items);
        Record.resizeRows(rows, 3);
        compare(rows, [{ a: 1 }, {}, {}]);
        Record.resizeRows(rows, 1);
        compare(rows, [{ a: 1 }]);
        // A repeat without rows gets its list.
        compare(Record.tableRows({}, indexOf({}), items), []);
    }

    function test_visitRows() {
        var indices = { items: 7 };
        var parent = { items: [{ n: 0 }, { n: 1 }, { n: 2 }] };
        var seen = [];
        compare(Record.visitRows(indices, items, parent, function (row, index) {
            seen.push([row.n, index, indices.items]);
            return false;
        }), undefined);
        compare(seen, [[0, 0, 0], [1, 1, 1], [2, 2, 2]]);
        // The current row is restored after a full walk ...
        compare(indices.items, 7);
        // ... and left on the row whose visit answered.
        compare(Record.visitRows(indices, items, parent, function (row) {
            return row.n === 1 ? "found" : undefined;
        }), "found");
        compare(indices.items, 1);
        compare(Record.visitRows(indices, items, null, function () { return true; }), undefined);
    }

    function test_isEmptyRow_data() {
        return [
            { tag: "null", row: null, empty: true },
            { tag: "undefined", row: undefined, empty: true },
            { tag: "no members", row: {}, empty: true },
            { tag: "only undefined", row: { a: undefined }, empty: true },
            { tag: "null member", row: { a: null }, empty: false },
            { tag: "empty text", row: { a: "" }, empty: false }
        ];
    }

    function test_isEmptyRow(data) {
        compare(Record.isEmptyRow(data.row), data.empty);
    }
}
