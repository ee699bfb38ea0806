import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"
import "../../support/Find.js" as Find

// 0 to 10 rating questions: what a move and a value store, the mirrored
// scale of right-to-left forms, read-only questions and relevance.
Item {
    id: root

    width: 400
    height: 300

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
        height: 200
    }

    TestCase {
        name: "XFormSliderControl"
        when: windowShown

        Component {
            id: controlComponent

            XFormSliderControl {}
        }

        function init() {
            formData.reset();
            content.relevant = true;
            xform.languageDirection = Qt.LeftToRight;
        }

        function makeControl(bindingAttributes) {
            var binding = { "@nodeset": "/data/pain", "@type": "int" };
            for (var name in bindingAttributes) {
                binding[name] = bindingAttributes[name];
            }
            var control = createTemporaryObject(controlComponent, content,
                                                { binding: binding, formData: formData, formElement: {} });
            waitForRendering(control);
            return control;
        }

        function stored() {
            return formData.values["/data/pain"];
        }

        function handleText(control) {
            return Find.all(control, "valueText")[0].text;
        }

        function test_nothingStoredAtCreation_data() {
            return [
                { tag: "left to right", direction: Qt.LeftToRight, position: 0 },
                { tag: "right to left", direction: Qt.RightToLeft, position: 10 }
            ];
        }

        function test_nothingStoredAtCreation(data) {
            xform.languageDirection = data.direction;
            var control = makeControl();
            compare(formData.stores.length, 0);
            compare(control.slider.value, data.position);
            compare(control.value, 0);
            compare(handleText(control), "0");
        }

        // A value given before the slider is laid out (a default, a stored
        // record) keeps its place once the slider has its width.
        function test_valueBeforeLayout_data() {
            return [
                { tag: "left to right", direction: Qt.LeftToRight, position: 6 },
                { tag: "right to left", direction: Qt.RightToLeft, position: 4 }
            ];
        }

        function test_valueBeforeLayout(data) {
            xform.languageDirection = data.direction;
            var control = createTemporaryObject(controlComponent, content,
                                                { binding: { "@nodeset": "/data/pain" }, formData: formData });
            control.setValue(6);
            waitForRendering(control);
            tryCompare(control.slider, "value", data.position);
            compare(control.value, 6);
            compare(handleText(control), "6");
            compare(formData.stores.map(function (store) { return store[1]; }), [6]);
        }

        function test_eachMoveIsStored() {
            var control = makeControl();
            control.slider.forceActiveFocus();
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            compare(formData.stores.map(function (store) { return store[1]; }), [1, 2, 3]);
            compare(handleText(control), "3");

            // A click near the end of the groove moves there.
            mouseClick(control.slider, control.slider.width - 2, control.slider.height / 2);
            compare(stored(), 10);
            compare(typeof stored(), "number");
        }

        function test_values_data() {
            return [
                { tag: "number", value: 7, stored: 7 },
                { tag: "text", value: "5", stored: 5 },
                { tag: "zero", value: 0, stored: 0 },
                { tag: "above", value: 12, stored: 10, warning: "Slider value 12 held at 10 for /data/pain" },
                { tag: "below", value: -3, stored: 0, warning: "Slider value -3 held at 0 for /data/pain" },
                { tag: "between steps", value: 4.4, stored: 4, warning: "Slider value 4.4 held at 4 for /data/pain" },
                { tag: "not a number", value: "high", stored: undefined,
                  warning: "Slider value is not a number: \"high\" for /data/pain" },
                { tag: "empty", value: undefined, stored: undefined }
            ];
        }

        function test_values(data) {
            var control = makeControl();
            if (data.warning) {
                ignoreWarning(data.warning);
            }
            control.setValue(data.value);
            compare(formData.stores.length, 1);
            compare(stored(), data.stored);
            if (data.stored !== undefined) {
                compare(control.value, data.stored);
            }
        }

        // In a right-to-left form 3 stands three steps from the right, and a
        // switch of direction keeps the value.
        function test_rightToLeft() {
            xform.languageDirection = Qt.RightToLeft;
            var control = makeControl();
            control.setValue(3);
            compare(control.slider.value, 7);
            compare(handleText(control), "3");
            formData.clearStores();

            xform.languageDirection = Qt.LeftToRight;
            compare(control.slider.value, 3);
            compare(control.value, 3);
            compare(formData.stores.length, 0, "the value stays as stored");

            xform.languageDirection = Qt.RightToLeft;
            control.slider.forceActiveFocus();
            keyClick(Qt.Key_Left);
            compare(stored(), 4, "a step towards the red end at the left raises the value");
        }

        function test_readOnlyCannotBeMoved() {
            var control = makeControl({ "@readonly": "true()" });
            control.setValue(4);
            formData.clearStores();
            mouseClick(control.slider, control.slider.width - 2, control.slider.height / 2);
            control.slider.forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(formData.stores.length, 0);
            compare(control.value, 4);
        }

        function test_relevanceLossClearsTheValue() {
            var control = makeControl();
            control.setValue(6);
            content.relevant = false;
            compare(stored(), undefined);
        }
    }
}
