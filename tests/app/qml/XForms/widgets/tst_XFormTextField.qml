import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/widgets"
import "../standins"

// The form's single-line text field: when its action button is made and
// shown, its side in each direction, and its text colour.
Item {
    id: root

    width: 400
    height: 200

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
    }

    TestCase {
        name: "XFormTextField"
        when: windowShown

        Component {
            id: fieldComponent

            XFormTextField {
                width: 300
            }
        }

        SignalSpy {
            id: actionSpy

            signalName: "action"
        }

        function makeField(properties) {
            var field = createTemporaryObject(fieldComponent, root, properties);
            actionSpy.target = field;
            actionSpy.clear();
            return field;
        }

        function test_actionButton_data() {
            return [
                { tag: "created with text", props: { text: "a" }, made: true, shown: true },
                { tag: "created empty", props: {}, made: false, shown: false },
                { tag: "read-only with text", props: { text: "a", readOnly: true }, made: false, shown: false },
                { tag: "read-only allowed", props: { text: "a", readOnly: true, actionIfReadOnly: true },
                  made: true, shown: true },
                { tag: "enabled", props: { actionEnabled: true }, made: false, shown: false }
            ];
        }

        function test_actionButton(data) {
            var field = makeField(data.props);
            compare(field.actionButtonLoader.active, data.made);
            compare(field.actionButtonLoader.visible, data.shown);
            if (data.shown) {
                mouseClick(field.actionButtonLoader.item);
                compare(actionSpy.count, 1);
            }
        }

        function test_typingMakesTheButtonOnlyWhenEnabled() {
            var quiet = makeField({});
            quiet.text = "typed";
            verify(!quiet.actionButtonLoader.active);

            var enabled = makeField({ actionEnabled: true });
            enabled.text = "typed";
            verify(enabled.actionButtonLoader.visible);
            enabled.text = "";
            verify(!enabled.actionButtonLoader.visible);
            verify(enabled.actionButtonLoader.active, "the button is kept");
        }

        function test_buttonSide() {
            var field = makeField({ text: "a" });
            tryVerify(function () { return field.actionButtonLoader.width > 0; });
            var margin = field.actionButtonLoader.anchors.margins;
            compare(field.actionButtonLoader.x + field.actionButtonLoader.width, field.width - margin);
            field.layoutDirection = Qt.RightToLeft;
            compare(field.actionButtonLoader.x, margin);
        }

        function test_textColour() {
            var field = makeField({ validator: Qt.createQmlObject("import QtQuick 2.15; IntValidator {}", root) });
            field.text = "12";
            compare(field.textColor, xform.style.inputTextColor);
            field.altTextColor = true;
            compare(field.textColor, xform.style.inputAltTextColor);
            field.text = "x";
            compare(field.textColor, xform.style.inputErrorTextColor);
        }
    }
}
