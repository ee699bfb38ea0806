import QtQuick 2.9
import Terrix.Velkit 1.0

import "../Portal"
import "ItemNames.js" as ItemNames

// One offline map package: a portal tile package stored as "<name>.tpk" with
// its side files ".iteminfo" (the portal item of the stored version),
// ".maptype" (the map type's texts) and ".thumbnail". It reads its state
// from the package folder, compares it with the portal's item, downloads it
// and deletes it. The entry in `info` is a map list element, changed in place.
Item {
    id: mapPackage

    property var portal
    property var info: null
    property alias itemId: packageItem.itemId
    property real progress: packageItem.progress
    property string name
    property string description
    property string packageName
    readonly property bool canDownload: Velkit.network.isOnline && onlineAvailable && packageNameValid
    property bool isLocal: false
    // The item information of the stored version, from its ".iteminfo".
    property var localItemInfo: null
    // The portal's last answer, which a completed download stores.
    property var onlineItemInfo: null
    property var localSize: 0
    property bool onlineAvailable: false
    property bool updateAvailable: false
    property date updateDate
    property var updateSize: 0
    property string errorText
    readonly property bool packageNameValid: packageName > "" && ItemNames.isSafeFileName(packageName + kSuffixTilePackage)
    readonly property alias mapFolder: mapFolder

    readonly property string kWebMercator: "WGS_1984_Web_Mercator_Auxiliary_Sphere"
    readonly property string kTilePackage: "Tile Package"
    readonly property string kSuffixItemInfo: ".iteminfo"
    readonly property string kSuffixMapTypeInfo: ".maptype"
    readonly property string kSuffixTilePackage: ".tpk"
    readonly property string kSuffixThumbnail: ".thumbnail"
    // The download lands here and becomes the package once it is checked.
    readonly property string kSuffixPartial: ".tpk.part"

    signal downloaded()
    signal failed(var error)

    visible: false

    onInfoChanged: {
        if (!info)
            return;
        var fileInfo = Velkit.fileInfo(Velkit.urlInfo(info.localUrl).localFile);
        itemId = info.itemId || "";
        packageName = fileInfo.baseName;
        mapFolder.path = fileInfo.path;
        checkLocal();
        if (info.name > "")
            name = info.name;
        if (info.description > "")
            description = info.description;
    }

    function mb(size) {
        return (Number(size || 0) / 1048576).toFixed(1);
    }

    function fileName(suffix) {
        return packageName + suffix;
    }

    function checkLocal() {
        if (!packageNameValid) {
            console.warn("Map package name not used:", packageName);
            return;
        }
        if (mapFolder.fileExists(fileName(kSuffixItemInfo))) {
            localItemInfo = mapFolder.readJsonFile(fileName(kSuffixItemInfo));
            console.log("localItemInfo:", JSON.stringify(localItemInfo, undefined, 2));
            updateInfo(localItemInfo);
        }
        if (info && mapFolder.fileExists(fileName(kSuffixThumbnail)))
            info.thumbnailUrl = mapFolder.fileUrl(fileName(kSuffixThumbnail)).toString();
        if (mapFolder.fileExists(fileName(kSuffixTilePackage)))
            localSize = mb(mapFolder.fileInfo(fileName(kSuffixTilePackage)).size);
        isLocal = Number(localSize) !== 0;
    }

    function updateInfo(itemInfo) {
        name = itemInfo.title || "";
        description = itemInfo.description > "" ? itemInfo.description : "";
        console.log("mapPackage:", itemId, name);
    }

    function requestItemInfo() {
        if (!ItemNames.isValidItemId(itemId)) {
            console.warn("Map package item id not used:", itemId);
            return;
        }
        packageItem.requestInfo();
    }

    // The portal's thumbnail address carries no token: addresses end up in
    // logs and caches.
    function thumbnailUrl(itemInfo) {
        return portal.restUrl + "/content/items/" + itemId + "/info/" + itemInfo.thumbnail;
    }

    function takeItemInfo(itemInfo) {
        console.log("itemInfo:", JSON.stringify(itemInfo, undefined, 2));
        errorText = "";
        if (itemInfo.thumbnail && info)
            info.thumbnailUrl = thumbnailUrl(itemInfo);
        updateInfo(itemInfo);
        updateAvailable = !!localItemInfo && Number(itemInfo.modified) > Number(localItemInfo.modified || 0);
        updateDate = new Date(Number(itemInfo.modified || 0));
        updateSize = mb(itemInfo.size);
        onlineItemInfo = itemInfo;
        onlineAvailable = itemInfo.type === kTilePackage;
        if (!onlineAvailable)
            errorText = "Unsupported type: %1".arg(itemInfo.type);
        else if (itemInfo.spatialReference !== kWebMercator)
            errorText = "Unsupported spatial reference: %1".arg(itemInfo.spatialReference);
    }

    function requestDownload() {
        if (!packageNameValid || !ItemNames.isValidItemId(itemId)) {
            failed({ message: "Invalid map package", details: packageName });
            return;
        }
        mapFolder.makeFolder();
        if (!packageItem.downloadThumbnail(mapFolder.filePath(fileName(kSuffixThumbnail))))
            downloadPackage();
    }

    function downloadPackage() {
        mapFolder.removeFile(fileName(kSuffixPartial));
        packageItem.download(mapFolder.filePath(fileName(kSuffixPartial)));
    }

    // What the portal sent is a package when it opens as a zip archive; an
    // error reply (written to the file like any answer) is passed on.
    function checkDownload(path) {
        zipReader.path = path;
        var isArchive = zipReader.fileNames.length >= 0 && zipReader.isOpen;
        zipReader.close();
        zipReader.path = "";
        if (isArchive)
            return null;
        var reply = mapFolder.readJsonFile(fileName(kSuffixPartial));
        return reply.error || { message: "The map package is not a tile package archive",
                                details: fileName(kSuffixTilePackage) };
    }

    // The old package stays until the new one has taken its name.
    function installDownload() {
        var previous = fileName(kSuffixTilePackage + ".previous");
        mapFolder.removeFile(previous);
        var hadPackage = mapFolder.fileExists(fileName(kSuffixTilePackage));
        if (hadPackage && !mapFolder.renameFile(fileName(kSuffixTilePackage), previous))
            return false;
        if (!mapFolder.renameFile(fileName(kSuffixPartial), fileName(kSuffixTilePackage))) {
            if (hadPackage)
                mapFolder.renameFile(previous, fileName(kSuffixTilePackage));
            return false;
        }
        mapFolder.removeFile(previous);
        return true;
    }

    function completeDownload(path) {
        var error = checkDownload(path);
        if (!error && !installDownload())
            error = { message: "The map package could not be stored",
                      details: mapFolder.filePath(fileName(kSuffixTilePackage)) };
        if (error) {
            mapFolder.removeFile(fileName(kSuffixPartial));
            failed(error);
            return;
        }

        var mapType = {
            style: info ? info.style : undefined,
            description: info && info.description > "" ? info.description : "",
            name: info ? info.name : undefined,
            mobile: info ? info.mobile : undefined,
            night: info ? info.night : undefined,
            copyrightText: info ? info.copyrightText : undefined
        };
        localItemInfo = onlineItemInfo || {};
        mapFolder.writeJsonFile(fileName(kSuffixItemInfo), localItemInfo);

        Object.keys(mapType).forEach(function (key) {
            var value = mapType[key];
            if (value === undefined || value === null || value === "")
                delete mapType[key];
        });
        if (Object.keys(mapType).length > 0) {
            mapFolder.writeJsonFile(fileName(kSuffixMapTypeInfo), mapType);
        } else {
            console.log("Removing empty maptype info:", fileName(kSuffixMapTypeInfo));
            mapFolder.removeFile(fileName(kSuffixMapTypeInfo));
        }

        isLocal = true;
        updateAvailable = false;
        localSize = mb(mapFolder.fileInfo(fileName(kSuffixTilePackage)).size);
        downloaded();
    }

    function deleteLocalFile(suffix) {
        var removed = mapFolder.removeFile(fileName(suffix));
        if (!removed)
            console.warn("Error deleting:", mapFolder.filePath(fileName(suffix)));
        return removed;
    }

    function deleteLocal() {
        if (!packageNameValid)
            return;
        var removed = [kSuffixTilePackage, kSuffixItemInfo, kSuffixThumbnail, kSuffixMapTypeInfo].every(deleteLocalFile);
        if (removed) {
            localSize = 0;
            isLocal = false;
        } else {
            console.error("Error removing:", mapFolder.filePath(packageName));
        }
    }

    FileFolder {
        id: mapFolder
    }

    ZipReader {
        id: zipReader
    }

    PortalItem {
        id: packageItem

        portal: mapPackage.portal

        onItemInfoDownloaded: mapPackage.takeItemInfo(itemInfo)
        onThumbnailDownloaded: {
            if (mapPackage.info)
                mapPackage.info.thumbnailUrl = mapFolder.fileUrl(mapPackage.fileName(kSuffixThumbnail)).toString();
            mapPackage.downloadPackage();
        }
        onDownloaded: mapPackage.completeDownload(path)
        onFailed: {
            if (mapPackage.packageNameValid)
                mapFolder.removeFile(mapPackage.fileName(kSuffixPartial));
            mapPackage.failed(error);
        }
    }
}
