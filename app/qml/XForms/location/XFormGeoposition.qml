import QtQml 2.15
import QtPositioning 5.15

import "../model/XFormCoordinates.js" as Coordinates

// The value of one geopoint question: a location with its altitude and the
// quality figures that came with it. A quantity without a value is NaN; its
// validity is whether it is finite. The value is a location only once one was
// set (from a position, a stored object or an average), so a point on the
// equator or the prime meridian is a location like any other.
QtObject {
    id: geoposition

    property real latitude: 0
    property real longitude: 0
    property real altitude: 0
    property real speed: NaN
    property real verticalSpeed: NaN
    property real direction: NaN
    property real magneticVariation: NaN
    property real horizontalAccuracy: NaN
    property real verticalAccuracy: NaN
    property int wkid: 4326

    readonly property bool isValid: _hasLocation && isFinite(latitude) && isFinite(longitude)
    readonly property bool altitudeValid: isFinite(altitude)
    readonly property bool speedValid: isFinite(speed)
    readonly property bool verticalSpeedValid: isFinite(verticalSpeed)
    readonly property bool directionValid: isFinite(direction)
    readonly property bool magneticVariationValid: isFinite(magneticVariation)
    readonly property bool horizontalAccuracyValid: isFinite(horizontalAccuracy)
    readonly property bool verticalAccuracyValid: isFinite(verticalAccuracy)

    property bool averaging: false
    property real averageCount: 0
    property date averageStart
    property date averageStop

    property bool _hasLocation: false
    // Fixes of the current run that carried an altitude: the altitude is the
    // mean of those alone.
    property int _altitudeCount: 0

    // Sent once by every operation that changes the value, after all of it
    // is set.
    signal changed()
    signal cleared()

    readonly property var _optionalMembers: ["speed", "verticalSpeed", "direction", "magneticVariation",
        "horizontalAccuracy", "verticalAccuracy"]

    function clear() {
        latitude = NaN;
        longitude = NaN;
        altitude = NaN;
        speed = NaN;
        verticalSpeed = NaN;
        direction = NaN;
        magneticVariation = NaN;
        horizontalAccuracy = NaN;
        verticalAccuracy = NaN;
        _hasLocation = false;
        changed();
        cleared();
    }

    function fromPosition(position) {
        var coordinate = position.coordinate;
        latitude = position.latitudeValid ? coordinate.latitude : NaN;
        longitude = position.longitudeValid ? coordinate.longitude : NaN;
        altitude = position.altitudeValid ? coordinate.altitude : NaN;
        _optionalMembers.forEach(function (member) {
            geoposition[member] = position[member + "Valid"] ? position[member] : NaN;
        });
        _hasLocation = true;
        changed();
    }

    function toCoordinate() {
        return QtPositioning.coordinate(latitude, longitude, altitude);
    }

    function toObject() {
        var object = {
            "spatialReference": { "wkid": wkid },
            "type": "point",
            "x": longitude,
            "y": latitude,
            "z": altitudeValid ? altitude : NaN
        };
        _optionalMembers.forEach(function (member) {
            if (isFinite(geoposition[member])) {
                object[member] = geoposition[member];
            }
        });
        return object;
    }

    // A finite number held by the object itself under the first of the
    // names it has; NaN when its value is anything else; undefined when it
    // has none of them.
    function _member(o, names) {
        for (var i = 0; i < names.length; i++) {
            if (Object.prototype.hasOwnProperty.call(o, names[i])) {
                var value = o[names[i]];
                return typeof value === "number" && isFinite(value) ? value : NaN;
            }
        }
        return undefined;
    }

    function fromObject(o) {
        var x = _member(o, ["x", "longitude"]);
        if (x !== undefined) {
            longitude = x;
        }
        var y = _member(o, ["y", "latitude"]);
        if (y !== undefined) {
            latitude = y;
        }
        var z = _member(o, ["z", "altitude"]);
        altitude = z !== undefined ? z : NaN;
        ["speed", "verticalSpeed", "direction", "magneticVariation", "verticalAccuracy"].forEach(function (member) {
            var value = _member(o, [member]);
            geoposition[member] = value !== undefined ? value : NaN;
        });
        var accuracy = _member(o, ["horizontalAccuracy", "accuracy"]);
        if (accuracy !== undefined) {
            horizontalAccuracy = accuracy;
        }
        _hasLocation = true;
        changed();
    }

    function toGeopointString() {
        if (!isValid) {
            return undefined;
        }
        return Coordinates.toCoordinateString(toObject());
    }

    function averageClear() {
        averageCount = -1;
        averaging = false;
    }

    function averageBegin() {
        averageCount = 0;
        averageStart = new Date();
        averageStop = averageStart;
        averaging = true;
    }

    function averageEnd() {
        if (!averaging) {
            return;
        }
        averaging = false;
        averageStop = new Date();
    }

    // Folds one position into the running mean. The first of a run replaces
    // what was held; an accuracy that one fix lacks leaves the run without
    // one.
    function averagePosition(position) {
        var n = Math.max(averageCount, 0);
        function mean(held, sample, count) {
            return count === 0 ? sample : (held * count + sample) / (count + 1);
        }
        var coordinate = position.coordinate;
        latitude = mean(latitude, coordinate.latitude, n);
        longitude = mean(longitude, coordinate.longitude, n);
        if (n === 0) {
            _altitudeCount = 0;
            altitude = NaN;
        }
        if (position.altitudeValid) {
            altitude = mean(altitude, coordinate.altitude, _altitudeCount);
            _altitudeCount++;
        }
        horizontalAccuracy = position.horizontalAccuracyValid
                ? mean(horizontalAccuracy, position.horizontalAccuracy, n) : NaN;
        verticalAccuracy = position.verticalAccuracyValid
                ? mean(verticalAccuracy, position.verticalAccuracy, n) : NaN;
        averageCount = n + 1;
        _hasLocation = true;
        changed();
    }

    function dump() {
        console.log("latitude:", latitude);
        console.log("longitude:", longitude);
        console.log("altitude:", altitudeValid, altitude);
        console.log("speed:", speedValid, speed);
        console.log("verticalSpeed:", verticalSpeedValid, verticalSpeed);
        console.log("direction:", directionValid, direction);
        console.log("magneticVariation:", magneticVariationValid, magneticVariation);
        console.log("verticalAccuracy:", verticalAccuracyValid, verticalAccuracy);
        console.log("horizontalAccuracy:", horizontalAccuracyValid, horizontalAccuracy);
    }
}
