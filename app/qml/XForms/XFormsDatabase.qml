import QtQuick 2.3
import QtQuick.LocalStorage 2.0

import "SurveyHelper.js" as Helper

// The local store of survey records: the table Surveys of the database
// "SurveysData", one row per filled-in form. The database lies under the
// engine's offline storage folder, which the application root points at the
// surveys folder before it initialises the database. Every write increments
// `changed`, so views that show counts can follow. The model's rows are
// filled by the record lists.
ListModel {
    id: surveysModel

    property var db
    property string dbIdentifer: "SurveysData"
    property string dbVersion: "1.0"
    property string dbDescription: "Surveys Database"
    property int dbEstimatedSize: 1000000

    readonly property int statusDraft: 0
    readonly property int statusComplete: 1
    readonly property int statusSubmitted: 2
    readonly property int statusSubmitError: 3

    property int changed: 0
    property bool validSchema: false

    readonly property var kRequiredColumns: ["name", "path", "created", "updated", "status", "statusText",
        "data", "feature", "snippet"]

    function open() {
        if (!db)
            db = LocalStorage.openDatabaseSync(dbIdentifer, dbVersion, dbDescription, dbEstimatedSize);
        return db;
    }

    function initialize() {
        console.log("initialize");
        open();
        clear();
        db.transaction(function (tx) {
            tx.executeSql("CREATE TABLE IF NOT EXISTS Surveys(name TEXT, path TEXT, created DATE, updated DATE, status INTEGER, statusText TEXT, data TEXT, feature TEXT, snippet TEXT, favorite INTEGER DEFAULT 0)");
        });
        changed++;
    }

    // Every record is lost.
    function reinitialize() {
        console.log("reinitialize");
        open();
        db.transaction(function (tx) {
            tx.executeSql("DROP TABLE IF EXISTS Surveys");
        });
        initialize();
    }

    function validateSchema() {
        var columns = [];
        db.transaction(function (tx) {
            var result = tx.executeSql("PRAGMA table_info(Surveys)");
            for (var i = 0; i < result.rows.length; i++)
                columns.push(result.rows.item(i).name);
        });

        validSchema = true;
        kRequiredColumns.forEach(function (column) {
            if (columns.indexOf(column) < 0) {
                console.error("Column not found:", column);
                validSchema = false;
            }
        });
        return validSchema;
    }

    // The UTC time of now, as the table keeps it.
    function timestamp() {
        var now = new Date();
        return new Date(now.getTime() + now.getTimezoneOffset() * 60000);
    }

    function trace(label, result) {
        console.log(label, JSON.stringify({
            rowsAffected: result.rowsAffected,
            insertId: result.insertId
        }, undefined, 2));
    }

    function addRow(rowData) {
        if (!rowData.statusText)
            rowData.statusText = "";
        rowData.created = timestamp();
        rowData.updated = rowData.created;

        db.transaction(function (tx) {
            var result = tx.executeSql("INSERT INTO Surveys (name, path, created, updated, status, statusText, data, feature, snippet) VALUES (?,?,?,?,?,?,?,?,?)",
                                       [rowData.name, rowData.path, rowData.created, rowData.updated,
                                        rowData.status, rowData.statusText, JSON.stringify(rowData.data),
                                        JSON.stringify(rowData.feature), rowData.snippet]);
            trace("addRow result:", result);
            rowData.rowid = Number(result.insertId);
            if (rowData.favorite === true)
                updateFavorite(rowData, tx);
            changed++;
        });
    }

    function updateRow(rowData) {
        if (!rowData.statusText)
            rowData.statusText = "";
        rowData.updated = timestamp();

        db.transaction(function (tx) {
            var result = tx.executeSql("UPDATE Surveys SET updated = ?, status = ?, statusText = ?, data = ?, feature = ?, snippet = ? WHERE rowid = ?",
                                       [rowData.updated, rowData.status, rowData.statusText,
                                        JSON.stringify(rowData.data), JSON.stringify(rowData.feature),
                                        rowData.snippet, rowData.rowid]);
            trace("updateSurvey", result);
            if (rowData.favorite === true)
                updateFavorite(rowData, tx);
            changed++;
        });
    }

    // The record becomes the only favourite of its survey.
    function updateFavorite(rowData, tx) {
        tx.executeSql("UPDATE Surveys SET favorite = 0 WHERE path = ?", [rowData.path]);
        var result = tx.executeSql("UPDATE Surveys SET favorite = 1 WHERE rowid = ?", [rowData.rowid]);
        trace("updateFavorite", result);
        changed++;
    }

    function parseColumn(text) {
        return typeof text === "string" && text > "" ? JSON.parse(text) : null;
    }

    function getFavorite(path) {
        var row = {};
        db.readTransaction(function (tx) {
            var result = tx.executeSql("SELECT rowid, * FROM Surveys WHERE path = ? AND favorite > 0", [path]);
            if (result.rows.length > 0) {
                var item = result.rows.item(0);
                Object.keys(item).forEach(function (key) {
                    row[key] = item[key];
                });
                row.data = parseColumn(row.data);
                row.feature = parseColumn(row.feature);
            }
        });
        // The answers are personal data: only the record's id goes to the log.
        console.log("getFavorite", path, "rowid:", row.rowid);
        return row;
    }

    // Favourites are kept.
    function deleteSurveys(status) {
        db.transaction(function (tx) {
            var result = tx.executeSql("DELETE FROM Surveys WHERE status = ? AND favorite = 0", [status]);
            trace("deleteSurveys", result);
        });
        changed++;
    }

    // Points every record whose survey moved at the survey's current form
    // file; records whose survey cannot be found keep their path.
    function fixSurveysPath() {
        var rows = [];
        db.readTransaction(function (tx) {
            var result = tx.executeSql("SELECT rowid, path FROM Surveys");
            for (var i = 0; i < result.rows.length; i++)
                rows.push({ rowid: result.rows.item(i).rowid, path: result.rows.item(i).path });
        });

        rows.forEach(function (row) {
            var resolved = Helper.resolveSurveyPath(row.path, surveysFolder);
            if (resolved && resolved !== row.path)
                updatePath({ rowid: row.rowid, path: resolved });
        });
    }

    function updatePath(rowData) {
        db.transaction(function (tx) {
            var result = tx.executeSql("UPDATE Surveys SET path = ? WHERE rowid = ?", [rowData.path, rowData.rowid]);
            trace("updatePath", result);
        });
        changed++;
    }
}
