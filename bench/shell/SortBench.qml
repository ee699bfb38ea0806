import QtQuick 2.5

import "../../app/qml/template"

// The sorted list model under measurement, with the rows it sorts and two
// peers on the same keys: the script engine's own Array sort, and the
// recursive quicksort with a random pivot that the model used before.
SortedListModel {
    id: model

    sortProperty: "title"

    function key(i, n, distinct) {
        return distinct ? "survey " + ((i * 7919) % n) : "survey";
    }

    function fill(n, distinct) {
        clear();
        for (var i = 0; i < n; i++)
            append({ title: key(i, n, distinct), index: i });
    }

    function arraySort(n, distinct) {
        var keys = [];
        for (var i = 0; i < n; i++)
            keys.push(toCaseInsensitive(key(i, n, distinct)));
        keys.sort(function (a, b) { return a < b ? -1 : a > b ? 1 : 0; });
        return keys.length;
    }

    function quicksort(begin, end) {
        if (end - 1 > begin) {
            var pivot = begin + Math.floor(Math.random() * (end - begin));
            pivot = partition(begin, end, pivot);
            quicksort(begin, pivot);
            quicksort(pivot + 1, end);
        }
    }

    function partition(begin, end, pivot) {
        var pivotValue = toCaseInsensitive(get(pivot)[sortProperty]);
        swap(pivot, end - 1);
        var store = begin;
        for (var i = begin; i < end - 1; i++) {
            if (toCaseInsensitive(get(i)[sortProperty]) < pivotValue) {
                swap(store, i);
                store++;
            }
        }
        swap(end - 1, store);
        return store;
    }

    // Returns the error text when the quicksort fails (it recurses once per
    // row on equal keys).
    function referenceSort() {
        try {
            quicksort(0, count);
        } catch (e) {
            return String(e);
        }
        return "";
    }
}
