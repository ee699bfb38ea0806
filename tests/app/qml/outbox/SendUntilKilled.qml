import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../root/Support.js" as Support
import "OutboxSupport.js" as OutboxSupport

// The first half of the kill test (killed-send.py): a root with one Complete
// record of "Trees" starts sending it and waits; the driver kills the process
// while the service holds the request it armed as slow.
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

        name: "SendUntilKilled"
        when: windowShown

        function test_send() {
            Support.reset();
            OutboxSupport.addPhotos();
            var surveyPath = OutboxSupport.addSurvey("trees", "Trees", {},
                    { "serviceInfo": { "url": Velkit.environment.value("TF_PORTAL_URL") + "/server/rest/services/Trees/FeatureServer" } });
            var app = createTemporaryObject(appComponent, root);
            // The start finishes after the first frame, with the silent
            // sign-in reading the portal's settings: the test's own portal
            // comes after it.
            tryCompare(app, "started", true);
            app.surveysModel.reinitialize();
            app.portal.portalUrl = Velkit.environment.value("TF_PORTAL_URL");
            app.portal.token = Velkit.environment.value("TF_TOKEN");
            OutboxSupport.addRecord(app.surveysModel, surveyPath, app.surveysModel.statusComplete, { "snippet": "oak" });
            var stackView = findChild(app, "mainStackView");
            stackView.submitSurveys(surveyPath, false, true);
            tryVerify(function () {
                return !stackView.busy && stackView.currentItem.surveyPath === surveyPath;
            }, 3000);
            stackView.currentItem.submitDatabase();
            console.log("send started");
            // The driver ends the process; a run that ended by itself fails.
            wait(60000);
            fail("the process was not killed");
        }
    }
}
