import QtQuick 2.15
import QtPositioning 5.15

// The position source the shared manager owns, made with its first
// connection; switched on only by the manager's activations.
PositionSource {
    active: false

    Component.onCompleted: console.log("positionSource:", name)
}
