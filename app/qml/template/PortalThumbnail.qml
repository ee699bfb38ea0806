import QtQuick 2.9
import Terrix.Velkit 1.0

import "../Portal"
import "ItemNames.js" as ItemNames

// A portal item's thumbnail. It is fetched with a portal request, which
// carries the token in the request's body (never in the address, where logs
// and caches would keep it), into a file of the cache folder, and shown from
// there; a thumbnail fetched before shows at once. What a portal sends is
// bounded: a file past maximumFileSize is not kept, the image is decoded at
// the size it is shown (sourceSize), and a file that does not decode as an
// image is removed from the cache.
Image {
    id: thumbnail

    property var portal
    property string itemId
    // The item's "thumbnail" member: the file's name below the item's "/info/".
    property string thumbnailName
    property FileFolder cacheFolder
    // Bytes of a thumbnail at most.
    property real maximumFileSize: 4 * 1024 * 1024

    readonly property string cacheName: ItemNames.isValidItemId(itemId) && ItemNames.isSafeRelativePath(thumbnailName)
                                        ? "thumbnails/" + itemId + "/" + thumbnailName : ""

    // The file asked for last, so each thumbnail is fetched once.
    property string __fetchedName

    function fetch() {
        if (!cacheName || !cacheFolder || !portal) {
            __fetchedName = "";
            source = "";
            return;
        }
        if (cacheName === __fetchedName)
            return;
        __fetchedName = cacheName;
        source = "";
        if (cacheFolder.fileExists(cacheName)) {
            source = cacheFolder.fileUrl(cacheName);
            return;
        }
        var path = cacheFolder.filePath(cacheName);
        Velkit.fileInfo(path).folder.makeFolder();
        request.responsePath = path;
        request.url = portal.restUrl + "/content/items/" + itemId + "/info/" + thumbnailName;
        request.sendRequest({});
    }

    fillMode: Image.PreserveAspectFit
    asynchronous: true
    // Never 0 × 0, which would decode the file at its own size.
    sourceSize: Qt.size(Math.max(1, Math.ceil(width)), Math.max(1, Math.ceil(height)))

    onCacheNameChanged: fetch()
    onStatusChanged: {
        if (status !== Image.Error || !cacheName || !cacheFolder || String(source) !== String(cacheFolder.fileUrl(cacheName)))
            return;
        console.warn("Thumbnail is not an image:", cacheName);
        cacheFolder.removeFile(cacheName);
        source = "";
    }
    Component.onCompleted: fetch()

    PortalRequest {
        id: request

        portal: thumbnail.portal
        responseType: "image"
        maxFileSize: thumbnail.maximumFileSize
        maxResponseSize: 65536

        onSuccess: {
            var type = String(responseHeaders["Content-Type"] || responseHeaders["content-type"] || "");
            if (type.indexOf("image/") !== 0) {
                console.warn("Thumbnail is not an image:", type);
                var file = Velkit.fileInfo(responsePath);
                file.folder.removeFile(file.fileName);
                return;
            }
            thumbnail.source = thumbnail.cacheFolder.fileUrl(thumbnail.cacheName);
        }
        onFailed: {
            var file = Velkit.fileInfo(responsePath);
            file.folder.removeFile(file.fileName);
        }
    }
}
