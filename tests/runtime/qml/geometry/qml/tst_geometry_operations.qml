import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The geometry operations' input checks, in their order, with the failure
// values and texts, and the engine's own failures kept apart in
// GeometryEngine.error.
TestCase {
    name: "GeometryOperations"

    property var raised: []

    function polygonJson(wkid) {
        var json = { "rings": [[[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]]] }
        if (wkid !== undefined)
            json.spatialReference = { "wkid": wkid }
        return json
    }

    function make(type, json) {
        var g = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; " + type + " {}", this)
        if (json !== undefined)
            g.json = json
        g.error.connect(function(e) { raised.push({ category: e.category, description: e.description }) })
        return g
    }

    function init() {
        raised = []
        TerrixRuntime.geometryEngine.clearError()
    }

    // name, call, the answer to a null argument, what a check failure answers
    function test_nullArguments_data() {
        return [
            { tag: "clip", call: function(g) { return g.clip(null) }, copy: true },
            { tag: "join", call: function(g) { return g.join(null) }, copy: true },
            { tag: "difference", call: function(g) { return g.difference(null) }, copy: true },
            { tag: "intersect", call: function(g) { return g.intersect(null) }, answer: null },
            { tag: "disjoint", call: function(g) { return g.disjoint(null) }, answer: true },
            { tag: "contains", call: function(g) { return g.contains(null) }, answer: false },
            { tag: "crosses", call: function(g) { return g.crosses(null) }, answer: false },
            { tag: "equals", call: function(g) { return g.equals(null) }, answer: false },
            { tag: "touches", call: function(g) { return g.touches(null) }, answer: false },
            { tag: "within", call: function(g) { return g.within(null) }, answer: false },
            { tag: "distance", call: function(g) { return g.distance(null) }, answer: -1 },
            { tag: "nearestCoordinate", call: function(g) { return g.nearestCoordinate(null, false) }, answer: null },
            { tag: "nearestVertex", call: function(g) { return g.nearestVertex(null) }, answer: null },
            { tag: "nearestVertices", call: function(g) { return g.nearestVertices(null, 5, 3).length }, answer: 0 },
        ]
    }

    function test_nullArguments(data) {
        var g = make("Polygon", polygonJson(3857))
        var result = data.call(g)
        if (data.copy) {
            verify(result !== null)
            verify(result !== g)
            compare(result.geometryType, Enums.GeometryTypePolygon)
            compare(result.json, g.json)
        } else {
            compare(result, data.answer)
        }
        compare(raised.length, 0)
    }

    // Check A: the references differ.
    function test_differentReferences_data() {
        return [
            { tag: "clip", call: function(g, o, p, e) { return g.clip(e) }, failure: null },
            { tag: "join", call: function(g, o) { return g.join(o) }, failure: null },
            { tag: "difference", call: function(g, o) { return g.difference(o) }, failure: null },
            { tag: "intersect", call: function(g, o) { return g.intersect(o) }, failure: null },
            { tag: "disjoint", call: function(g, o) { return g.disjoint(o) }, failure: true },
            { tag: "contains", call: function(g, o) { return g.contains(o) }, failure: false },
            { tag: "crosses", call: function(g, o) { return g.crosses(o) }, failure: false },
            { tag: "equals", call: function(g, o) { return g.equals(o) }, failure: false },
            { tag: "touches", call: function(g, o) { return g.touches(o) }, failure: false },
            { tag: "within", call: function(g, o) { return g.within(o) }, failure: false },
            { tag: "distance", call: function(g, o) { return g.distance(o) }, failure: -1 },
            { tag: "nearestCoordinate", call: function(g, o, p) { return g.nearestCoordinate(p, true) }, failure: null },
            { tag: "nearestVertex", call: function(g, o, p) { return g.nearestVertex(p) }, failure: null },
            { tag: "nearestVertices", call: function(g, o, p) { return g.nearestVertices(p, 100, 4).length }, failure: 0 },
        ]
    }

    function test_differentReferences(data) {
        var g = make("Polygon", polygonJson(3857))
        var other = make("Polygon", polygonJson(4326))
        var point = make("Point", { "x": 1, "y": 1, "spatialReference": { "wkid": 4326 } })
        var envelope = make("Envelope", { "xmin": 0, "ymin": 0, "xmax": 5, "ymax": 5, "spatialReference": { "wkid": 4326 } })
        compare(data.call(g, other, point, envelope), data.failure)
        compare(raised.length, 1)
        compare(raised[0].category, Enums.CategoryParameter)
        compare(raised[0].category, 2)
        compare(raised[0].description, "vexaGeometryPolygon:" + data.tag + ":Input contains a different spatial reference.")
    }

    // Check A passes when either side has no reference; check B then refuses
    // an argument without one (the nearest searches run B on this geometry,
    // after the work, and nearestVertices only A).
    function test_argumentWithoutReference_data() {
        return [
            { tag: "clip", call: function(g, o, e) { return g.clip(e) }, failure: null },
            { tag: "join", call: function(g, o) { return g.join(o) }, failure: null },
            { tag: "difference", call: function(g, o) { return g.difference(o) }, failure: null },
            { tag: "intersect", call: function(g, o) { return g.intersect(o) }, failure: null },
            { tag: "disjoint", call: function(g, o) { return g.disjoint(o) }, failure: true },
            { tag: "contains", call: function(g, o) { return g.contains(o) }, failure: false },
            { tag: "crosses", call: function(g, o) { return g.crosses(o) }, failure: false },
            { tag: "equals", call: function(g, o) { return g.equals(o) }, failure: false },
            { tag: "touches", call: function(g, o) { return g.touches(o) }, failure: false },
            { tag: "within", call: function(g, o) { return g.within(o) }, failure: false },
            { tag: "distance", call: function(g, o) { return g.distance(o) }, failure: -1 },
        ]
    }

    function test_argumentWithoutReference(data) {
        var g = make("Polygon", polygonJson(3857))
        var other = make("Polygon", polygonJson())
        var envelope = make("Envelope", { "xmin": 0, "ymin": 0, "xmax": 5, "ymax": 5 })
        compare(data.call(g, other, envelope), data.failure)
        compare(raised.length, 1)
        compare(raised[0].description, "vexaGeometryPolygon:" + data.tag + ":Spatial reference cannot be empty")
    }

    // The operations on this geometry's own reference.
    function test_thisWithoutReference_data() {
        return [
            { tag: "buffer", call: function(g) { return g.buffer(1) }, failure: null },
            { tag: "offset", call: function(g) { return g.offset(1) }, failure: null },
            { tag: "simplify", call: function(g) { return g.simplify() }, failure: null },
            { tag: "densify", call: function(g) { return g.densify(1) }, failure: null },
            { tag: "normalizeCentralMeridianOfGeometry", call: function(g) { return g.normalizeCentralMeridianOfGeometry() }, failure: null },
            { tag: "geodesicDensify", call: function(g) { return g.geodesicDensify(1000) }, failure: null },
            { tag: "geodesicLength", call: function(g) { return g.geodesicLength() }, failure: -1 },
            { tag: "geodesicArea", call: function(g) { return g.geodesicArea() }, failure: -1 },
            { tag: "nearestCoordinate", call: function(g, p) { return g.nearestCoordinate(p, false) }, failure: null },
            { tag: "nearestVertex", call: function(g, p) { return g.nearestVertex(p) }, failure: null },
        ]
    }

    function test_thisWithoutReference(data) {
        var g = make("Polygon", polygonJson())
        var point = make("Point", { "x": 1, "y": 1, "spatialReference": { "wkid": 3857 } })
        compare(data.call(g, point), data.failure)
        compare(raised.length, 1)
        compare(raised[0].category, 2)
        compare(raised[0].description, "vexaGeometryPolygon:" + data.tag + ":Spatial reference cannot be empty")
    }

    function test_nearestVerticesRunsOnlyTheFirstCheck() {
        var point = make("Point", { "x": 1, "y": 1 })
        make("Polygon", polygonJson()).nearestVertices(point, 20, 2)
        compare(raised.length, 0)
        var found = make("Polygon", polygonJson(3857)).nearestVertices(point, 20, 2)
        compare(raised.length, 0)
        compare(found.length, 2)
        compare(found[0].vertexIndex, 0)
        compare(found[0].distance, Math.SQRT2)
        compare(found[0].coordinate.spatialReference.wkid, 3857)
    }

    function test_projectTexts() {
        var g = make("Polygon", polygonJson(4326))
        compare(g.project(null), null)
        compare(raised[0].description, "Spatial Reference cannot be empty.")
        var bare = make("Polygon", polygonJson())
        var target = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference { wkid: 3857 }", this)
        compare(bare.project(target), null)
        compare(raised[1].description, "Spatial Reference cannot be empty.")
        var point = make("Point", { "x": 1, "y": 1 })
        compare(point.project(target), null)
        compare(raised[2].description, "Spatial reference cannot be empty")
        compare(raised[2].category, 2)
        var placed = make("Point", { "x": 1, "y": 1, "spatialReference": { "wkid": 4326 } })
        compare(placed.project(null), null)
        compare(raised[3].description, "Spatial reference cannot be empty")
        var projected = placed.project(target)
        compare(projected.objectType, "Point")
        compare(projected.spatialReference.wkid, 3857)
        fuzzyCompare(projected.x, 111319.49079327357, 1e-6)
        var polygon = g.project(target)
        compare(polygon.geometryType, Enums.GeometryTypePolygon)
        compare(polygon.spatialReference.wkid, 3857)
    }

    function test_engineFailuresStayInTheEngine() {
        var g = make("Polygon", polygonJson(3857))
        compare(g.densify(-1), null)
        compare(raised.length, 0)
        compare(TerrixRuntime.geometryEngine.error, "maxSegmentLength cannot be negative.")
        TerrixRuntime.geometryEngine.clearError()
        compare(TerrixRuntime.geometryEngine.error, "")
    }

    // densify asks the engine before it checks the reference: the engine's
    // own refusal is left even when the check then fails.
    function test_densifyChecksAfterTheWork() {
        var bare = make("Polygon", polygonJson())
        compare(bare.densify(-1), null)
        compare(TerrixRuntime.geometryEngine.error, "maxSegmentLength cannot be negative.")
        compare(raised.length, 1)
        compare(raised[0].description, "vexaGeometryPolygon:densify:Spatial reference cannot be empty")
        TerrixRuntime.geometryEngine.clearError()
        compare(bare.buffer(-1), null)
        compare(TerrixRuntime.geometryEngine.error, "")
    }

    function test_workingOperations() {
        var g = make("Polygon", polygonJson(3857))
        var other = make("Polygon", { "rings": [[[5, 5], [5, 15], [15, 15], [15, 5], [5, 5]]], "spatialReference": { "wkid": 3857 } })
        compare(g.calculateArea2D(), 100)
        compare(g.calculateLength2D(), 40)
        compare(g.intersect(other).calculateArea2D(), 25)
        compare(g.join(other).calculateArea2D(), 175)
        compare(g.difference(other).calculateArea2D(), 75)
        compare(g.buffer(1).objectType, "Polygon")
        verify(g.buffer(1).calculateArea2D() > 100)
        verify(!g.disjoint(other))
        verify(g.contains(g.clone()))
        compare(g.clone().objectType, "Polygon")
        compare(g.queryEnvelope().toText(), "Envelope(0, 0, 10, 10) WKID:3857")
        compare(g.toText(), "Geometry=vexaGeometryPolygon Envelope(0, 0, 10, 10) WKID:3857")
        var thin = make("Polyline", { "paths": [[[0.123456789012345678, 1], [2, 3]]] })
        compare(thin.toText(), "Geometry=vexaGeometryPolyline Envelope(0.123456789012346, 1, 2, 3) WKID:-1")
        var far = make("Point", { "x": 20, "y": 10, "spatialReference": { "wkid": 3857 } })
        compare(g.distance(far), 10)
        var nearest = g.nearestCoordinate(far, false)
        compare(nearest.distance, 10)
        compare(nearest.coordinate.x, 10)
        compare(g.nearestVertex(far).vertexIndex, 2)
        compare(raised.length, 0)
    }
}
