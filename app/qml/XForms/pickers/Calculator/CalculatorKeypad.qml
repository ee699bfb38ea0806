import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

// The calculator's 5 by 5 keys. It owns the arithmetic unit and hands it
// every clicked key and every key typed while it has the focus.
GridLayout {
    id: keypad

    property CalculatorALU alu: CalculatorALU {}
    property real cellWidth: width / columns
    property real cellHeight: Math.min(height / rows, cellWidth)
    property color mathOperationColor: "#ff9200"
    property color mathOperationTextColor: "white"
    property color numberColor: "#928880"
    property color numberTextColor: "white"
    property color memoryOperationColor: "darkgrey"
    property color memoryOperationTextColor: "white"
    property color actionColor: "#aab1bb"
    property color doneColor: "#007aff"
    property alias equalsKey: equalsKey

    rows: 5
    columns: 5
    columnSpacing: 5 * Velkit.displayScaleFactor
    rowSpacing: 5 * Velkit.displayScaleFactor
    implicitWidth: 300
    implicitHeight: 300

    Keys.onPressed: alu.doOperation(event.text)

    CalculatorKey { operation: "MC"; objectName: "memoryClearKey"; color: memoryOperationColor; textColor: memoryOperationTextColor; enabled: alu.hasMemory }
    CalculatorKey { operation: "M+"; color: memoryOperationColor; textColor: memoryOperationTextColor }
    CalculatorKey { operation: "M-"; color: memoryOperationColor; textColor: memoryOperationTextColor }
    CalculatorKey { operation: "MR"; objectName: "memoryRecallKey"; color: memoryOperationColor; textColor: memoryOperationTextColor; enabled: alu.hasMemory }
    CalculatorKey { operation: "AC"; color: "red"; textColor: "white" }

    CalculatorKey { operation: "7"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "8"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "9"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "÷"; color: mathOperationColor; textColor: mathOperationTextColor }
    CalculatorKey { operation: "←"; color: actionColor }

    CalculatorKey { operation: "4"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "5"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "6"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "×"; color: mathOperationColor; textColor: mathOperationTextColor }
    CalculatorKey { operation: "x²"; color: mathOperationColor; textColor: mathOperationTextColor }

    CalculatorKey { operation: "1"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "2"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "3"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "-"; color: mathOperationColor; textColor: mathOperationTextColor }
    CalculatorKey { operation: "√"; color: mathOperationColor; textColor: mathOperationTextColor }

    CalculatorKey { operation: "±"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "0"; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "."; color: numberColor; textColor: numberTextColor }
    CalculatorKey { operation: "+"; objectName: "addKey"; color: mathOperationColor; textColor: mathOperationTextColor }
    CalculatorKey { id: equalsKey; operation: "="; color: mathOperationColor; textColor: mathOperationTextColor }
}
