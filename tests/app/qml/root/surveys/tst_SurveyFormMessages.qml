import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../Support.js" as Support

// The survey form's validation messages by keys alone: the required
// answer's message (from the form's ✓) and a constraint's (from leaving
// the question by Tab). While a message shows, every key goes to it: Enter
// and Escape close it, Tab only goes round its one button, letters reach no
// question; then the focus is back in the question, the form is open and
// the record untouched.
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
        id: testCase

        name: "SurveyFormMessages"
        when: windowShown

        property var app
        property string formPath

        readonly property string kForm: '<?xml version="1.0"?>\n'
            + '<h:html xmlns="http://www.w3.org/2002/xforms" xmlns:h="http://www.w3.org/1999/xhtml"'
            + ' xmlns:jr="http://openrosa.org/javarosa">\n'
            + '  <h:head><h:title>Trees</h:title><model><instance><trees id="trees">'
            + '<species/><height/><label/></trees></instance>\n'
            + '    <bind nodeset="/trees/species" type="string" required="true()"/>\n'
            + '    <bind nodeset="/trees/height" type="decimal" constraint=". &gt;= 0 and . &lt;= 100"'
            + ' jr:constraintMsg="Between 0 and 100 m"/>\n'
            + '    <bind nodeset="/trees/label" type="string" calculate="concat(/trees/species, \' at \', /trees/height, \' m\')"/>\n'
            + '  </model></h:head>\n'
            + '  <h:body><input ref="/trees/height"><label>Height</label></input>\n'
            + '    <input ref="/trees/species"><label>Species</label></input>\n'
            + '    <input ref="/trees/label"><label>Label</label></input></h:body>\n'
            + '</h:html>\n'

        function init() {
            wait(0);
            Support.reset();
            var folder = Velkit.fileFolder(Support.kSurveysPath + "/m1e2s3");
            folder.makeFolder();
            folder.writeTextFile("Trees.xml", kForm);
            formPath = folder.filePath("Trees.xml");
            app = createTemporaryObject(appComponent, root);
            tryCompare(app, "started", true);
            app.surveysModel.reinitialize();
        }

        function stack() {
            return findChild(app, "mainStackView");
        }

        function openView() {
            var stackView = stack();
            tryVerify(function () { return !stackView.busy; }, 3000);
            stackView.galleryItem.selected(formPath, true, -1, null);
            var view = stackView.currentItem;
            tryVerify(function () { return view.xform && view.xform.status === view.xform.statusReady; }, 5000);
            tryVerify(function () { return !stackView.busy; }, 3000);
            return view;
        }

        function textField(view, nodeset) {
            var node = view.xform.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control.textField;
        }

        function typeInto(field, text) {
            field.forceActiveFocus();
            tryVerify(function () { return field.activeFocus; }, 1000, "no focus");
            for (var i = 0; i < text.length; i++)
                keyClick(text.charAt(i));
        }

        // message: how the message is brought up; keys: what is pressed
        // while it shows (the last one closes it); nodeset: the question
        // the focus goes back to.
        function test_keysOnAMessage_data() {
            var required = "required", constraint = "constraint";
            return [
                { tag: "required: Enter", message: required, keys: [Qt.Key_Return], nodeset: "/trees/species" },
                { tag: "required: Escape", message: required, keys: [Qt.Key_Escape], nodeset: "/trees/species" },
                { tag: "required: Tab, Tab, Enter", message: required, keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return],
                  nodeset: "/trees/species" },
                { tag: "required: letters, Shift+Tab, Enter", message: required,
                  keys: [Qt.Key_X, Qt.Key_Y, Qt.Key_Backtab, Qt.Key_Enter], nodeset: "/trees/species" },
                { tag: "constraint: Enter", message: constraint, keys: [Qt.Key_Return], nodeset: "/trees/height" },
                { tag: "constraint: Escape", message: constraint, keys: [Qt.Key_Escape], nodeset: "/trees/height" },
                { tag: "constraint: Tab, Enter, then Tab, Enter", message: constraint,
                  keys: [Qt.Key_Tab, Qt.Key_Return], nodeset: "/trees/height" }
            ];
        }

        function test_keysOnAMessage(data) {
            var stackView = stack();
            var view = openView();
            var depth = stackView.depth;
            var confirm = findChild(view, "confirmPanel");
            var species = textField(view, "/trees/species");
            if (data.message === "required") {
                typeInto(textField(view, "/trees/height"), "23.5");
                keyClick(Qt.Key_Return);
                view.xform.saveValidate();
                tryVerify(function () { return confirm.visible; });
                verify(confirm.title.indexOf("is required.") >= 0, confirm.title);
            } else {
                typeInto(species, "oak");
                typeInto(textField(view, "/trees/height"), "117");
                keyClick(Qt.Key_Tab);
                tryVerify(function () { return confirm.visible; });
                compare(confirm.title, "Between 0 and 100 m");
            }
            var answers = JSON.stringify(view.xform.formData.instance);
            // The message takes the keyboard once the focus has settled.
            tryVerify(function () { return confirm.activeFocus || confirm.hasFocusInside(); }, 1000,
                      "the message has not the focus");
            data.keys.forEach(function (key) {
                verify(confirm.visible, "the message closed early");
                keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier);
            });
            tryVerify(function () { return !confirm.visible; }, 1000, "the message stays");
            var field = textField(view, data.nodeset);
            tryVerify(function () { return field.activeFocus; }, 1000, "the focus is not back in the question");
            compare(JSON.stringify(view.xform.formData.instance), answers, "a key reached the form");
            compare(species.text, data.message === "required" ? "" : "oak");
            compare(stackView.depth, depth, "the form closed");

            // One more Tab and Enter from the question move on in the form:
            // nothing asks to close it, nothing is discarded.
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Return);
            wait(50);
            verify(!confirm.visible || confirm.title !== "Confirm Close", "Confirm Close came up");
            compare(stackView.depth, depth, "the form closed");
        }
    }
}
