import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15

import "../../../../../app/qml/XForms/location"

// The geopoint value: positions in, value objects in and out, its text, and
// averaging a run of fixes.
TestCase {
    id: testCase

    name: "XFormGeoposition"

    Component {
        id: valueComponent

        XFormGeoposition {}
    }

    ScriptedPositionSource {
        id: fixes
    }

    SignalSpy {
        id: changedSpy

        signalName: "changed"
    }

    property var value

    function init() {
        value = createTemporaryObject(valueComponent, testCase);
        changedSpy.target = value;
        changedSpy.clear();
    }

    function fix(latitude, longitude, extra) {
        return fixes.fix(latitude, longitude, new Date(), extra);
    }

    function test_newValue() {
        verify(!value.isValid);
        verify(value.altitudeValid);
        verify(!value.speedValid && !value.horizontalAccuracyValid && !value.verticalAccuracyValid);
        compare(JSON.stringify(value.toObject()),
                JSON.stringify({ "spatialReference": { "wkid": 4326 }, "type": "point", "x": 0, "y": 0, "z": 0 }));
        compare(value.toGeopointString(), undefined);
    }

    function test_fromPosition() {
        value.fromPosition(fix(-37.8, 144.96, {
            "coordinate": QtPositioning.coordinate(-37.8, 144.96, 12.5),
            "altitudeValid": true,
            "horizontalAccuracy": 4, "horizontalAccuracyValid": true,
            "speed": 1.5, "speedValid": true,
            "direction": 90, "directionValid": false
        }));
        compare(changedSpy.count, 1);
        verify(value.isValid);
        compare(value.altitude, 12.5);
        compare(value.horizontalAccuracy, 4);
        compare(value.speed, 1.5);
        verify(!value.directionValid);
        // The object's members in their order, optional ones only when finite.
        var object = value.toObject();
        compare(Object.keys(object), ["spatialReference", "type", "x", "y", "z", "speed", "horizontalAccuracy"]);
        compare(object.x, 144.96);
        compare(object.y, -37.8);
        compare(object.z, 12.5);
        compare(value.toGeopointString(), "-37.8 144.96 12.5 4");
        var coordinate = value.toCoordinate();
        compare(coordinate.latitude, -37.8);
        compare(coordinate.altitude, 12.5);
    }

    // A place on the equator or the prime meridian is a location.
    function test_zeroIsALocation() {
        value.fromPosition(fix(0, 0));
        verify(value.isValid);
        compare(value.toGeopointString(), "0 0");
        value.clear();
        verify(!value.isValid);
        value.fromObject({ "x": 36.8, "y": 0 });
        verify(value.isValid);
    }

    function test_clear() {
        var clearedSpy = createTemporaryObject(spyComponent, testCase, { "target": value, "signalName": "cleared" });
        value.fromPosition(fix(-37.8, 144.96, { "horizontalAccuracy": 3, "horizontalAccuracyValid": true }));
        value.averageBegin();
        changedSpy.clear();
        value.clear();
        compare(changedSpy.count, 1);
        compare(clearedSpy.count, 1);
        verify(isNaN(value.latitude) && isNaN(value.longitude) && isNaN(value.altitude));
        verify(!value.horizontalAccuracyValid);
        verify(!value.isValid);
        verify(value.averaging);
        compare(value.wkid, 4326);
        compare(value.toGeopointString(), undefined);
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function test_fromObject_data() {
        return [
            { tag: "value object", object: { "x": 144.9, "y": -37.8, "spatialReference": { "wkid": 4326 } },
              latitude: -37.8, longitude: 144.9, altitude: NaN, accuracy: 7, valid: true },
            { tag: "coordinate record", object: { "latitude": -37.8, "longitude": 144.9, "accuracy": 5 },
              latitude: -37.8, longitude: 144.9, altitude: NaN, accuracy: 5, valid: true },
            { tag: "accuracy names", object: { "x": 1, "y": 2, "horizontalAccuracy": 3, "accuracy": 5 },
              latitude: 2, longitude: 1, altitude: NaN, accuracy: 3, valid: true },
            { tag: "text is not a number", object: { "x": 144.9, "y": "-37.8" },
              latitude: NaN, longitude: 144.9, altitude: NaN, accuracy: 7, valid: false },
            { tag: "x before longitude", object: { "x": 10, "longitude": 20, "y": 30, "z": 40, "altitude": 50 },
              latitude: 30, longitude: 10, altitude: 40, accuracy: 7, valid: true },
            { tag: "missing members keep the location", object: { "z": 8 },
              latitude: -1, longitude: 1, altitude: 8, accuracy: 7, valid: true },
            { tag: "infinite", object: { "x": Infinity, "y": 2, "horizontalAccuracy": Infinity },
              latitude: 2, longitude: NaN, altitude: NaN, accuracy: NaN, valid: false }
        ];
    }

    function test_fromObject(data) {
        value.latitude = -1;
        value.longitude = 1;
        value.horizontalAccuracy = 7;
        value.speed = 3;
        value.fromObject(data.object);
        compare(changedSpy.count, 1);
        compare(value.latitude, data.latitude);
        compare(value.longitude, data.longitude);
        compare(value.altitude, data.altitude);
        compare(value.horizontalAccuracy, data.accuracy);
        compare(value.isValid, data.valid);
        verify(!value.speedValid);
        compare(value.wkid, 4326);
    }

    function test_geopointString_data() {
        return [
            { tag: "accuracy without altitude", object: { "y": -37.8, "x": 144.96, "horizontalAccuracy": 4 },
              text: "-37.8 144.96 0 4" },
            { tag: "altitude only", object: { "y": -37.8, "x": 144.96, "z": 12.5 }, text: "-37.8 144.96 12.5" },
            { tag: "neither", object: { "y": -37.8, "x": 144.96 }, text: "-37.8 144.96" },
            { tag: "no location", object: { "y": NaN, "x": 144.96 }, text: undefined }
        ];
    }

    function test_geopointString(data) {
        value.fromObject(data.object);
        compare(value.toGeopointString(), data.text);
    }

    function test_averaging() {
        value.fromObject({ "y": 50, "x": 50, "z": 300, "horizontalAccuracy": 1 });
        value.averageBegin();
        verify(value.averaging);
        compare(value.averageCount, 0);
        compare(value.averageStop.getTime(), value.averageStart.getTime());
        value.averagePosition(fix(10, 20, { "horizontalAccuracy": 4, "horizontalAccuracyValid": true }));
        value.averagePosition(fix(11, 21, { "horizontalAccuracy": 6, "horizontalAccuracyValid": true }));
        value.averagePosition(fix(12, 22, { "horizontalAccuracy": 8, "horizontalAccuracyValid": true }));
        compare(value.averageCount, 3);
        compare(value.latitude, 11);
        compare(value.longitude, 21);
        compare(value.horizontalAccuracy, 6);
        compare(changedSpy.count, 4);
        // No fix carried an altitude: the run has none.
        verify(!value.altitudeValid);
        // One fix without an accuracy leaves the run without one.
        value.averagePosition(fix(13, 23));
        verify(!value.horizontalAccuracyValid);
        value.averagePosition(fix(13, 23, { "horizontalAccuracy": 2, "horizontalAccuracyValid": true }));
        verify(!value.horizontalAccuracyValid);
        wait(5);
        value.averageEnd();
        verify(!value.averaging);
        verify(value.averageStop.getTime() > value.averageStart.getTime());
        compare(value.averageCount, 5);
        verify(value.isValid);
    }

    // The altitude is the mean of the fixes that carried one.
    function test_averagedAltitude_data() {
        return [
            { tag: "none then 100", altitudes: [undefined, 100], altitude: 100 },
            { tag: "100 then none", altitudes: [100, undefined], altitude: 100 },
            { tag: "100, none, 200", altitudes: [100, undefined, 200], altitude: 150 },
            { tag: "none at all", altitudes: [undefined, undefined], altitude: NaN }
        ];
    }

    function test_averagedAltitude(data) {
        value.fromObject({ "y": 1, "x": 1, "z": 999 });
        value.averageBegin();
        data.altitudes.forEach(function (altitude) {
            var extra = altitude === undefined ? {}
                    : { "coordinate": QtPositioning.coordinate(5, 5, altitude), "altitudeValid": true };
            value.averagePosition(fix(5, 5, extra));
        });
        compare(value.altitude, data.altitude);
    }

    function test_averageEndWithoutARun() {
        value.averageBegin();
        value.averageEnd();
        var stop = value.averageStop.getTime();
        wait(5);
        value.averageEnd();
        compare(value.averageStop.getTime(), stop);
        value.averageClear();
        compare(value.averageCount, -1);
        verify(!value.averaging);
        // A fix folded in without a run starts a fresh mean.
        value.averagePosition(fix(10, 20));
        compare(value.latitude, 10);
        compare(value.averageCount, 1);
    }
}
