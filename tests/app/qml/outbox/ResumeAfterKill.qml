import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "OutboxSupport.js" as OutboxSupport

// The second half of the kill test (killed-send.py): after the kill the
// record is still in the outbox, with what was sent kept in it; sending it
// again leaves exactly one feature with its photo once on the service.
Item {
    id: root

    width: 480
    height: 640

    Component {
        id: appComponent

        SurveyApp {
            width: 480
            height: 640
        }
    }

    TestCase {
        id: testCase

        name: "ResumeAfterKill"
        when: windowShown

        function store() {
            var request = Qt.createQmlObject('import Terrix.Velkit 1.0; NetworkRequest { responseType: "json" }', testCase);
            request.url = Velkit.environment.value("TF_PORTAL_URL") + "/_server/featureservice";
            request.send();
            tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
            return request.response;
        }

        function test_resume() {
            var app = createTemporaryObject(appComponent, root);
            // The start finishes after the first frame, with the silent
            // sign-in reading the portal's settings: the test's own portal
            // comes after it.
            tryCompare(app, "started", true);
            app.portal.portalUrl = Velkit.environment.value("TF_PORTAL_URL");
            app.portal.token = Velkit.environment.value("TF_TOKEN");
            var database = app.surveysModel;
            var surveyPath = Velkit.fileFolder("~/Terrix/My Surveys/trees").filePath("Trees.xml");
            compare(database.statusCount(surveyPath, database.statusSubmitted), 0);
            compare(database.statusCount(surveyPath, database.statusComplete), 1);
            var stored = store();
            compare(stored.features.length, 1, "the killed send reached the service");

            var stackView = findChild(app, "mainStackView");
            stackView.submitSurveys(surveyPath, false, true);
            tryVerify(function () {
                return !stackView.busy && stackView.currentItem.surveyPath === surveyPath;
            }, 3000);
            var outbox = stackView.currentItem;
            compare(database.count, 1);
            var rowid = database.get(0).rowid;
            // What the killed send achieved is kept with the record: its
            // edits with their global ids.
            var kept = JSON.parse(JSON.parse(OutboxSupport.row(database, rowid).feature));
            compare(kept.edits[0].adds[0].attributes.globalid, stored.features[0].globalId);

            outbox.submitDatabase();
            tryCompare(outbox, "submitting", false, 30000);
            var record = OutboxSupport.row(database, rowid);
            compare(record.status, database.statusSubmitted, record.statusText);
            stored = store();
            compare(stored.features.length, 1);
            compare(stored.attachments.length, 1);
            compare(record.statusText, "objectId=%1 globalId=%2".arg(stored.features[0].objectId).arg(stored.features[0].globalId));
        }
    }
}
