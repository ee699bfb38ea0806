import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "Calculator"

// The calculator under an input control while its text field has the
// focus. Its keys change only the text; the value reaches the form data
// when editing finishes, as for typed text.
Loader {
    id: panel

    property Item control
    property bool showKeypad: true
    readonly property Item textField: control ? control.textField : null

    width: parent ? parent.width : 0
    height: visible && textField ? (textField.height + 5 * Velkit.displayScaleFactor) * 5 * 1.4 : 0
    active: !!textField && textField.activeFocus && showKeypad
    visible: active

    onActiveChanged: {
        if (active) {
            Qt.inputMethod.hide();
        }
    }

    onLoaded: xform.ensureItemVisible(control.parent.parent)

    sourceComponent: Item {
        property alias calculator: calculator

        ColumnLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, panel.textField.height * panel.control.spinnerScale * 6)
            height: parent.height

            RowLayout {
                Layout.fillWidth: true
                visible: isFinite(calculator.alu.memory) || calculator.alu.currentExpression > ""

                Text {
                    objectName: "memoryText"
                    visible: isFinite(calculator.alu.memory)
                    text: "M %1".arg(calculator.alu.memory)
                    font.pointSize: 10
                    color: xform.style.hintColor
                }

                Text {
                    objectName: "expressionText"
                    Layout.fillWidth: true
                    text: calculator.alu.currentExpression
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    font.pointSize: 10
                    color: xform.style.hintColor
                }
            }

            Calculator {
                id: calculator

                objectName: "calculator"
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "transparent"
                display.visible: false

                Component.onCompleted: alu.setInput(panel.textField.text)
            }
        }

        Connections {
            target: calculator.alu

            function onInputChanged() {
                panel.textField.text = calculator.alu.input;
                if (panel.textField.inputMask > "") {
                    panel.textField.cursorPosition = panel.textField.text.trim().length;
                }
            }
        }

        Connections {
            target: panel.textField

            function onEditingFinished() {
                calculator.alu.setInput(panel.textField.text);
            }
        }
    }
}
