import QtQuick 2.9

import "../Portal"
import "ListSort.js" as ListSort

// A list of portal items found by one query, sorted by title: startSearch()
// fetches every matching item, page after page, lets resultCallback filter
// or replace each result, and adds each page's rows in one model change,
// sorted once (a portal may answer with a hundred thousand rows). An item
// seen before is not added again, and a page that brings nothing new ends
// the search. One search runs at a time; a failed page ends the search with
// what it has.
SortedListModel {
    id: itemsModel

    property bool busy: false
    property alias num: searchRequest.num
    property alias portal: searchRequest.portal
    property alias q: searchRequest.q
    readonly property real progress: searchRequest.searchProgress
    property bool debug: false
    property var resultCallback: null

    readonly property string kPropertyTitle: "title"
    readonly property string kPropertyDescription: "description"
    readonly property string kPropertyModified: "modified"
    readonly property alias searchRequest: searchRequest

    signal searchCompleted()
    signal searchFailed(var error)

    function startSearch() {
        if (debug)
            console.log("Searing for items:", q);
        if (busy) {
            console.warn("Search in progress:", q);
            return;
        }
        clear();
        busy = true;
        searchRequest.search();
    }

    function sortItems() {
        sort();
    }

    // The address of a file of an item's information. The token is not part
    // of it: fetch it with a portal request, which sends the token in the
    // request's body.
    function infoUrl(itemId, infoFile) {
        return portal.restUrl + "/content/items/" + itemId + "/info/" + infoFile;
    }

    // Adds the rows of one reply's results.
    function addResults(results) {
        var rows = [];
        (Array.isArray(results) ? results : []).forEach(function (result) {
            if (!result || typeof result !== "object")
                return;
            if (result.description === undefined || result.description === null || result.description === "")
                result.description = "";
            var row = typeof resultCallback === "function" ? resultCallback(result) : result;
            if (!row)
                return;
            rows.push(row);
            if (debug)
                console.log("searchResult:", JSON.stringify(row, undefined, 2));
        });
        appendSorted(rows);
    }

    // One model change for the rows, sorted among themselves; a sort of the
    // whole model only when they do not all belong after the rows before.
    function appendSorted(rows) {
        if (rows.length === 0)
            return;
        var caseInsensitive = sortCaseSensitivity === Qt.CaseInsensitive;
        var keyOf = function (row) {
            var value = row[sortProperty];
            return caseInsensitive ? toCaseInsensitive(value) : value;
        };
        var descending = sortOrder === kSortOrderDesc;
        var order = ListSort.stableOrder(rows.map(keyOf), descending);
        var sorted = order.map(function (index) {
            return rows[index];
        });
        var lastKey = count > 0 ? keyOf(get(count - 1)) : undefined;
        var firstKey = keyOf(sorted[0]);
        var inOrder = count === 0 || !(descending ? firstKey > lastKey : firstKey < lastKey);
        append(sorted);
        if (!inOrder)
            sortItems();
    }

    sortProperty: kPropertyTitle

    onResultCallbackChanged: {
        if (resultCallback && typeof resultCallback !== "function")
            console.error("resultCallback not a function:", typeof resultCallback);
    }

    // A list model takes no child objects: the search is held by a property.
    property PortalSearch __searchRequest: PortalSearch {
        id: searchRequest

        sortField: "title"
        sortOrder: "asc"

        onSuccess: {
            var reply = response || {};
            itemsModel.addResults(freshResults(reply));
            var next = nextStart(reply);
            if (next > 0) {
                search(next);
            } else {
                itemsModel.busy = false;
                console.log("Search completed:", itemsModel.count, "item(s)");
                itemsModel.searchCompleted();
            }
        }

        // A failed page ends the search, so that a new one can start; the
        // rows received so far stay.
        onFailed: {
            console.error("Search failed:", JSON.stringify(error));
            itemsModel.busy = false;
            itemsModel.searchFailed(error);
        }
    }
}
