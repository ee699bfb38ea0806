import QtQuick 2.3
import Terrix.Velkit 1.0

import "../XForms/storage/SurveyHelper.js" as Helper

// What the pages show about one downloaded survey, read from the side files
// beside its form file: the portal item's information (".itemInfo") and the
// display information (".info"), whose map sources name the survey's offline
// map packages.
Item {
    id: surveyInfo

    property alias path: fileInfo.filePath
    property alias fileInfo: fileInfo
    readonly property var folder: fileInfo.folder

    property var itemInfo: null
    property var info: null

    readonly property string title: itemInfo && itemInfo.title > "" ? itemInfo.title : fileInfo.baseName
    readonly property string description: itemInfo && itemInfo.description ? itemInfo.description : ""
    readonly property string snippet: itemInfo && itemInfo.snippet ? itemInfo.snippet : ""
    readonly property url thumbnail: Helper.findThumbnail(fileInfo.folder, fileInfo.baseName,
                                                          "images/form-thumbnail.png")
    readonly property bool isPublic: !!itemInfo && itemInfo.access === "public"

    property alias mapPackages: mapPackagesModel
    property url defaultMapThumbnail: "images/map-thumbnail.png"

    function read() {
        itemInfo = folder.readJsonFile(fileInfo.baseName + ".itemInfo");
        info = folder.readJsonFile(fileInfo.baseName + ".info");
        console.log("surveyInfo:", JSON.stringify(info, undefined, 2));
        updateMapPackages();
    }

    function updateMapPackages() {
        var libraryPaths = String(app.mapLibraryPaths).split(";");
        if (libraryPaths.length > 0 && libraryPaths[0] > "")
            mapLibraryFolder.path = libraryPaths[0];
        console.log("Primary library path:", mapLibraryFolder.path);
        mapLibraryFolder.makeFolder();

        mapPackagesModel.clear();
        var mapTypes = info && info.displayInfo && info.displayInfo.map && info.displayInfo.map.mapTypes;
        if (!mapTypes || !mapTypes.mapSources)
            return;
        var includeLibrary = mapTypes.hasOwnProperty("includeLibrary") ? !!mapTypes.includeLibrary : true;
        if (!Array.isArray(mapTypes.mapSources))
            return;

        var mapsFolder = folder.folder("Maps");
        mapTypes.mapSources.forEach(function (mapSource) {
            if (!mapSource)
                return;
            var urlInfo = Velkit.urlInfo(mapSource.url);
            var itemId = String(urlInfo.queryParameters.id || "");
            if (urlInfo.fileName !== "item.html" || !(itemId > ""))
                return;
            // The id becomes a file name: it must stay one name in its folder.
            if (itemId.indexOf("/") >= 0 || itemId.indexOf("\\") >= 0 || itemId.indexOf("..") >= 0)
                return;

            urlInfo.path = "";
            urlInfo.query = "";
            urlInfo.userInfo = "";
            urlInfo.fragment = "";

            var storeInLibrary = includeLibrary;
            if (includeLibrary && mapSource.hasOwnProperty("storeInLibrary"))
                storeInLibrary = !!mapSource.storeInLibrary;
            var localUrl = storeInLibrary ? mapLibraryFolder.fileUrl(itemId) : mapsFolder.fileUrl(itemId);

            mapPackagesModel.append({
                name: mapSource.name > "" ? mapSource.name : "",
                description: mapSource.description > "" ? mapSource.description : "",
                itemId: itemId,
                mapSource: mapSource,
                portalUrl: urlInfo.url.toString(),
                localUrl: localUrl.toString(),
                storeInLibrary: storeInLibrary,
                thumbnailUrl: defaultMapThumbnail.toString()
            });
        });
    }

    FileInfo {
        id: fileInfo

        onFilePathChanged: surveyInfo.read()
    }

    FileFolder {
        id: mapLibraryFolder

        path: app.kDefaultMapLibraryPath
    }

    ListModel {
        id: mapPackagesModel
    }
}
