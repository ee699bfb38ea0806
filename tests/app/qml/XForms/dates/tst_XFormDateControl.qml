import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"
import "DateTestSupport.js" as Support

// Date questions: picking a day on the calendar, leaving the field, the
// appearance's text, clearing, and calculated dates.
Item {
    id: root

    width: 400
    height: 900

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
    }

    ValueStoreStandIn {
        id: formData
    }

    Item {
        id: content

        property bool relevant: true

        width: parent.width
        height: 600
    }

    TextInput {
        id: nextInput

        y: 700
        width: parent.width
        height: 30
        activeFocusOnTab: true
    }

    TestCase {
        name: "XFormDateControl"
        when: windowShown

        readonly property var binding: ({ "@nodeset": "/data/when", "@type": "date" })

        Component {
            id: controlComponent

            XFormDateControl {}
        }

        function makeControl(properties) {
            formData.reset();
            content.relevant = true;
            var props = { binding: binding, formData: formData, formElement: {} };
            for (var name in properties) {
                props[name] = properties[name];
            }
            var control = createTemporaryObject(controlComponent, content, props);
            waitForRendering(control);
            return control;
        }

        function stored() {
            return formData.values["/data/when"];
        }

        function open(control) {
            mouseClick(control.dateField);
            tryVerify(function () { return control.calendar.visible; }, 1000, "the calendar opens");
            waitForRendering(control.calendar);
        }

        function leave() {
            nextInput.forceActiveFocus();
        }

        // The calendar is made when the field first takes the focus, and
        // opens on the question's day.
        function test_calendarMadeOnFirstOpening() {
            var control = makeControl();
            control.setValue(new Date(2016, 2, 5).valueOf());
            compare(control.calendar, null);
            open(control);
            verify(Support.sameDay(control.calendar.selectedDate, new Date(2016, 2, 5)));
            leave();
            control.setValue(new Date(2017, 5, 9).valueOf());
            verify(Support.sameDay(control.calendar.selectedDate, new Date(2017, 5, 9)), "a calendar already made follows");
        }

        function test_clickOnADayStoresItAndCloses() {
            var control = makeControl();
            control.selectedDate = new Date(2016, 2, 1);
            open(control);
            mouseClick(Support.dayCell(control.calendar, new Date(2016, 2, 5)));
            tryVerify(function () { return !control.calendar.visible; }, 2000, "the calendar closes");
            // The day at local midnight, as today() gives it: the calendar's
            // own dates lie at noon, so today picked would count as later
            // than today().
            compare(new Date(stored()), new Date(2016, 2, 5));
            compare(control.changeReason, 1);
            verify(control.dateField.text.length > 0);
        }

        function test_doubleClickMovesOnToTheNextQuestion() {
            var control = makeControl();
            control.selectedDate = new Date(2016, 2, 1);
            open(control);
            mouseDoubleClickSequence(Support.dayCell(control.calendar, new Date(2016, 2, 5)));
            tryVerify(function () { return nextInput.activeFocus; }, 2000, "the next question has the focus");
            verify(!control.calendar.visible);
            verify(Support.sameDay(new Date(stored()), new Date(2016, 2, 5)));
            compare(control.changeReason, 1);
        }

        // Opening an empty question and leaving it without a click stores
        // nothing; a question with a value becomes the user's.
        function test_leavingStoresOnlyAChoice() {
            var control = makeControl();
            open(control);
            leave();
            verify(!control.calendar.visible);
            compare(formData.stores.length, 0);
            compare(control.dateField.text, "");
            compare(control.changeReason, 0);

            // Passing through a question with a value changes nothing: the
            // value stays the form's (a calculation goes on following).
            control.setValue(new Date(2016, 2, 5).valueOf());
            compare(control.changeReason, 2);
            open(control);
            leave();
            compare(stored(), new Date(2016, 2, 5).valueOf());
            compare(control.changeReason, 2);

            // After clearing, the question is empty again.
            mouseClick(control.clearButton);
            compare(stored(), undefined);
            compare(control.changeReason, 1);
            compare(control.dateField.text, "");
            formData.clearStores();
            open(control);
            leave();
            compare(formData.stores.length, 0);
        }

        function test_textByAppearance_data() {
            var date = new Date(2016, 2, 5);
            return [
                { tag: "week", appearance: "week", text: "Week 9", weekNumbers: false },
                { tag: "week-number", appearance: "week-number", text: "Week 9", weekNumbers: true },
                { tag: "iso", appearance: "iso", text: "2016-03-05", weekNumbers: false },
                { tag: "short", appearance: "short", text: date.toLocaleDateString(Qt.locale(), Locale.ShortFormat),
                  weekNumbers: false },
                { tag: "none", appearance: undefined, text: date.toLocaleDateString(Qt.locale(), Locale.LongFormat),
                  weekNumbers: false }
            ];
        }

        function test_textByAppearance(data) {
            var control = makeControl({ formElement: { "@appearance": data.appearance } });
            control.setValue(new Date(2016, 2, 5).valueOf());
            compare(control.dateField.text, data.text);
            open(control);
            compare(control.calendar.weekNumbersVisible, data.weekNumbers);
        }

        // At the program's default width (400) the longest dates of the
        // long format show whole: neither end is scrolled out of the field.
        // The text input inside a field: the item that lays out its letters.
        function textInputOf(item) {
            for (var i = 0; i < item.children.length; i++) {
                var child = item.children[i];
                if (typeof child.positionToRectangle === "function" && child.text === item.text)
                    return child;
                var found = textInputOf(child);
                if (found)
                    return found;
            }
            return null;
        }

        function test_wholeDateShown_data() {
            return [
                { tag: "long weekday and month", date: new Date(2026, 8, 30) },
                { tag: "after a short one", first: new Date(2026, 4, 1), date: new Date(2026, 8, 30) }
            ];
        }

        function test_wholeDateShown(data) {
            var control = makeControl();
            if (data.first) {
                control.setValue(data.first.valueOf());
                waitForRendering(control);
            }
            control.setValue(data.date.valueOf());
            waitForRendering(control);
            var field = control.dateField;
            verify(field.text.indexOf("September") >= 0, field.text);
            var input = textInputOf(field);
            verify(input, "the field's text input");
            tryVerify(function () { return input.positionToRectangle(0).x >= 0; }, 2000,
                      "the first letters are cut off: " + input.positionToRectangle(0).x);
            var last = input.positionToRectangle(input.text.length);
            verify(last.x <= input.width, "the end is cut off: " + last.x + " of " + input.width);
            verify(field.font.pointSize >= xform.style.inputPointSize * 0.5, "letters too small to read");
        }

        function test_formLanguageText() {
            var control = makeControl();
            xform.locale = Qt.locale("fr_FR");
            control.setValue(new Date(2016, 2, 5).valueOf());
            compare(control.dateField.text, "samedi 5 mars 2016");
            xform.locale = Qt.locale();
        }

        function test_todayDefault() {
            var control = makeControl();
            control.setValue("today()");
            var today = new Date();
            today.setHours(0, 0, 0, 0);
            compare(stored(), today.valueOf());
        }

        // A calculated date shows in the alternative colour and follows the
        // calculation until the user picks; the refresh button hands it back.
        function test_calculatedDates() {
            var control = makeControl();
            control.calculatedValue = new Date(2016, 2, 1).valueOf();
            compare(stored(), new Date(2016, 2, 1).valueOf());
            compare(control.changeReason, 3);
            verify(control.dateField.altTextColor);
            verify(!control.refreshButtonLoader.visible);

            formData.changeBinding = undefined;
            control.calculatedValue = new Date(2016, 2, 2).valueOf();
            compare(stored(), new Date(2016, 2, 2).valueOf());

            open(control);
            mouseClick(Support.dayCell(control.calendar, new Date(2016, 2, 9)));
            tryVerify(function () { return !control.calendar.visible; }, 2000);
            compare(control.changeReason, 1);
            verify(!control.dateField.altTextColor);
            formData.changeBinding = undefined;
            control.calculatedValue = new Date(2016, 2, 3).valueOf();
            verify(Support.sameDay(new Date(stored()), new Date(2016, 2, 9)), "a user value stays");
            verify(control.refreshButtonLoader.visible);

            mouseClick(control.refreshButtonLoader.item);
            compare(stored(), new Date(2016, 2, 3).valueOf());
            compare(control.changeReason, 3);
            verify(!control.refreshButtonLoader.visible);
        }

        function test_readOnly() {
            var control = makeControl({ binding: { "@nodeset": "/data/when", "@readonly": "true()" } });
            control.setValue(new Date(2016, 2, 5).valueOf());
            verify(!control.clearButton || !control.clearButton.visible);
            verify(!control.refreshButtonLoader.active);
            verify(!control.dateField.actionVisible);
            formData.clearStores();
            mouseClick(control.dateField);
            verify(!control.calendarShown);
            compare(control.calendar, null, "no calendar is made");
            leave();
            compare(formData.stores.length, 0);
        }

        function test_rightToLeft() {
            xform.languageDirection = Qt.RightToLeft;
            var control = makeControl();
            compare(control.dateField.horizontalAlignment, TextInput.AlignRight);
            xform.languageDirection = Qt.LeftToRight;
            compare(control.dateField.horizontalAlignment, TextInput.AlignLeft);
        }
    }
}
