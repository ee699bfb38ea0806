.pragma library

.import Terrix.Velkit 1.0 as TerrixVelkit

// Helpers of the root's tests.

var kSurveysPath = "~/Terrix/My Surveys";

var kSettingsFolder = "~/Terrix/Makerloft/Settings";
var kSettingsFile = "0123456789abcdef0123456789abcdef.json";

// Removes the surveys and the application's settings file, so that the next
// root starts without surveys and settings. The local database stays: the
// storage layer keeps its connection for the whole process.
function reset() {
    var velkit = TerrixVelkit.Velkit;
    velkit.fileFolder(kSettingsFolder).removeFile(kSettingsFile);
    var surveys = velkit.fileFolder(kSurveysPath);
    surveys.folderNames().forEach(function (name) {
        if (name !== "Databases")
            surveys.removeFolder(name, true);
    });
}

// The portal at a closed local port from the settings the next root reads at
// start, so look-ups made before its start finishes stay on this machine.
function useClosedPortal() {
    TerrixVelkit.Velkit.fileFolder(kSettingsFolder).writeJsonFile(kSettingsFile, { "Portal/url": "http://127.0.0.1:9" });
}

// Puts a survey form into the surveys folder as a download leaves it:
// <folderName>/<name>.xml with the item information <name>.itemInfo. The
// item id is the folder's name unless another is given.
function addSurvey(folderName, name, itemId, title) {
    var folder = TerrixVelkit.Velkit.fileFolder(kSurveysPath + "/" + folderName);
    folder.makeFolder();
    folder.writeTextFile(name + ".xml", "<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"/>");
    folder.writeJsonFile(name + ".itemInfo", { id: itemId === undefined ? folderName : itemId, title: title || name });
    return folder.filePath(name + ".xml");
}

// The index of the first message that contains the text, from `from` on; -1
// when none does.
function indexOfMessage(messages, text, from) {
    for (var i = from || 0; i < messages.length; i++) {
        if (messages[i].indexOf(text) >= 0)
            return i;
    }
    return -1;
}

function menuItem(page, text) {
    var items = page.actionButton.menu.items;
    for (var i = 0; i < items.length; i++) {
        if (items[i].text === text)
            return items[i];
    }
    return null;
}
