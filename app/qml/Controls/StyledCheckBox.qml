import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Terrix.Velkit 1.0

// A check box with a rich-text label in the given font family; the indicator
// is the platform's.
CheckBox {
    id: checkBox

    property string fontFamily

    style: CheckBoxStyle {
        label: Item {
            implicitWidth: text.implicitWidth + 2
            implicitHeight: text.implicitHeight
            baselineOffset: text.baselineOffset

            Rectangle {
                anchors {
                    fill: text
                    margins: -1
                    leftMargin: -3
                    rightMargin: -3
                }
                visible: control.activeFocus
                radius: 3
                color: "#224f9fef"
                border.color: "#47b"
                opacity: 0.6
            }

            Text {
                id: text

                objectName: "labelText"
                anchors.centerIn: parent
                text: control.text
                color: "black"
                textFormat: Text.RichText
                renderType: Text.QtRendering
                font.family: checkBox.fontFamily
                font.bold: false
                font.pointSize: 14
            }
        }
    }
}
