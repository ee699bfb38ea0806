import QtQuick 2.2
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2

// The look the map buttons share: a rounded face that lights up while
// hovered or pressed, framed more strongly while it holds the focus, with the
// icon and the text over it. `widget` is the owner that carries the colours,
// the side and the fader.
ButtonStyle {
    id: mapButtonStyle

    property Item widget

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 4
        color: control.hovered ? mapButtonStyle.widget.hoveredColor
             : control.pressed ? mapButtonStyle.widget.pressedColor
             : mapButtonStyle.widget.backgroundColor
        border.color: control.activeFocus ? mapButtonStyle.widget.focusBorderColor : mapButtonStyle.widget.borderColor
        border.width: control.activeFocus ? 2 : 1
    }

    label: Item {
        Image {
            anchors.centerIn: parent
            width: parent.width * 0.8
            height: parent.height * 0.8
            source: control.iconSource
            fillMode: Image.PreserveAspectFit
        }

        Text {
            anchors.centerIn: parent
            text: control.text
            color: control.enabled ? mapButtonStyle.widget.color : mapButtonStyle.widget.disabledColor
            font.pixelSize: mapButtonStyle.widget.side * 0.75
            font.bold: true
        }
    }
}
