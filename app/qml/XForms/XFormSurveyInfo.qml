import QtQuick 2.15

import Terrix.Velkit 1.0

import "XFormSurveySettings.js" as SurveySettings

// Applies a survey's own settings, read from the information file beside
// its form (<name>.info), to the form view (view): the snippet expression
// and style of its display information, the map settings with the folders
// maps are found in (the media folder, the survey's "Maps" folder, the map
// library), and the capture resolution of its images information. The
// plain module XFormSurveySettings.js decides what each setting becomes.
QtObject {
    id: surveyInfo

    // The form view the settings apply to.
    property var view
    // The FileInfo of the form's file and the FileFolder of its media.
    property var sourceInfo
    property var mediaFolder

    function refreshInfo() {
        var info = sourceInfo.folder.readJsonFile(sourceInfo.baseName + ".info");
        refreshDisplayInfo(info.displayInfo);
        refreshImagesInfo(info.imagesInfo);
    }

    function refreshDisplayInfo(displayInfo) {
        if (!displayInfo) {
            displayInfo = {};
        }
        console.log("refreshDisplayInfo", JSON.stringify(displayInfo, undefined, 2));
        if (SurveySettings.isText(displayInfo.snippetExpression)) {
            view.formData.snippetExpression = displayInfo.snippetExpression;
        }
        refreshStyleInfo(displayInfo.style);
        refreshMapInfo(displayInfo.map);
    }

    function refreshStyleInfo(styleInfo) {
        var style = view.style;
        SurveySettings.styleChanges(styleInfo).forEach(function (change) {
            style[change[0]] = change[1];
        });
    }

    function refreshMapInfo(mapInfo) {
        var mapSettings = view.mapSettings;
        var changes = SurveySettings.mapChanges(mapInfo, mapSettings);
        for (var member in changes) {
            mapSettings[member] = changes[member];
        }

        var sources = Array.isArray(mapSettings.mapSources) ? mapSettings.mapSources : [];
        Array.prototype.push.apply(sources, SurveySettings.webMapSources(mapInfo));

        function addFolder(message, folderUrl) {
            var folderSource = { "url": folderUrl.toString(), "recursive": true };
            console.log(message, JSON.stringify(folderSource));
            sources.push(folderSource);
        }

        if (mediaFolder.exists) {
            addFolder("Adding media folder:", mediaFolder.url);
        }
        var mapsFolder = sourceInfo.folder.folder("Maps");
        if (mapsFolder.exists) {
            addFolder("Adding private maps folder:", mapsFolder.url);
        }
        if (mapSettings.includeLibrary) {
            SurveySettings.libraryFolders(mapSettings.libraryPath).forEach(function (libraryPath) {
                addFolder("Adding maps library folder:", Velkit.fileFolder(libraryPath).url);
            });
        }
        mapSettings.mapSources = sources;
    }

    function refreshImagesInfo(imagesInfo) {
        console.log("refreshImagesInfo", JSON.stringify(imagesInfo === undefined ? {} : imagesInfo, undefined, 2));
        var resolution = SurveySettings.captureResolution(imagesInfo);
        if (resolution !== undefined) {
            view.captureResolution = resolution;
        }
    }
}
