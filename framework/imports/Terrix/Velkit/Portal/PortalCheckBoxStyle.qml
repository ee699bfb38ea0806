import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2

// The sign-in dialog's check boxes: a black label, framed while the box has
// the keyboard focus.
CheckBoxStyle {
    label: Item {
        implicitWidth: labelText.implicitWidth + 2
        implicitHeight: labelText.implicitHeight

        Rectangle {
            anchors {
                fill: labelText
                leftMargin: -3
                rightMargin: -3
                topMargin: -1
                bottomMargin: -1
            }
            visible: control.activeFocus
            radius: 3
            color: "#224f9fef"
            border.color: "#47b"
            opacity: 0.6
        }

        Text {
            id: labelText

            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            color: "black"
            font {
                pointSize: 14
                bold: false
            }
            renderType: Text.QtRendering
        }
    }
}
