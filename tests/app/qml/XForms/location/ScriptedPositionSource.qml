import QtQml 2.15
import QtPositioning 5.15

// A position source whose fixes and errors the test scripts: the members the
// shared position source manager reads of Qt's PositionSource.
QtObject {
    property bool valid: true
    property bool active: false
    property var position: ({})
    property string name: "scripted"
    property int sourceError: PositionSource.NoError

    // A fix at the coordinate, taken at `timestamp` (now when not given);
    // `extra` adds or overrides members.
    function fix(latitude, longitude, timestamp, extra) {
        var record = {
            "coordinate": QtPositioning.coordinate(latitude, longitude),
            "timestamp": timestamp || new Date(),
            "latitudeValid": true,
            "longitudeValid": true,
            "altitudeValid": false,
            "horizontalAccuracyValid": false,
            "horizontalAccuracy": NaN
        };
        for (var member in extra || {}) {
            record[member] = extra[member];
        }
        return record;
    }

    function report(latitude, longitude, timestamp, extra) {
        position = fix(latitude, longitude, timestamp, extra);
    }
}
