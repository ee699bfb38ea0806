import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"
import "DateTestSupport.js" as Support

// Date-and-time questions: a day from the calendar changes only the date, a
// turn of the time picker only the time; leaving a field makes the value the
// user's.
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
    }

    TestCase {
        name: "XFormDateTimeControl"
        when: windowShown

        readonly property var binding: ({ "@nodeset": "/data/stamp", "@type": "dateTime" })

        Component {
            id: controlComponent

            XFormDateTimeControl {}
        }

        function makeControl(properties) {
            formData.reset();
            var props = { binding: binding, formData: formData, formElement: {} };
            for (var name in properties) {
                props[name] = properties[name];
            }
            var control = createTemporaryObject(controlComponent, content, props);
            waitForRendering(control);
            return control;
        }

        function stored() {
            return formData.values["/data/stamp"];
        }

        function openCalendar(control) {
            mouseClick(control.dateField);
            tryVerify(function () { return control.calendar.visible; }, 1000, "the calendar opens");
            waitForRendering(control.calendar);
        }

        function openTimePicker(control) {
            mouseClick(control.timeField);
            tryVerify(function () { return control.timePicker.visible; }, 1000, "the time picker opens");
        }

        function clickDay(control, date) {
            var calendar = control.calendar;
            calendar.visibleYear = date.getFullYear();
            calendar.visibleMonth = date.getMonth();
            waitForRendering(calendar);
            mouseClick(Support.dayCell(calendar, date));
            tryVerify(function () { return !calendar.visible; }, 1000, "the calendar closes");
        }

        // Year, month and day change together: 31 January with 10 February
        // picked never passes through 3 March.
        function test_dayPickKeepsTheTime_data() {
            return [
                { tag: "month end", value: new Date(2017, 0, 31, 10, 0), day: new Date(2017, 1, 10),
                  result: new Date(2017, 1, 10, 10, 0) },
                { tag: "same month", value: new Date(2016, 2, 3, 9, 15), day: new Date(2016, 2, 7),
                  result: new Date(2016, 2, 7, 9, 15) },
                { tag: "across summer time", value: new Date(2017, 2, 20, 10, 0), day: new Date(2017, 2, 30),
                  result: new Date(2017, 2, 30, 10, 0) },
                { tag: "leap day", value: new Date(2016, 1, 29, 23, 30), day: new Date(2016, 2, 1),
                  result: new Date(2016, 2, 1, 23, 30) }
            ];
        }

        function test_dayPickKeepsTheTime(data) {
            var control = makeControl();
            control.setValue(data.value.valueOf());
            openCalendar(control);
            clickDay(control, data.day);
            compare(new Date(stored()).toString(), data.result.toString());
            compare(stored(), data.result.valueOf());
            compare(control.changeReason, 1, "leaving the field");
        }

        function test_timePickKeepsTheDate() {
            var control = makeControl();
            control.setValue(new Date(2016, 2, 7, 9, 15).valueOf());
            openTimePicker(control);
            control.timePicker.tumbler.setCurrentIndexAt(0, 10);
            compare(stored(), new Date(2016, 2, 7, 10, 15).valueOf());
            compare(control.changeReason, 2, "a pick keeps the reason");
            nextInput.forceActiveFocus();
            compare(control.changeReason, 1, "leaving the field makes it the user's");
            compare(stored(), new Date(2016, 2, 7, 10, 15).valueOf());
        }

        function test_emptyQuestion() {
            var control = makeControl();
            compare(control.calendar, null, "the calendar is made on first opening");
            compare(control.timePicker, null, "the time picker is made on first opening");
            openCalendar(control);
            nextInput.forceActiveFocus();
            compare(formData.stores.length, 0, "opening and leaving stores nothing");
            compare(control.dateField.text, "");
            compare(control.timeField.text, "");

            var before = new Date();
            openCalendar(control);
            clickDay(control, new Date(2016, 2, 5));
            var after = new Date();
            var value = new Date(stored());
            verify(Support.sameDay(value, new Date(2016, 2, 5)));
            var secondOfDay = function (date) {
                return (date.getHours() * 60 + date.getMinutes()) * 60 + date.getSeconds();
            };
            verify(secondOfDay(value) >= secondOfDay(before) && secondOfDay(value) <= secondOfDay(after),
                   "at the time of day of the pick");
            verify(control.dateField.text.length > 0 && control.timeField.text.length > 0);
        }

        function test_calculatedValueUntilTheUserLeaves() {
            var control = makeControl();
            control.calculatedValue = new Date(2016, 2, 3, 9, 15).valueOf();
            compare(control.changeReason, 3);
            verify(control.dateField.altTextColor && control.timeField.altTextColor);
            openTimePicker(control);
            control.timePicker.tumbler.setCurrentIndexAt(1, 45);
            compare(control.changeReason, 3);
            nextInput.forceActiveFocus();
            compare(control.changeReason, 1);
            formData.changeBinding = undefined;
            control.calculatedValue = new Date(2016, 2, 4, 9, 15).valueOf();
            compare(stored(), new Date(2016, 2, 3, 9, 45).valueOf());
            verify(control.refreshButtonLoader.visible);
            mouseClick(control.refreshButtonLoader.item);
            compare(stored(), new Date(2016, 2, 4, 9, 15).valueOf());
        }

        function test_texts() {
            var control = makeControl({ formElement: { "@appearance": "long" } });
            var date = new Date(2016, 2, 3, 9, 15, 7);
            control.setValue(date.valueOf());
            compare(control.dateField.text, date.toLocaleDateString(Qt.locale(), Locale.ShortFormat));
            compare(control.timeField.text, date.toLocaleTimeString(Qt.locale(), Locale.LongFormat));
        }

        function test_clear() {
            var control = makeControl();
            control.setValue(new Date(2016, 2, 3, 9, 15).valueOf());
            waitForRendering(control);
            mouseClick(control.clearButton);
            compare(stored(), undefined);
            compare(control.dateValue, null);
            compare(control.changeReason, 1);
            verify(!control.clearButton.visible);
            formData.clearStores();
            openCalendar(control);
            nextInput.forceActiveFocus();
            compare(formData.stores.length, 0);
        }
    }
}
