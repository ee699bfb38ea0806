import QtQuick 2.2
import QtGraphicalEffects 1.0

import "ButtonLook.js" as ButtonLook

// An image that glows while hovered, pressed or checked; disabled, it shows
// no glow and takes no click.
Rectangle {
    id: button

    property alias source: buttonImage.source
    property alias glow: buttonGlow
    property bool checked: false
    property color checkedColor: typeof toolConfig !== "undefined" && toolConfig ? toolConfig.highlightColor
                                                                                 : "transparent"
    property color pressedColor: "lightgrey"
    property color hoverColor: typeof toolConfig !== "undefined" && toolConfig ? toolConfig.highlightColor
                                                                               : "transparent"
    property color glowColor: "transparent"
    property bool enabled: true
    property alias containsMouse: mouseArea.containsMouse

    signal clicked()

    color: "transparent"
    width: 32
    height: 32

    Glow {
        id: buttonGlow

        objectName: "buttonGlow"
        anchors.fill: parent
        source: buttonImage
        radius: 8
        samples: 16
        spread: 0.7
        color: ButtonLook.glowColor(mouseArea.pressed, button.enabled, mouseArea.containsMouse, button.checked, {
            "pressed": button.pressedColor,
            "hover": button.hoverColor,
            "checked": button.checkedColor,
            "rest": button.glowColor
        })
        visible: ButtonLook.glowVisible(button.enabled, mouseArea.pressed, mouseArea.containsMouse, button.checked,
            button.glowColor.a === 0)
    }

    Image {
        id: buttonImage

        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }

    MouseArea {
        id: mouseArea

        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: button.enabled && containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (button.enabled)
                button.clicked();
        }
    }
}
