import QtQuick 2.5

import "ListSort.js" as ListSort

// A list model that sorts its rows in place by one role. Owners set
// sortProperty and call sort() after filling the model; changing the sort
// settings alone does not reorder the rows.
//
// The sort is stable (rows with equal keys keep their order) and takes
// O(n log n) comparisons however many keys are equal. Rows move with move(),
// so views see rows move rather than a reset.
ListModel {
    id: listModel

    property string sortProperty
    property string sortOrder: kSortOrderAsc
    property int sortCaseSensitivity: Qt.CaseInsensitive
    readonly property string kSortOrderAsc: "asc"
    readonly property string kSortOrderDesc: "desc"

    // Sorts the rows from begin up to, not including, end (all rows by
    // default).
    function sort(begin, end) {
        if (!(sortProperty > "")) {
            console.error("Empty sortProperty");
            return;
        }
        if (sortOrder !== kSortOrderAsc && sortOrder !== kSortOrderDesc) {
            console.error("Invalid sortOrder:", sortOrder);
            return;
        }

        if (begin === undefined)
            begin = 0;
        if (end === undefined)
            end = count;
        if (!(end - 1 > begin))
            return;
        if (begin < 0 || end > count || Math.floor(begin) !== begin || Math.floor(end) !== end) {
            console.error("Invalid sort range:", begin, end, "of", count);
            return;
        }

        var caseInsensitive = sortCaseSensitivity === Qt.CaseInsensitive;
        var keys = [];
        for (var i = begin; i < end; i++) {
            var value = get(i)[sortProperty];
            keys.push(caseInsensitive ? toCaseInsensitive(value) : value);
        }

        var order = ListSort.stableOrder(keys, sortOrder === kSortOrderDesc);
        ListSort.applyOrder(order, function (from, to) {
            move(begin + from, begin + to, 1);
        });
    }

    // Exchanges two rows, leaving the rows between them in place.
    function swap(a, b) {
        if (a < b) {
            move(a, b, 1);
            move(b - 1, a, 1);
        } else if (a > b) {
            move(b, a, 1);
            move(a - 1, b, 1);
        }
    }

    function toCaseInsensitive(value) {
        if (!value || typeof value !== "string")
            return value;

        return value.toString().toLocaleLowerCase();
    }

    function toggleSortOrder() {
        sortOrder = sortOrder === kSortOrderAsc ? kSortOrderDesc : kSortOrderAsc;
    }
}
