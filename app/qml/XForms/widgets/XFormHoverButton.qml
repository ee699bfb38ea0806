import QtQuick 2.15
// The controls module registers the settings of its private module.
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Private 1.0 as ControlsPrivate

import Terrix.Velkit 1.0

// An image button with a light shade and frame while hovered or pressed. Held
// down, it repeats: pressAndHold(), then repeat() at once and every
// repeatInterval milliseconds until it is released or the pointer leaves it.
// The frame takes the colour named gridColor where the button is placed.
Item {
    id: button

    property alias source: image.source
    property alias repeatInterval: repeatTimer.interval
    property alias horizontalAlignment: image.horizontalAlignment
    property alias verticalAlignment: image.verticalAlignment

    signal clicked()
    signal pressAndHold()
    signal repeat()

    Rectangle {
        id: fillRect

        anchors.fill: parent
        color: "black"
        opacity: mouse.pressed ? 0.07 : mouse.containsMouse ? 0.02 : 0
    }

    Rectangle {
        anchors {
            fill: parent
            margins: -1
        }
        color: "transparent"
        border {
            width: 1
            // Without a grid colour in scope the frame takes the grid colour
            // of the month and year fields.
            color: typeof gridColor !== "undefined" ? gridColor : "#ccc"
        }
        opacity: fillRect.opacity * 10
    }

    Image {
        id: image

        anchors {
            fill: parent
            margins: 4 * Velkit.displayScaleFactor
        }
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: ControlsPrivate.Settings.hoverEnabled

        onClicked: button.clicked()
        onPressAndHold: {
            button.pressAndHold();
            repeatTimer.start();
        }
        onReleased: repeatTimer.stop()
        onExited: repeatTimer.stop()
        onCanceled: repeatTimer.stop()
    }

    Timer {
        id: repeatTimer

        running: false
        interval: 100
        repeat: true
        triggeredOnStart: true

        onTriggered: button.repeat()
    }
}
