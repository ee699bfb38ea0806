import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"

// Month-year and year questions: the stored first day of the month, the
// arrows, and an empty start.
Item {
    id: root

    width: 400
    height: 400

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
        height: 300
    }

    TestCase {
        name: "XFormMonthYearControl"
        when: windowShown

        readonly property var binding: ({ "@nodeset": "/data/month", "@type": "date" })

        Component {
            id: controlComponent

            XFormMonthYearControl {}
        }

        function makeControl(properties) {
            formData.reset();
            var props = { binding: binding, formData: formData, formElement: { "@appearance": "month-year" } };
            for (var name in properties) {
                props[name] = properties[name];
            }
            var control = createTemporaryObject(controlComponent, content, props);
            waitForRendering(control);
            return control;
        }

        function stored() {
            return formData.values["/data/month"];
        }

        function test_storesTheFirstOfTheMonth_data() {
            return [
                { tag: "month-year", appearance: "month-year", stored: new Date(2017, 7, 1), month: true },
                { tag: "year", appearance: "year", stored: new Date(2017, 0, 1), month: false }
            ];
        }

        function test_storesTheFirstOfTheMonth(data) {
            var control = makeControl({ formElement: { "@appearance": data.appearance } });
            control.setValue(new Date(2017, 7, 15, 14, 30).valueOf());
            compare(stored(), data.stored.valueOf());
            compare(control.monthRow.visible, data.month);
            compare(control.yearRow.label.text, "2017");
            if (data.month) {
                compare(control.monthRow.label.text, Qt.locale().standaloneMonthName(7));
            }
        }

        // Nothing is written at creation; null, "" and undefined are no value
        // and keep the empty look.
        function test_startsEmpty() {
            var control = makeControl();
            compare(formData.stores.length, 0);
            compare(control.dateValue, null);
            compare(control.yearRow.label.color, xform.style.hintColor);
            [null, "", undefined].forEach(function (empty) {
                control.setValue(new Date(2017, 7, 15).valueOf());
                control.setValue(empty);
                compare(stored(), undefined, JSON.stringify(empty));
                compare(control.dateValue, null);
                compare(control.yearRow.label.color, xform.style.hintColor);
            });
        }

        function test_arrows_data() {
            return [
                { tag: "December forward", value: new Date(2017, 11, 1), row: "monthRow", button: "forwardButton",
                  result: new Date(2017, 0, 1) },
                { tag: "January back", value: new Date(2017, 0, 1), row: "monthRow", button: "backButton",
                  result: new Date(2017, 11, 1) },
                { tag: "year forward", value: new Date(2017, 11, 1), row: "yearRow", button: "forwardButton",
                  result: new Date(2018, 11, 1) },
                { tag: "year back", value: new Date(2017, 5, 1), row: "yearRow", button: "backButton",
                  result: new Date(2016, 5, 1) }
            ];
        }

        function test_arrows(data) {
            var control = makeControl();
            control.setValue(data.value.valueOf());
            mouseClick(control[data.row][data.button]);
            compare(stored(), data.result.valueOf());
            compare(control.changeReason, 1);
            verify(Qt.colorEqual(control.yearRow.label.color, "#444"));
        }

        function test_repeatIntervals() {
            var control = makeControl();
            compare(control.monthRow.forwardButton.repeatInterval, 100);
            compare(control.monthRow.backButton.repeatInterval, 100);
            compare(control.yearRow.forwardButton.repeatInterval, 50);
            compare(control.yearRow.backButton.repeatInterval, 50);
            control.yearRow.forwardButton.repeat();
            control.yearRow.forwardButton.repeat();
            compare(new Date(stored()).getFullYear(), new Date().getFullYear() + 2);
        }

        // An empty question started on 31 January steps to February.
        function test_firstStepFromTheEndOfAMonth() {
            var control = makeControl({ startDate: new Date(2017, 0, 31, 12, 0) });
            compare(control.monthRow.label.text, Qt.locale().standaloneMonthName(0));
            mouseClick(control.monthRow.forwardButton);
            compare(stored(), new Date(2017, 1, 1).valueOf());
            compare(control.monthRow.label.text, Qt.locale().standaloneMonthName(1));
        }

        function test_calculatedValue() {
            var control = makeControl();
            control.calculatedValue = new Date(2017, 3, 9).valueOf();
            compare(stored(), new Date(2017, 3, 1).valueOf());
            verify(Qt.colorEqual(control.yearRow.label.color, "darkblue"));
            verify(!control.refreshButtonLoader.visible);
            mouseClick(control.monthRow.forwardButton);
            verify(Qt.colorEqual(control.yearRow.label.color, "#444"));
            verify(control.refreshButtonLoader.visible);
            formData.changeBinding = undefined;
            control.calculatedValue = new Date(2018, 3, 9).valueOf();
            compare(stored(), new Date(2017, 4, 1).valueOf());
            mouseClick(control.refreshButtonLoader.item);
            compare(stored(), new Date(2018, 3, 1).valueOf());
            compare(control.changeReason, 3);
        }

        function test_readOnlyArrowsAreInert() {
            var control = makeControl({ binding: { "@nodeset": "/data/month", "@readonly": "true()" } });
            mouseClick(control.monthRow.forwardButton);
            compare(formData.stores.length, 0);
            control.setValue(new Date(2017, 7, 15).valueOf());
            compare(stored(), new Date(2017, 7, 1).valueOf());
        }
    }
}
