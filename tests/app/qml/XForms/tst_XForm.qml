import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms"
import "../support"
import "FormFixtures.js" as FormFixtures

TestCase {
    id: testCase

    name: "XForm"

    AppStandIn {
        id: app
    }

    XFormPositionSourceManager {
        id: positionManager
    }

    Component {
        id: formComponent

        XForm {
            width: 400
            height: 600
            positionSourceManager: positionManager
        }
    }

    function open(folder, surveyName, properties) {
        var initial = properties || {};
        initial.source = folder.fileUrl(surveyName + ".xml");
        return createTemporaryObject(formComponent, testCase, initial);
    }

    function init() {
        TestLog.clear();
    }

    function test_smoke() {
        var folder = FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits"));
        var form = open(folder, "visits");
        console.log(TestLog.messages.join("\n"));
        compare(form.errorMessage, "");
        compare(form.status, form.statusReady);
    }
}
