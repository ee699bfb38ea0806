import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0
import "oracle_cases.js" as Oracle

// The QML geometries against GEOS, PROJ and GeographicLib on the cases
// geometry_oracle_cases wrote: every case must agree.
TestCase {
    name: "GeometryOracles"

    function typeOf(json) {
        return json.rings ? "Polygon" : json.paths ? "Polyline" : "Point"
    }

    function fromJson(json) {
        var g = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; " + typeOf(json) + " {}", this)
        g.json = json
        return g
    }

    function near(actual, expected, relative) {
        return Math.abs(actual - expected) <= relative * Math.max(1, Math.abs(expected))
    }

    function areaOf(g) {
        return g === null ? 0 : g.calculateArea2D()
    }

    function test_planarMeasuresRelationsAndOverlays() {
        compare(Oracle.planar.length, 200)
        var failures = []
        Oracle.planar.forEach(function(c, i) {
            var a = fromJson(c.a)
            var b = fromJson(c.b)
            var tag = i + " " + c.wkt[0] + " / " + c.wkt[1]
            if (!near(Math.abs(a.calculateArea2D()), c.area[0], 1e-9) || !near(Math.abs(b.calculateArea2D()), c.area[1], 1e-9))
                failures.push(tag + ": area " + a.calculateArea2D() + " " + c.area[0])
            if (!near(a.calculateLength2D(), c.length[0], 1e-9) || !near(b.calculateLength2D(), c.length[1], 1e-9))
                failures.push(tag + ": length " + a.calculateLength2D() + " " + c.length[0])
            if (!near(a.distance(b), c.distance, 1e-9))
                failures.push(tag + ": distance " + a.distance(b) + " " + c.distance)
            ;["disjoint", "contains", "crosses", "equals", "touches", "within"].forEach(function(relation) {
                if (a[relation](b) !== c[relation])
                    failures.push(tag + ": " + relation + " " + a[relation](b))
            })
            var overlays = [["intersect", "intersectArea"], ["difference", "differenceArea"], ["join", "joinArea"]]
            overlays.forEach(function(o) {
                var area = Math.abs(areaOf(a[o[0]](b)))
                if (!near(area, c[o[1]], 1e-7))
                    failures.push(tag + ": " + o[0] + " area " + area + " " + c[o[1]])
            })
        })
        compare(failures, [])
    }

    function test_projections() {
        compare(Oracle.projections.length, 300)
        var engine = TerrixRuntime.geometryEngine
        var failures = []
        // The engine's transverse Mercator series is good to a few micrometres
        // within 3 degrees of the zone's meridian (PROJ's to nanometres; the
        // cases keep to that band), the Mercators to 1e-8 m.
        var tolerance = { 3857: 1e-6, 3395: 1e-6, 32611: 5e-6 }
        var worst = {}
        var targets = {}
        var owner = this
        Oracle.projections.forEach(function(c) {
            if (!targets[c.wkid])
                targets[c.wkid] = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference { wkid: " + c.wkid + " }", owner)
            var target = targets[c.wkid]
            var projected = engine.project(c.x, c.y, target)
            var point = fromJson({ "x": c.x, "y": c.y, "spatialReference": { "wkid": 4326 } })
            var moved = point.project(target)
            ;[projected, moved].forEach(function(p) {
                var gap = Math.sqrt(Math.pow(p.x - c.px, 2) + Math.pow(p.y - c.py, 2))
                worst[c.wkid] = Math.max(worst[c.wkid] || 0, gap)
                if (!(gap <= tolerance[c.wkid]))
                    failures.push(c.wkid + " (" + c.x + ", " + c.y + "): " + gap + " m")
                if (p.spatialReference.wkid !== c.wkid)
                    failures.push(c.wkid + ": reference " + p.spatialReference.wkid)
            })
        })
        console.log("worst projection gaps (m)", JSON.stringify(worst))
        compare(failures, [])
    }

    function angleGap(a, b) {
        var d = Math.abs(a - b) % 360
        return Math.min(d, 360 - d)
    }

    function test_geodesicDistances() {
        var metres = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; LinearUnit {}", this)
        var failures = []
        Oracle.distances.forEach(function(c) {
            var one = fromJson({ "x": c.x1, "y": c.y1, "spatialReference": { "wkid": 4326 } })
            var two = fromJson({ "x": c.x2, "y": c.y2, "spatialReference": { "wkid": 4326 } })
            var r = one.geodesicDistance(two, metres)
            if (!near(r.distance, c.distance, 1e-9) || angleGap(r.azimuthFrom1To2, c.azimuth12) > 1e-9 * 360
                    || angleGap(r.azimuthFrom2To1, c.azimuth21) > 1e-9 * 360)
                failures.push(JSON.stringify(c) + " " + r.distance + " " + r.azimuthFrom1To2 + " " + r.azimuthFrom2To1)
        })
        compare(failures, [])
    }

    function test_geodesicLengthsAndAreas() {
        var failures = []
        var worst = 0
        Oracle.lines.forEach(function(c) {
            var length = fromJson(c.json).geodesicLength()
            if (!near(length, c.length, 1e-9))
                failures.push("length " + length + " " + c.length + " " + JSON.stringify(c.json))
        })
        Oracle.areas.forEach(function(c) {
            var area = fromJson(c.json).geodesicArea()
            worst = Math.max(worst, Math.abs(area - c.area) / c.area)
            // The engine's ellipsoidal area series holds about 3e-9.
            if (!(Math.abs(area - c.area) <= 5e-9 * c.area))
                failures.push("area " + area + " " + c.area)
            var perimeter = fromJson(c.json).geodesicLength()
            if (!near(perimeter, c.perimeter, 1e-9))
                failures.push("perimeter " + perimeter + " " + c.perimeter)
        })
        console.log("worst relative area gap", worst)
        compare(failures, [])
    }
}
