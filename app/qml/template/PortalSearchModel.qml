import QtQuick 2.9

import "../Portal"

// A list of portal items found by one query, sorted by title: startSearch()
// fetches every matching item, page after page, lets resultCallback filter
// or replace each result, and sorts the rows again after each page. One
// search runs at a time; a failed page ends the search with what it has.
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

    function addResults(results) {
        (results || []).forEach(function (result) {
            if (result.description === undefined || result.description === null || result.description === "")
                result.description = "";
            var row = typeof resultCallback === "function" ? resultCallback(result) : result;
            if (!row)
                return;
            append(row);
            if (debug)
                console.log("searchResult:", JSON.stringify(row, undefined, 2));
        });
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
            itemsModel.addResults(reply.results);
            if (reply.nextStart > 0) {
                search(reply.nextStart);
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
