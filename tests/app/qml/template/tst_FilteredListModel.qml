import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/template"

Item {
    id: root

    SortedListModel {
        id: source

        sortProperty: "title"
    }

    FilteredListModel {
        id: filtered

        sourceModel: source
    }

    FilteredListModel {
        id: orphan
    }

    TestCase {
        name: "FilteredListModel"

        function init() {
            filtered.filterText = "";
            filtered.baseItems = 0;
            filtered.filterTitle = true;
            filtered.filterDescription = false;
            filtered.debug = false;
            source.clear();
            source.sortOrder = "asc";
            [
                { title: "All surveys", description: "" },
                { title: "Tree census", description: "Count trees in a plot" },
                { title: "a.c survey", description: "Dotted name" },
                { title: "abc inspection", description: "Trees and roads" },
                { title: "", description: "Untitled tree survey" },
                { title: "Roads (ABC)", description: "" }
            ].forEach(function (row) { source.append(row); });
        }

        function titles() {
            var values = [];
            for (var i = 0; i < filtered.count; i++)
                values.push(filtered.get(i).title);
            return values;
        }

        function test_followsSourceSettings() {
            compare(filtered.sortProperty, "title");
            source.sortOrder = "desc";
            compare(filtered.sortOrder, "desc");
            compare(orphan.sortProperty, "");
            compare(orphan.sortOrder, "asc");
            compare(orphan.sortCaseSensitivity, Qt.CaseInsensitive);
        }

        function test_emptyTextShowsTheSource() {
            compare(filtered.filtered, false);
            compare(filtered.visualModel, source);
            compare(filtered.count, 0);
            filtered.filterText = "tree";
            compare(filtered.filtered, true);
            compare(filtered.visualModel, filtered);
            filtered.filterText = "";
            compare(filtered.count, 0);
            compare(filtered.visualModel, source);
        }

        // The text is matched literally, ignoring case; the copy is sorted.
        function test_filter_data() {
            return [
                { tag: "ignores case", text: "ABC", expected: ["abc inspection", "Roads (ABC)"] },
                { tag: "full stop is literal", text: "a.c", expected: ["a.c survey"] },
                { tag: "brackets are literal", text: "(abc)", expected: ["Roads (ABC)"] },
                { tag: "unbalanced bracket", text: "(", expected: ["Roads (ABC)"] },
                { tag: "invalid pattern", text: "[a-", expected: [] },
                { tag: "catastrophic pattern", text: "(a+)+$", expected: [] },
                { tag: "backslash", text: "\\", expected: [] }
            ];
        }

        function test_filter(data) {
            filtered.filterText = data.text;
            compare(titles(), data.expected);
        }

        // A long run of a's against a pattern that backtracks exponentially
        // as a regular expression finishes at once as a literal text.
        function test_catastrophicPatternDoesNotStall() {
            source.append({ title: new Array(40).join("a") + "!", description: "" });
            var started = Date.now();
            filtered.filterText = "(a+)+$";
            verify(Date.now() - started < 1000);
            compare(filtered.count, 0);
            filtered.filterText = "aaaa!";
            compare(filtered.count, 1);
        }

        function test_descriptionAndTitleMatchOnce() {
            filtered.filterDescription = true;
            filtered.filterText = "tree";
            compare(titles(), ["", "abc inspection", "Tree census"]);
            filtered.filterTitle = false;
            filtered.update();
            compare(titles(), ["", "abc inspection", "Tree census"]);
        }

        // The leading base rows are always kept, unfiltered and unsorted.
        function test_baseItems() {
            filtered.baseItems = 1;
            filtered.filterText = "nothing matches this";
            compare(titles(), ["All surveys"]);
            filtered.filterText = "a";
            compare(titles()[0], "All surveys");
            compare(titles().slice(1), ["a.c survey", "abc inspection", "Roads (ABC)"]);
        }

        function test_rowsAreCopies() {
            filtered.filterText = "census";
            filtered.setProperty(0, "title", "Changed");
            compare(source.get(1).title, "Tree census");
        }

        function test_missingSourceWarns() {
            consoleLog.clear();
            orphan.filterText = "x";
            compare(orphan.count, 0);
            compare(consoleLog.messages, ["warning: Undefined filtered sourceModel"]);
            orphan.filterText = "";
        }

        function test_debugLines() {
            filtered.debug = true;
            consoleLog.clear();
            filtered.filterText = "roads";
            compare(consoleLog.messages, ["debug: Filtering: roads baseItems: 0 of: 6",
                                          "debug: Filtered: 1 of: 6"]);
        }
    }
}
