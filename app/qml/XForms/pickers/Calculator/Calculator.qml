import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

// The calculator: a display above the keypad that owns the arithmetic unit.
Rectangle {
    property alias alu: keypad.alu
    property alias display: display
    property alias keypad: keypad

    color: "#d0d4da"
    implicitWidth: 360
    implicitHeight: 480

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 5 * Velkit.displayScaleFactor
        spacing: 8 * Velkit.displayScaleFactor

        CalculatorDisplay {
            id: display

            Layout.fillWidth: true
            Layout.preferredHeight: 80 * Velkit.displayScaleFactor
            alu: keypad.alu
        }

        CalculatorKeypad {
            id: keypad

            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
        }
    }
}
