import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.1
import QtQuick.Window 2.1
import QtQuick.Controls.Private 1.0

// The standard check box look with a label whose colour and weight can be
// set.
CheckBoxStyle {
    id: style

    property color textColor: SystemPaletteSingleton.text(control.enabled)
    property bool textBold: false
    property color activeBackgroundColor: "#224f9fef"
    property color activeBorderColor: "#47b"

    label: Item {
        implicitWidth: text.implicitWidth + 2
        implicitHeight: text.implicitHeight
        baselineOffset: text.baselineOffset

        Rectangle {
            id: textRect

            anchors {
                fill: text
                margins: -1
                leftMargin: -3
                rightMargin: -3
            }
            visible: control.activeFocus
            height: 6
            radius: 3
            color: style.activeBackgroundColor
            opacity: 0.6
            border.color: style.activeBorderColor
        }

        Text {
            id: text

            objectName: "checkBoxLabel"
            text: StyleHelpers.stylizeMnemonics(control.text)
            anchors.centerIn: parent
            color: style.textColor
            font.bold: style.textBold
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            verticalAlignment: Text.AlignVCenter
            renderType: Settings.isMobile ? Text.QtRendering : Text.NativeRendering
        }
    }
}
