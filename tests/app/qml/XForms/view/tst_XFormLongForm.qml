import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// A form far longer than the screen: questions get their label, hint and
// control when they come near the visible part, and the record, the checks
// before saving and the way to a question work for those not made yet.
Item {
    id: root

    width: 400
    height: 600

    TestCase {
        id: testCase

        name: "XFormLongForm"
        when: windowShown

        AppStandIn {
            id: app
        }

        PositionSourceManagerStandIn {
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

        // count text questions /data/q0 … in one group; the question
        // requiredIndex (if any) needs an answer, the question
        // calculatedIndex (if any) repeats the first one's answer, and the
        // questions from hiddenFrom to hiddenTo show only while the first
        // one's answer is "show".
        function longForm(count, requiredIndex, calculatedIndex, hiddenFrom, hiddenTo) {
            var instance = "";
            var binds = "";
            var body = "";
            for (var i = 0; i < count; i++) {
                instance += "<q" + i + "/>";
                binds += "<bind nodeset='/data/q" + i + "' type='string'"
                        + (i === requiredIndex ? " required='true()'" : "")
                        + (i === calculatedIndex ? " calculate=' /data/q0 '" : "")
                        + (i >= hiddenFrom && i <= hiddenTo ? " relevant=\" /data/q0 = 'show'\"" : "") + "/>";
                body += "<input ref='/data/q" + i + "'><label>Question " + i + "</label>"
                        + "<hint>Hint " + i + "</hint></input>";
            }
            return "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'>"
                    + "<h:head><model><instance><data>" + instance + "</data></instance>" + binds
                    + "</model></h:head><h:body><group ref='/data'><label>All</label>" + body
                    + "</group></h:body></h:html>";
        }

        function open(count, requiredIndex, calculatedIndex, hiddenFrom, hiddenTo) {
            var text = longForm(count, requiredIndex, calculatedIndex, hiddenFrom, hiddenTo);
            var form = createTemporaryObject(formComponent, root, {
                "source": FormFixtures.surveyFolder("long", text).fileUrl("long.xml")
            });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function flickable(form) {
            return form.currentItem.scrollView.flickableItem;
        }

        // The top of a question's box in the scrolled column.
        function boxTop(form, node) {
            form.ensureItemVisible(form.currentItem); // lays the column out
            return node.group.mapToItem(form.currentItem.scrollView.contentItem, 0, 0).y;
        }

        function isOnScreen(form, node) {
            var top = boxTop(form, node);
            var view = flickable(form);
            // Positions are sums of scaled heights: allow for rounding.
            return top >= view.contentY - 0.5 && top < view.contentY + view.height;
        }

        function test_controlsAreMadeNearTheView() {
            var form = open(300);
            compare(Object.keys(form.controlNodes).length, 300);
            var first = form.controlNodes["/data/q0"];
            verify(first.made);
            verify(first.control.textField);
            compare(first.group.labelControl.value, "Question 0");

            var far = form.controlNodes["/data/q250"];
            verify(!far.made);
            compare(far.group.contentItems.children.length, 0);
            verify(far.group.labelControl === undefined);
            verify(far.group.height > 0);

            // Answers reach a question without a control through the record,
            // and loading a saved record makes no control.
            form.initializeValues({ "data": { "q250": "far answer", "q251": "next" } });
            verify(!far.made);
            compare(form.formData.valueByField(form.schema.fieldNodes["/data/q250"]), "far answer");

            flickable(form).contentY = boxTop(form, far);
            tryVerify(function () { return far.made; }, 2000);
            compare(far.group.labelControl.value, "Question 250");
            compare(far.control.textField.text, "far answer");
            verify(form.controlNodes["/data/q251"].made);
            compare(form.controlNodes["/data/q251"].control.textField.text, "next");
            // Showing the record's answer changed nothing in it.
            compare(form.formData.valueByField(form.schema.fieldNodes["/data/q250"]), "far answer");
            verify(!form.controlNodes["/data/q100"].made);
        }

        function test_valuesOfQuestionsNotMadeYet() {
            var form = open(200);
            var far = form.controlNodes["/data/q150"];
            var other = form.controlNodes["/data/q160"];
            var field = form.schema.fieldNodes["/data/q150"];

            // Finalizing and clearing an empty form make no controls.
            form.finalize();
            form.resetValues();
            verify(!far.made);
            verify(!other.made);

            // A value pasted in goes through the question's control.
            form.pasteValues({ "q150": "pasted" });
            verify(far.made);
            compare(far.control.textField.text, "pasted");
            compare(form.formData.valueByField(field), "pasted");

            // Clearing reaches a question answered but never shown.
            form.initializeValues({ "data": { "q160": "kept" } });
            verify(!other.made);
            form.resetValues();
            compare(form.formData.valueByField(form.schema.fieldNodes["/data/q160"]), undefined);
        }

        // Questions that are not relevant take no room and get no control
        // when the form is scrolled past them; they get one when they show.
        function test_hiddenQuestionsAreSkipped() {
            var form = open(300, -1, -1, 5, 249);
            var hidden = form.controlNodes["/data/q100"];
            var after = form.controlNodes["/data/q250"];
            verify(!hidden.group.relevant);
            verify(after.made);
            verify(!hidden.made);

            var far = form.controlNodes["/data/q290"];
            verify(!far.made);
            flickable(form).contentY = boxTop(form, far);
            tryVerify(function () { return far.made; }, 2000);
            verify(!hidden.made);

            form.controlNodes["/data/q0"].control.setValue("show");
            verify(hidden.group.relevant);
            flickable(form).contentY = boxTop(form, hidden);
            tryVerify(function () { return hidden.made; }, 2000);
            verify(!form.controlNodes["/data/q200"].made);
        }

        // A hidden calculation stores the results until the control is
        // made; the control then follows the calculation itself.
        function test_calculationOfAQuestionNotMadeYet() {
            var form = open(300, -1, 290);
            var node = form.controlNodes["/data/q290"];
            var field = form.schema.fieldNodes["/data/q290"];
            verify(!node.made);
            compare(form.calculateNodes.count, 1);
            form.controlNodes["/data/q0"].control.setValue("first");
            compare(form.formData.valueByField(field), "first");
            verify(!node.made);

            form.setControlFocus("/data/q290");
            verify(node.made);
            compare(form.calculateNodes.count, 0);
            compare(node.control.textField.text, "first");
            form.controlNodes["/data/q0"].control.setValue("second");
            compare(node.control.textField.text, "second");
            compare(form.formData.valueByField(field), "second");
        }

        // A date question not made yet has a hidden calculation stand in for
        // it: it stores what the date control, made, stores of the same
        // result, and the control made later goes on from there.
        function test_calculatedDateNotMadeYetStoresAsItsControl() {
            var instance = "<q0/><q1/>";
            var binds = "<bind nodeset='/data/q0' type='string'/>"
                    + "<bind nodeset='/data/q1' type='date' calculate=' /data/q0 '/>";
            var body = "<input ref='/data/q0'><label>Source</label></input>"
                    + "<input ref='/data/q1'><label>On screen</label></input>";
            for (var i = 2; i < 300; i++) {
                instance += "<q" + i + "/>";
                binds += "<bind nodeset='/data/q" + i + "' type='" + (i === 290 ? "date' calculate=' /data/q0 '" : "string'")
                        + "/>";
                body += "<input ref='/data/q" + i + "'><label>Question " + i + "</label><hint>Hint</hint></input>";
            }
            var text = "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'>"
                    + "<h:head><model><instance><data>" + instance + "</data></instance>" + binds
                    + "</model></h:head><h:body><group ref='/data'><label>All</label>" + body
                    + "</group></h:body></h:html>";
            var form = createTemporaryObject(formComponent, root, {
                "source": FormFixtures.surveyFolder("dates", text).fileUrl("dates.xml")
            });
            compare(form.status, form.statusReady, form.errorMessage);
            var onScreen = form.controlNodes["/data/q1"];
            var far = form.controlNodes["/data/q290"];
            var onScreenField = form.schema.fieldNodes["/data/q1"];
            var farField = form.schema.fieldNodes["/data/q290"];
            verify(onScreen.made);
            verify(!far.made);
            compare(form.calculateNodes.count, 1);

            var source = form.controlNodes["/data/q0"].control;
            ["2024-03-05", "2024-03-05T10:20:30", "not a date", "", "2023-12-31"].forEach(function (answer) {
                source.setValue(answer);
                var stored = form.formData.valueByField(onScreenField);
                compare(form.formData.valueByField(farField), stored, answer);
                compare(typeof stored, answer === "2024-03-05" || answer === "2023-12-31"
                        || answer === "2024-03-05T10:20:30" ? "number" : "undefined", answer);
            });
            verify(!far.made);

            form.setControlFocus("/data/q290");
            verify(far.made);
            compare(form.calculateNodes.count, 0);
            compare(form.formData.valueByField(farField), form.formData.valueByField(onScreenField));
            source.setValue("2022-07-14");
            compare(form.formData.valueByField(farField), form.formData.valueByField(onScreenField));
            compare(form.formData.valueByField(farField), new Date(2022, 6, 14).getTime());
        }

        function test_calculationFollowsTypedAnswer_data() {
            return [
                { tag: "question on screen", calculated: 1, made: true },
                { tag: "question not made yet", calculated: 290, made: false }
            ];
        }

        // An answer typed into the first question, key by key, reaches the
        // calculated question through the record and the calculation, as a
        // person filling in the form would see it.
        function test_calculationFollowsTypedAnswer(data) {
            var form = open(300, -1, data.calculated);
            var source = form.controlNodes["/data/q0"].control.textField;
            var node = form.controlNodes["/data/q" + data.calculated];
            var field = form.schema.fieldNodes["/data/q" + data.calculated];
            compare(node.made, data.made);
            compare(form.calculateNodes.count, data.made ? 0 : 1);

            mouseClick(source);
            verify(source.activeFocus);
            keyClick("o");
            keyClick("k");
            keyClick(Qt.Key_Return);
            compare(form.formData.valueByField(form.schema.fieldNodes["/data/q0"]), "ok");
            compare(form.formData.valueByField(field), "ok");
            compare(node.made, data.made);

            keyClick(Qt.Key_Backspace);
            keyClick("n");
            keyClick(Qt.Key_Return);
            compare(form.formData.valueByField(field), "on");
            if (data.made) {
                compare(node.control.textField.text, "on");
            } else {
                // Made later, the question shows the calculated answer.
                form.setControlFocus("/data/q" + data.calculated);
                verify(node.made);
                compare(node.control.textField.text, "on");
            }
        }

        // Questions made above the visible part are taller than the room
        // kept for them; what the view shows stays where it was.
        function test_controlsMadeAboveKeepTheViewInPlace() {
            var form = open(300);
            var far = form.controlNodes["/data/q250"];
            flickable(form).contentY = boxTop(form, far);
            form.makeVisibleControls();
            verify(far.made);

            flickable(form).contentY -= 2 * flickable(form).height;
            var view = flickable(form);
            var shownNode;
            for (var i = 250; i > 0; i--) {
                var node = form.controlNodes["/data/q" + i];
                if (boxTop(form, node) < view.contentY) {
                    break;
                }
                shownNode = node;
            }
            var above = form.controlNodes["/data/q" + i];
            verify(!above.made);
            var offset = boxTop(form, shownNode) - view.contentY;

            verify(form.makeVisibleControls() > 0);
            verify(above.made);
            verify(Math.abs(boxTop(form, shownNode) - view.contentY - offset) < 0.5,
                   "moved by " + (boxTop(form, shownNode) - view.contentY - offset));

            // A flick up through questions not made yet goes on.
            view.contentY -= 2 * view.height;
            view.flick(0, 3000);
            verify(view.flicking);
            verify(form.makeVisibleControls() > 0);
            verify(view.flicking);
        }

        // Tab goes through every question of the form, each brought into
        // view as it takes the focus; Shift+Tab goes back the same way.
        function test_tabReachesEveryQuestion() {
            var count = 120;
            var form = open(count);
            var first = form.controlNodes["/data/q0"];
            var last = form.controlNodes["/data/q" + (count - 1)];
            verify(!last.made);
            first.control.textField.forceActiveFocus();

            var presses = 0;
            while (!(last.made && last.control.textField.activeFocus) && presses < count * 4) {
                keyClick(Qt.Key_Tab);
                presses++;
                var focused = form.Window.activeFocusItem;
                var view = flickable(form);
                var top = focused.mapToItem(form.currentItem.scrollView.contentItem, 0, 0).y;
                verify(top >= view.contentY - 0.5 && top + focused.height <= view.contentY + view.height + 0.5,
                       "focused item in view after " + presses + " presses");
            }
            verify(last.made && last.control.textField.activeFocus, "the last question took the focus");
            compare(last.control.textField.activeFocus, true);

            for (var back = 0; back < presses && !first.control.textField.activeFocus; back++) {
                keyClick(Qt.Key_Tab, Qt.ShiftModifier);
            }
            verify(first.control.textField.activeFocus, "Shift+Tab went back to the first question");
            verify(isOnScreen(form, first));
        }

        function test_requiredQuestionNeverShown() {
            var form = open(300, 280);
            var node = form.controlNodes["/data/q280"];
            verify(!node.made);

            var error = form.formData.validate();
            verify(error);
            compare(error.type, "required");
            compare(error.nodeset, "/data/q280");
            compare(error.message, "<b>Question 280</b> is required.");
            verify(!node.made);
            verify(!isOnScreen(form, node));

            // Going to the error makes the question and scrolls to it.
            form.setControlFocus(error.field.nodeset);
            verify(node.made);
            compare(node.group.labelControl.value, "Question 280");
            verify(isOnScreen(form, node));

            node.control.setValue("answered");
            compare(form.formData.validate(), undefined);
        }
    }
}
