import QtQuick 2.15

// One client's handle on the shared position source
// (XFormPositionSourceManager). It holds at most one activation, so a client
// that asks twice or lets go twice moves the count once, and it lets go when
// it is destroyed. Positions reach the client only while it holds its
// activation, or when the manager forces one to everybody.
Item {
    id: connection

    property QtObject positionSourceManager
    property bool active: false
    readonly property bool valid: !!positionSourceManager && positionSourceManager.valid
    readonly property int wkid: positionSourceManager ? positionSourceManager.wkid : 4326

    signal newPosition(var position)

    visible: false

    // The shared source is made when its first client connects.
    function ensureSource() {
        if (positionSourceManager && typeof positionSourceManager.ensureSource === "function")
            positionSourceManager.ensureSource();
    }

    function activate() {
        if (active || !valid) {
            return;
        }
        active = true;
        positionSourceManager.activate();
    }

    function release() {
        if (!active) {
            return;
        }
        active = false;
        if (valid) {
            positionSourceManager.release();
        }
    }

    onPositionSourceManagerChanged: ensureSource()
    Component.onCompleted: ensureSource()
    Component.onDestruction: release()

    Connections {
        target: connection.positionSourceManager

        function onNewPosition(position, force) {
            if (connection.active || force) {
                connection.newPosition(position);
            }
        }

        // The manager has already dropped every activation.
        function onError() {
            connection.active = false;
        }

        function onActivationsDropped() {
            connection.active = false;
        }
    }
}
