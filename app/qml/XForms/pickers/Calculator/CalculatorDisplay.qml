import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

// The calculator's display: the entry text above the memory and the
// pending operation.
Rectangle {
    id: display

    property CalculatorALU alu
    property color textColor: "#343434"

    color: "#c2c8ad"
    radius: 4 * Velkit.displayScaleFactor
    border {
        width: 1
        color: "#999"
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 4 * Velkit.displayScaleFactor
        rows: 2
        columns: 2

        Text {
            objectName: "inputText"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Its size follows the display, not its font.
            Layout.preferredHeight: 1
            Layout.preferredWidth: 1
            verticalAlignment: Text.AlignVCenter
            text: alu ? alu.input : ""
            font.bold: true
            font.pixelSize: Math.max(1, grid.height * 0.6)
            fontSizeMode: Text.FixedSize
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            color: display.textColor
        }

        Text {
            objectName: "memoryText"
            text: alu && alu.hasMemory ? "M %1".arg(alu.memory) : ""
            font.pointSize: 10
        }

        Text {
            objectName: "expressionText"
            Layout.fillWidth: true
            text: alu ? alu.currentExpression : ""
            horizontalAlignment: Text.AlignRight
            font.pointSize: 10
        }
    }
}
