import QtQuick 2.9
import Terrix.Velkit 1.0

import "PortalUrl.js" as PortalUrl

// One item of a portal's content and the operations on it: its information,
// data file and thumbnail, and adding, updating, deleting and publishing in
// the signed-in user's content. User names, folder and item ids become
// percent-encoded path segments; a name that would step out of its place in
// the path ("/", "\", ".", "..") is refused with failed(). With renewsToken,
// each call renews a token the portal refuses once and is sent again
// (PortalRequest).
Item {
    id: portalItem

    property var portal
    property bool renewsToken: false
    property string folderId
    property string itemId
    readonly property url itemUrl: portal && itemSegment !== null
                                   ? portal.owningSystemUrl + "/home/item.html?id=" + itemSegment : ""
    readonly property url userContentUrl: portal && userSegment !== null && folderSegment !== null
                                          ? portal.restUrl + "/content/users/" + userSegment
                                            + (folderId ? "/" + folderSegment : "") : ""
    readonly property url contentUrl: portal && itemSegment !== null
                                      ? portal.restUrl + "/content/items/" + itemSegment : ""
    property var itemInfo
    property real progress: 0

    readonly property var userSegment: portal ? PortalUrl.segment(portal.username) : null
    readonly property var folderSegment: folderId ? PortalUrl.segment(folderId) : ""
    readonly property var itemSegment: PortalUrl.segment(itemId)

    signal added()
    signal updated()
    signal deleted()
    signal published(var service)
    signal downloaded(string path)
    signal itemInfoDownloaded()
    signal thumbnailDownloaded(string path)
    signal failed(var error)
    signal relatedItemsReceived(var relatedItems)

    visible: false

    // Sends the request unless the address it needs could not be built.
    function sendTo(request, address, formData, what) {
        if (String(address) === "") {
            var error = { message: qsTr("Invalid item address"),
                          details: qsTr("The user name, folder or item id cannot be used in an address.") };
            console.error(what, "refused:", JSON.stringify(error, undefined, 2));
            failed(error);
            return false;
        }
        request.url = address;
        request.sendRequest(formData);
        return true;
    }

    function itemsUrl(operation) {
        return String(userContentUrl) !== "" && itemSegment !== null
                ? userContentUrl + "/items/" + itemSegment + "/" + operation : "";
    }

    function addItem(info) {
        console.log("addItem", JSON.stringify(info, undefined, 2));
        var address = String(userContentUrl) !== "" ? userContentUrl + "/addItem" : "";
        sendTo(addItemRequest, address, info, "addItem");
    }

    function update(info) {
        console.log("update", JSON.stringify(info, undefined, 2));
        sendTo(updateRequest, itemsUrl("update"), info, "update");
    }

    function deleteItem(id) {
        if (id)
            itemId = id;
        console.log("deleteItem", itemId);
        sendTo(deleteRequest, itemsUrl("delete"), {}, "deleteItem");
    }

    function publishItem(publishData) {
        console.log("publishItem", itemId);
        var address = String(userContentUrl) !== "" ? userContentUrl + "/publish" : "";
        sendTo(publishRequest, address, publishData, "publishItem");
    }

    function requestInfo(user) {
        if (user) {
            var address = String(userContentUrl) !== "" && itemSegment !== null
                    ? userContentUrl + "/" + itemSegment : "";
            sendTo(userItemRequest, address, {}, "requestInfo");
        } else {
            sendTo(infoRequest, contentUrl, {}, "requestInfo");
        }
    }

    function download(filePath) {
        dataRequest.responsePath = filePath;
        sendTo(dataRequest, String(contentUrl) !== "" ? contentUrl + "/data" : "", {}, "download");
    }

    function downloadThumbnail(path) {
        var thumbnail = itemInfo ? itemInfo.thumbnail : "";
        if (!thumbnail) {
            console.warn("No thumbnail for:", itemId);
            return false;
        }
        var resource = PortalUrl.resourcePath(thumbnail);
        if (resource === null) {
            console.warn("Thumbnail name not used:", thumbnail, "of", itemId);
            return false;
        }
        console.log("downloadThumbnail:", itemId, path);
        Velkit.fileInfo(path).folder.makeFolder();
        thumbnailRequest.responsePath = path;
        return sendTo(thumbnailRequest, String(contentUrl) !== "" ? contentUrl + "/info/" + resource : "", {},
                      "downloadThumbnail");
    }

    // The related items of this item: the relationship type and direction
    // (by default "forward") go to the portal's relatedItems call, and the
    // reply's "relatedItems" arrive with relatedItemsReceived().
    function requestRelatedItems(relationshipType, direction) {
        sendTo(relatedItemsRequest, String(contentUrl) !== "" ? contentUrl + "/relatedItems" : "", {
                   relationshipType: relationshipType,
                   direction: direction ? direction : "forward"
               }, "requestRelatedItems");
    }

    PortalRequest {
        id: addItemRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: {
            console.log("addItem", JSON.stringify(response, undefined, 2));
            itemId = response.id;
            added();
        }
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: updateRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: {
            console.log("updateItem", JSON.stringify(response, undefined, 2));
            updated();
        }
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: deleteRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: {
            console.log("deleteItem", JSON.stringify(response, undefined, 2));
            deleted();
        }
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: publishRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: {
            console.log("publishItem", JSON.stringify(response, undefined, 2));
            published(response.services ? response.services[0] : undefined);
        }
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: infoRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: {
            itemInfo = response;
            itemInfoDownloaded();
        }
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: userItemRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: console.log("userItem", JSON.stringify(response, undefined, 2))
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: dataRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        responseType: "zip"
        onSuccess: downloaded(responsePath)
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: thumbnailRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: thumbnailDownloaded(responsePath)
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }

    PortalRequest {
        id: relatedItemsRequest

        portal: portalItem.portal
        renewsToken: portalItem.renewsToken
        onSuccess: relatedItemsReceived(response.relatedItems || [])
        onFailed: portalItem.failed(error)
        onProgressChanged: portalItem.progress = progress
    }
}
