import QtQml 2.15

// Stands in for the shared position source in the form tests: whether it
// has a source, its spatial reference, and the positions it sends to its
// connections (with the force flag, a connection forwards even when it is not
// active). Counts the activations for the tests.
QtObject {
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
