import QtQml 2.15

// Stands in for one client of the shared position source until it is built.
QtObject {
    id: connection

    property QtObject positionSourceManager
    readonly property bool valid: !!positionSourceManager && positionSourceManager.valid
    readonly property int wkid: positionSourceManager ? positionSourceManager.wkid : 4326
    property bool active: false

    signal newPosition(var position)

    function activate() {
        if (!active && valid) {
            active = true;
            positionSourceManager.activate();
        }
    }

    function release() {
        if (active) {
            active = false;
            positionSourceManager.release();
        }
    }

    property Connections managerConnection: Connections {
        target: connection.positionSourceManager

        function onPositionSent(position, force) {
            if (connection.active || force) {
                connection.newPosition(position);
            }
        }
    }
}
