import QtQuick 2.2
import QtQuick.Controls 1.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0
import Terrix.Velkit.Runtime 1.0

// Zoom in, home, zoom out and position buttons in a column; `buttons` picks
// which of them show.
Column {
    id: zoomButtons

    property Map map: null
    property real size: 40
    property real zoomRatio: 2
    property color color: "#4C4C4C"
    property color disabledColor: "#E5E6E7"
    property color hoveredColor: "#E1F0FB"
    property color pressedColor: "#90CDF2"
    property color backgroundColor: "#F7F8F8"
    property color focusBorderColor: "#AADBFA"
    property color borderColor: "#CBCBCB"
    property Envelope homeExtent
    property alias fader: fader

    readonly property int buttonZoomIn: 0x01
    readonly property int buttonZoomOut: 0x02
    readonly property int buttonHome: 0x04
    readonly property int buttonPosition: 0x08
    property int buttons: buttonZoomIn + buttonZoomOut + buttonHome + buttonPosition

    readonly property real side: size * Velkit.displayScaleFactor
    readonly property var positionSource: map && map.positionDisplay ? map.positionDisplay.positionSource : null
    // The position display offers no compass query, so the compass mode is
    // never part of the cycle.
    readonly property int positionModeCount: 3

    spacing: 1

    function shows(button) {
        return map !== null && (buttons & button) !== 0;
    }

    function positionIcon() {
        if (!positionSource || !positionSource.active)
            return "images/position-off.png";
        switch (map.positionDisplay.mode) {
        case 1: return "images/position-autopan.png";
        case 2: return "images/position-navigation.png";
        case 3: return "images/position-compass.png";
        default: return "images/position-on.png";
        }
    }

    function advancePosition() {
        var display = map.positionDisplay;
        if (positionSource.active) {
            var mode = display.mode + 1;
            if (mode >= positionModeCount) {
                display.mode = 0;
                positionSource.active = false;
            } else {
                display.mode = mode;
            }
        } else {
            display.mode = 1;
            positionSource.active = true;
        }
    }

    Button {
        objectName: "zoomInButton"
        width: zoomButtons.side
        height: width
        visible: zoomButtons.shows(zoomButtons.buttonZoomIn)
        text: "+"
        style: MapButtonStyle { widget: zoomButtons }

        onHoveredChanged: hovered ? fader.stop() : fader.start()
        onPressedChanged: if (pressed) fader.start()
        onClicked: {
            fader.start();
            zoomButtons.map.zoomToScale(zoomButtons.map.mapScale / zoomButtons.zoomRatio);
        }
    }

    Button {
        objectName: "homeButton"
        width: zoomButtons.side
        height: width
        visible: zoomButtons.shows(zoomButtons.buttonHome)
        iconSource: "images/home.png"
        style: MapButtonStyle { widget: zoomButtons }

        onHoveredChanged: hovered ? fader.stop() : fader.start()
        onPressedChanged: if (pressed) fader.start()
        onClicked: {
            fader.start();
            var map = zoomButtons.map;
            map.zoomTo(zoomButtons.homeExtent ? zoomButtons.homeExtent : map.fullExtent);
            map.positionDisplay.mode = 0;
        }
    }

    Button {
        objectName: "zoomOutButton"
        width: zoomButtons.side
        height: width
        visible: zoomButtons.shows(zoomButtons.buttonZoomOut)
        text: "-"
        style: MapButtonStyle { widget: zoomButtons }

        onHoveredChanged: hovered ? fader.stop() : fader.start()
        onPressedChanged: if (pressed) fader.start()
        onClicked: {
            fader.start();
            zoomButtons.map.zoomToScale(zoomButtons.map.mapScale * zoomButtons.zoomRatio);
        }
    }

    Button {
        id: positionButton

        // Set by a press-and-hold, so that the release that ends it is no click.
        property bool held: false

        objectName: "positionButton"
        width: zoomButtons.side
        height: width
        visible: zoomButtons.shows(zoomButtons.buttonPosition) && zoomButtons.positionSource !== null
                 && zoomButtons.positionSource.valid
        iconSource: zoomButtons.positionIcon()
        style: MapButtonStyle { widget: zoomButtons }

        onHoveredChanged: hovered ? fader.stop() : fader.start()
        onClicked: {
            fader.start();
            if (held)
                held = false;
            else
                zoomButtons.advancePosition();
        }
        onPressedChanged: {
            if (pressed) {
                held = false;
                fader.start();
            }
        }
    }

    // Press-and-hold on the position button switches the position off;
    // Controls 1 buttons have no such signal, so a timer watches the press.
    Timer {
        interval: 800
        running: positionButton.pressed
        onTriggered: {
            fader.start();
            positionButton.held = true;
            if (zoomButtons.positionSource && zoomButtons.positionSource.active)
                zoomButtons.positionSource.active = false;
        }
    }

    Fader {
        id: fader
    }

    Component.onCompleted: {
        if (!map && parent && parent.objectType === "Map")
            map = parent;
    }
}
