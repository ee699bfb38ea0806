import QtQuick 2.15
import QtGraphicalEffects 1.0

import Terrix.Velkit 1.0

// The flat, rounded button of the confirmation panel.
Item {
    id: button

    property color accentColor: "#88c448"
    property color backgroundColor: Qt.lighter(accentColor, 1.75)
    property color hoverColor: Qt.darker(backgroundColor, 1.25)
    property color pressedColor: Qt.darker(backgroundColor, 1.25)
    property color borderColor: accentColor
    property color textColor: "black"
    property alias text: labelText.text
    property real textPointSize: 14
    property string fontFamily

    signal clicked()

    implicitWidth: labelText.paintedWidth + 40 * Velkit.displayScaleFactor
    implicitHeight: labelText.paintedHeight + 10 * Velkit.displayScaleFactor

    RectangularGlow {
        anchors.fill: background
        visible: mouseArea.containsMouse
        glowRadius: 5 * Velkit.displayScaleFactor
        spread: 0.2
        color: button.hoverColor
        cornerRadius: background.radius + glowRadius
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: mouseArea.pressed ? button.pressedColor : button.backgroundColor
        radius: 2 * Velkit.displayScaleFactor
        border.width: 1
        border.color: button.borderColor

        Text {
            id: labelText

            anchors.centerIn: parent
            font.pointSize: button.textPointSize
            font.family: button.fontFamily
            color: button.textColor
            renderType: Text.QtRendering
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
