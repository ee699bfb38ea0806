import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"

// Long text questions: the field length limit, what typing, emptying and
// leaving store, calculated values, and the input check of a text that is
// too long.
Item {
    id: root

    width: 400
    height: 600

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

    TextInput {
        id: nextInput

        y: 400
        width: parent.width
        height: 30
    }

    TestCase {
        name: "XFormMultiLineControl"
        when: windowShown

        Component {
            id: controlComponent

            XFormMultiLineControl {}
        }

        function init() {
            formData.reset();
            content.relevant = true;
            xform.schema = { "fieldNodes": {}, "tableNodes": {} };
        }

        function makeControl(bindingAttributes) {
            var binding = { "@nodeset": "/data/notes", "@type": "string" };
            for (var name in bindingAttributes) {
                binding[name] = bindingAttributes[name];
            }
            var control = createTemporaryObject(controlComponent, content, { binding: binding, formData: formData });
            waitForRendering(control);
            return control;
        }

        function stored() {
            return formData.values["/data/notes"];
        }

        function type(control, text) {
            control.textArea.forceActiveFocus();
            control.textArea.cursorPosition = control.textArea.length;
            for (var i = 0; i < text.length; i++) {
                keyClick(text[i]);
            }
        }

        function test_limit_data() {
            return [
                { tag: "missing", length: undefined, limit: 255 },
                { tag: "ten", length: "10", limit: 10 },
                { tag: "zero", length: "0", limit: 255 },
                { tag: "negative", length: "-5", limit: 255 },
                { tag: "not a number", length: "wide", limit: 255 },
                { tag: "empty", length: "", limit: 255 }
            ];
        }

        function test_limit(data) {
            var control = makeControl(data.length === undefined ? {} : { "@vexa:fieldLength": data.length });
            compare(control.textArea.maximumLength, data.limit);
        }

        // An eleventh character is refused where it was typed; the cursor
        // stays there.
        function test_typingPastTheLimitIsRefused() {
            var control = makeControl({ "@vexa:fieldLength": "10" });
            type(control, "abcdefghij");
            compare(control.textArea.text, "abcdefghij");
            control.textArea.cursorPosition = 4;
            keyClick("x");
            compare(control.textArea.text, "abcdefghij");
            compare(control.textArea.cursorPosition, 4);
            compare(formData.stores.length, 0, "typing alone stores nothing");

            // Pasted text that would make it too long is refused whole.
            control.textArea.insert(2, "xyz");
            compare(control.textArea.text, "abcdefghij");
        }

        function test_emptyingAndLeaving() {
            var control = makeControl();
            type(control, "abc");
            compare(formData.stores.length, 0);
            nextInput.forceActiveFocus();
            compare(stored(), "abc");

            control.textArea.forceActiveFocus();
            control.textArea.selectAll();
            keyClick(Qt.Key_Delete);
            compare(control.textArea.text, "");
            compare(formData.stores.length, 2, "emptying stores at once");
            compare(stored(), undefined);
        }

        function test_emptyTextIsNoValue() {
            var control = makeControl();
            control.setValue("some");
            control.setValue("");
            compare(stored(), undefined);
            compare(control.textArea.text, "");
        }

        // Calculations fill the question until the user types in it.
        function test_calculatedValueUntilTheUserTypes() {
            var control = makeControl();
            control.calculatedValue = "first";
            compare(control.textArea.text, "first");
            compare(stored(), "first");
            formData.changeBinding = undefined;
            control.calculatedValue = "second";
            compare(control.textArea.text, "second");

            type(control, "!");
            compare(control.changeReason, 1);
            nextInput.forceActiveFocus();
            compare(stored(), "second!");
            formData.changeBinding = undefined;
            control.calculatedValue = "third";
            compare(control.textArea.text, "second!");
            compare(stored(), "second!");
        }

        // A longer value from outside is shown and stored whole; the input
        // check before saving reports it.
        function test_longerValueFromOutside() {
            xform.schema = { "fieldNodes": { "/data/notes": { "label": "Notes" } }, "tableNodes": {} };
            var control = makeControl({ "@vexa:fieldLength": "10" });
            compare(control.validateInput(), undefined);
            control.setValue("abcdefghijklmno");
            compare(control.textArea.text, "abcdefghijklmno");
            compare(stored(), "abcdefghijklmno");
            var error = control.validateInput();
            verify(error);
            compare(error.message, "<b>Notes</b> input is invalid");
            compare(error.nodeset, "/data/notes");

            content.relevant = false;
            compare(control.validateInput(), undefined, "a question that is not relevant passes");
            compare(stored(), undefined);
        }

        function test_constraintCheckedOnLeaving() {
            var control = makeControl({ "@constraint": ". != 'x'" });
            verify(control.constraint);
            type(control, "ab");
            compare(formData.constraintChecks, 0, "not while typing");
            nextInput.forceActiveFocus();
            compare(formData.constraintChecks, 1);

            control.setValue(undefined);
            control.textArea.forceActiveFocus();
            nextInput.forceActiveFocus();
            compare(formData.constraintChecks, 1, "not for an empty text");
        }

        function test_focusItem() {
            var control = makeControl();
            control.textArea.forceActiveFocus();
            compare(xform.focusItem, control);
        }
    }
}
