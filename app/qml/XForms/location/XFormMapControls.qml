import QtQuick 2.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// The column of buttons at the right edge of a form map: zoom in, home, zoom
// out, and the position button that switches the device's position on the
// map on and off and between showing and following it. The column fades
// after a while without use and comes back when touched or hovered.
Column {
    id: zoomButtons

    property var map: null
    property QtObject mapSettings
    property QtObject positionSourceConnection

    property real size: 40
    property real zoomStep: 0.5
    property color color: "#4C4C4C"
    property color disabledColor: "#E5E6E7"
    property color hoveredColor: "#E1F0FB"
    property color pressedColor: "#90CDF2"
    property color backgroundColor: "#F7F8F8"
    property color focusBorderColor: "#AADBFA"
    property color borderColor: "#CBCBCB"

    property alias fader: fader

    readonly property int buttonZoomIn: 1
    readonly property int buttonZoomOut: 2
    readonly property int buttonHome: 4
    readonly property int buttonPosition: 8
    property int buttons: buttonZoomIn | buttonZoomOut | buttonHome | buttonPosition

    readonly property real scaledSize: size * Velkit.displayScaleFactor
    readonly property alias positionButton: positionButton

    spacing: 1

    function zoomBy(step) {
        fader.start();
        map.zoomLevel += step;
    }

    function goHome() {
        fader.start();
        map.positionMode = 0;
        if (typeof mapSettings.zoomLevel === "number") {
            map.zoomLevel = mapSettings.zoomLevel;
        }
        if (typeof mapSettings.latitude === "number") {
            map.center.latitude = mapSettings.latitude;
        }
        if (typeof mapSettings.longitude === "number") {
            map.center.longitude = mapSettings.longitude;
        }
    }

    function positionClicked() {
        if (positionSourceConnection.active) {
            var next = map.positionMode + 1;
            if (next >= positionButton.maxModes) {
                map.positionMode = map.positionModeOn;
                positionSourceConnection.release();
            } else {
                map.positionMode = next;
                var manager = positionSourceConnection.positionSourceManager;
                var position = manager && manager.positionSource ? manager.positionSource.position : null;
                if (position && position.latitudeValid && position.longitudeValid) {
                    map.center = position.coordinate;
                }
            }
        } else {
            map.positionMode = map.positionModeAutopan;
            positionSourceConnection.activate();
        }
        fader.start();
    }

    function positionHeld() {
        if (positionSourceConnection.active) {
            positionSourceConnection.release();
        }
        fader.start();
    }

    Fader {
        id: fader
    }

    // Every button takes the column's look; it is always a child of the
    // column, so it reaches the column as its parent.
    component ColumnButton: XFormMapButton {
        edge: parent.scaledSize
        textColor: parent.color
        disabledColor: parent.disabledColor
        hoveredColor: parent.hoveredColor
        pressedColor: parent.pressedColor
        backgroundColor: parent.backgroundColor
        focusBorderColor: parent.focusBorderColor
        borderColor: parent.borderColor

        onPressedDown: parent.fader.start()
        onHoverStarted: parent.fader.stop()
        onHoverEnded: parent.fader.start()
    }

    ColumnButton {
        objectName: "zoomInButton"
        visible: (zoomButtons.buttons & zoomButtons.buttonZoomIn) !== 0 && !!zoomButtons.map
        enabled: !!zoomButtons.map && zoomButtons.map.zoomLevel < zoomButtons.map.maximumZoomLevel
        text: "+"

        onClicked: zoomButtons.zoomBy(zoomButtons.zoomStep)
    }

    ColumnButton {
        objectName: "homeButton"
        visible: (zoomButtons.buttons & zoomButtons.buttonHome) !== 0 && !!zoomButtons.map && !!zoomButtons.mapSettings
        source: "../images/home.png"

        onClicked: zoomButtons.goHome()
    }

    ColumnButton {
        objectName: "zoomOutButton"
        visible: (zoomButtons.buttons & zoomButtons.buttonZoomOut) !== 0 && !!zoomButtons.map
        enabled: !!zoomButtons.map && zoomButtons.map.zoomLevel > zoomButtons.map.minimumZoomLevel
        text: "-"

        onClicked: zoomButtons.zoomBy(-zoomButtons.zoomStep)
    }

    ColumnButton {
        id: positionButton

        readonly property bool isActive: !!zoomButtons.map && !!zoomButtons.positionSourceConnection
                                         && zoomButtons.positionSourceConnection.active
        readonly property int maxModes: 2
        readonly property var modeImages: ({
            "-1": "../images/position-off.png",
            "0": "../images/position-on.png",
            "1": "../images/position-autopan.png",
            "2": "../images/position-navigation.png",
            "3": "../images/position-compass.png"
        })

        objectName: "positionButton"
        visible: (zoomButtons.buttons & zoomButtons.buttonPosition) !== 0 && !!zoomButtons.map
                 && !!zoomButtons.positionSourceConnection && zoomButtons.positionSourceConnection.valid
        source: !isActive ? "../images/position-off.png" : (modeImages[String(zoomButtons.map.positionMode)] || "")

        onClicked: zoomButtons.positionClicked()
        onPressAndHold: zoomButtons.positionHeld()
    }
}
