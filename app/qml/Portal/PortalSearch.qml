import QtQuick 2.9

// One page of a portal search per search(start); counts the items received
// against the total the portal announces. Walking the pages is the caller's:
// while the reply's "nextStart" is above 0 it calls search(nextStart).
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

    function search(start) {
        if (start < 0)
            return;
        var first = start ? start : 1;
        if (first === 1) {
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

    url: portal ? portal.restUrl + "/search" : ""

    onSuccess: {
        var reply = response || {};
        if (reply.total === 0) {
            // Nothing found: the search is complete and empty.
            total = 0;
            count = 0;
        } else {
            if (reply.total)
                total = reply.total;
            if (reply.num)
                count = Math.min(total, count + reply.num);
        }
        if (debug) {
            console.log("Search response: total:", reply.total, "start:", reply.start, "num:", reply.num,
                        "nextStart:", reply.nextStart);
            console.log("Search progress:", searchProgress);
        }
    }
}
