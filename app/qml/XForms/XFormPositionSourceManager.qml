import QtQuick 2.3
import QtPositioning 5.3

// The program's one shared position source. `valid` tells whether the
// platform has a positioning back end; `positionSource` is the platform
// source itself, whose `name` is the back end in use. Connections activate
// and release it; it runs only while at least one connection is active, and
// sends its positions to every connection.
Item {
    id: manager

    readonly property bool valid: positionSource.valid
    property alias positionSource: positionSource
    property int wkid: 4326
    readonly property int activeCount: _activeCount

    property int _activeCount: 0

    // Sent for every position; with force, connections forward it even when
    // they are not active.
    signal positionSent(var position, bool force)

    visible: false

    function activate() {
        _activeCount++;
        positionSource.active = valid;
    }

    function release() {
        if (_activeCount <= 0) {
            console.error("release: not active");
            return;
        }
        _activeCount--;
        if (_activeCount === 0) {
            positionSource.active = false;
        }
    }

    function setPostion(coordinate) {
        if (!coordinate || !coordinate.isValid) {
            console.error("setPostion: invalid coordinate", coordinate);
            return;
        }
        console.log("setPostion:", coordinate.latitude, coordinate.longitude);
        positionSource.stop();
        positionSource.active = _activeCount > 0 && valid;
        positionSent({ "coordinate": coordinate, "timestamp": new Date() }, true);
    }

    PositionSource {
        id: positionSource

        active: false

        onPositionChanged: manager.positionSent(position, false)
    }
}
