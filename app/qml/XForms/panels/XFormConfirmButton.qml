import QtQuick 2.15
import QtGraphicalEffects 1.0

import Terrix.Velkit 1.0

// The flat, rounded button of the confirmation panel. Its panel rings it
// with Tab; ringed, it takes Enter, Return and Space.
Item {
    id: button

    property color accentColor: "#88c448"
    property color backgroundColor: Qt.lighter(accentColor, 1.75)
    property color hoverColor: Qt.darker(backgroundColor, 1.25)
    property color pressedColor: Qt.darker(backgroundColor, 1.25)
    property color borderColor: accentColor
    property color focusColor: "#0079C1"
    property color textColor: "black"
    property alias text: labelText.text
    property real textPointSize: 14
    property string fontFamily

    signal clicked()

    function keyPressed(event) {
        if (!event.isAutoRepeat) {
            button.clicked();
        }
    }

    implicitWidth: labelText.paintedWidth + 40 * Velkit.displayScaleFactor
    implicitHeight: labelText.paintedHeight + 10 * Velkit.displayScaleFactor

    Keys.onSpacePressed: keyPressed(event)
    Keys.onReturnPressed: keyPressed(event)
    Keys.onEnterPressed: keyPressed(event)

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
        border.width: button.activeFocus ? 2 : 1
        border.color: button.activeFocus ? button.focusColor : button.borderColor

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
