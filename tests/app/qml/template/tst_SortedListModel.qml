import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/template"

Item {
    id: root

    SortedListModel {
        id: model

        sortProperty: "title"
    }

    TestCase {
        name: "SortedListModel"

        function init() {
            model.clear();
            model.sortProperty = "title";
            model.sortOrder = model.kSortOrderAsc;
            model.sortCaseSensitivity = Qt.CaseInsensitive;
        }

        function fill(values, role) {
            values.forEach(function (value, index) {
                var row = { id: index };
                if (value !== undefined)
                    row[role || "title"] = value;
                model.append(row);
            });
        }

        function column(role) {
            var values = [];
            for (var i = 0; i < model.count; i++)
                values.push(model.get(i)[role || "title"]);
            return values;
        }

        function test_defaults() {
            compare(model.kSortOrderAsc, "asc");
            compare(model.kSortOrderDesc, "desc");
            compare(model.sortOrder, "asc");
            compare(model.sortCaseSensitivity, Qt.CaseInsensitive);
        }

        function test_sort_data() {
            return [
                { tag: "ascending, ignoring case", values: ["cherry", "Banana", "apple"],
                  expected: ["apple", "Banana", "cherry"] },
                { tag: "ascending, case-sensitive", values: ["cherry", "Banana", "apple"],
                  sensitivity: Qt.CaseSensitive, expected: ["Banana", "apple", "cherry"] },
                { tag: "descending", role: "rank", values: [3, 10, 1, 7], order: "desc", expected: [10, 7, 3, 1] },
                { tag: "numbers compare numerically", role: "rank", values: [10, 9, 100], expected: [9, 10, 100] },
                { tag: "empty model", values: [], expected: [] },
                { tag: "one row", values: ["a"], expected: ["a"] }
            ];
        }

        function test_sort(data) {
            var role = data.role || "title";
            fill(data.values, role);
            model.sortProperty = role;
            if (data.order)
                model.sortOrder = data.order;
            if (data.sensitivity !== undefined)
                model.sortCaseSensitivity = data.sensitivity;
            model.sort();
            compare(column(role), data.expected);
        }

        // Random keys with many duplicates, in both directions: the result
        // is ordered, keeps equal keys in their first order, and a sorted
        // model is left without a single move.
        function test_randomRows() {
            var seed = 7;
            function random() {
                seed = (seed * 16807) % 2147483647;
                return seed / 2147483647;
            }
            ["asc", "desc"].forEach(function (order) {
                model.clear();
                var values = [];
                for (var i = 0; i < 500; i++)
                    values.push(Math.floor(random() * 50));
                fill(values, "rank");
                model.sortProperty = "rank";
                model.sortOrder = order;
                model.sort();
                for (i = 1; i < model.count; i++) {
                    var a = model.get(i - 1);
                    var b = model.get(i);
                    if (a.rank === b.rank)
                        verify(a.id < b.id, "stable at " + i);
                    else
                        verify(order === "asc" ? a.rank < b.rank : a.rank > b.rank, order + " at " + i);
                }
                var moves = 0;
                var countMoves = function () { moves++; };
                model.rowsMoved.connect(countMoves);
                model.sort();
                model.rowsMoved.disconnect(countMoves);
                compare(moves, 0);
            });
        }

        // Rows with equal keys keep their order, in both directions.
        function test_sortIsStable() {
            fill(["b", "a", "B", "a", "b", "A"]);
            model.sort();
            compare(column("id"), [1, 3, 5, 0, 2, 4]);
            model.sortOrder = model.kSortOrderDesc;
            model.sort();
            compare(column("id"), [0, 2, 4, 1, 3, 5]);
        }

        // Thousands of equal keys sort at once, without deep recursion, and
        // stay in place.
        function test_manyEqualKeys() {
            var values = [];
            for (var i = 0; i < 3000; i++)
                values.push(i % 1000 === 0 ? "b" : "a");
            fill(values);
            var moves = 0;
            var countMoves = function () { moves++; };
            model.rowsMoved.connect(countMoves);
            model.sort();
            model.rowsMoved.disconnect(countMoves);
            compare(model.get(0).id, 1);
            compare(model.get(2996).id, 2999);
            compare(column().slice(2997), ["b", "b", "b"]);
            compare(column("id").slice(2997), [0, 1000, 2000]);
            verify(moves <= 3, "moves " + moves);
        }

        function test_sortRange() {
            fill(["z", "d", "c", "b", "a"]);
            model.sort(1);
            compare(column(), ["z", "a", "b", "c", "d"]);
            model.sort(0, 2);
            compare(column(), ["a", "z", "b", "c", "d"]);
            model.sort(3, 3);
            model.sort(4, 5);
            compare(column(), ["a", "z", "b", "c", "d"]);
        }

        function test_invalidSettingsChangeNothing_data() {
            return [
                { tag: "empty sortProperty", property: "", order: "asc", message: "critical: Empty sortProperty" },
                { tag: "unknown sortOrder", property: "title", order: "up", message: "critical: Invalid sortOrder: up" },
                { tag: "range past the rows", property: "title", order: "asc", begin: 0, end: 9,
                  message: "critical: Invalid sort range: 0 9 of 3" },
                { tag: "negative begin", property: "title", order: "asc", begin: -2,
                  message: "critical: Invalid sort range: -2 3 of 3" }
            ];
        }

        function test_invalidSettingsChangeNothing(data) {
            fill(["c", "a", "b"]);
            model.sortProperty = data.property;
            model.sortOrder = data.order;
            consoleLog.clear();
            model.sort(data.begin, data.end);
            compare(column(), ["c", "a", "b"]);
            compare(consoleLog.messages, [data.message]);
        }

        // A row without the role, or with NaN, compares neither way; the
        // sort still ends, keeps every row, and orders the rest around it.
        function test_missingAndNaNKeys() {
            fill(["b", undefined, "a"]);
            model.sort();
            compare(model.count, 3);
            compare(column("id").slice().sort(), [0, 1, 2]);
            model.clear();
            fill([3, NaN, 1, 2], "rank");
            model.sortProperty = "rank";
            model.sort();
            compare(model.count, 4);
        }

        function test_swap() {
            fill(["a", "b", "c", "d", "e", "f"]);
            model.swap(2, 5);
            compare(column(), ["a", "b", "f", "d", "e", "c"]);
            model.swap(5, 2);
            compare(column(), ["a", "b", "c", "d", "e", "f"]);
            model.swap(3, 3);
            compare(column(), ["a", "b", "c", "d", "e", "f"]);
        }

        function test_toCaseInsensitive_data() {
            return [
                { tag: "string", value: "ÄBC", expected: "äbc" },
                { tag: "empty", value: "", expected: "" },
                { tag: "number", value: 42, expected: 42 },
                { tag: "boolean", value: true, expected: true },
                { tag: "null", value: null, expected: null },
                { tag: "undefined", value: undefined, expected: undefined }
            ];
        }

        function test_toCaseInsensitive(data) {
            compare(model.toCaseInsensitive(data.value), data.expected);
        }

        function test_toggleSortOrder() {
            fill(["b", "a"]);
            model.toggleSortOrder();
            compare(model.sortOrder, "desc");
            compare(column(), ["b", "a"]);
            model.toggleSortOrder();
            compare(model.sortOrder, "asc");
            model.sortOrder = "sideways";
            model.toggleSortOrder();
            compare(model.sortOrder, "asc");
        }
    }
}
