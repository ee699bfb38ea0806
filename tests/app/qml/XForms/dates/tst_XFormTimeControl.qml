import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"

// Time questions: the turning hour, minute and AM/PM columns, what a turn
// stores, and what opening and clearing do.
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
        name: "XFormTimeControl"
        when: windowShown

        readonly property var binding: ({ "@nodeset": "/data/at", "@type": "time" })

        Component {
            id: controlComponent

            XFormTimeControl {}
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
            return formData.values["/data/at"];
        }

        function open(control) {
            mouseClick(control.timeField);
            tryVerify(function () { return control.timePicker.visible; }, 1000, "the picker opens");
            waitForRendering(control);
        }

        function columns(control) {
            var tumbler = control.timePicker.tumbler;
            return [tumbler.currentIndexAt(0), tumbler.currentIndexAt(1), tumbler.currentIndexAt(2)];
        }

        function test_columnsStoreTheHourOfTheDay_data() {
            return [
                { tag: "12 AM", hour: 0, ap: 0, hours: 0 },
                { tag: "12 PM", hour: 0, ap: 1, hours: 12 },
                { tag: "1 PM", hour: 1, ap: 1, hours: 13 },
                { tag: "11 AM", hour: 11, ap: 0, hours: 11 }
            ];
        }

        // A pick keeps the value's date, seconds and milliseconds.
        function test_columnsStoreTheHourOfTheDay(data) {
            var control = makeControl();
            control.setValue(new Date(2016, 2, 3, 9, 15, 27, 500).valueOf());
            open(control);
            var tumbler = control.timePicker.tumbler;
            tumbler.setCurrentIndexAt(2, data.ap);
            tumbler.setCurrentIndexAt(0, data.hour);
            tumbler.setCurrentIndexAt(1, 42);
            compare(stored(), new Date(2016, 2, 3, data.hours, 42, 27, 500).valueOf());
            compare(control.changeReason, 1);
        }

        function test_columnsShowTheStoredTime_data() {
            return [
                { tag: "23:59", hours: 23, minutes: 59, columns: [11, 59, 1], texts: [11, "59"] },
                { tag: "00:05", hours: 0, minutes: 5, columns: [0, 5, 0], texts: [12, "05"] },
                { tag: "12:30", hours: 12, minutes: 30, columns: [0, 30, 1], texts: [12, "30"] }
            ];
        }

        function test_columnsShowTheStoredTime(data) {
            var control = makeControl();
            control.setValue(new Date(2016, 2, 3, data.hours, data.minutes).valueOf());
            compare(control.timePicker, null, "the picker is made on first opening");
            open(control);
            compare(columns(control), data.columns);
            var picker = control.timePicker;
            compare(picker.hoursColumn.model[data.columns[0]], data.texts[0]);
            compare(String(picker.minutesColumn.model[data.columns[1]]), data.texts[1]);
            compare(picker.apColumn.model[data.columns[2]], [Qt.locale().amText, Qt.locale().pmText][data.columns[2]]);
            compare(control.changeReason, 2);
        }

        // The AM and PM texts are the application's, whatever the form's
        // language.
        function test_amPmTextsFromTheApplicationLocale() {
            xform.locale = Qt.locale("de_DE");
            var control = makeControl();
            open(control);
            compare(control.timePicker.apColumn.model, [Qt.locale().amText, Qt.locale().pmText]);
            xform.locale = Qt.locale();
        }

        function test_openingAnEmptyQuestionStoresNothing() {
            var control = makeControl();
            var before = new Date();
            open(control);
            var after = new Date();
            compare(formData.stores.length, 0);
            compare(control.timeField.text, "");
            var shown = columns(control);
            var shownMinutes = (shown[0] + 12 * shown[2]) * 60 + shown[1];
            verify(shownMinutes >= before.getHours() * 60 + before.getMinutes()
                   && shownMinutes <= after.getHours() * 60 + after.getMinutes(), "the columns show the time");

            control.timePicker.tumbler.setCurrentIndexAt(1, (shown[1] + 1) % 60);
            compare(formData.stores.length, 1);
            var value = new Date(stored());
            var today = new Date();
            compare(value.toDateString(), today.toDateString());
            compare(value.getMinutes(), (shown[1] + 1) % 60);
            verify(control.timeField.text.length > 0);
            compare(control.changeReason, 1);
        }

        function test_clear() {
            var control = makeControl();
            control.setValue(new Date(2016, 2, 3, 9, 15).valueOf());
            verify(control.clearButton.visible);
            open(control);
            mouseClick(control.clearButton);
            verify(!control.pickerShown);
            compare(stored(), undefined);
            compare(control.timeField.text, "");
            compare(control.changeReason, 1);
            verify(!control.clearButton.visible);
        }

        function test_calculatedTimeUntilTheUserTurns() {
            var control = makeControl();
            control.calculatedValue = new Date(2016, 2, 3, 9, 15).valueOf();
            compare(control.changeReason, 3);
            verify(control.timeField.altTextColor);
            formData.changeBinding = undefined;
            control.calculatedValue = new Date(2016, 2, 3, 10, 15).valueOf();
            compare(stored(), new Date(2016, 2, 3, 10, 15).valueOf());

            open(control);
            control.timePicker.tumbler.setCurrentIndexAt(1, 20);
            compare(control.changeReason, 1);
            formData.changeBinding = undefined;
            control.calculatedValue = new Date(2016, 2, 3, 11, 15).valueOf();
            compare(stored(), new Date(2016, 2, 3, 10, 20).valueOf());
        }

        function test_longAppearance() {
            var control = makeControl({ formElement: { "@appearance": "long" } });
            var date = new Date(2016, 2, 3, 9, 15, 7);
            control.setValue(date.valueOf());
            compare(control.timeField.text, date.toLocaleTimeString(Qt.locale(), Locale.LongFormat));
        }

        function test_columnWidthLimit() {
            var control = makeControl();
            open(control);
            var picker = control.timePicker;
            verify(picker.defaultColumnWidth > 0);
            picker.maxColumnWidth = picker.defaultColumnWidth / 2;
            picker.updateTumblers();
            compare(picker.hoursColumn.width, picker.defaultColumnWidth / 2);
        }
    }
}
