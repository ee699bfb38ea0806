.pragma library

.import Terrix.Velkit 1.0 as TerrixVelkit

// Helpers of the outbox's tests on the real root.

var kTreesForm = '<h:html xmlns="http://www.w3.org/2002/xforms" xmlns:h="http://www.w3.org/1999/xhtml">'
        + '<h:head><h:title>Trees</h:title><model><instance><trees/></instance>%1</model></h:head><h:body/></h:html>';

// A survey in the surveys folder: <folderName>/<name>.xml with its
// ".itemInfo" and, when given, its ".info"; a submission action when one is
// given. Returns the form's path.
function addSurvey(folderName, name, itemInfo, info, submissionAction) {
    var folder = TerrixVelkit.Velkit.fileFolder("~/Terrix/My Surveys/" + folderName);
    folder.makeFolder();
    var submission = submissionAction ? '<submission action="' + submissionAction + '" method="post"/>' : "";
    folder.writeTextFile(name + ".xml", kTreesForm.arg(submission));
    folder.writeJsonFile(name + ".itemInfo", itemInfo || {});
    if (info)
        folder.writeJsonFile(name + ".info", info);
    return folder.filePath(name + ".xml");
}

// The photos that the records name, in the attachments folder.
function addPhotos() {
    var attachments = TerrixVelkit.Velkit.fileFolder("~/Terrix/My Survey Attachments");
    attachments.makeFolder();
    attachments.writeTextFile("t1.jpg", "first tree");
}

// A record of the survey. Complete records of trees carry their feature with
// one photo; a tree with a colour names a field the service's layer lacks, so
// the service refuses it.
function addRecord(database, path, status, options) {
    options = options || {};
    var tree = { "species": options.snippet || "" };
    if (options.refused)
        tree.colour = "red";
    var rowData = {
        "name": "Trees",
        "path": path,
        "status": status,
        "statusText": options.statusText || "",
        "data": {},
        "snippet": options.snippet || "",
        "favorite": options.favorite === true,
        "feature": JSON.stringify([{ "id": "%trees", "adds": [{ "attributes": tree }],
                                     "attachments": [[{ "fieldName": "photo", "fileName": "t1.jpg" }]] }])
    };
    database.addRow(rowData);
    return rowData.rowid;
}

function row(database, rowid) {
    var found;
    database.db.readTransaction(function (tx) {
        var rows = tx.executeSql("SELECT status, statusText, feature FROM Surveys WHERE rowid = ?", [rowid]).rows;
        found = rows.length > 0 ? rows.item(0) : null;
    });
    return found;
}
