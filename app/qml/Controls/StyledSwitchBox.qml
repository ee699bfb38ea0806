import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Layouts 1.1

// A switch with a caption beside it. Only the switch takes the pointer; the
// caption is dark while the switch is on and enabled, grey otherwise.
RowLayout {
    id: switchBox

    property alias checked: switchy.checked
    property alias text: text.text
    property alias font: text.font
    property color checkedColor: "black"
    property color uncheckedColor: "grey"
    property string fontFamily

    StyledSwitch {
        id: switchy

        objectName: "switch"
        enabled: switchBox.enabled
    }

    Text {
        id: text

        objectName: "caption"
        Layout.fillWidth: true
        color: switchBox.checked && switchBox.enabled ? switchBox.checkedColor : switchBox.uncheckedColor
        font.family: switchBox.fontFamily
        font.pointSize: 14
        textFormat: Text.RichText
        renderType: Text.QtRendering
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }
}
