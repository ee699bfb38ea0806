import QtQuick 2.15
import QtQuick.Layouts 1.15

// The 4 by 4 number keypad: digits, delete, sign, decimal point and an
// optional enter key.
XFormKeypad {
    id: keypad

    property bool showSign: true
    property bool showPoint: true
    property bool showEnter: false

    rows: 4
    columns: 4

    XFormKey { key: Qt.Key_7 }
    XFormKey { key: Qt.Key_8 }
    XFormKey { key: Qt.Key_9 }
    XFormKey { key: Qt.Key_Delete; text: "←"; objectName: "deleteKey" }

    XFormKey { key: Qt.Key_4 }
    XFormKey { key: Qt.Key_5 }
    XFormKey { key: Qt.Key_6 }
    XFormKey { }

    XFormKey { key: Qt.Key_1 }
    XFormKey { key: Qt.Key_2 }
    XFormKey { key: Qt.Key_3 }
    XFormKey { }

    XFormKey { key: Qt.Key_plusminus; objectName: "signKey"; visible: keypad.showSign }
    Item { objectName: "signGap"; visible: !keypad.showSign; Layout.fillWidth: true; Layout.fillHeight: true }
    XFormKey {
        key: Qt.Key_0
        objectName: "zeroKey"
        Layout.columnSpan: keypad.showPoint ? 1 : keypad.showSign ? 2 : 1
    }
    XFormKey { key: Qt.Key_Period; objectName: "pointKey"; visible: keypad.showPoint }
    Item { objectName: "pointGap"; visible: !keypad.showPoint && !keypad.showSign; Layout.fillWidth: true; Layout.fillHeight: true }
    XFormKey {
        key: Qt.Key_Return
        objectName: "enterKey"
        text: "↵"
        color: "#007aff"
        textColor: "white"
        visible: keypad.showEnter
    }
}
