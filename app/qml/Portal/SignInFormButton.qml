import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Terrix.Velkit 1.0

// The buttons of the sign-in forms: orange when it is the default button,
// grey otherwise; the label drawn in capitals while `text` keeps its case.
Button {
    id: button

    property int labelPointSize: 16

    // Clicks only when enabled; Enter in a field of the form calls it too.
    function tryClick() {
        if (enabled)
            clicked();
    }

    style: ButtonStyle {
        padding {
            left: 10 * Velkit.displayScaleFactor
            right: 10 * Velkit.displayScaleFactor
        }

        label: Text {
            objectName: "label"
            text: control.text
            font.capitalization: Font.AllUppercase
            font.pointSize: button.labelPointSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: !control.enabled ? "gray" : control.isDefault ? "white" : "dimgray"
        }

        background: Rectangle {
            implicitWidth: 120 * Velkit.displayScaleFactor
            radius: 4
            color: control.hovered || control.pressed
                ? (control.isDefault ? "#e36b00" : "darkgray")
                : (control.isDefault ? "#e98d32" : "lightgray")
            border.width: control.activeFocus ? 2 : 1
            border.color: control.activeFocus ? (control.isDefault ? "#e36b00" : "darkgray") : "transparent"
        }
    }
}
