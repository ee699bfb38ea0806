import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Polylines, polygons and lines: building path by path, the readers at and
// past the ends, indexes outside the multipath, and the segment setters.
TestCase {
    name: "Multipaths"

    function initTestCase() {
        // Each engine's set-up switches logging off; the singleton outlives
        // the engines and would take a plain true as no change.
        TerrixRuntime.loggingEnabled = false
        TerrixRuntime.loggingEnabled = true
    }

    function spy(g) {
        var s = { count: 0 }
        g.geometryChanged.connect(function() { ++s.count })
        return s
    }

    function square(type) {
        var g = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; " + type + " {}", this)
        g.startPath(0, 0)
        g.lineTo(0, 10)
        g.lineTo(10, 10)
        g.lineTo(10, 0)
        return g
    }

    function test_buildsARing() {
        var polygon = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Polygon {}", this)
        var s = spy(polygon)
        var objects = 0
        polygon.objectChanged.connect(function() { ++objects })
        polygon.startPath(0, 0)
        polygon.lineTo(10, 0)
        polygon.lineTo(10, 10)
        polygon.closePathWithLine()
        compare(polygon.pathCount, 1)
        compare(s.count, 4)
        compare(objects, 4)
        verify(!polygon.hasZ)
        verify(!polygon.hasM)
        compare(polygon.point(polygon.pointCount).objectType, "Point")
        verify(isNaN(polygon.point(polygon.pointCount).x))
        compare(polygon.qxy(polygon.pointCount), Qt.point(0, 0))
        compare(polygon.qpoint(-1), Qt.point(0, 0))
        compare(polygon.pathIndexFromPointIndex(polygon.pointCount), -1)
        compare(polygon.pathIndexFromPointIndex(1), 0)
        compare(polygon.qxy(1), Qt.point(10, 0))
        compare(polygon.xy(2).y, 10)
    }

    function test_addSegmentStartsAPath() {
        var line = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Line {}", this)
        var start = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 2 }", this)
        var end = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 3; y: 4 }", this)
        line.startXY = start
        line.endXY = end
        verify(!line.isCurve)
        var polyline = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Polyline {}", this)
        polyline.addSegment(line, false)
        compare(polyline.pathCount, 1)
        compare(polyline.pointCount, 2)
        compare(polyline.point(0).x, 1)
        compare(polyline.point(1).y, 4)
        polyline.addSegment(null, true)
        compare(polyline.pathCount, 1)
        compare(polyline.calculateLength2D(), Math.sqrt(8))
    }

    function test_removePointNumbersWithinThePath() {
        var polyline = square("Polyline")
        polyline.startPath(20, 0)
        polyline.lineTo(20, 10)
        polyline.lineTo(30, 10)
        compare(polyline.pathCount, 2)
        compare(polyline.pointCount, 7)
        polyline.removePoint(1, 0)
        compare(polyline.pathSize(1), 2)
        compare(polyline.point(4).y, 10)
        polyline.removePoint(-1, -1)
        compare(polyline.pathSize(1), 1)
        compare(polyline.point(4).x, 20)
        polyline.removePoint(0, 1)
        compare(polyline.pathSize(0), 3)
        compare(polyline.point(1).x, 10)
    }

    // Indexes outside the multipath change nothing and signal nothing; the
    // readers answer their neutral values.
    // Each operation with the index written where the row says: a path index
    // or a point index (pathCount names a point that exists, and so does
    // pointCount as the place after a ring's last point).
    function test_indexesOutsideTheMultipath_data() {
        var operations = [
            { name: "reversePath", path: true, call: function(g, n) { g.reversePath(n) } },
            { name: "removePath", path: true, call: function(g, n) { g.removePath(n) } },
            { name: "removePoint path", path: true, call: function(g, n) { if (n >= 0) g.removePoint(n, 0) } },
            { name: "removePoint point", call: function(g, n) { if (n >= 0) g.removePoint(0, n) } },
            { name: "insertPoint path", path: true, call: function(g, n, p) { g.insertPoint(n, 0, p) } },
            { name: "insertPoint before", after: true, call: function(g, n, p) { g.insertPoint(0, n, p) } },
            { name: "insertPath", path: true, call: function(g, n, p, o) { g.insertPath(0, o, n, true) } },
            { name: "insertPath before", path: true, after: true, call: function(g, n, p, o) { g.insertPath(n, o, 0, true) } },
            { name: "insertPoints from", call: function(g, n, p, o) { g.insertPoints(0, 0, o, 0, n, 2, true) } },
            { name: "insertPoints path", path: true, call: function(g, n, p, o) { g.insertPoints(n, 0, o, 0, 0, 2, true) } },
            { name: "addPath", path: true, call: function(g, n, p, o) { g.addPath(o, n, true) } },
            { name: "setXY", call: function(g, n) { g.setXY(n, 5, 5) } },
        ]
        var rows = []
        operations.forEach(function(op) {
            [-1, "pointCount", "pathCount", 2147483647].forEach(function(i) {
                if (i === "pathCount" && !op.path)
                    return
                if (i === "pathCount" && op.after)
                    return
                if (i === "pointCount" && op.after && !op.path)
                    return
                rows.push({ tag: op.name + " " + i, index: i, call: op.call })
            })
        })
        return rows
    }

    function test_indexesOutsideTheMultipath(data) {
        var g = square("Polygon")
        var other = square("Polygon")
        var p = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 5; y: 5 }", this)
        var before = JSON.stringify(g.json)
        var s = spy(g)
        var n = data.index === "pointCount" ? g.pointCount : data.index === "pathCount" ? g.pathCount : data.index
        data.call(g, n, p, other)
        compare(JSON.stringify(g.json), before)
        compare(s.count, 0)
    }

    function test_readersOutsideTheMultipath() {
        var g = square("Polygon")
        ;[-1, g.pointCount, g.pathCount, 2147483647].forEach(function(n) {
            compare(g.pathSize(n), 0)
            compare(g.pathStart(n), 0)
            compare(g.pathEnd(n), 0)
            compare(g.pathSegmentCount(n), 0)
            compare(g.isClosedPath(n), false)
            compare(g.calculateRingArea2D(n), 0)
        })
        ;[-1, g.pointCount, 2147483647].forEach(function(n) {
            verify(isNaN(g.point(n).x))
            verify(isNaN(g.xy(n).x))
            verify(isNaN(g.xyz(n).x))
            compare(g.qpoint(n), Qt.point(0, 0))
            compare(g.qxy(n), Qt.point(0, 0))
            compare(g.pathIndexFromPointIndex(n), -1)
        })
        compare(g.pathSize(0), 4)
        compare(g.pathEnd(0), 4)
        compare(g.calculateRingArea2D(0), 100)
        var s = spy(g)
        g.setPoint(2147483647, Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 1 }", this))
        compare(s.count, 1)
        compare(g.pointCount, 4)
    }

    function test_spatialReferenceTakeover() {
        var polyline = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Polyline {}", this)
        var placed = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 1; spatialReference: SpatialReference { wkid: 3857 } }", this)
        polyline.startPath(placed)
        polyline.lineTo(5, 5)
        compare(polyline.spatialReference.wkid, 3857)
        verify(polyline.valid)
    }

    function test_zAndMFromTheVertexAttributes() {
        var flat = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Polyline {}", this)
        verify(!flat.hasZ)
        flat.startPath(0, 0)
        verify(!flat.hasZ)
        flat.lineTo(1, 1)
        verify(!flat.hasZ)
        verify(!flat.hasM)
        var raised = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Polyline {}", this)
        raised.json = { "hasZ": true, "paths": [[[0, 0, 1], [1, 1, 2]]] }
        verify(raised.hasZ)
        verify(!raised.hasM)
        compare(raised.point(1).z, 2)
        var measured = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Polygon {}", this)
        measured.json = { "hasM": true, "rings": [[[0, 0, 1], [0, 1, 2], [1, 1, 3], [0, 0, 1]]] }
        verify(measured.hasM)
        verify(!measured.hasZ)
    }

    function test_segmentSetters() {
        var line = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Line {}", this)
        var log = []
        ;["startXYChanged", "startXYZChanged", "endXYChanged", "geometryChanged", "objectChanged"].forEach(function(n) {
            line[n].connect(function() { log.push(n) })
        })
        verify(!line.hasZ)
        var p = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 2; spatialReference: SpatialReference { wkid: 4326 } }", this)
        line.startXY = p
        compare(log, ["startXYChanged"])
        compare(line.startX, 1)
        compare(line.spatialReference.wkid, 4326)
        var e = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 5; y: 6 }", this)
        line.endXY = e
        compare(line.endY, 6)
        log = []
        ignoreWarning(/Null value assignment: objectType=Line propertyName=endXY/)
        line.endXY = null
        compare(log, ["endXYChanged"])
        compare([line.endX, line.endY], [5, 6])
        ignoreWarning(/Null value assignment: objectType=Line propertyName=startXY/)
        line.startXY = null
        verify(isNaN(line.startX))
        var z = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 2; z: 3 }", this)
        line.startXYZ = z
        compare(line.startXYZ.z, 3)
        verify(line.hasZ)
        compare(line.queryEnd().x, 5)
        verify(line.queryStart() !== line.queryStart())
    }
}
