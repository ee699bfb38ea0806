import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/model/XFormCoordinates.js" as Coordinates

// Latitudes and longitudes in their five notations, geopoint texts read and
// written, traces and shapes.
TestCase {
    name: "XFormCoordinates"

    readonly property string q: "\""

    function init() {
        TestLog.clear();
    }

    function test_notation_data() {
        return [
            { tag: "dd", value: 12.5, format: "dd", text: "12.500000°N" },
            { tag: "d", value: 12.5, format: "d", text: "12.500°N" },
            { tag: "dmm", value: 12.5, format: "dmm", text: "12°30.000000'N" },
            { tag: "dm", value: 12.5, format: "dm", text: "12°30'N" },
            { tag: "dmss", value: 12.5, format: "dmss", text: "12°30'0.000" + q + "N" },
            { tag: "dms", value: 12.5, format: "dms", text: "12°30'0.000" + q + "N" },
            { tag: "unknown", value: 12.5, format: "", text: "12°30'0.000" + q + "N" },
            { tag: "none", value: 12.5, format: undefined, text: "12°30'0.000" + q + "N" },
            { tag: "southern dd", value: -33.8688, format: "dd", text: "33.868800°S" },
            { tag: "zero is northern", value: 0, format: "dm", text: "0°0'N" },
            { tag: "minus zero is northern", value: -0, format: "dm", text: "0°0'N" },
            { tag: "quarter south", value: -0.25, format: "dm", text: "0°15'S" },
            // Rounding carries into the next unit.
            { tag: "dm carries", value: 12.9999, format: "dm", text: "13°0'N" },
            { tag: "dms carries seconds", value: 12 + 59 / 60 + 59.9996 / 3600, format: "dms",
              text: "13°0'0.000" + q + "N" },
            { tag: "dms carries into minutes", value: 12 + 10 / 60 + 59.9999 / 3600, format: "dms",
              text: "12°11'0.000" + q + "N" },
            { tag: "dmm carries", value: 44.99999999999, format: "dmm", text: "45°0.000000'N" },
            { tag: "dms seconds", value: 151.2093, format: "dms", text: "151°12'33.480" + q + "N" }
        ];
    }

    function test_notation(data) {
        compare(Coordinates.formatLatitude(data.value, data.format), data.text);
    }

    function test_longitude() {
        compare(Coordinates.formatLongitude(-33.8688, "dd"), "33.868800°W");
        compare(Coordinates.formatLongitude(151.2093, "dm"), "151°13'E");
        compare(Coordinates.options.coords.secondsPrecision, 3);
    }

    function test_parseCoordinate_data() {
        return [
            { tag: "two numbers", text: "-33.9 151.2", lat: -33.9, lon: 151.2, alt: NaN, acc: NaN, valid: true },
            { tag: "double blank", text: "10  20", lat: 10, lon: 20, alt: NaN, acc: NaN, valid: true },
            { tag: "words skipped", text: "lat 10 lon 20 alt 5", lat: 10, lon: 20, alt: 5, acc: NaN, valid: true },
            { tag: "four numbers", text: "1 2 3 4", lat: 1, lon: 2, alt: 3, acc: 4, valid: true },
            { tag: "fifth ignored", text: "1 2 3 4 5", lat: 1, lon: 2, alt: 3, acc: 4, valid: true },
            { tag: "bounds", text: "90 -180", lat: 90, lon: -180, alt: NaN, acc: NaN, valid: true },
            { tag: "out of range", text: "90.000001 0", lat: NaN, lon: NaN, alt: NaN, acc: NaN, valid: false,
              log: "Invalid lat/lon values:" },
            { tag: "decimal comma", text: "10,5 20", lat: NaN, lon: NaN, alt: NaN, acc: NaN, valid: false,
              log: "Insufficient values:" },
            { tag: "empty", text: "", lat: NaN, lon: NaN, alt: NaN, acc: NaN, valid: false }
        ];
    }

    function test_parseCoordinate(data) {
        var coordinate = Coordinates.parseCoordinate(data.text);
        compare(coordinate.isValid, data.valid);
        compare(coordinate.latitude, data.lat);
        compare(coordinate.longitude, data.lon);
        compare(coordinate.altitude, data.alt);
        compare(coordinate.horizontalAccuracy, data.acc);
        if (data.log) {
            verify(TestLog.contains(data.log));
        }
    }

    function test_parsePoly() {
        var points = Coordinates.parsePoly("1 2; 95 3 ;4 5 6;");
        compare(points.length, 2);
        compare([points[0].latitude, points[0].longitude, points[1].latitude, points[1].altitude], [1, 2, 4, 6]);
        compare(Coordinates.parsePoly("").length, 0);
        compare(Coordinates.parsePoly(undefined).length, 0);
    }

    function test_toCoordinateString_data() {
        return [
            { tag: "x y z", point: { x: 151.2, y: -33.9, z: 20 }, text: "-33.9 151.2 20" },
            { tag: "named", point: { longitude: 2, latitude: 1 }, text: "1 2" },
            { tag: "short names", point: { lon: 2, lat: 1, alt: 3, accuracy: 4 }, text: "1 2 3 4" },
            { tag: "accuracy without altitude", point: { latitude: 1, longitude: 2, horizontalAccuracy: 5 },
              text: "1 2 0 5" },
            { tag: "x first", point: { x: 3, longitude: 9, y: 4 }, text: "4 3" },
            { tag: "NaN skipped", point: { y: NaN, latitude: 7, x: 8, z: null }, text: "7 8" },
            { tag: "tiny", point: { y: 1e-7, x: 0 }, text: "1e-7 0" },
            { tag: "only latitude", point: { latitude: 1 }, text: undefined },
            { tag: "infinite", point: { y: Infinity, x: 1 }, text: undefined },
            { tag: "nothing", point: null, text: undefined }
        ];
    }

    function test_toCoordinateString(data) {
        compare(Coordinates.toCoordinateString(data.point), data.text);
    }

    function test_roundTrip() {
        var point = { latitude: -33.8688, longitude: 151.2093, altitude: 58.25, horizontalAccuracy: 3.5 };
        var back = Coordinates.parseCoordinate(Coordinates.toCoordinateString(point));
        verify(back.isValid);
        compare([back.latitude, back.longitude, back.altitude, back.horizontalAccuracy],
                [point.latitude, point.longitude, point.altitude, point.horizontalAccuracy]);
    }
}
