import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "XFormKeypadEdit.js" as KeypadEdit

// The number keypad under an input control while its text field has the
// focus. Its keys edit only the text; the value reaches the form data when
// editing finishes, as for typed text.
Loader {
    id: panel

    property Item control
    property bool showKeypad: true
    readonly property Item textField: control ? control.textField : null

    width: parent ? parent.width : 0
    height: visible && textField ? (textField.height + 5 * Velkit.displayScaleFactor) * 4 * 1.2 : 0
    active: !!textField && textField.activeFocus && showKeypad
    visible: active

    onActiveChanged: {
        if (active) {
            Qt.inputMethod.hide();
        }
    }

    onLoaded: xform.ensureItemVisible(control.parent.parent)

    sourceComponent: RowLayout {
        property alias keypad: keypad

        XFormNumericKeypad {
            id: keypad

            objectName: "numericKeypad"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: panel.textField.height * panel.control.spinnerScale * 5
            showPoint: panel.control.binding["@type"] !== "int"

            onKeyPressed: {
                if (key === Qt.Key_Return) {
                    panel.textField.editingFinished();
                    return;
                }
                var masked = panel.textField.inputMask > "";
                panel.textField.text = KeypadEdit.applyKey(panel.textField.text, key, text, masked);
                if (masked) {
                    panel.textField.cursorPosition = panel.textField.text.trim().length;
                }
            }

            Component.onCompleted: {
                if (panel.textField.inputMask > "") {
                    showSign = false;
                    showPoint = false;
                }
            }
        }
    }
}
