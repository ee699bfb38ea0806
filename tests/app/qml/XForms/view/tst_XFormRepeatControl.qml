import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../../support/Find.js" as Find
import "../FormFixtures.js" as FormFixtures

// Repeats in a form view: the first row when the form opens, moving between
// rows with validation, adding and deleting rows (after a confirmation), and
// rows that follow a count expression.
Item {
    id: root

    width: 400
    height: 1600

    // The application root: confirmation panels cover it.
    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormRepeatControl"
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

        SignalSpy {
            id: errorSpy

            signalName: "validationError"
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><data>"
                + "<fam><person jr:template=''><name/><age>30</age><key/></person></fam>"
                + "<minimal jr:template=''><note/></minimal><n/>"
                + "<counted jr:template=''><x/></counted>"
                + "</data></instance>"
                + "<bind nodeset='/data/fam/person/name' type='string' required='true()'/>"
                + "<bind nodeset='/data/fam/person/age' type='int'/>"
                + "<bind nodeset='/data/fam/person/key' type='string' jr:preload='uid'/>"
                + "<bind nodeset='/data/minimal/note' type='string'/>"
                + "<bind nodeset='/data/n' type='int'/>"
                + "<bind nodeset='/data/counted/x' type='string'/>"
                + "</model></h:head><h:body>"
                + "<group ref='/data/fam'><label>&lt;b&gt;Family&lt;/b&gt; members</label>"
                + "<repeat nodeset='/data/fam/person'>"
                + "<input ref='/data/fam/person/name'><label>Name</label></input>"
                + "<input ref='/data/fam/person/age'><label>Age</label></input>"
                + "<input ref='/data/fam/person/key'><label>Key</label></input>"
                + "</repeat></group>"
                + "<repeat nodeset='/data/minimal' appearance='minimal'>"
                + "<input ref='/data/minimal/note'><label>Note</label></input></repeat>"
                + "<input ref='/data/n'><label>N</label></input>"
                + "<repeat nodeset='/data/counted' jr:count=' /data/n '>"
                + "<input ref='/data/counted/x'><label>X</label></input></repeat>"
                + "</h:body></h:html>";

        function open() {
            var source = FormFixtures.surveyFolder("family", formText).fileUrl("family.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            errorSpy.target = form;
            errorSpy.clear();
            return form;
        }

        // The repeat control that holds a question.
        function repeatOf(form, nodeset) {
            var item = form.controlNodes[nodeset].group;
            while (item && item.tableName === undefined) {
                item = item.parent;
            }
            verify(item, "no repeat around " + nodeset);
            return item;
        }

        function part(item, name) {
            var found = Find.all(item, name);
            compare(found.length, 1, name);
            return found[0];
        }

        // Whether no layout around the item still has to place its items
        // (columns and layouts do that before the next frame).
        function placed(item) {
            for (var around = item; around; around = around.parent) {
                if (isPolishScheduled(around)) {
                    return false;
                }
            }
            return true;
        }

        function click(item) {
            tryVerify(function () { return placed(item); }, 1000, item.objectName + " not placed");
            verify(item.visible, item.objectName + " hidden");
            mouseClick(item);
        }

        function control(form, nodeset) {
            return form.controlNodes[nodeset].control;
        }

        function rows(form, name) {
            return form.formData.getTableRows(name);
        }

        // The panel the repeat put over the application.
        function confirmPanel() {
            for (var i = app.children.length - 1; i >= 0; i--) {
                if (app.children[i].question !== undefined) {
                    return app.children[i];
                }
            }
            return null;
        }

        // Fills the name of the row shown and moves on to a new row.
        function addPerson(form, repeat, name) {
            control(form, "/data/fam/person/name").setValue(name);
            click(part(repeat, "addRowButton"));
        }

        function init() {
            TestLog.clear();
        }

        function test_firstRow() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            compare(part(repeat, "rowText").text, "1 of 1");
            compare(rows(form, "person").length, 1);
            compare(rows(form, "person")[0].age, 30);
            verify(String(rows(form, "person")[0].key).length >= 32, rows(form, "person")[0].key);
            verify(!part(repeat, "previousButton").visible);
            verify(!part(repeat, "nextButton").visible);
            // The first row is the form's own: nothing of the repeat takes the
            // focus (which would scroll the form down to it).
            for (var focused = root.Window.activeFocusItem; focused; focused = focused.parent)
                verify(focused.tableName === undefined, "a repeat took the focus");

            var minimal = repeatOf(form, "/data/minimal/note");
            compare(minimal.rowCount, 0);
            verify(!part(minimal, "rowText").visible);
            verify(!part(minimal, "deleteButton").visible);
            verify(part(minimal, "addRowButton").visible);
            compare(rows(form, "minimal").length, 0);

            // The first add to a "minimal" repeat adds and loads a row without
            // validating.
            click(part(minimal, "addRowButton"));
            compare(minimal.rowCount, 1);
            compare(part(minimal, "rowText").text, "1 of 1");
            compare(errorSpy.count, 0);
        }

        function test_moveWithValidation() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            addPerson(form, repeat, "Ann");
            compare(part(repeat, "rowText").text, "2 of 2");
            compare(control(form, "/data/fam/person/name").textField.text, "");
            compare(control(form, "/data/fam/person/age").textField.text, "30");

            // The new row has no name: the repeat stays on it and reports once.
            click(part(repeat, "previousButton"));
            compare(part(repeat, "rowText").text, "2 of 2");
            compare(errorSpy.count, 1);
            compare(errorSpy.signalArguments[0][0].nodeset, "/data/fam/person/name");
            click(part(repeat, "addRowButton"));
            compare(repeat.rowCount, 2);
            compare(errorSpy.count, 2);

            control(form, "/data/fam/person/name").setValue("Bob");
            click(part(repeat, "previousButton"));
            compare(part(repeat, "rowText").text, "1 of 2");
            compare(control(form, "/data/fam/person/name").textField.text, "Ann");
            verify(!part(repeat, "previousButton").visible);
            click(part(repeat, "nextButton"));
            compare(control(form, "/data/fam/person/name").textField.text, "Bob");
            verify(!part(repeat, "nextButton").visible);
        }

        // Loading rows writes nothing back: the record keeps what it held.
        function test_loadingWritesNothing() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            addPerson(form, repeat, "Ann");
            control(form, "/data/fam/person/name").setValue("Bob");
            var before = JSON.stringify(form.formData.instance);
            click(part(repeat, "previousButton"));
            click(part(repeat, "nextButton"));
            compare(JSON.stringify(form.formData.instance), before);
        }

        function test_deleteMiddleRow() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            addPerson(form, repeat, "Ann");
            addPerson(form, repeat, "Bob");
            control(form, "/data/fam/person/name").setValue("Cid");
            click(part(repeat, "previousButton"));
            compare(part(repeat, "rowText").text, "2 of 3");

            click(part(repeat, "deleteButton"));
            var panel = confirmPanel();
            verify(panel);
            compare(panel.title, "Confirm Delete");
            compare(panel.question, "Are you sure you want to delete 2 of 3?");
            compare(panel.text, "Family members");
            tryCompare(panel, "opacity", 1);

            // "No" changes nothing, and the panel goes away.
            click(part(panel, "button2"));
            tryVerify(function () { return confirmPanel() === null; });
            compare(rows(form, "person").length, 3);

            click(part(repeat, "deleteButton"));
            panel = confirmPanel();
            tryCompare(panel, "opacity", 1);
            click(part(panel, "button1"));
            compare(part(repeat, "rowText").text, "2 of 2");
            compare(control(form, "/data/fam/person/name").textField.text, "Cid");
            compare(rows(form, "person").map(function (row) { return row.name; }), ["Ann", "Cid"]);
            tryVerify(function () { return confirmPanel() === null; });
        }

        function test_deleteLastAndOnlyRows() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            addPerson(form, repeat, "Ann");
            addPerson(form, repeat, "Bob");
            control(form, "/data/fam/person/name").setValue("Cid");
            repeat.deleteRow(repeat.currentRow);
            compare(part(repeat, "rowText").text, "2 of 2");
            compare(control(form, "/data/fam/person/name").textField.text, "Bob");

            repeat.deleteRow(repeat.currentRow);
            repeat.deleteRow(repeat.currentRow);
            compare(repeat.rowCount, 0);
            compare(rows(form, "person").length, 0);
            verify(!part(repeat, "rowText").visible);
            verify(part(repeat, "addRowButton").visible);

            // After every row was deleted a new row still gets its preloads
            // and defaults.
            click(part(repeat, "addRowButton"));
            compare(part(repeat, "rowText").text, "1 of 1");
            compare(rows(form, "person").length, 1);
            compare(rows(form, "person")[0].age, 30);
            verify(rows(form, "person")[0].key > "");
            compare(repeat.newRow, false);
        }

        function test_count() {
            var form = open();
            var repeat = repeatOf(form, "/data/counted/x");
            var nBinding = form.schema.fieldNodes["/data/n"].binding;
            verify(!repeat.visible);
            verify(!repeat.canAddDelete);

            form.formData.setValue(nBinding, "3");
            compare(repeat.rowCount, 3);
            compare(rows(form, "counted").length, 3);
            verify(repeat.visible);
            compare(part(repeat, "countRowText").text, "1 of 3");
            verify(!part(repeat, "addRowButton").visible);
            click(part(repeat, "countNextButton"));
            click(part(repeat, "countNextButton"));
            compare(part(repeat, "countRowText").text, "3 of 3");

            // A transiently invalid count removes nothing.
            form.formData.setValue(nBinding, "abc");
            compare(rows(form, "counted").length, 3);
            compare(repeat.rowCount, 3);

            // Removing empty rows needs no question.
            form.formData.setValue(nBinding, "1");
            compare(rows(form, "counted").length, 1);
            compare(part(repeat, "countRowText").text, "1 of 1");
            compare(confirmPanel(), null);
        }

        // Rows with answers are removed by a lower count only after a "Yes".
        function test_countAsksBeforeRemovingAnswers() {
            var form = open();
            var repeat = repeatOf(form, "/data/counted/x");
            var nBinding = form.schema.fieldNodes["/data/n"].binding;
            form.formData.setValue(nBinding, "2");
            click(part(repeat, "countNextButton"));
            control(form, "/data/counted/x").setValue("kept");

            form.formData.setValue(nBinding, "1");
            var panel = confirmPanel();
            verify(panel);
            compare(rows(form, "counted").length, 2);
            tryCompare(panel, "opacity", 1);
            click(part(panel, "button2"));
            compare(rows(form, "counted").length, 2);
            compare(rows(form, "counted")[1].x, "kept");

            form.formData.setValue(nBinding, "0");
            panel = confirmPanel();
            tryCompare(panel, "opacity", 1);
            click(part(panel, "button1"));
            compare(rows(form, "counted").length, 0);
            verify(!repeat.visible);
            tryVerify(function () { return confirmPanel() === null; });
        }

        // A panel still open when the form closes goes with it.
        function test_panelGoesWithTheForm() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            click(part(repeat, "deleteButton"));
            verify(confirmPanel());
            form.destroy();
            tryVerify(function () { return confirmPanel() === null; });
        }

        function test_reset() {
            var form = open();
            var repeat = repeatOf(form, "/data/fam/person/name");
            addPerson(form, repeat, "Ann");
            form.formData.getTableRows("person").push({ name: "Dee" });
            form.formData.tableRowIndexChanged("", -1);
            compare(part(repeat, "rowText").text, "1 of 3");
            compare(control(form, "/data/fam/person/name").textField.text, "Ann");
        }
    }
}
