import QtQuick 2.3

import "SurveyHelper.js" as Helper

// The local store of survey records: the table Surveys of the database
// "SurveysData", one row per filled-in form, and at the same time the list
// model of the last refresh(). The database lies under the engine's offline
// storage folder, which the application root points at the surveys folder
// before it initialises the database. Every write increments `changed`, so
// bindings that show counts (statusCount(path, status, changed)) run again.
//
// The answers are personal data: the trace lines name a record by its rowid,
// path and status only, never its data, feature or snippet.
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

    // -1 selects any status; statusFilter2 follows statusFilter until a page
    // assigns it (the outbox lists complete and failed records together).
    property int statusFilter: -1
    property int statusFilter2: statusFilter

    property int changed: 0
    property bool validSchema: false

    readonly property var kRequiredColumns: ["name", "path", "created", "updated", "status", "statusText",
        "data", "feature", "snippet"]

    // The storage module is reached through a file made here, on the first
    // open: imported by this file it would load Qt Sql with the application
    // root, before the first frame, which needs no database.
    function open() {
        if (!db) {
            var component = Qt.createComponent("XFormsLocalStorage.qml");
            if (component.status !== Component.Ready)
                throw new Error("Local storage unavailable: " + component.errorString());
            var storage = component.createObject(null);
            db = storage.openDatabaseSync(dbIdentifer, dbVersion, dbDescription, dbEstimatedSize);
            storage.destroy();
        }
        return db;
    }

    function initialize() {
        console.log("initialize");
        open();
        clear();
        db.transaction(function (tx) {
            tx.executeSql("CREATE TABLE IF NOT EXISTS Surveys(name TEXT, path TEXT, created DATE, updated DATE, status INTEGER, statusText TEXT, data TEXT, feature TEXT, snippet TEXT, favorite INTEGER DEFAULT 0)");
            // The gallery counts every survey's records by status.
            tx.executeSql("CREATE INDEX IF NOT EXISTS SurveysPathStatus ON Surveys(path, status)");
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

    // The UTC time of now as ISO text without zone designator. The text itself
    // is bound: adding the zone offset to a local date is an hour off around
    // the summer-time changes.
    function timestamp() {
        var text = new Date().toISOString();
        return text.substring(0, text.length - 1);
    }

    function trace(label, result) {
        console.log(label, JSON.stringify({
            rows: result.rows ? result.rows.length : 0,
            rowsAffected: result.rowsAffected,
            insertId: result.insertId
        }, undefined, 2));
    }

    function recordTrace(rowData) {
        return JSON.stringify({
            rowid: rowData.rowid,
            path: rowData.path,
            status: rowData.status
        }, undefined, 2);
    }

    // A stored JSON column, parsed; null when empty or when it does not parse
    // (one broken row must not hide the others).
    function parseColumn(text, rowid, column) {
        if (!(text > ""))
            return null;
        try {
            return JSON.parse(text);
        } catch (e) {
            console.error("Unreadable", column, "of record:", rowid, e.message);
            return null;
        }
    }

    function readRow(item) {
        var row = {};
        Object.keys(item).forEach(function (key) {
            row[key] = item[key];
        });
        // Rows written before the empty status text was kept hold null.
        if (row.statusText === null || row.statusText === undefined)
            row.statusText = "";
        row.data = parseColumn(row.data, row.rowid, "data");
        row.feature = parseColumn(row.feature, row.rowid, "feature");
        return row;
    }

    function refresh(path) {
        clear();
        var where = "";
        var parameters = [];
        var hasPath = path > "";
        if (statusFilter >= 0 && hasPath) {
            where = "WHERE path = ? AND (status = ? OR status = ?)";
            parameters = [path, statusFilter, statusFilter2];
        } else if (statusFilter >= 0) {
            where = "WHERE status = ?";
            parameters = [statusFilter];
        } else if (hasPath) {
            where = "WHERE path = ?";
            parameters = [path];
        }

        var rows = [];
        db.readTransaction(function (tx) {
            // Records saved within one timestamp keep the order they were
            // saved in, newest first, on every refresh.
            var result = tx.executeSql("SELECT rowid, * FROM Surveys " + where + " ORDER BY updated desc, rowid desc",
                parameters);
            for (var i = 0; i < result.rows.length; i++)
                rows.push(readRow(result.rows.item(i)));
        });
        // One append for all rows: the view sees one insertion.
        if (rows.length > 0)
            append(rows);
    }

    // The storage layer binds an empty text as NULL: the statements turn it
    // back into the empty text, which the record lists expect.
    function addRow(rowData) {
        if (!rowData.statusText)
            rowData.statusText = "";
        rowData.created = timestamp();
        rowData.updated = rowData.created;
        console.log("addRow:", recordTrace(rowData));

        db.transaction(function (tx) {
            var result = tx.executeSql("INSERT INTO Surveys (name, path, created, updated, status, statusText, data, feature, snippet) VALUES (?,?,?,?,?,COALESCE(?, ''),?,?,?)",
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
            var result = tx.executeSql("UPDATE Surveys SET updated = ?, status = ?, statusText = COALESCE(?, ''), data = ?, feature = ?, snippet = ? WHERE rowid = ?",
                                       [rowData.updated, rowData.status, rowData.statusText,
                                        JSON.stringify(rowData.data), JSON.stringify(rowData.feature),
                                        rowData.snippet, rowData.rowid]);
            trace("updateSurvey", result);
            if (rowData.favorite === true)
                updateFavorite(rowData, tx);
            updateModelRow(rowData);
            changed++;
        });
    }

    function updateStatus(rowid, status, statusText) {
        if (!statusText)
            statusText = "";

        db.transaction(function (tx) {
            var result = tx.executeSql("UPDATE Surveys SET status = ?, statusText = COALESCE(?, '') WHERE rowid = ?",
                                       [status, statusText, rowid]);
            trace("updateStatus", result);
            updateModelRow({ rowid: rowid, status: status, statusText: statusText });
            changed++;
        });
    }

    // Replaces the record's feature edits (the outbox keeps there what a
    // send achieved, so a record is never stored twice).
    function updateFeature(rowid, feature) {
        db.transaction(function (tx) {
            var result = tx.executeSql("UPDATE Surveys SET feature = ? WHERE rowid = ?", [JSON.stringify(feature), rowid]);
            trace("updateFeature", result);
            updateModelRow({ rowid: rowid, feature: feature });
            changed++;
        });
    }

    // The record becomes the only favourite of its survey. Runs inside the
    // caller's transaction when one is given.
    function updateFavorite(rowData, tx) {
        function write(tx) {
            tx.executeSql("UPDATE Surveys SET favorite = 0 WHERE path = ?", [rowData.path]);
            var result = tx.executeSql("UPDATE Surveys SET favorite = 1 WHERE rowid = ?", [rowData.rowid]);
            trace("updateFavorite", result);
            changed++;
        }
        if (tx)
            write(tx);
        else
            db.transaction(write);
    }

    // Mirrors a write into the rows of the last refresh.
    function updateModelRow(rowData) {
        var i;
        var row;
        if (rowData.favorite === true) {
            for (i = 0; i < count; i++) {
                row = get(i);
                if (row.path === rowData.path)
                    setProperty(i, "favorite", row.rowid === rowData.rowid ? 1 : 0);
            }
        }

        for (i = 0; i < count; i++) {
            row = get(i);
            if (row.rowid !== rowData.rowid)
                continue;
            if (rowData.status !== undefined)
                setProperty(i, "status", rowData.status);
            if (rowData.statusText)
                setProperty(i, "statusText", rowData.statusText);
            if (rowData.data)
                setProperty(i, "data", rowData.data);
            if (rowData.feature)
                setProperty(i, "feature", rowData.feature);
            break;
        }
    }

    function getFavorite(path) {
        var row = {};
        db.readTransaction(function (tx) {
            var result = tx.executeSql("SELECT rowid, * FROM Surveys WHERE path = ? AND favorite > 0", [path]);
            if (result.rows.length > 0)
                row = readRow(result.rows.item(0));
        });
        console.log("getFavorite", path, "row:", row.rowid);
        return row;
    }

    function deleteSurvey(rowid) {
        db.transaction(function (tx) {
            var result = tx.executeSql("DELETE FROM Surveys WHERE rowid = ?", [rowid]);
            trace("deleteSurvey", result);
            changed++;
        });
    }

    // Favourites are kept. With a path only the records of that survey go;
    // without one those of every survey.
    function deleteSurveys(status, path) {
        db.transaction(function (tx) {
            var result = path > ""
                    ? tx.executeSql("DELETE FROM Surveys WHERE status = ? AND favorite = 0 AND path = ?", [status, path])
                    : tx.executeSql("DELETE FROM Surveys WHERE status = ? AND favorite = 0", [status]);
            trace("deleteSurveys", result);
            changed++;
        });
    }

    function deleteSurveyData(path) {
        db.transaction(function (tx) {
            var result = tx.executeSql("DELETE FROM Surveys WHERE path = ?", [path]);
            trace("deleteSurveyData", result);
            changed++;
        });
    }

    function countOf(statement, parameters) {
        var count = 0;
        db.readTransaction(function (tx) {
            var result = tx.executeSql(statement, parameters);
            if (result.rows.length > 0)
                count = Number(result.rows.item(0).count);
        });
        return count;
    }

    function surveyCount(path) {
        return countOf("SELECT COUNT(*) AS count FROM Surveys WHERE path = ?", [path]);
    }

    // A third argument (the `changed` counter of a binding) is ignored.
    function statusCount(path, status) {
        return countOf("SELECT COUNT(*) AS count FROM Surveys WHERE path = ? AND status = ?", [path, status]);
    }

    // Points every record whose survey moved at the survey's current form
    // file; records whose survey cannot be found keep their path. All rows are
    // read before the first rewrite.
    function fixSurveysPath() {
        var rows = [];
        db.readTransaction(function (tx) {
            var result = tx.executeSql("SELECT rowid, * FROM Surveys");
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
            changed++;
        });
    }
}
