import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"

// What the date, date-and-time, time and month-year controls share: a value
// that is no date stores nothing (never NaN), and a question that stops
// being relevant loses its value.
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

    TestCase {
        name: "XFormDateQuestions"
        when: windowShown

        readonly property var binding: ({ "@nodeset": "/data/d", "@type": "date" })

        Component {
            id: dateComponent

            XFormDateControl {}
        }

        Component {
            id: dateTimeComponent

            XFormDateTimeControl {}
        }

        Component {
            id: timeComponent

            XFormTimeControl {}
        }

        Component {
            id: monthYearComponent

            XFormMonthYearControl {}
        }

        function init() {
            formData.reset();
            content.relevant = true;
        }

        function controls_data() {
            return [
                { tag: "date", component: dateComponent },
                { tag: "date-time", component: dateTimeComponent },
                { tag: "time", component: timeComponent },
                { tag: "month-year", component: monthYearComponent }
            ];
        }

        function makeControl(component) {
            return createTemporaryObject(component, content, { binding: binding, formData: formData, formElement: {} });
        }

        function stored() {
            return formData.values["/data/d"];
        }

        function test_invalidDateStoresNothing_data() {
            return controls_data();
        }

        function test_invalidDateStoresNothing(data) {
            var control = makeControl(data.component);
            control.setValue(new Date(2016, 2, 5, 9, 15).valueOf());
            ["not a date", "2016-13-45", NaN, new Date(NaN)].forEach(function (bad) {
                if (typeof bad === "string") {
                    ignoreWarning(new RegExp("^Not a date: \"" + bad + "\" for /data/d$"));
                }
                control.setValue(bad);
                compare(stored(), undefined, String(bad));
                compare(formData.stores[formData.stores.length - 1][1], undefined);
            });
            compare(control.changeReason, 2);
            formData.stores.forEach(function (store) {
                verify(store[1] === undefined || isFinite(store[1]), "no NaN stored");
            });
        }

        function test_relevanceLossClearsTheValue_data() {
            return controls_data();
        }

        function test_relevanceLossClearsTheValue(data) {
            var control = makeControl(data.component);
            control.setValue(new Date(2016, 2, 5, 9, 15).valueOf());
            verify(stored() !== undefined);
            content.relevant = false;
            compare(stored(), undefined);
            compare(control.changeReason, 3);
            content.relevant = true;
            compare(stored(), undefined, "nothing is restored");
        }
    }
}
