import QtQml 2.15
import Terrix.Velkit 1.0

import "../../app/qml/XForms/storage"

// The surveys database at the sizes a busy device reaches: a gallery of 200
// surveys over 20,000 records, whose tiles each save one record and count
// three statuses, and an outbox of 5,000 records of 20 KB refreshed at once.
QtObject {
    id: bench

    property int surveys: 200
    property int galleryRecords: 20000
    property int outboxRecords: 5000
    property int recordBytes: 20000
    property string outboxPath: "/surveys/outbox/outbox.xml"

    property XFormsDatabase database: XFormsDatabase {}

    function surveyPath(index) {
        return "/surveys/s" + index + "/s" + index + ".xml";
    }

    // Opens the database in the folder and fills it; returns the file's path.
    function open(folderPath) {
        Velkit.offlineStoragePath = folderPath;
        database.initialize();
        var text = new Array(recordBytes / 10 + 1).join("answer 123");
        database.db.transaction(function (tx) {
            for (var i = 0; i < galleryRecords; i++)
                tx.executeSql("INSERT INTO Surveys (name, path, created, updated, status, statusText, data, feature, snippet) VALUES (?,?,?,?,?,?,?,?,?)",
                              ["s", surveyPath(i % surveys), "2026-01-01T00:00:00.000", "2026-01-01T00:00:00.000", i % 4, "", "{}", "\"{}\"", ""]);
            for (i = 0; i < outboxRecords; i++)
                tx.executeSql("INSERT INTO Surveys (name, path, created, updated, status, statusText, data, feature, snippet) VALUES (?,?,?,?,?,?,?,?,?)",
                              ["outbox", outboxPath, "2026-01-01T00:00:00.000", "2026-01-01T00:00:00." + (1000 + i % 1000).toString().substring(1),
                               1, "", JSON.stringify({ outbox: { n: i, text: text } }), "\"{}\"", "record " + i]);
        });
        var folder = Velkit.fileFolder(folderPath + "/Databases");
        return folder.filePath(folder.fileNames("*.sqlite")[0]);
    }

    // One save and three counts per gallery tile; returns the counted records.
    function galleryTiles() {
        var counted = 0;
        for (var i = 0; i < surveys; i++) {
            var path = surveyPath(i);
            database.addRow({ name: "s", path: path, status: 0, data: { n: i }, feature: "{}", snippet: "tile", favorite: false });
            counted += database.statusCount(path, 0, database.changed) + database.statusCount(path, 1, database.changed)
                    + database.statusCount(path, 3, database.changed);
        }
        return counted;
    }

    function refreshOutbox() {
        database.statusFilter = 1;
        database.statusFilter2 = 3;
        database.refresh(outboxPath);
        return database.count;
    }
}
