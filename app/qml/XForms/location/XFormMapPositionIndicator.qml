import QtQuick 2.15
import QtLocation 5.15

// The device's position on a form map: a circle as wide as the position's
// accuracy, red when the position came without one. Shown while its
// connection to the position source is active.
MapCircle {
    property QtObject positionSourceConnection
    // Metres; -1 when the last position had no valid accuracy.
    property real horizontalAccuracy: 0

    radius: horizontalAccuracy
    color: horizontalAccuracy > 0 ? "#8000b2ff" : "#80ff0000"
    border {
        width: 1
        color: "#80ffffff"
    }
    visible: !!positionSourceConnection && positionSourceConnection.active

    Connections {
        target: positionSourceConnection

        function onNewPosition(position) {
            center = position.coordinate;
            horizontalAccuracy = position.horizontalAccuracyValid ? position.horizontalAccuracy : -1;
        }
    }
}
