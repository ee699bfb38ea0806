import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Points: the setters with their signals in order, the texts, and the
// multipoint edits.
TestCase {
    name: "Points"

    property var log: []

    function initTestCase() {
        // Each engine's set-up switches logging off; the singleton outlives
        // the engines and would take a plain true as no change.
        TerrixRuntime.loggingEnabled = false
        TerrixRuntime.loggingEnabled = true
    }

    function record(object, names) {
        names.forEach(function(n) { object[n].connect(function() { log.push(n) }) })
    }

    function newPoint() {
        var p = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point {}", this)
        record(p, ["xChanged", "yChanged", "zChanged", "mChanged", "hasZChanged", "hasMChanged", "geometryChanged",
                   "objectChanged", "spatialReferenceChanged", "validChanged"])
        log = []
        return p
    }

    // The setter, what it writes, and the signals in their order.
    function test_setterSignals_data() {
        return [
            { tag: "x", write: function(p) { p.x = 1 }, signals: ["xChanged", "geometryChanged"] },
            { tag: "y", write: function(p) { p.y = 1 }, signals: ["yChanged", "geometryChanged"] },
            { tag: "z", write: function(p) { p.z = 1 }, signals: ["zChanged", "hasZChanged", "geometryChanged"] },
            { tag: "m", write: function(p) { p.m = 1 }, signals: ["mChanged", "hasMChanged", "geometryChanged"] },
            { tag: "setXY", write: function(p) { p.setXY(1, 2) }, signals: ["xChanged", "yChanged", "geometryChanged"] },
            { tag: "point", write: function(p) { p.point = Qt.point(1, 2) }, signals: ["xChanged", "yChanged", "geometryChanged"] },
            { tag: "vector2D", write: function(p) { p.vector2D = Qt.vector2d(1, 2) }, signals: ["xChanged", "yChanged", "geometryChanged"] },
            { tag: "setXYZ", write: function(p) { p.setXYZ(1, 2, 3) },
              signals: ["xChanged", "yChanged", "zChanged", "hasZChanged", "geometryChanged"] },
            { tag: "vector3D", write: function(p) { p.vector3D = Qt.vector3d(1, 2, 3) },
              signals: ["xChanged", "yChanged", "zChanged", "hasZChanged", "geometryChanged"] },
            { tag: "setXYZM", write: function(p) { p.setXYZM(1, 2, 3, 4) },
              signals: ["xChanged", "yChanged", "zChanged", "mChanged", "hasZChanged", "hasMChanged", "geometryChanged"] },
            { tag: "vector4D", write: function(p) { p.vector4D = Qt.vector4d(1, 2, 3, 4) },
              signals: ["xChanged", "yChanged", "zChanged", "mChanged", "hasZChanged", "hasMChanged", "geometryChanged"] },
        ]
    }

    // The point's own geometryChanged is not the base's: objectChanged stays
    // quiet. The compound writes signal again with the same values; the
    // single ones do not, except for NaN, which never equals.
    function test_setterSignals(data) {
        var p = newPoint()
        p.setXY(0, 0)
        log = []
        data.write(p)
        compare(log, data.signals)
        log = []
        data.write(p)
        if (["x", "y", "z", "m"].indexOf(data.tag) >= 0)
            compare(log, [])
        else
            compare(log, data.signals)
    }

    function test_nanNeverEquals() {
        var p = newPoint()
        verify(isNaN(p.x))
        p.x = NaN
        compare(log, ["xChanged", "geometryChanged"])
        p.x = NaN
        compare(log, ["xChanged", "geometryChanged", "xChanged", "geometryChanged"])
    }

    function test_readsAndTexts() {
        var p = newPoint()
        compare(p.toText(), "Point(nan, nan) WKID:-1")
        verify(isNaN(p.x) && isNaN(p.y) && isNaN(p.z) && isNaN(p.m))
        verify(!p.hasZ && !p.hasM)
        p.setXY(1, 2)
        compare(p.toText(), "Point(1, 2) WKID:-1")
        compare(p.z, 0)
        verify(isNaN(p.m))
        p.vector3D = Qt.vector3d(1.5, 2, 3)
        verify(p.hasZ)
        compare(p.toText(), "PointZ(1.5, 2, 3) WKID:-1")
        p.m = 4
        compare(p.toText(), "Point(1.5, 2, 3, 4) WKID:-1")
        var m = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1.23456789; y: 2; m: 7 }", this)
        compare(m.toText(), "PointM(1.23457, 2, 7) WKID:-1")
        compare(m.point, Qt.point(1.23456789, 2))
        compare(p.vector4D, Qt.vector4d(1.5, 2, 3, 4))
    }

    function test_spatialReferenceWriteSignalsOnlyItsOwn() {
        var p = newPoint()
        p.setXY(3, 4)
        log = []
        p.spatialReference = null
        compare(log, [])
        var sr = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference { wkid: 4326 }", this)
        p.spatialReference = sr
        compare(log, ["spatialReferenceChanged", "validChanged"])
        verify(p.valid)
        compare(p.toText(), "Point(3, 4) WKID:4326")
        var first = p.spatialReference
        var second = p.spatialReference
        verify(first !== second)
        compare(first.wkid, second.wkid)
        log = []
        p.spatialReference = sr
        compare(log, ["spatialReferenceChanged"])
    }

    function test_jsonOfAnotherTypeIsRefused() {
        var p = newPoint()
        p.json = { "x": 1, "y": 2, "spatialReference": { "wkid": 4326 } }
        compare(log, ["objectChanged", "hasZChanged", "hasMChanged", "validChanged"])
        compare(p.x, 1)
        compare(p.spatialReference.wkid, 4326)
        log = []
        ignoreWarning(/Incompatible geometry for "Point" type "vexaGeometryPoint" from type "vexaGeometryPolygon"/)
        p.json = { "rings": [[[0, 0], [0, 1], [1, 1], [0, 0]]] }
        compare(log, [])
        compare(p.x, 1)
        ignoreWarning(/Incompatible geometry for "Point" type "vexaGeometryPoint" from type ""/)
        p.json = { "nonsense": true }
        compare(p.x, 1)
    }

    function test_geodesicDistanceAndMove() {
        var a = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 0; y: 0; spatialReference: SpatialReference { wkid: 4326 } }", this)
        var b = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 0; spatialReference: SpatialReference { wkid: 4326 } }", this)
        var km = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; LinearUnit { wkid: Enums.LinearUnitCodeKilometer }", this)
        var result = a.geodesicDistance(b, km)
        fuzzyCompare(result.distance, 111.31949079327357, 1e-9)
        compare(result.azimuthFrom1To2, 90)
        compare(result.unit.wkid, Enums.LinearUnitCodeKilometer)
        compare(a.geodesicDistance(null), null)
        // Without a unit the move is in the reference's unit, which for
        // geographic data is an angle: the engine refuses it.
        compare(a.geodesicMove(1, 90), null)
        var metres = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; LinearUnit {}", this)
        var moved = a.geodesicMove(111319.49079327357, 90, metres)
        compare(moved.objectType, "Point")
        fuzzyCompare(moved.x, 1, 1e-9)
        var other = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 1; y: 0; spatialReference: SpatialReference { wkid: 3857 } }", this)
        var raised = []
        a.error.connect(function(e) { raised.push(e.description) })
        compare(a.geodesicDistance(other), null)
        compare(raised, ["vexaGeometryPoint:geodesicDistance:Input contains a different spatial reference."])
    }

    function test_multipointEdits() {
        var mp = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; MultiPoint {}", this)
        var changes = 0
        mp.objectChanged.connect(function() { ++changes })
        mp.add(1, 1)
        mp.add(2, 2)
        mp.add(3, 3)
        compare(mp.pointCount, 3)
        compare(changes, 3)
        verify(!mp.hasZ)
        verify(!mp.hasM)
        compare(mp.spatialReference.wkid, -1)
        var empty = mp.point(5)
        compare(empty.objectType, "Point")
        verify(isNaN(empty.x))
        mp.removePoint(5)
        compare(mp.pointCount, 3)
        compare(changes, 4)
        mp.removePoint(-1)
        mp.removePoint(2147483647)
        mp.setXY(-1, 0, 0)
        mp.setXY(2147483647, 0, 0)
        mp.insertPoint(-1, mp.point(0))
        mp.insertPoint(2147483647, mp.point(0))
        mp.setPoint(mp.pointCount, mp.point(0))
        mp.setPoint(-1, mp.point(0))
        verify(isNaN(mp.point(-1).x))
        verify(isNaN(mp.point(2147483647).x))
        compare(mp.pointCount, 3)
        compare([mp.point(0).x, mp.point(1).x, mp.point(2).x], [1, 2, 3])
        var placed = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: 9; y: 9; spatialReference: SpatialReference { wkid: 4326 } }", this)
        mp.insertPoint(mp.pointCount, placed)
        compare(mp.pointCount, 3)
        mp.add(placed)
        compare(mp.pointCount, 4)
        compare(mp.spatialReference.wkid, 4326)
        changes = 0
        mp.add(null)
        mp.setPoint(0, null)
        compare(changes, 0)
        mp.insertPoint(0, placed)
        compare(mp.point(0).x, 9)
        compare(mp.point(1).x, 1)

        var source = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; MultiPoint {}", this)
        for (var i = 0; i < 5; ++i)
            source.add(i, 10 * i)
        var target = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; MultiPoint {}", this)
        target.addMultipoint(source, 1, 3)
        compare(target.pointCount, 2)
        compare(target.point(0).x, 1)
        compare(target.point(1).x, 2)
        target.addMultipoint(source, 3, -1)
        compare(target.pointCount, 4)
        compare(target.point(3).x, 4)
        target.addMultipoint(source, 2, 2)
        target.addMultipoint(source, -1, 2)
        target.addMultipoint(source, 6, 7)
        target.addMultipoint(source, 3, 1)
        compare(target.pointCount, 4)
        target.setXY(0, 7, 8)
        compare(target.point(0).y, 8)
        target.setXY(4, 7, 8)
        compare(target.pointCount, 4)
    }

    function test_multipointZFromItsAttributes() {
        var flat = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; MultiPoint {}", this)
        flat.add(1, 2)
        verify(!flat.hasZ)
        var raised = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; MultiPoint {}", this)
        raised.json = { "hasZ": true, "points": [[1, 2, 3]] }
        verify(raised.hasZ)
        verify(!raised.hasM)
        var measured = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; MultiPoint {}", this)
        measured.json = { "hasM": true, "points": [[1, 2, 5]] }
        verify(measured.hasM)
        verify(!measured.hasZ)
    }
}
