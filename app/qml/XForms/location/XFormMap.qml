import QtQuick 2.15
import QtQml 2.15
import QtLocation 5.15
import QtPositioning 5.15

import Terrix.Velkit 1.0

import "XFormMapLinks.js" as MapLinks

// A map that shows the device's position with its accuracy and a pulsing
// ring, can keep itself centred on it ("autopan"), and carries the map
// buttons. Its owner gives it a plugin configured from the form's map
// settings (XFormMapPlugin) and selects the map type.
Map {
    id: map

    property QtObject positionSourceConnection
    property int positionMode: positionModeOn
    readonly property int positionModeOff: -1
    readonly property int positionModeOn: 0
    readonly property int positionModeAutopan: 1
    property alias positionIndicator: positionIndicator
    property alias mapControls: mapControls
    property alias pulseRing: pulseRing
    property QtObject mapSettings

    // Each position from the connection, before an autopan re-centres the
    // map on it: an owner that ties values to the centre sees the position
    // first.
    signal newPosition(var position)

    gesture.enabled: true

    // The ground length of one pixel at a latitude and this map's zoom level,
    // with 256-pixel tiles around the equator's 40075000 metres.
    function metresPerPixel(latitude) {
        return 40075000 * Math.cos(latitude * Math.PI / 180) / Math.pow(2, zoomLevel + 8);
    }

    // The user's own move ends autopan; the position stays shown.
    function userMoved() {
        positionMode = positionModeOn;
    }

    onActiveMapTypeChanged: {
        minimumZoomLevel = -1;
        maximumZoomLevel = 9999;
    }

    onCopyrightLinkActivated: MapLinks.openWebLink(link)

    gesture.onPanStarted: userMoved()
    gesture.onFlickStarted: userMoved()
    gesture.onPinchStarted: userMoved()

    // The map starts on the first type its plugin offers. (Qt crashes on a
    // null map type, so nothing is bound before the plugin offers one.)
    Binding {
        target: map
        property: "activeMapType"
        value: map.supportedMapTypes[0]
        when: map.supportedMapTypes.length > 0
        restoreMode: Binding.RestoreNone
    }

    Connections {
        target: map.positionSourceConnection

        function onNewPosition(position) {
            map.newPosition(position);
            if (map.positionMode === map.positionModeAutopan) {
                map.center = position.coordinate;
            }
        }
    }

    XFormMapControls {
        id: mapControls

        z: 9999
        anchors {
            right: parent.right
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        map: map
        mapSettings: map.mapSettings
        positionSourceConnection: map.positionSourceConnection
    }

    XFormMapPositionIndicator {
        id: positionIndicator

        positionSourceConnection: map.positionSourceConnection
    }

    MapCircle {
        id: pulseRing

        center: positionIndicator.center
        visible: positionIndicator.visible
        color: "transparent"
        border {
            width: 3 * Velkit.displayScaleFactor
            color: "#00b2ff"
        }
        radius: Math.max(positionIndicator.horizontalAccuracy,
                         map.metresPerPixel(positionIndicator.center.latitude) * 10 * Velkit.displayScaleFactor)

        NumberAnimation on scale {
            from: 0
            to: 1.1
            duration: 2000
            loops: Animation.Infinite
        }
    }
}
