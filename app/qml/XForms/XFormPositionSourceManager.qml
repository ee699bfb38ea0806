import QtQuick 2.3
import QtPositioning 5.3

// The program's one shared position source. `valid` tells whether the
// platform has a positioning back end; `positionSource` is the platform
// source itself, whose `name` is the back end in use. It stays inactive until
// a form asks for positions.
Item {
    readonly property bool valid: positionSource.valid
    property alias positionSource: positionSource

    visible: false

    PositionSource {
        id: positionSource

        active: false
    }
}
