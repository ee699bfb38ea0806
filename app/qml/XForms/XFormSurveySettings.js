.pragma library
.import Terrix.Velkit 1.0 as VelkitModule

// The survey's own settings (its ".info" file) read into plain changes: the
// look of the form, the map settings and the web map sources, and the
// picture size. The form view applies what these functions return.

function isText(value) {
    return typeof value === "string" && value.length > 0;
}

// Whether the value converts to a finite number ("", null and true do).
function isNumber(value) {
    return isFinite(Number(value));
}

function isBool(value) {
    return typeof value === "boolean";
}

// A file name without a folder, drive, scheme or step up: it can only name
// a file inside the survey's folder.
function isBareFileName(name) {
    return !/[\/\\:]/.test(name) && name !== "." && name !== ".." && name.charAt(0) !== "~";
}

// The survey's style members and the XFormStyle members they set.
var styleMembers = [
    ["textColor", "textColor"],
    ["backgroundColor", "backgroundColor"],
    ["backgroundImage", "backgroundImage"],
    ["toolbarBackgroundColor", "titleBackgroundColor"],
    ["toolbarTextColor", "titleTextColor"],
    ["inputTextColor", "inputTextColor"],
    ["inputBackgroundColor", "inputBackgroundColor"]
];

// The style changes as [XFormStyle member, value] pairs: texts only, and a
// background image only when it is a file of the survey's folder.
function styleChanges(styleInfo) {
    var changes = [];
    if (!styleInfo) {
        return changes;
    }
    styleMembers.forEach(function (member) {
        var value = styleInfo[member[0]];
        if (!isText(value)) {
            return;
        }
        if (member[0] === "backgroundImage" && !isBareFileName(value)) {
            console.warn("Background image is not a file of the survey's folder:", value);
            return;
        }
        changes.push([member[1], value]);
    });
    return changes;
}

// The map settings changes as a map of XFormMapSettings member → value.
// defaults gives defaultZoomLevel and defaultPreviewZoomLevel, used for a
// zoom level that is not above 0.
function mapChanges(mapInfo, defaults) {
    var changes = {};
    if (!mapInfo) {
        return changes;
    }
    if (isText(mapInfo.coordinateFormat)) {
        changes.coordinateFormat = mapInfo.coordinateFormat;
    }
    if (mapInfo.defaultType && isText(mapInfo.defaultType.name)) {
        changes.name = mapInfo.defaultType.name;
    }
    var home = mapInfo.home;
    if (home) {
        if (isNumber(home.latitude)) {
            changes.latitude = Number(home.latitude);
        }
        if (isNumber(home.longitude)) {
            changes.longitude = Number(home.longitude);
        }
        if (isNumber(home.zoomLevel)) {
            var zoomLevel = Number(home.zoomLevel);
            changes.zoomLevel = zoomLevel > 0 ? zoomLevel : defaults.defaultZoomLevel;
        }
    }
    var preview = mapInfo.preview;
    if (preview) {
        if (isNumber(preview.zoomLevel)) {
            var previewZoomLevel = Number(preview.zoomLevel);
            changes.previewZoomLevel = previewZoomLevel > 0 ? previewZoomLevel : defaults.defaultPreviewZoomLevel;
        }
        if (isText(preview.coordinateFormat)) {
            changes.previewCoordinateFormat = preview.coordinateFormat;
        }
    }
    var mapTypes = mapInfo.mapTypes;
    if (mapTypes) {
        if (isBool(mapTypes.append)) {
            changes.appendMapTypes = mapTypes.append;
        }
        if (isBool(mapTypes.sort)) {
            changes.sortMapTypes = mapTypes.sort;
        }
        if (isBool(mapTypes.includeLibrary)) {
            changes.includeLibrary = mapTypes.includeLibrary;
        }
    }
    return changes;
}

// The survey's own map sources that are kept: web addresses only (local
// maps come only from the survey's and the library's folders), and no map
// package item pages.
function webMapSources(mapInfo) {
    var kept = [];
    var mapTypes = mapInfo ? mapInfo.mapTypes : undefined;
    if (!mapTypes || !Array.isArray(mapTypes.mapSources)) {
        return kept;
    }
    mapTypes.mapSources.forEach(function (mapSource) {
        if (!mapSource || !/^https?:\/\//i.test(String(mapSource.url))) {
            console.warn("Map source is not a web address:", JSON.stringify(mapSource, undefined, 2));
        } else if (VelkitModule.Velkit.urlInfo(mapSource.url).fileName === "item.html") {
            console.log("Map package item source:", JSON.stringify(mapSource, undefined, 2));
        } else {
            kept.push(mapSource);
        }
    });
    return kept;
}

// The folders of a library path (";"-separated), trimmed, empty ones left out.
function libraryFolders(libraryPath) {
    if (!isText(libraryPath)) {
        return [];
    }
    return libraryPath.split(";").map(function (part) {
        return part.trim();
    }).filter(function (path) {
        return path.length > 0;
    });
}

// The picture size the survey asks for, or undefined.
function captureResolution(imagesInfo) {
    if (imagesInfo === null || typeof imagesInfo !== "object" || !imagesInfo.hasOwnProperty("captureResolution")) {
        return undefined;
    }
    return Number(imagesInfo.captureResolution);
}
