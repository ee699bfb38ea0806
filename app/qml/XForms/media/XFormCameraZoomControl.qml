import QtQuick 2.15

import Terrix.Velkit 1.0

import "XFormCamera.js" as CameraRules

// A vertical zoom bar over a camera view: dragging up zooms in, down zooms
// out. The owner binds currentZoom and maximumZoom and applies zoomTo; the
// bar never changes currentZoom itself. Hidden for a camera that cannot zoom.
Item {
    id: zoomControl

    property real currentZoom: 1
    property real maximumZoom: 1
    readonly property real displayScale: Velkit.displayScaleFactor

    signal zoomTo(real value)

    visible: maximumZoom > 1

    MouseArea {
        id: mouseArea

        property real initialZoom: 0
        property real initialPos: 0

        anchors.fill: parent

        onPressed: {
            initialPos = mouse.y;
            initialZoom = zoomControl.currentZoom;
        }

        onPositionChanged: {
            if (pressed) {
                zoomControl.zoomTo(CameraRules.zoomValue(initialZoom, initialPos, mouse.y, zoomControl.height,
                                                         zoomControl.maximumZoom));
            }
        }
    }

    Item {
        id: bar

        x: 16 * zoomControl.displayScale
        y: zoomControl.height / 4
        width: 24 * zoomControl.displayScale
        height: zoomControl.height / 2

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: 0.3
            radius: 8 * zoomControl.displayScale
            border.color: "white"
            border.width: 2 * zoomControl.displayScale
        }

        Rectangle {
            id: groove

            objectName: "groove"
            x: 0
            y: zoomControl.maximumZoom > 1
               ? bar.height * (1 - (zoomControl.currentZoom - 1) / (zoomControl.maximumZoom - 1))
               : bar.height
            width: bar.width
            height: bar.height - y
            color: "white"
            opacity: 0.5
            radius: 8 * zoomControl.displayScale
        }
    }

    Text {
        id: zoomText

        objectName: "zoomText"
        x: bar.x + bar.width + 16 * zoomControl.displayScale
        y: bar.y + Math.min(bar.height - height, Math.max(0, groove.y - height / 2))
        text: CameraRules.zoomText(zoomControl.currentZoom)
        font.bold: true
        font.pixelSize: 18 * zoomControl.displayScale
        color: "white"
        style: Text.Raised
        styleColor: "black"
        opacity: 0.85
    }
}
