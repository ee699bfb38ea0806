import QtQuick 2.15

import "../../../../../app/qml/XForms"

// The shared position source as the form view's tests drive it: whether it
// has a source (settable), its spatial reference, the positions it sends to
// its connections (with the force flag, a connection forwards even when it is
// not active), and a count of the activations.
XFormPositionSourceManager {
    property bool valid: true
    property int wkid: 4326
    property int activeCount: 0

    signal positionSent(var position, bool force)

    function activate() {
        activeCount++;
    }

    function release() {
        activeCount--;
    }

    function setPostion(coordinate) {
        if (!coordinate || !coordinate.isValid) {
            console.error("setPostion: invalid coordinate", coordinate);
            return;
        }
        positionSent({ "coordinate": coordinate, "timestamp": new Date() }, true);
    }
}
