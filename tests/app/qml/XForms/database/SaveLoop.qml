import QtQuick 2.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/storage"

// Saves records in the surveys database without end, reporting each save
// after it returned, until the test kills the process.
Item {
    XFormsDatabase {
        id: database
    }

    function save(saves) {
        var rowData = { name: "loop", path: "/surveys/loop/loop.xml", status: saves % 2,
            data: { save: saves, text: new Array(200).join("answer ") }, feature: "{\"save\":" + saves + "}",
            snippet: "save " + saves, favorite: saves % 10 === 0 };
        database.addRow(rowData);
        if (saves % 3 === 0) {
            rowData.status = 1;
            database.updateRow(rowData);
        }
        console.info("SAVED", rowData.rowid, saves);
    }

    Component.onCompleted: {
        var folder = Velkit.fileFolder(Velkit.userHomePath + "/My Surveys");
        folder.makeFolder();
        Velkit.offlineStoragePath = folder.path;
        database.initialize();
        for (var saves = 0; ; saves++)
            save(saves);
    }
}
