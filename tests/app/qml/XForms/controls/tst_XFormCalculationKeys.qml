import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// Calculated questions and number questions on a real form, driven by key
// events only: a key that changes nothing (Tab, Shift+Tab, arrows, a copy)
// leaves a calculation on, so it follows its inputs; a key that changes the
// text (typing, deleting, a paste) holds it. Numbers are read as the form's
// locale writes them, and a number that is not one is named as such, never
// with the range message of its constraint.
Item {
    id: root

    width: 400
    height: 1600

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormCalculationKeys"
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
                + "<h:head><model><instance><trees id='trees'>"
                + "<species/><height/><count/><label/><story/><seen/>"
                + "</trees></instance>"
                + "<bind nodeset='/trees/species' type='string'/>"
                + "<bind nodeset='/trees/height' type='decimal' constraint='. &gt;= 0 and . &lt;= 100'"
                + " jr:constraintMsg='Between 0 and 100 m'/>"
                + "<bind nodeset='/trees/count' type='int' constraint='. &lt; 1000' jr:constraintMsg='Fewer than 1000'/>"
                + "<bind nodeset='/trees/label' type='string' calculate=\"concat(/trees/species, ' at ', /trees/height, ' m')\"/>"
                + "<bind nodeset='/trees/story' type='string' calculate=\"concat('A tree of ', /trees/height)\"/>"
                + "<bind nodeset='/trees/seen' type='date' calculate=\"if(/trees/height &gt; 50, '2026-03-05', '2026-03-04')\"/>"
                + "</model></h:head><h:body>"
                + "<input ref='/trees/species'><label>Species</label></input>"
                + "<input ref='/trees/height'><label>Height</label></input>"
                + "<input ref='/trees/count'><label>Count</label></input>"
                + "<input ref='/trees/label'><label>Label</label></input>"
                + "<input ref='/trees/story' appearance='multiline'><label>Story</label></input>"
                + "<input ref='/trees/seen'><label>Seen</label></input>"
                + "</h:body></h:html>"

        function open(localeName) {
            var source = FormFixtures.surveyFolder("calculationkeys", formText).fileUrl("calculationkeys.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            if (localeName)
                form.locale = Qt.locale(localeName);
            errorSpy.target = form;
            errorSpy.clear();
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

        function focusOn(item) {
            item.forceActiveFocus();
            tryVerify(function () { return item.activeFocus; }, 1000, "no focus");
        }

        function typeInto(item, text) {
            focusOn(item);
            for (var i = 0; i < text.length; i++)
                keyClick(text.charAt(i));
        }

        // Replaces a field's text by keys: select all, delete, type.
        function retype(item, text) {
            focusOn(item);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_Backspace);
            typeInto(item, text);
        }

        // The field a question's keys go to.
        function field(form, nodeset) {
            var input = control(form, nodeset);
            return input.textField || input.textArea || input.dateField;
        }

        // Species and height answered by keys; the calculations follow.
        function answer(form) {
            retype(field(form, "/trees/species"), "oak");
            retype(field(form, "/trees/height"), "23.5");
            keyClick(Qt.Key_Return);
            compare(stored(form, "/trees/height"), 23.5);
            compare(stored(form, "/trees/label"), "oak at 23.5 m");
        }

        function init() {
            TestLog.clear();
        }

        // keys: what is pressed in the calculated question's field, then the
        // focus leaves it by Tab; holds: whether the calculation is held
        // after it (the text was changed) or follows a new height.
        function test_keysInACalculatedQuestion_data() {
            function keys() {
                return Array.prototype.slice.call(arguments);
            }
            var label = "/trees/label", story = "/trees/story", seen = "/trees/seen";
            return [
                { tag: "text: Tab", nodeset: label, keys: keys(), holds: false,
                  followed: "oak at 60 m" },
                { tag: "text: Shift+Tab", nodeset: label, keys: keys([Qt.Key_Backtab, Qt.ShiftModifier]),
                  holds: false, followed: "oak at 60 m" },
                { tag: "text: arrows, Home, End", nodeset: label,
                  keys: keys([Qt.Key_Left], [Qt.Key_Home], [Qt.Key_Right], [Qt.Key_End]), holds: false,
                  followed: "oak at 60 m" },
                { tag: "text: Shift alone and a copy", nodeset: label,
                  keys: keys([Qt.Key_Shift], [Qt.Key_A, Qt.ControlModifier], [Qt.Key_C, Qt.ControlModifier]),
                  holds: false, followed: "oak at 60 m" },
                { tag: "text: Delete at the end", nodeset: label, keys: keys([Qt.Key_End], [Qt.Key_Delete]),
                  holds: false, followed: "oak at 60 m" },
                { tag: "text: a letter typed", nodeset: label, keys: keys([Qt.Key_End], [Qt.Key_S]),
                  holds: true, held: "oak at 23.5 ms" },
                { tag: "text: Backspace", nodeset: label, keys: keys([Qt.Key_End], [Qt.Key_Backspace]),
                  holds: true, held: "oak at 23.5 " },
                { tag: "text: a paste", nodeset: label, copy: "/trees/species",
                  keys: keys([Qt.Key_End], [Qt.Key_V, Qt.ControlModifier]), holds: true, held: "oak at 23.5 moak" },
                { tag: "multi-line: Tab", nodeset: story, keys: keys(), holds: false, followed: "A tree of 60" },
                { tag: "multi-line: arrows", nodeset: story, keys: keys([Qt.Key_Left], [Qt.Key_Up]), holds: false,
                  followed: "A tree of 60" },
                { tag: "multi-line: a letter typed", nodeset: story, keys: keys([Qt.Key_End], [Qt.Key_S]),
                  holds: true, held: "A tree of 23.5s" },
                { tag: "date: Tab", nodeset: seen, keys: keys(), holds: false, followedDay: "2026-03-05" },
                { tag: "date: Escape", nodeset: seen, keys: keys([Qt.Key_Escape]), holds: false,
                  followedDay: "2026-03-05" },
                { tag: "date: a day picked by keys", nodeset: seen, keys: keys([Qt.Key_Left], [Qt.Key_Return]),
                  holds: true, heldDay: "2026-03-03" }
            ];
        }

        function test_keysInACalculatedQuestion(data) {
            var form = open();
            answer(form);
            if (data.copy) {
                focusOn(field(form, data.copy));
                keyClick(Qt.Key_A, Qt.ControlModifier);
                keyClick(Qt.Key_C, Qt.ControlModifier);
            }
            var calculated = control(form, data.nodeset);
            compare(calculated.changeReason, 3);
            var input = field(form, data.nodeset);
            focusOn(input);
            data.keys.forEach(function (key) { keyClick(key[0], key[1] || Qt.NoModifier); });
            if (input.activeFocus)
                keyClick(Qt.Key_Tab);
            tryVerify(function () { return !input.activeFocus; }, 1000, "the focus stayed");
            compare(calculated.changeReason, data.holds ? 1 : 3, "the reason of the last change");

            // A new height afterwards, by keys too.
            retype(field(form, "/trees/height"), "60");
            keyClick(Qt.Key_Tab);
            compare(stored(form, "/trees/height"), 60);
            var value = stored(form, data.nodeset);
            if (data.followedDay || data.heldDay) {
                var day = new Date(value);
                compare(Qt.formatDate(day, "yyyy-MM-dd"), data.followedDay || data.heldDay);
            } else {
                compare(value, data.holds ? data.held : data.followed);
                compare(input.text, value, "the field shows what the record holds");
            }
            if (calculated.calculateButtonLoader)
                compare(calculated.calculateButtonLoader.visible, data.holds, "the recalculate button");
        }

        // An input of a calculation emptied by keys: the calculation follows,
        // the record keeps its other answers and still validates.
        function test_calculationOfAClearedInput() {
            var form = open();
            answer(form);
            var height = field(form, "/trees/height");
            focusOn(height);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_Backspace);
            keyClick(Qt.Key_Tab);
            compare(stored(form, "/trees/height"), undefined);
            compare(stored(form, "/trees/label"), "oak at  m");
            compare(field(form, "/trees/label").text, "oak at  m");
            compare(stored(form, "/trees/species"), "oak");
            compare(form.formData.validate(), undefined);
            compare(errorSpy.count, 0);
        }

        // text typed in a number question under a locale: what the record
        // holds, and the message shown when editing finishes (none, the
        // number's own, or the constraint's).
        function test_numbersInTheFormsLocale_data() {
            var notANumber = /<b>Height<\/b>: "17,5" is not a number \(decimals are written with "\."\)/;
            return [
                { tag: "de comma", locale: "de_DE", nodeset: "/trees/height", text: "17,5", value: 17.5 },
                { tag: "de point", locale: "de_DE", nodeset: "/trees/height", text: "17.5", value: 17.5 },
                { tag: "en point", locale: "en_US", nodeset: "/trees/height", text: "17.5", value: 17.5 },
                { tag: "en comma", locale: "en_US", nodeset: "/trees/height", text: "17,5", value: undefined,
                  message: notANumber },
                { tag: "de out of range", locale: "de_DE", nodeset: "/trees/height", text: "117,5", value: 117.5,
                  message: /^Between 0 and 100 m$/ },
                { tag: "de trailing comma", locale: "de_DE", nodeset: "/trees/height", text: "17,", value: undefined,
                  message: /<b>Height<\/b>: "17," is not a number \(decimals are written with ","\)/ },
                { tag: "int", locale: "de_DE", nodeset: "/trees/count", text: "12", value: 12 },
                { tag: "int over its constraint", locale: "de_DE", nodeset: "/trees/count", text: "1200",
                  value: 1200, message: /^Fewer than 1000$/ }
            ];
        }

        function test_numbersInTheFormsLocale(data) {
            var form = open(data.locale);
            var input = field(form, data.nodeset);
            typeInto(input, data.text);
            compare(input.text, data.text);
            keyClick(Qt.Key_Tab);
            tryVerify(function () { return !input.activeFocus; }, 1000, "the focus stayed");
            compare(stored(form, data.nodeset), data.value);
            if (!data.message) {
                compare(errorSpy.count, 0);
                verify(control(form, data.nodeset).valid);
                return;
            }
            compare(errorSpy.count, 1);
            var message = errorSpy.signalArguments[0][0].message;
            verify(data.message.test(message), message);
            verify(!control(form, data.nodeset).valid);
            // The check before saving names it the same way.
            var saved = form.formData.validate();
            if (data.value === undefined) {
                verify(saved && data.message.test(saved.message), saved ? saved.message : "no error before saving");
            }
        }
    }
}
