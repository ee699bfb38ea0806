import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Envelopes: the coordinate cache, the rectangle, the change signals and the
// operations that change the envelope in place.
TestCase {
    name: "Envelopes"

    property var log: []

    function newEnvelope(text) {
        var e = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Envelope {" + (text || "") + "}", this);
        ["xMinChanged", "xMaxChanged", "yMinChanged", "yMaxChanged", "geometryChanged", "objectChanged"].forEach(
            function(n) { e[n].connect(function() { log.push(n) }) })
        log = []
        return e
    }

    function test_boundsOneByOne() {
        var e = newEnvelope()
        e.xMin = 1
        verify(isNaN(e.width))
        e.yMin = 2
        e.xMax = 3
        verify(isNaN(e.width))
        verify(isNaN(e.xMin))
        e.yMax = 4
        compare(e.width, 2)
        compare(e.height, 2)
        compare(log, ["xMinChanged", "geometryChanged", "yMinChanged", "geometryChanged", "xMaxChanged",
                      "geometryChanged", "yMaxChanged", "geometryChanged"])
        log = []
        e.xMin = 1
        compare(log, [])
        compare(e.toText(), "Envelope(1, 2, 3, 4) WKID:-1")
    }

    function test_setCoordsNormalises() {
        var e = newEnvelope()
        compare(e.setCoords(10, 0, 0, 10), e)
        compare(log, ["xMinChanged", "xMaxChanged", "yMinChanged", "yMaxChanged", "geometryChanged"])
        compare(e.xMin, 0)
        compare(e.xMax, 10)
        // The cache keeps 10 for xMin: writing 10 is no change.
        log = []
        e.xMin = 10
        compare(log, [])
        e.xMin = 0
        compare(log, ["xMinChanged", "geometryChanged"])
    }

    function test_rect() {
        var e = newEnvelope()
        e.setCoords(0, 0, 5, 10)
        compare(e.rect, Qt.rect(0, 10, 5, 10))
        log = []
        e.rect = e.rect
        e.rect = Qt.rect(0, 10 + 1e-12, 5, 10 - 1e-12)
        compare(log, [])
        e.rect = Qt.rect(0, 10, 5, 4)
        compare(log, ["xMinChanged", "xMaxChanged", "yMinChanged", "yMaxChanged", "geometryChanged"])
        compare([e.xMin, e.yMin, e.xMax, e.yMax], [0, 6, 5, 10])
        compare(e.size, Qt.size(5, 4))
    }

    function test_intersections() {
        var e = newEnvelope("xMin: 0; yMin: 0; xMax: 10; yMax: 10")
        var touching = newEnvelope("xMin: 10; yMin: 0; xMax: 20; yMax: 10")
        var corner = newEnvelope("xMin: 10; yMin: 10; xMax: 20; yMax: 20")
        var apart = newEnvelope("xMin: 30; yMin: 30; xMax: 40; yMax: 40")
        var empty = newEnvelope()
        verify(e.isIntersecting(touching))
        verify(e.isIntersecting(corner))
        verify(!e.isIntersecting(apart))
        verify(!e.isIntersecting(empty))
        verify(!e.isIntersecting(null))
        compare(log, [])
        verify(!e.intersect(null))
        compare(log, [])
        verify(!e.intersect(empty))
        compare(e.width, 10)
        verify(!e.intersect(apart))
        verify(isNaN(e.width))
        compare(e.toText(), "Envelope(nan, nan, nan, nan) WKID:-1")
        var overlap = newEnvelope("xMin: 0; yMin: 0; xMax: 10; yMax: 10")
        verify(overlap.intersect(newEnvelope("xMin: 5; yMin: 5; xMax: 15; yMax: 15")))
        compare([overlap.xMin, overlap.yMin, overlap.xMax, overlap.yMax], [5, 5, 10, 10])
    }

    function test_inPlaceOperations() {
        var e = newEnvelope("xMin: 0; yMin: 0; xMax: 10; yMax: 20")
        compare(e.scale(2), e)
        compare([e.xMin, e.yMin, e.xMax, e.yMax], [-5, -10, 15, 30])
        compare(e.center.x, 5)
        compare(e.centerY, 10)
        e.offset(1, 2)
        compare([e.xMin, e.yMin], [-4, -8])
        e.inflate(1, 1)
        compare(e.width, 22)
        var p = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 100; y: 100 }", this)
        e.mergePoint(p)
        compare(e.xMax, 100)
        e.centerAt(p)
        compare(e.centerX, 100)
        compare(e.width, 105)
        log = []
        compare(e.centerAt(null), e)
        compare(e.mergeEnvelope(null), e)
        compare(e.mergePoint(null), e)
        compare(log, [])
        var emptyPoint = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point {}", this)
        e.centerAt(emptyPoint, 5, 5)
        compare(log, ["xMinChanged", "xMaxChanged", "yMinChanged", "yMaxChanged", "geometryChanged"])
        verify(isNaN(e.width))
    }

    function test_corners() {
        var e = newEnvelope("xMin: 1; yMin: 2; xMax: 3; yMax: 4")
        var expected = [[1, 2], [1, 4], [3, 4], [3, 2]]
        for (var i = 0; i < 4; ++i) {
            var c = e.queryCornerByVal(i)
            compare([c.x, c.y, c.z], [expected[i][0], expected[i][1], 0])
            verify(isNaN(c.m))
        }
        compare(e.queryCornerByVal(4), null)
        compare(e.queryCornerByVal(-1), null)
        compare(e.queryCornerByVal(2147483647), null)
        compare(newEnvelope().queryCornerByVal(0), null)
        compare([e.lowerLeft.x, e.lowerLeft.y, e.upperRight.x, e.upperRight.y], [1, 2, 3, 4])
        compare([e.upperLeft.x, e.upperLeft.y, e.lowerRight.x, e.lowerRight.y], [1, 4, 3, 2])
        verify(e.center !== e.center)
        verify(!e.hasZ && !e.hasM)
        var ring = e.toPolygon()
        compare(ring.objectType, "Polygon")
        compare(ring.calculateArea2D(), 4)
        compare(e.toPolygon(true).calculateArea2D(), -4)
    }

    function test_jsonRefreshesTheCache() {
        var e = newEnvelope()
        e.json = { "xmin": 1, "ymin": 2, "xmax": 3, "ymax": 4, "spatialReference": { "wkid": 3857 } }
        compare(log, ["objectChanged"])
        compare(e.toText(), "Envelope(1, 2, 3, 4) WKID:3857")
        log = []
        e.xMin = 1
        compare(log, [])
        compare(e.spatialReference.wkid, 3857)
        compare(e.queryEnvelope().toText(), "Envelope(1, 2, 3, 4) WKID:3857")
    }
}
