import QtQuick 2.15
import Terrix.Velkit 1.0

import "PortalForms.js" as Forms
import "PortalSignIn.js" as SignIn

// One item of the signed-in user's content: adds, updates, deletes and
// describes it and downloads its data and thumbnail. Each operation has a
// request of its own, so different operations overlap; a second call of an
// operation whose request is still under way is refused.
//
// Ids go into addresses as single percent-encoded segments; an id that is
// ".", ".." or holds a "/" fails the operation. Of an item description only
// "file" and "thumbnail" may name local files to upload ("@" and the path);
// every other member goes out as text.
Item {
    id: portalItem

    property QtObject portal: null
    property string folderId: ""
    property string itemId: ""
    readonly property url itemUrl: portal ? portal.owningSystemUrl + "/home/item.html?id="
        + encodeURIComponent(itemId) : ""
    readonly property url userContentUrl: portal ? portal.restUrl + "/content/users/"
        + SignIn.pathSegment(portal.username) + (folderId > "" ? "/" + SignIn.pathSegment(folderId) : "") : ""
    readonly property url contentUrl: portal ? portal.restUrl + "/content/items/" + SignIn.pathSegment(itemId) : ""
    property var itemInfo: null
    property real progress: 0.0

    signal added()
    signal updated()
    signal deleted()
    signal downloaded(string path)
    signal thumbnailDownloaded(string path)
    signal failed(var error)

    function addItem(itemInfo) {
        console.log("addItem", JSON.stringify(itemInfo, undefined, 2));
        if (refused(addItemRequest) || !idsUsable(false, true))
            return;
        send(addItemRequest, userContentUrl + "/addItem", withFileParts(prepareItemInfo(itemInfo)));
    }

    function update(itemInfo) {
        console.log("update", JSON.stringify(itemInfo, undefined, 2));
        if (refused(updateRequest))
            return;
        if (itemInfo && itemInfo.id)
            itemId = itemInfo.id;
        if (!idsUsable(true, true))
            return;
        send(updateRequest, userContentUrl + "/items/" + SignIn.pathSegment(itemId) + "/update",
            withFileParts(prepareItemInfo(itemInfo)));
    }

    function deleteItem(id) {
        if (refused(deleteRequest))
            return;
        if (id)
            itemId = id;
        console.log("deleteItem", itemId);
        if (!idsUsable(true, true))
            return;
        send(deleteRequest, userContentUrl + "/items/" + SignIn.pathSegment(itemId) + "/delete", {});
    }

    // The value of user only chooses the request: the user's view of the
    // item is only logged.
    function requestInfo(id, user) {
        var request = user ? userItemRequest : infoRequest;
        if (refused(request))
            return;
        if (id)
            itemId = id;
        if (!idsUsable(true, !!user))
            return;
        if (user)
            send(userItemRequest, userContentUrl + "/" + SignIn.pathSegment(itemId), {});
        else
            send(infoRequest, contentUrl, {});
    }

    function download(id, filePath) {
        if (refused(dataRequest))
            return;
        if (id)
            itemId = id;
        if (!idsUsable(true, false))
            return;
        dataRequest.responsePath = filePath;
        send(dataRequest, contentUrl + "/data", {});
    }

    function downloadThumbnail(itemInfo, filePath) {
        if (refused(thumbnailRequest))
            return;
        itemId = itemInfo && itemInfo.id ? itemInfo.id : "";
        if (!idsUsable(true, false))
            return;
        var name = itemInfo.thumbnail === undefined || itemInfo.thumbnail === null ? "" : String(itemInfo.thumbnail);
        var problem = name.split("/").some(function (part) { return part === "." || part === ".."; })
            ? "Not a valid thumbnail: " + JSON.stringify(name) : "";
        if (problem > "" || name === "") {
            fail(problem > "" ? problem : "No thumbnail");
            return;
        }
        var address = contentUrl + "/info/" + SignIn.relativePath(name);
        if (portal.token)
            address += "?token=" + encodeURIComponent(portal.token);
        thumbnailRequest.responsePath = filePath;
        send(thumbnailRequest, address, {});
    }

    function prepareItemInfo(itemInfo) {
        var prepared = Forms.prepareItemInfo(itemInfo);
        console.log("prepared itemInfo", JSON.stringify(prepared, undefined, 2));
        return prepared;
    }

    // The members that name files become file parts of a multipart form.
    function withFileParts(form) {
        for (var name in form) {
            var path = Forms.uploadPath(name, form[name]);
            if (path > "")
                form[name] = addItemRequest.filePart(path);
        }
        return form;
    }

    function refused(request) {
        if (request.readyState !== NetworkRequest.ReadyStateSending
            && request.readyState !== NetworkRequest.ReadyStateProcessing)
            return false;
        console.warn("PortalItem:", "a request of this operation is under way; refused");
        return true;
    }

    // Whether the ids an operation puts into its address are usable; fails
    // the operation when one is not.
    function idsUsable(needsItem, inUserFolder) {
        var problem = needsItem ? Forms.idProblem("item id", itemId) : "";
        if (problem === "" && inUserFolder && folderId > "")
            problem = Forms.idProblem("folder id", folderId);
        if (problem === "")
            return true;
        fail(problem);
        return false;
    }

    function fail(message) {
        console.error("PortalItem:", message);
        portalItem.failed({ "code": 0, "message": message });
    }

    function send(request, address, form) {
        request.url = address;
        request.sendRequest(form);
    }

    PortalRequest {
        id: addItemRequest

        portal: portalItem.portal
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: {
            console.log("addItem:", JSON.stringify(response, undefined, 2));
            var id = response ? response.id : undefined;
            if (typeof id !== "string" || id === "") {
                portalItem.fail("The portal's reply names no item id");
                return;
            }
            portalItem.itemId = id;
            portalItem.added();
        }
    }

    PortalRequest {
        id: updateRequest

        portal: portalItem.portal
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: {
            console.log("updateItem", JSON.stringify(response, undefined, 2));
            portalItem.updated();
        }
    }

    PortalRequest {
        id: deleteRequest

        portal: portalItem.portal
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: {
            console.log("deleteItem", JSON.stringify(response, undefined, 2));
            portalItem.deleted();
        }
    }

    PortalRequest {
        id: infoRequest

        portal: portalItem.portal
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: portalItem.itemInfo = response
    }

    PortalRequest {
        id: userItemRequest

        portal: portalItem.portal
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: console.log("userItem", JSON.stringify(response, undefined, 2))
    }

    PortalRequest {
        id: dataRequest

        portal: portalItem.portal
        responseType: "zip"
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: portalItem.downloaded(responsePath)
    }

    PortalRequest {
        id: thumbnailRequest

        portal: portalItem.portal
        responseType: "image"
        onProgressChanged: portalItem.progress = progress
        onFailed: portalItem.failed(error)
        onSuccess: portalItem.thumbnailDownloaded(responsePath)
    }
}
