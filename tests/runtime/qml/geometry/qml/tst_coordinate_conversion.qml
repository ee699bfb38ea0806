import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The eight notations both ways: each text a point writes reads back within
// what its digits hold, and a reading never answers null.
TestCase {
    name: "CoordinateConversion"

    property var conversion: TerrixRuntime.coordinateConversion
    property var wgs84: null

    function initTestCase() {
        wgs84 = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference { wkid: 4326 }", this)
    }

    function point(x, y) {
        var p = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point {}", this)
        p.setXY(x, y)
        p.spatialReference = wgs84
        return p
    }

    function metres(a, b) {
        var result = a.geodesicDistance(b, Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; LinearUnit {}", this))
        return result.distance
    }

    function readers() {
        return [
            function(t, sr) { return conversion.decimalDegreesToPoint(t, sr) },
            function(t, sr) { return conversion.degreesDecimalMinutesToPoint(t, sr) },
            function(t, sr) { return conversion.degreesMinutesSecondsToPoint(t, sr) },
            function(t, sr) { return conversion.garsToPoint(t, sr, Enums.GarsConversionModeCenter) },
            function(t, sr) { return conversion.georefToPoint(t, sr) },
            function(t, sr) { return conversion.mgrsToPoint(t, sr, Enums.MgrsConversionModeAutomatic) },
            function(t, sr) { return conversion.usngToPoint(t, sr) },
            function(t, sr) { return conversion.utmToPoint(t, sr, Enums.UtmConversionModeNoMode) },
        ]
    }

    function test_neverNull() {
        var empty = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference {}", this)
        var texts = ["34.05N 117.19W", "11SMT0000000000", "", "not a coordinate", "\u0000\uffff", "99Z"]
        readers().forEach(function(read) {
            texts.forEach(function(text) {
                ;[null, empty].forEach(function(sr) {
                    var p = read(text, sr)
                    verify(p !== null)
                    compare(p.objectType, "Point")
                    verify(isNaN(p.x))
                })
                var q = read("letters", wgs84)
                verify(q !== null)
                verify(isNaN(q.x))
            })
        })
        var a = conversion.decimalDegreesToPoint("34.05N 117.19W", wgs84)
        var b = conversion.decimalDegreesToPoint("34.05N 117.19W", wgs84)
        verify(a !== b)
        compare([a.x, a.y], [b.x, b.y])
    }

    // Points across the globe, each written and read back; the tolerance is
    // what the text's digits hold.
    function test_roundTrips_data() {
        return [
            { tag: "decimalDegrees", write: function(p) { return p.toDecimalDegrees(6) },
              read: function(t) { return conversion.decimalDegreesToPoint(t, wgs84) }, degrees: 0.5e-6 },
            { tag: "degreesDecimalMinutes", write: function(p) { return p.toDegreesDecimalMinutes(4) },
              read: function(t) { return conversion.degreesDecimalMinutesToPoint(t, wgs84) }, degrees: 0.5e-4 / 60 },
            { tag: "degreesMinutesSeconds", write: function(p) { return p.toDegreesMinutesSeconds(2) },
              read: function(t) { return conversion.degreesMinutesSecondsToPoint(t, wgs84) }, degrees: 0.5e-2 / 3600 },
            { tag: "georef", write: function(p) { return p.toGeoref(8, true) },
              read: function(t) { return conversion.georefToPoint(t, wgs84) }, degrees: 1 / 60 / 1000 },
            { tag: "mgrs", write: function(p) { return p.toMgrs(Enums.MgrsConversionModeAutomatic, 5, true, false) },
              read: function(t) { return conversion.mgrsToPoint(t, wgs84, Enums.MgrsConversionModeAutomatic) }, metres: 1.5 },
            { tag: "usng", write: function(p) { return p.toUsng(5, true, true) },
              read: function(t) { return conversion.usngToPoint(t, wgs84) }, metres: 1.5 },
            { tag: "utm", write: function(p) { return p.toUtm(Enums.UtmConversionModeNoMode, true) },
              read: function(t) { return conversion.utmToPoint(t, wgs84, Enums.UtmConversionModeNoMode) }, metres: 1 },
            { tag: "utmNorthSouth", write: function(p) { return p.toUtm(Enums.UtmConversionModeUseNorthSouthLatitudeIndicators, false) },
              read: function(t) { return conversion.utmToPoint(t, wgs84, Enums.UtmConversionModeUseNorthSouthLatitudeIndicators) }, metres: 1 },
        ]
    }

    function test_roundTrips(data) {
        var places = [[-117.195, 34.0572], [2.2945, 48.8584], [151.2153, -33.8568], [-43.2105, -22.9519],
                      [139.6917, 35.6895], [18.4241, -33.9249], [-0.1276, 51.5072], [103.8198, 1.3521]]
        places.forEach(function(xy) {
            var p = point(xy[0], xy[1])
            var text = data.write(p)
            verify(text.length > 0, text)
            var back = data.read(text)
            verify(!isNaN(back.x), text)
            compare(back.spatialReference.wkid, 4326)
            if (data.metres !== undefined)
                verify(metres(p, back) <= data.metres, text + " " + metres(p, back))
            else
                verify(Math.abs(back.x - p.x) <= data.degrees * 1.0001 && Math.abs(back.y - p.y) <= data.degrees * 1.0001,
                       text + " " + (back.x - p.x) + " " + (back.y - p.y))
        })
    }

    function test_garsModes() {
        var p = point(-117.195, 34.0572)
        var text = p.toGars()
        verify(text.length > 0)
        var centre = conversion.garsToPoint(text, wgs84, Enums.GarsConversionModeCenter)
        var corner = conversion.garsToPoint(text, wgs84, Enums.GarsConversionModeLowerLeft)
        verify(centre.x !== corner.x || centre.y !== corner.y)
        verify(corner.x <= p.x && corner.y <= p.y)
        verify(Math.abs(centre.x - p.x) <= 5 / 60 / 2 + 1e-9)
    }

    function test_notationsOfAPointWithoutReference() {
        var bare = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 2 }", this)
        compare(bare.toDecimalDegrees(6), "")
        compare(bare.toMgrs(Enums.MgrsConversionModeAutomatic, 5, true, true), "")
        compare(bare.toUtm(Enums.UtmConversionModeNoMode, true), "")
        compare(bare.toGars(), "")
    }
}
