import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/storage"

// The surveys database on a real SQLite file in the test's home folder.
TestCase {
    id: testCase

    name: "XFormsDatabase"

    XFormsFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/My Surveys"
    }

    XFormsDatabase {
        id: database
    }

    readonly property string pathA: surveysFolder.path + "/a/a.xml"
    readonly property string pathB: surveysFolder.path + "/b/b.xml"

    function initTestCase() {
        surveysFolder.makeFolder();
        Velkit.offlineStoragePath = surveysFolder.path;
        database.initialize();
    }

    function init() {
        database.reinitialize();
        database.statusFilter = -1;
        database.statusFilter2 = Qt.binding(function () { return database.statusFilter; });
        TestLog.clear();
    }

    function record(path, status, extra) {
        var rowData = { name: "a", path: path, status: status, data: { answer: status }, feature: "{\"adds\":[]}",
            snippet: "snippet " + status, favorite: false };
        Object.keys(extra || {}).forEach(function (key) { rowData[key] = extra[key]; });
        database.addRow(rowData);
        return rowData;
    }

    function column(sql, parameters) {
        var value;
        database.db.readTransaction(function (tx) {
            var result = tx.executeSql(sql, parameters || []);
            value = result.rows.length > 0 ? result.rows.item(0) : null;
        });
        return value;
    }

    function rowids() {
        var ids = [];
        for (var i = 0; i < database.count; i++)
            ids.push(database.get(i).rowid);
        return ids;
    }

    function test_createTableAndIndex() {
        compare(column("SELECT sql FROM sqlite_master WHERE name = 'Surveys'").sql,
                "CREATE TABLE Surveys(name TEXT, path TEXT, created DATE, updated DATE, status INTEGER, statusText TEXT, data TEXT, feature TEXT, snippet TEXT, favorite INTEGER DEFAULT 0)");
        compare(column("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Surveys'").sql,
                "CREATE INDEX SurveysPathStatus ON Surveys(path, status)");
        verify(database.validateSchema());
        database.refresh("");
        compare(database.count, 0);
        compare(database.surveyCount(pathA), 0);
        compare(database.statusCount(pathA, 0), 0);
    }

    function test_changedPerWrite() {
        var before = database.changed;
        var a = record(pathA, 0);
        compare(database.changed, before + 1);
        record(pathA, 0, { favorite: true });
        compare(database.changed, before + 3, "a favourite add writes twice");
        a.status = 1;
        database.updateRow(a);
        compare(database.changed, before + 4);
        database.updateStatus(a.rowid, 3, "{}");
        compare(database.changed, before + 5);
        database.updateFavorite(a);
        compare(database.changed, before + 6);
        database.updatePath({ rowid: a.rowid, path: pathB });
        compare(database.changed, before + 7);
        database.deleteSurvey(a.rowid);
        compare(database.changed, before + 8);
        database.deleteSurveys(2);
        compare(database.changed, before + 9);
        database.deleteSurveyData(pathA);
        compare(database.changed, before + 10);
        database.initialize();
        compare(database.changed, before + 11);
    }

    function test_addRowWritesIntoTheRecord() {
        var a = record(pathA, 0, { statusText: undefined });
        compare(a.statusText, "");
        verify(a.rowid > 0);
        compare(a.created, a.updated);
        var stored = column("SELECT rowid, * FROM Surveys WHERE rowid = ?", [a.rowid]);
        compare(stored.statusText, "");
        compare(stored.created, a.created);
        compare(stored.feature, JSON.stringify("{\"adds\":[]}"), "the feature text is serialised once more");
    }

    // The columns read as the UTC time of the save, whatever the zone.
    function test_timestampsAreUtc() {
        var before = Date.now();
        var a = record(pathA, 0);
        var after = Date.now();
        var stored = column("SELECT created, updated FROM Surveys WHERE rowid = ?", [a.rowid]);
        verify(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/.test(stored.created), stored.created);
        var time = Date.parse(stored.created + "Z");
        verify(time >= before - 1 && time <= after + 1, stored.created);
        compare(stored.updated, stored.created);

        wait(5);
        database.updateRow(a);
        var updated = column("SELECT created, updated FROM Surveys WHERE rowid = ?", [a.rowid]);
        compare(updated.created, stored.created);
        verify(updated.updated > updated.created);
    }

    function test_refreshWhere_data() {
        return [
            { tag: "path and two statuses", filter: 1, filter2: 3, path: "A", expected: [3, 1] },
            { tag: "path, filter2 following", filter: 1, filter2: undefined, path: "A", expected: [1] },
            { tag: "status only", filter: 1, filter2: 3, path: "", expected: [4, 1] },
            { tag: "path only", filter: -1, filter2: undefined, path: "A", expected: [3, 2, 1, 0] },
            { tag: "everything", filter: -1, filter2: undefined, path: undefined, expected: [5, 4, 3, 2, 1, 0] }
        ];
    }

    // Rows come newest update first; the expected values are indexes of the
    // saved records.
    function test_refreshWhere(data) {
        var saved = [record(pathA, 0), record(pathA, 1), record(pathA, 2), record(pathA, 3),
                     record(pathB, 1), record(pathB, 0)];
        saved.forEach(function (rowData) {
            wait(2);
            database.updateRow(rowData);
        });
        database.statusFilter = data.filter;
        if (data.filter2 !== undefined)
            database.statusFilter2 = data.filter2;
        database.refresh(data.path === "A" ? pathA : data.path);
        compare(rowids(), data.expected.map(function (index) { return saved[index].rowid; }));
    }

    function test_featureRoundTrip() {
        var a = record(pathA, 0, { data: undefined });
        database.refresh(pathA);
        compare(database.count, 1);
        var row = database.get(0);
        compare(row.feature, "{\"adds\":[]}");
        // The model keeps no null: an absent value reads as undefined there.
        verify(row.data === null || row.data === undefined, row.data);
        compare(row.snippet, "snippet 0");
        compare(row.rowid, a.rowid);
    }

    function test_brokenJsonIsListedAsNull() {
        var a = record(pathA, 0);
        record(pathA, 1);
        database.db.transaction(function (tx) {
            tx.executeSql("UPDATE Surveys SET data = '{broken', statusText = NULL WHERE rowid = ?", [a.rowid]);
        });
        database.refresh(pathA);
        compare(database.count, 2);
        verify(database.get(1).data === null || database.get(1).data === undefined);
        verify(TestLog.contains("Unreadable data of record: " + a.rowid));
        compare(database.get(1).statusText, "", "an old row's null status text reads as empty");
    }

    function test_favorite() {
        compare(database.getFavorite(pathA), {});
        var a = record(pathA, 0, { favorite: true });
        var b = record(pathA, 0, { favorite: true });
        var other = record(pathB, 0, { favorite: true });
        compare(database.getFavorite(pathA).rowid, b.rowid);
        compare(database.getFavorite(pathB).rowid, other.rowid);
        compare(column("SELECT COUNT(*) AS count FROM Surveys WHERE path = ? AND favorite = 1", [pathA]).count, 1);

        // updateRow mirrors the flag into the model; favorite false keeps it.
        database.refresh(pathA);
        a.favorite = false;
        database.updateRow(a);
        compare(database.getFavorite(pathA).rowid, b.rowid);
        a.favorite = true;
        database.updateRow(a);
        compare(database.getFavorite(pathA).rowid, a.rowid);
        for (var i = 0; i < database.count; i++)
            compare(database.get(i).favorite, database.get(i).rowid === a.rowid ? 1 : 0);
        compare(database.getFavorite(pathA).data, { answer: 0 });
    }

    function test_updateStatusKeepsModelTextUntilRefresh() {
        var a = record(pathA, 1);
        database.updateStatus(a.rowid, 3, "{\"code\":500}");
        database.refresh(pathA);
        compare(database.get(0).statusText, "{\"code\":500}");
        database.updateStatus(a.rowid, 2, "");
        compare(database.get(0).status, 2);
        compare(database.get(0).statusText, "{\"code\":500}");
        compare(column("SELECT statusText FROM Surveys WHERE rowid = ?", [a.rowid]).statusText, "");
    }

    function test_deleteSurveys() {
        record(pathA, 2);
        var favourite = record(pathA, 2, { favorite: true });
        var b = record(pathB, 2);
        var draft = record(pathA, 0);
        database.deleteSurveys(2, pathA);
        database.refresh("");
        compare(rowids().sort(), [favourite.rowid, b.rowid, draft.rowid].sort());
        database.deleteSurveys(2);
        database.refresh("");
        compare(rowids().sort(), [favourite.rowid, draft.rowid].sort());
        database.deleteSurveyData(pathA);
        compare(database.surveyCount(pathA), 0);
    }

    function test_counts() {
        record(pathA, 0);
        record(pathA, 1);
        record(pathA, 1);
        record(pathB, 1);
        compare(database.surveyCount(pathA), 3);
        compare(database.statusCount(pathA, 1, database.changed), 2);
        compare(database.statusCount(pathB, 0), 0);
    }

    function test_noAnswersInTheLog() {
        var a = record(pathA, 0, { data: { secretAnswer: "hidden-value" }, snippet: "hidden-snippet",
            feature: "{\"hidden-feature\":1}", favorite: true });
        database.updateRow(a);
        database.refresh(pathA);
        database.getFavorite(pathA);
        verify(TestLog.contains("addRow:"));
        verify(!TestLog.contains("hidden-"));
        verify(!TestLog.contains("secretAnswer"));
    }

    function test_validateSchemaWithoutSnippet() {
        database.db.transaction(function (tx) {
            tx.executeSql("DROP TABLE Surveys");
            tx.executeSql("CREATE TABLE Surveys(name TEXT, path TEXT, created DATE, updated DATE, status INTEGER, statusText TEXT, data TEXT, feature TEXT)");
        });
        verify(!database.validateSchema());
        verify(!database.validSchema);
        compare(TestLog.count("Column not found:"), 1);
        verify(TestLog.contains("Column not found: snippet"));
    }

    // After the surveys folder moved, stored paths point into the old one.
    function test_fixSurveysPath() {
        var current = surveysFolder.folder("item1");
        current.makeFolder();
        current.writeTextFile("form.xml", "<h:html/>");
        var moved = record("/old/place/My Surveys/item1/vexainfo/form.xml", 0);
        var lost = record("/old/place/My Surveys/gone/form.xml", 0);
        var kept = record(current.filePath("form.xml"), 0);
        var before = database.changed;
        database.fixSurveysPath();
        compare(database.changed, before + 1);
        compare(column("SELECT path FROM Surveys WHERE rowid = ?", [moved.rowid]).path, current.filePath("form.xml"));
        compare(column("SELECT path FROM Surveys WHERE rowid = ?", [lost.rowid]).path, lost.path);
        compare(column("SELECT path FROM Surveys WHERE rowid = ?", [kept.rowid]).path, kept.path);
        verify(TestLog.contains("Unable to resolve survey path:"));
    }
}
