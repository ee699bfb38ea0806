import QtQuick 2.9

// One page of a portal search per search(start); counts the items received
// against the total the portal announces. Walking the pages is the caller's:
// it takes the reply's items not seen before in this search from
// freshResults(reply) and, while nextStart(reply) is above 0, calls
// search() with it. A page that the portal refuses for its token renews the
// token once and is asked for again (PortalRequest's renewsToken).
PortalRequest {
    id: searchRequest

    property int num: 10
    property string q
    property string sortField
    property string sortOrder
    // Any object with topLeft and bottomRight coordinates (a map rectangle).
    property var bbox
    property int count: 0
    property int total: -1
    readonly property real searchProgress: total > 0 ? Math.min(1, count / total) : -1
    property bool debug: false
    // The start of the page asked for last.
    property int pageStart: 1
    // The ids of the items of this search so far, and how many of the last
    // reply's were new.
    property var seenIds: ({})
    property int freshCount: 0

    function search(start) {
        if (start < 0)
            return;
        var first = start ? start : 1;
        pageStart = first;
        freshCount = 0;
        if (first === 1) {
            seenIds = {};
            count = 0;
            total = -1;
        }
        var form = { num: num, q: q, start: first };
        if (bbox && bbox.topLeft && bbox.bottomRight) {
            form.bbox = [bbox.topLeft.longitude, bbox.bottomRight.latitude, bbox.bottomRight.longitude,
                         bbox.topLeft.latitude].join(",");
        }
        if (sortField)
            form.sortField = sortField;
        if (sortOrder)
            form.sortOrder = sortOrder;
        if (debug)
            console.log("Portal search from index:", first, "q:", q);
        sendRequest(form);
    }

    // The reply's results that are items (with an id) not seen before in
    // this search.
    function freshResults(reply) {
        var results = reply && Array.isArray(reply.results) ? reply.results : [];
        var fresh = results.filter(function (result) {
            if (!result || typeof result !== "object" || typeof result.id !== "string"
                    || seenIds.hasOwnProperty(result.id))
                return false;
            seenIds[result.id] = true;
            return true;
        });
        freshCount = fresh.length;
        return fresh;
    }

    // The start of the page after the reply's, or -1 when the search is
    // over: the portal says so, the page brought no item not seen before
    // (freshResults), its nextStart does not lie beyond this page's start,
    // or the portal's total has been reached. A portal that pages for ever
    // is not followed.
    function nextStart(reply) {
        var next = reply && typeof reply.nextStart === "number" ? reply.nextStart : NaN;
        if (!Number.isSafeInteger(next) || next <= pageStart || freshCount === 0)
            return -1;
        var announced = Number.isSafeInteger(reply.total) && reply.total >= 0 ? reply.total : total;
        if (announced >= 0 && next > announced)
            return -1;
        return next;
    }

    url: portal ? portal.restUrl + "/search" : ""
    renewsToken: true

    onSuccess: {
        var reply = response || {};
        if (reply.total === 0) {
            // Nothing found: the search is complete and empty.
            total = 0;
            count = 0;
        } else {
            if (Number.isSafeInteger(reply.total) && reply.total > 0)
                total = reply.total;
            if (Number.isSafeInteger(reply.num) && reply.num > 0)
                count = total >= 0 ? Math.min(total, count + reply.num) : count + reply.num;
        }
        if (debug) {
            console.log("Search response: total:", reply.total, "start:", reply.start, "num:", reply.num,
                        "nextStart:", reply.nextStart);
            console.log("Search progress:", searchProgress);
        }
    }
}
