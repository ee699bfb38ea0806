import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/location"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// Constraints checked live and against entered values, notes showing their
// calculated or given values, links of form texts, and the choice list of a
// multiple-choice question.
Item {
    id: root

    width: 400
    height: 600

    TestCase {
        id: testCase

        name: "XFormConstraints"
        when: windowShown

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

        SignalSpy {
            id: errorSpy

            signalName: "validationError"
        }

        // A form of the fields age (int), t (text), n (a note) and s (a
        // multiple choice) under /data, with the binds given (before the
        // plain binds of age, t and s, so that they are found first).
        function open(binds, body) {
            var text = "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'"
                    + " xmlns:jr='http://openrosa.org/javarosa'>"
                    + "<h:head><h:title>Checks</h:title><model><itext><translation lang='en'>"
                    + "<text id='msg'><value>Too old</value></text></translation></itext>"
                    + "<instance><data><age/><t/><n/><s/></data></instance>"
                    + "<instance id='cities'><root><item><name>a</name><label>A</label></item></root></instance>"
                    + binds + "<bind nodeset='/data/age' type='int'/><bind nodeset='/data/t' type='string'/>"
                    + "<bind nodeset='/data/s' type='select'/>"
                    + "</model></h:head><h:body>"
                    + "<input ref='/data/age'><label>Age</label></input><input ref='/data/t'><label>T</label></input>"
                    + (body || "<input ref='/data/n'><label>Note</label></input>")
                    + "</h:body></h:html>";
            var folder = FormFixtures.surveyFolder("checks", text);
            var form = createTemporaryObject(formComponent, root, { source: folder.fileUrl("checks.xml") });
            compare(form.status, form.statusReady, form.errorMessage);
            errorSpy.clear();
            errorSpy.target = form;
            return form;
        }

        function ageConstraint(form) {
            var node = form.controlNodes["/data/age"];
            return form.formData.createConstraint(node.control, form.findBinding("/data/age"));
        }

        function init() {
            TestLog.clear();
        }

        // --- Constraints -----------------------------------------------------------

        function test_messages_data() {
            return [
                { tag: "no message", bind: "", message: "<b>Age</b> is invalid" },
                { tag: "plain message", bind: " jr:constraintMsg='Keep it small'", message: "Keep it small" },
                { tag: "text reference", bind: " jr:constraintMsg=\"jr:itext('msg')\"", message: "Too old" }
            ];
        }

        function test_messages(data) {
            var form = open("<bind nodeset='/data/age' type='int' constraint='. &lt; 5'" + data.bind + "/>");
            var constraint = ageConstraint(form);
            verify(TestLog.contains("createConstraint . < 5 message:"));
            var error = constraint.validateError(7);
            compare(error.message, data.message);
            compare(error.label, "Age");
            compare(error.type, "constraint");
            compare(error.nodeset, "/data/age");
            compare(error.expression, ". < 5");
            verify(error.field === form.schema.fieldNodes["/data/age"]);
            verify(error.controlNode === form.controlNodes["/data/age"]);
            verify(error.binding === form.findBinding("/data/age"));
        }

        // The entered value is checked before it is stored; the live check
        // reads the stored one.
        function test_enteredAndStoredValues() {
            var form = open("<bind nodeset='/data/age' type='int' constraint='. &lt; 5'/>");
            var constraint = ageConstraint(form);
            var age = form.controlNodes["/data/age"].control;
            age.setValue(3);
            compare(constraint.validateError(5).type, "constraint");
            compare(constraint.validateError(4), undefined);
            verify(constraint.validate());
            compare(errorSpy.count, 0);

            age.setValue(5);
            verify(!constraint.validate());
            compare(errorSpy.count, 1);
            compare(errorSpy.signalArguments[0][0].message, "<b>Age</b> is invalid");
            // Nothing entered: the stored value is checked.
            compare(constraint.validateError("").type, "constraint");
            compare(constraint.validateError(undefined).type, "constraint");
            compare(constraint.validateError(2), undefined);
        }

        // An entered 0 or false is checked as itself, not as the stored value.
        function test_enteredZeroAndFalse() {
            var form = open("<bind nodeset='/data/age' type='int' constraint='. != 0'/>"
                            + "<bind nodeset='/data/t' type='string' constraint='. != false()'/>");
            var constraint = ageConstraint(form);
            form.controlNodes["/data/age"].control.setValue(3);
            compare(constraint.validateError(0).type, "constraint");
            compare(constraint.validateError(3), undefined);

            var t = form.formData.createConstraint(form.controlNodes["/data/t"].control, form.findBinding("/data/t"));
            form.controlNodes["/data/t"].control.setValue("yes");
            compare(t.validateError(false).type, "constraint");
            compare(t.validateError(true), undefined);
        }

        function test_brokenConstraintAndMissingField() {
            var form = open("<bind nodeset='/data/age' type='int' constraint='nosuchfunction(.)'"
                            + " jr:constraintMsg='Broken'/>");
            var constraint = ageConstraint(form);
            compare(constraint.validateError(1).message, "Broken");
            verify(!constraint.validate());
            compare(errorSpy.count, 1);

            var loose = form.formData.createConstraint(form.controlNodes["/data/t"].control,
                                                       { "@nodeset": "/data/none", "@constraint": "false()" });
            var error = loose.validateError(1);
            compare(error.field, undefined);
            compare(error.controlNode, undefined);
            compare(error.label, "/data/none");
            compare(error.message, "<b>/data/none</b> is invalid");
        }

        // --- Notes -----------------------------------------------------------------

        function test_noteShowsItsCalculation_data() {
            return [
                { tag: "zero", source: "age", value: 0, text: "0" },
                { tag: "number", source: "age", value: 12, text: "12" },
                { tag: "not finite", source: "age", value: NaN, text: "" },
                { tag: "empty text", source: "t", value: "", text: "" },
                { tag: "text", source: "t", value: "Ann", text: "Ann" }
            ];
        }

        function test_noteShowsItsCalculation(data) {
            var form = open("<bind nodeset='/data/n' type='string' readonly='true()' calculate='/data/"
                            + data.source + "'/>");
            var note = form.controlNodes["/data/n"].control;
            verify(form.controlNodes["/data/n"].group.flat);
            form.controlNodes["/data/" + data.source].control.setValue(data.value);
            compare(note.text, data.text);
            compare(note.visible, data.text > "");
            compare(form.formData.instance.data.n, data.value);
        }

        // The calculation's own markup is shown; an answer it reads, and any
        // value given to the note, is shown as text.
        function test_noteEscapesAnswers() {
            var form = open("<bind nodeset='/data/n' type='string' readonly='true()'"
                            + " calculate=\"concat('&lt;b&gt;', /data/t, '&lt;/b&gt;')\"/>");
            var note = form.controlNodes["/data/n"].control;
            var answer = "<a href='file:///etc/passwd'>x</a> & more";
            form.controlNodes["/data/t"].control.setValue(answer);
            compare(note.text, "<b>&lt;a href='file:///etc/passwd'&gt;x&lt;/a&gt; &amp; more</b>");
            compare(note.textFormat, Text.RichText);
            compare(form.formData.instance.data.n, "<b>" + answer + "</b>");

            note.setValue("<i>given</i>");
            compare(note.text, "<i>given</i>");
            compare(note.textFormat, Text.PlainText);
            compare(form.formData.instance.data.n, "<i>given</i>");
            note.setValue(0);
            compare(note.text, "0");
            note.setValue(undefined);
            compare(note.text, "");
            verify(!note.visible);
        }

        function test_noteWithoutCalculation() {
            var form = open("<bind nodeset='/data/n' type='string' readonly='true()' constraint='. != 1'/>");
            var node = form.controlNodes["/data/n"];
            compare(node.control.text, "");
            verify(!node.control.visible);
            compare(node.group.labelControl.value, "Note");
            compare(node.control.constraint.expression, ". != 1");
        }

        // --- Links -----------------------------------------------------------------

        function test_links_data() {
            return [
                { tag: "https", link: "https://example.org/a?b=1", opened: true },
                { tag: "http", link: "http://example.org", opened: true },
                { tag: "mailto", link: "mailto:someone@example.org", opened: true },
                { tag: "javascript", link: "javascript:alert(1)", opened: false },
                { tag: "file", link: "file:///etc/passwd", opened: false },
                { tag: "no scheme", link: "example.org", opened: false }
            ];
        }

        function test_links(data) {
            var form = open("<bind nodeset='/data/n' type='string' readonly='true()'/>");
            var opened = [];
            form.linkPanel.openUrl = function (url) { opened.push(url); };
            compare(form.openLink(data.link), data.opened);
            compare(opened, []);
            compare(form.linkPanel.visible, data.opened);
            form.linkPanel.accept();
            compare(opened, data.opened ? [data.link] : []);
            verify(!form.linkPanel.visible);

            // Declined: nothing opens.
            form.openLink(data.link);
            form.linkPanel.reject();
            form.linkPanel.accept();
            compare(opened.length, data.opened ? 1 : 0);
        }

        // A label's link goes through the same check.
        function test_labelLink() {
            var form = open("<bind nodeset='/data/n' type='string' readonly='true()'/>");
            var label = form.controlNodes["/data/age"].group.labelControl;
            var text = findLinkText(label);
            text.linkActivated("javascript:alert(1)");
            compare(form.linkPanel.link, "");
            text.linkActivated("https://example.org");
            compare(form.linkPanel.link, "https://example.org");
        }

        function findLinkText(item) {
            for (var i = 0; i < item.children.length; i++) {
                var child = item.children[i];
                if (child.hasOwnProperty("linkActivated")) {
                    return child;
                }
                var inner = findLinkText(child);
                if (inner) {
                    return inner;
                }
            }
            return null;
        }

        // --- Multiple choice from an itemset -----------------------------------------

        function test_selectGetsItsItemset() {
            var form = open("<bind nodeset='/data/n' type='string' readonly='true()'/>",
                "<select ref='/data/s'><label>S</label><itemset nodeset=\"instance('cities')/root/item\">"
                + "<value ref='name'/><label ref='label'/></itemset></select>");
            var node = form.controlNodes["/data/s"];
            verify(node.control.itemset, "itemset");
            verify(node.control.itemset.itemset === node.formElement.itemset);
            verify(node.control.itemset.formData === form.formData);
            // The control starts with the choices the itemset filtered.
            verify(node.control.items === node.control.itemset.filteredItems);
        }
    }
}
