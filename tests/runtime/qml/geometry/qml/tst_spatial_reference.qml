import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Spatial references: the empty defaults, which writes compare, the JSON
// form and the military grid.
TestCase {
    name: "SpatialReferences"

    function initTestCase() {
        // Each engine's set-up switches logging off; the singleton outlives
        // the engines and would take a plain true as no change.
        TerrixRuntime.loggingEnabled = false
        TerrixRuntime.loggingEnabled = true
    }

    function newReference(text) {
        var sr = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference {" + (text || "") + "}", this)
        return sr
    }

    function record(sr) {
        var log = []
        sr.spatialReferenceChanged.connect(function() { log.push("spatialReferenceChanged") })
        sr.objectChanged.connect(function() { log.push("objectChanged") })
        return log
    }

    function test_emptyDefaults() {
        var sr = newReference()
        compare(sr.wkid, -1)
        compare(sr.wkt, "")
        compare(sr.latestWkid, -1)
        compare(sr.oldWkid, -1)
        verify(isNaN(sr.tolerance))
        verify(!sr.isPannable && !sr.isWgs84 && !sr.isAnyWebMercator)
        compare(sr.coordinateSystemType, Enums.SpatialReferenceTypeLocal)
        compare(sr.unit, null)
        compare(sr.gcs.objectType, "SpatialReference")
        compare(sr.gcs.wkid, -1)
        compare(sr.pannableExtent.objectType, "Envelope")
        verify(isNaN(sr.pannableExtent.width))
        ignoreWarning(/Conversion to JSON is not supported for "SpatialReference"/)
        compare(sr.json, {})
    }

    function test_writesAndTheirSignals() {
        var sr = newReference()
        var log = record(sr)
        sr.wkid = 4326
        compare(log, ["spatialReferenceChanged", "objectChanged"])
        verify(sr.isWgs84)
        compare(sr.coordinateSystemType, Enums.SpatialReferenceTypeGeographic)
        sr.wkid = 4326
        compare(log.length, 2)
        sr.wkt = sr.wkt
        compare(log.length, 2)
        var unit = sr.unit
        compare(unit.objectType, "AngularUnit")
        compare(unit.wkid, Enums.AngularUnitCodeDegree)
        verify(sr.unit !== sr.unit)
        sr.json = { "wkid": 3857 }
        compare(log.length, 4)
        sr.json = { "wkid": 3857 }
        compare(log.length, 6)
        compare(sr.json.wkid, 3857)
        sr.unit = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; LinearUnit { wkid: Enums.LinearUnitCodeFoot }", this)
        compare(log.length, 8)
        compare(sr.unit.wkid, Enums.LinearUnitCodeFoot)
        sr.unit = null
        compare(log.length, 10)
        compare(sr.wkid, -1)
        compare(sr.unit, null)
    }

    function test_jsonUsesTheIdBeforeTheText() {
        var sr = newReference("wkid: 3857")
        var text = sr.wkt
        var other = newReference()
        other.json = { "wkid": 4326, "wkt": text }
        compare(other.wkid, 4326)
        other.json = { "wkt": text }
        compare(other.wkt, text)
        other.json = {}
        compare(other.wkid, -1)
        other.json = { "wkid": 123456789 }
        compare(other.wkid, -1)
    }

    function test_webMercatorByTheLatestId() {
        verify(newReference("wkid: 102100").isAnyWebMercator)
        compare(newReference("wkid: 102100").latestWkid, 3857)
        verify(newReference("wkid: 3857").isAnyWebMercator)
        verify(!newReference("wkid: 4326").isAnyWebMercator)
        compare(newReference("wkid: 3857").gcs.wkid, 4326)
        var pannable = newReference("wkid: 3857")
        verify(pannable.isPannable)
        compare(pannable.pannableExtent.spatialReference.wkid, 3857)
        verify(pannable.extendedWkt(0).length > 0)
    }

    function test_militaryGrid() {
        var sr = newReference("wkid: 4326")
        compare(sr.toMilitaryGrid(Enums.MgrsConversionModeAutomatic, 5, false, true, null), "")
        var p = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Point { x: -117.195; y: 34.057 }", this)
        var text = sr.toMilitaryGrid(Enums.MgrsConversionModeAutomatic, 5, false, false, p)
        verify(/^11S/.test(text))
        var back = sr.fromMilitaryGrid(text, Enums.MgrsConversionModeAutomatic)
        verify(Math.abs(back.x + 117.195) < 1e-4)
        compare(back.spatialReference.wkid, 4326)
        compare(newReference().fromMilitaryGrid(text, Enums.MgrsConversionModeAutomatic), null)
        compare(newReference().toMilitaryGrid(Enums.MgrsConversionModeAutomatic, 5, false, true, p), "")
        compare(sr.fromMilitaryGrid("not a grid", Enums.MgrsConversionModeAutomatic), null)
        compare(sr.fromMilitaryGrid("", Enums.MgrsConversionModeOldStyle), null)
    }
}
