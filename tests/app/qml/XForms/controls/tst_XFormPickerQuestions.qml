import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// Date, time, month-year, long text and rating questions on a real form:
// the form view makes the real controls, defaults and calculations reach
// them, and the input check before saving sees a long text that is too long.
Item {
    id: root

    width: 400
    height: 3000

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        name: "XFormPickerQuestions"
        when: windowShown

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: root.width
                height: root.height
                positionSourceManager: positionManager
            }
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa' "
                + "xmlns:vexa='http://tallyform.example/xforms'>"
                + "<h:head><model><instance><data>"
                + "<start/><follow/><month/><at/><stamp/><notes/><pain>5</pain>"
                + "</data></instance>"
                + "<bind nodeset='/data/start' type='date'/>"
                + "<bind nodeset='/data/follow' type='date' calculate=' /data/start '/>"
                + "<bind nodeset='/data/month' type='date'/>"
                + "<bind nodeset='/data/at' type='time'/>"
                + "<bind nodeset='/data/stamp' type='dateTime'/>"
                + "<bind nodeset='/data/notes' type='string' vexa:fieldLength='5'/>"
                + "<bind nodeset='/data/pain' type='int'/>"
                + "</model></h:head><h:body>"
                + "<input ref='/data/start'><label>Start</label></input>"
                + "<input ref='/data/follow'><label>Follow-up</label></input>"
                + "<input ref='/data/month' appearance='month-year'><label>Month</label></input>"
                + "<input ref='/data/at'><label>At</label></input>"
                + "<input ref='/data/stamp'><label>Stamp</label></input>"
                + "<input ref='/data/notes' appearance='multiline'><label>Notes</label></input>"
                + "<input ref='/data/pain' appearance='distress'><label>Pain</label></input>"
                + "</h:body></h:html>";

        function open() {
            var source = FormFixtures.surveyFolder("pickers", formText).fileUrl("pickers.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function control(form, nodeset) {
            var node = form.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control;
        }

        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        function test_theRealControlsAreMade_data() {
            return [
                { tag: "date", nodeset: "/data/start", part: "calendarLoader" },
                { tag: "month-year", nodeset: "/data/month", part: "monthRow" },
                { tag: "time", nodeset: "/data/at", part: "timePickerLoader" },
                { tag: "date-time", nodeset: "/data/stamp", part: "timeField" },
                { tag: "multi-line", nodeset: "/data/notes", part: "textArea" },
                { tag: "slider", nodeset: "/data/pain", part: "slider" }
            ];
        }

        function test_theRealControlsAreMade(data) {
            var form = open();
            verify(control(form, data.nodeset)[data.part], data.part);
        }

        // The slider's default text arrives as a number; the month-year
        // question holds nothing until it is set.
        function test_valuesAtOpening() {
            var form = open();
            compare(stored(form, "/data/pain"), 5);
            compare(control(form, "/data/pain").value, 5);
            compare(stored(form, "/data/month"), undefined);
            compare(stored(form, "/data/start"), undefined);
        }

        function test_calculatedDateFollowsUntilTheUserPicks() {
            var form = open();
            var follow = control(form, "/data/follow");
            control(form, "/data/start").setValue(new Date(2016, 2, 5).valueOf(), 1);
            compare(follow.changeReason, 3);
            compare(new Date(stored(form, "/data/follow")).toDateString(), new Date(2016, 2, 5).toDateString());
            verify(follow.dateField.text.length > 0);

            follow.setValue(new Date(2016, 2, 9).valueOf(), 1);
            control(form, "/data/start").setValue(new Date(2016, 2, 6).valueOf(), 1);
            compare(new Date(stored(form, "/data/follow")).toDateString(), new Date(2016, 2, 9).toDateString());
        }

        function test_inputCheckSeesATextThatIsTooLong() {
            var form = open();
            compare(form.formData.checkControlConstraints(), undefined);
            control(form, "/data/notes").setValue("far too long");
            compare(stored(form, "/data/notes"), "far too long");
            var error = form.formData.checkControlConstraints();
            verify(error);
            compare(error.message, "<b>Notes</b> input is invalid");
        }
    }
}
