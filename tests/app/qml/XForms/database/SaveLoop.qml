import QtQuick 2.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"

// Saves records in the surveys database as fast as it can, reporting each
// save after it returned, until the test kills the process.
Item {
    property int saves: 0

    XFormsDatabase {
        id: database
    }

    Timer {
        interval: 0
        repeat: true
        running: true

        onTriggered: {
            var rowData = { name: "loop", path: "/surveys/loop/loop.xml", status: saves % 2,
                data: { save: saves, text: new Array(200).join("answer ") }, feature: "{\"save\":" + saves + "}",
                snippet: "save " + saves, favorite: saves % 10 === 0 };
            database.addRow(rowData);
            if (saves % 3 === 0) {
                rowData.status = 1;
                database.updateRow(rowData);
            }
            console.info("SAVED", rowData.rowid, saves);
            saves++;
        }
    }

    Component.onCompleted: {
        var folder = Velkit.fileFolder(Velkit.userHomePath + "/My Surveys");
        folder.makeFolder();
        Velkit.offlineStoragePath = folder.path;
        database.initialize();
    }
}
