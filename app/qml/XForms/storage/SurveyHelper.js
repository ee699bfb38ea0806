.pragma library

.import Terrix.Velkit 1.0 as TerrixVelkit

// Finding a survey's form file again. A survey lives in a folder named after
// its portal item, directly in the surveys folder (or, in the older
// arrangement, in that folder's sub-folder "vexainfo"); records keep the
// absolute path of the form file, which goes stale when the surveys folder
// moves.

function velkit() {
    return TerrixVelkit.Velkit;
}

function folderName(path) {
    var parts = String(path).split("/");
    return parts[parts.length - 1];
}

function parentPath(path) {
    var text = String(path);
    return text.substring(0, text.lastIndexOf("/"));
}

// The absolute path of the survey's form file, or null when it cannot be
// found: the stored path itself, else the same survey folder (by name) in the
// surveys folder, in either arrangement, else the form named by its form
// information.
function resolveSurveyPath(filePath, surveysFolder) {
    var path = velkit().resolvedPath(filePath);
    var fileInfo = velkit().fileInfo(path);
    if (fileInfo.exists)
        return path;

    var fileName = fileInfo.fileName;
    var folderPath = fileInfo.path;
    var relativeName;
    if (folderName(folderPath) === "vexainfo") {
        folderPath = parentPath(folderPath);
        relativeName = folderName(folderPath) + "/vexainfo/" + fileName;
    } else {
        relativeName = folderName(folderPath) + "/" + fileName;
    }
    var packageName = folderName(folderPath);
    console.log("resolveSurveyPath:", path, "packageName:", packageName, "relativeName:", relativeName);

    if (surveysFolder.fileExists(relativeName)) {
        console.warn("resolved with relativeName:", relativeName);
        return surveysFolder.filePath(relativeName);
    }

    var modifiedName = packageName + "/" + fileName;
    if (surveysFolder.fileExists(modifiedName)) {
        console.warn("resolved with modified relativeName:", modifiedName);
        return surveysFolder.filePath(modifiedName);
    }

    var resolved;
    if (velkit().fileFolder(folderPath).exists) {
        resolved = resolveformInfoPath(folderPath);
        if (resolved) {
            console.warn("resolved from forminfo:", packageName, "in:", folderPath);
            return resolved;
        }
    }

    var packagePath = surveysFolder.filePath(packageName);
    if (packageName && velkit().fileInfo(packagePath).exists) {
        resolved = resolveformInfoPath(packagePath);
        if (resolved) {
            console.warn("resolved from forminfo:", packageName, "in:", surveysFolder.path);
            return resolved;
        }
    }

    console.error("Unable to resolve survey path:", path);
    return null;
}

// The form file that the folder's "forminfo.json" (or "vexainfo/forminfo.json")
// names, or null.
function resolveformInfoPath(folderPath) {
    var folder = velkit().fileFolder(folderPath);
    var name = folder.readJsonFile("forminfo.json").name;
    if (!name) {
        var olderName = folder.readJsonFile("vexainfo/forminfo.json").name;
        name = olderName ? "vexainfo/" + olderName : null;
    }
    if (!name) {
        console.warn("forminfo.json not found in:", folder.path);
        return null;
    }

    name += ".xml";
    if (!folder.fileExists(name)) {
        console.log("Form not found in:", folder.path, "name:", name);
        return null;
    }
    console.log("Found form in:", folder.path, "name:", name);
    return folder.filePath(name);
}

// The URL (as text) of the form's thumbnail in the folder, png before jpg
// before gif; else the fallback, or the empty text.
function findThumbnail(folder, baseName, defaultThumbnail) {
    var name = findFirstSuffix(folder, baseName, ["png", "jpg", "gif"]);
    if (name)
        return folder.fileUrl(name).toString();
    return defaultThumbnail ? defaultThumbnail : "";
}

// The first "baseName.suffix" that the folder holds, or the empty text.
function findFirstSuffix(folder, baseName, suffixes) {
    for (var i = 0; i < suffixes.length; i++) {
        var name = baseName + "." + suffixes[i];
        if (folder.fileExists(name))
            return name;
    }
    return "";
}

// The value under the key, matched exactly first, then ignoring case: link
// parameters are typed by hand.
function getPropertyValue(object, name, defaultValue) {
    if (!object || typeof name !== "string")
        return defaultValue;
    var keys = Object.keys(object);
    for (var i = 0; i < keys.length; i++) {
        if (keys[i] === name)
            return object[keys[i]];
    }
    var lowerName = name.toLowerCase();
    for (i = 0; i < keys.length; i++) {
        if (keys[i].toLowerCase() === lowerName)
            return object[keys[i]];
    }
    return defaultValue;
}

// Absent, null and the empty text are empty; 0 and false are values.
function isEmpty(value) {
    if (value === undefined || value === null)
        return true;
    if (typeof value === "string")
        return !(value > "");
    return false;
}

function toBoolean(value) {
    if (typeof value === "boolean")
        return value;
    if (!value)
        return false;
    var text = String(value).toLowerCase();
    return text === "t" || text === "true" || text === "y" || text === "yes";
}
