.pragma library
.import Terrix.Velkit 1.0 as VelkitModule

// The fixture forms of the tests, read from data/ and converted to the Form
// JSON by the framework's XML-to-JSON conversion, as the form view does, or
// written into survey folders that a form view opens.

function readText(url) {
    var request = new XMLHttpRequest();
    request.open("GET", url, false);
    request.send();
    return request.responseText;
}

function formJson(name) {
    return VelkitModule.Velkit.xmlToJson(readText(Qt.resolvedUrl("data/" + name + ".xml")));
}

function fixtureText(name) {
    return readText(Qt.resolvedUrl("data/" + name + ".xml"));
}

// A new survey folder in the (temporary) home folder holding the form text
// as <surveyName>.xml; returns the folder.
function surveyFolder(surveyName, formText) {
    var Velkit = VelkitModule.Velkit;
    var folder = Velkit.fileFolder(Velkit.userHomePath + "/surveys/" + Velkit.createUuidString(2));
    folder.makeFolder();
    if (formText !== undefined) {
        folder.writeTextFile(surveyName + ".xml", formText);
    }
    return folder;
}
