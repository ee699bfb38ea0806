import QtQuick 2.5
import QtQuick.LocalStorage 2.0
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"

// The first start in a process: the storage layer keeps the database open for
// the rest of the process, so this runs alone.
Item {
    id: root

    width: 400
    height: 650

    Component {
        id: appComponent

        SurveyApp {
            width: 400
            height: 650
        }
    }

    TestCase {
        name: "FirstRun"
        when: windowShown

        function test_firstRun() {
            var surveys = Velkit.fileFolder("~/Terrix/My Surveys");
            verify(!surveys.exists);

            var app = createTemporaryObject(appComponent, root);
            verify(surveys.exists);
            compare(Velkit.offlineStoragePath, surveys.path);
            // The database is made after the first frame.
            var databases = Velkit.fileFolder(surveys.filePath("Databases"));
            tryCompare(app, "started", true);
            compare(databases.fileNames("*.sqlite").length, 1);
            verify(app.surveysModel.validateSchema());

            var stackView = findChild(app, "mainStackView");
            compare(stackView.depth, 2);
            verify(stackView.currentItem.isStartPage);
        }

        // A table from before the snippet column: the gallery asks for the
        // database to be reinitialised, and the program goes on.
        function test_outdatedDatabase() {
            var db = LocalStorage.openDatabaseSync("SurveysData", "1.0", "Surveys Database", 1000000);
            db.transaction(function (tx) {
                tx.executeSql("DROP TABLE IF EXISTS Surveys");
                tx.executeSql("CREATE TABLE Surveys(name TEXT, path TEXT, created DATE, updated DATE, status INTEGER, statusText TEXT, data TEXT, feature TEXT)");
            });
            consoleLog.clear();
            var app = createTemporaryObject(appComponent, root);
            var stackView = findChild(app, "mainStackView");
            compare(stackView.depth, 2);
            // Checked after the first frame; the dialog shows over the start page.
            var dialog = findChild(app, "invalidSchemaDialog");
            tryVerify(function () { return dialog.item !== null && dialog.item.visible; });
            verify(consoleLog.messages.join("\n").indexOf("Column not found: snippet") >= 0);
            verify(stackView.currentItem.isStartPage);

            app.surveysModel.reinitialize();
            verify(app.surveysModel.validateSchema());
        }
    }
}
