.pragma library

// The rules of the camera pages that need no camera: photo names, which
// camera to start with, which comes next, and the zoom a drag asks for. The
// camera lists are Qt Multimedia's availableCameras (deviceId, displayName,
// position) or plain objects of the same shape.

// Camera.BackFace of Qt Multimedia (a library script cannot import it).
var backFace = 1;

// The decimal text of num with leading "0"s up to places characters.
function zeroPad(num, places) {
    var text = String(num);
    while (text.length < places) {
        text = "0" + text;
    }
    return text;
}

// prefix-YYYYMMDD-hhmmss.jpg from the date's UTC parts.
function imageFileName(prefix, date) {
    return prefix + "-" + date.getUTCFullYear() + zeroPad(date.getUTCMonth() + 1, 2) + zeroPad(date.getUTCDate(), 2)
            + "-" + zeroPad(date.getUTCHours(), 2) + zeroPad(date.getUTCMinutes(), 2)
            + zeroPad(date.getUTCSeconds(), 2) + ".jpg";
}

// name, or name with "-1", "-2", ... before its extension, whichever is the
// first that exists(name) reports free: a photo never overwrites another.
function freeFileName(name, exists) {
    if (!exists(name)) {
        return name;
    }
    var dot = name.lastIndexOf(".");
    var base = dot >= 0 ? name.substring(0, dot) : name;
    var extension = dot >= 0 ? name.substring(dot) : "";
    for (var n = 1; ; n++) {
        var candidate = base + "-" + n + extension;
        if (!exists(candidate)) {
            return candidate;
        }
    }
}

// The index of the camera to start with: scanning in list order, the first
// camera that is the saved one or faces back; else 0; -1 for an empty list.
function chooseCamera(cameras, savedId) {
    if (!cameras || cameras.length === 0) {
        return -1;
    }
    for (var i = 0; i < cameras.length; i++) {
        if (cameras[i].deviceId === savedId || cameras[i].position === backFace) {
            return i;
        }
    }
    return 0;
}

// The index of the camera after the current one (the first when the current
// one is not listed), wrapping round; -1 for an empty list.
function nextCamera(cameras, currentId) {
    if (!cameras || cameras.length === 0) {
        return -1;
    }
    var current = 0;
    for (var i = 0; i < cameras.length; i++) {
        if (cameras[i].deviceId === currentId) {
            current = i;
            break;
        }
    }
    return (current + 1) % cameras.length;
}

// The index of the listed camera with the id, or -1.
function cameraIndex(cameras, deviceId) {
    for (var i = 0; cameras && i < cameras.length; i++) {
        if (cameras[i].deviceId === deviceId) {
            return i;
        }
    }
    return -1;
}

// The zoom a drag from initialY to y asks for: a drag up by the whole height
// multiplies the starting zoom by 5, one down divides it by 5; the result is
// kept within [1, maximumZoom].
function zoomValue(initialZoom, initialY, y, height, maximumZoom) {
    var value = initialZoom * Math.pow(5, (initialY - y) / height);
    return Math.max(1, Math.min(value, maximumZoom));
}

// The optical and digital parts of a requested zoom, kept within
// [1, maximumOpticalZoom x maximumDigitalZoom]: optical zoom first, digital
// zoom for what lies beyond it.
function splitZoom(requested, maximumOpticalZoom, maximumDigitalZoom) {
    var zoom = Math.max(Math.min(requested, maximumOpticalZoom * maximumDigitalZoom), 1);
    if (zoom > maximumOpticalZoom) {
        return { "optical": maximumOpticalZoom, "digital": zoom / maximumOpticalZoom };
    }
    return { "optical": zoom, "digital": 1 };
}

// The zoom label: "x" and the zoom rounded to two decimals.
function zoomText(zoom) {
    return "x" + Math.round(zoom * 100) / 100;
}

// The platforms with a desktop: all but the mobile ones.
function isDesktop(os) {
    return ["android", "ios", "winrt"].indexOf(os) < 0;
}
