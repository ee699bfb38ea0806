import QtQml 2.15

// Stands in for the shared position source in the form tests, with the
// manager's names: whether it has a source, its spatial reference, the count
// of activations, and the positions it sends to its connections (with the
// force flag, a connection forwards even when it is not active).
QtObject {
    property bool valid: true
    property int wkid: 4326
    property int referenceCount: 0
    property string errorString

    signal newPosition(var position, bool force)
    signal error()
    signal activationsDropped()

    function activate() {
        referenceCount++;
    }

    function release() {
        referenceCount = Math.max(referenceCount - 1, 0);
    }

    function reset() {
        referenceCount = 0;
        activationsDropped();
    }

    function setPostion(coordinate) {
        if (!coordinate || !coordinate.isValid) {
            console.error("setPosition invalid coordinate");
            return;
        }
        reset();
        newPosition({ "coordinate": coordinate, "timestamp": new Date(), "latitudeValid": true,
                        "longitudeValid": true }, true);
    }
}
