import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import Terrix.Velkit 1.0

// The sign-in dialog's buttons: orange for the default button, grey for the
// others, darker while hovered or pressed, framed while focused.
ButtonStyle {
    readonly property color strongColor: control.isDefault ? "#e36b00" : "darkgray"
    readonly property color lightColor: control.isDefault ? "#e98d32" : "lightgray"

    padding {
        left: 10 * Velkit.displayScaleFactor
        right: 10 * Velkit.displayScaleFactor
    }

    label: Text {
        text: control.text
        color: !control.enabled ? "gray" : control.isDefault ? "white" : "dimgray"
        font {
            pointSize: 14
            capitalization: Font.AllUppercase
        }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitHeight: 30
        radius: 4
        color: control.hovered || control.pressed ? strongColor : lightColor
        border {
            width: control.activeFocus ? 2 : 1
            color: control.activeFocus ? strongColor : "transparent"
        }
    }
}
