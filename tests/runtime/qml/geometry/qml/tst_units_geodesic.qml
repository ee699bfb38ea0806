import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Units and their catalogues, and the geodesic parameter and result values.
TestCase {
    name: "UnitsAndGeodesicValues"

    function initTestCase() {
        // Each engine's set-up switches logging off; the singleton outlives
        // the engines and would take a plain true as no change.
        TerrixRuntime.loggingEnabled = false
        TerrixRuntime.loggingEnabled = true
    }

    function create(text) {
        return Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; " + text, this)
    }

    function test_unitDefaultsAndConversions() {
        var metre = create("LinearUnit {}")
        compare(metre.wkid, 9001)
        compare(metre.unitType, Enums.UnitTypeLinear)
        compare(create("AngularUnit {}").wkid, 9101)
        compare(create("AreaUnit {}").wkid, 109404)
        var km = create("LinearUnit { wkid: Enums.LinearUnitCodeKilometer }")
        compare(metre.convertUnits(1, km), 1000)
        compare(metre.convertUnits(5, null), 0)
        compare(km.conversionFactor(metre), 1000)
        compare(km.conversionFactor(null), 0)
        compare(km.conversionFactor(create("AngularUnit {}")), 0)
        compare(km.convertToMeters(2), 2000)
        compare(km.convertFromMeters(500), 0.5)
        compare(km.unitToBaseFactor(), 1000)
        fuzzyCompare(create("AngularUnit { wkid: Enums.AngularUnitCodeDegree }").convertToRadians(180), Math.PI, 1e-12)
        compare(create("AreaUnit { wkid: Enums.AreaUnitCodeHectare }").convertToSquareMeters(1), 10000)
        verify(km.name.length > 0 && km.abbreviation.length > 0)
    }

    function test_wkidWrites() {
        var unit = create("LinearUnit {}")
        var changes = 0
        unit.wkidChanged.connect(function() { ++changes })
        unit.wkid = 9001
        compare(changes, 0)
        unit.wkid = Enums.LinearUnitCodeFoot
        compare(changes, 1)
        fuzzyCompare(unit.baseFactor, 0.3048, 1e-12)
        // An angular code makes a unit of its own kind: to linear units it
        // converts as 0.
        unit.wkid = Enums.AngularUnitCodeDegree
        compare(unit.unitType, Enums.UnitTypeAngular)
        compare(unit.conversionFactor(create("LinearUnit {}")), 0)
        // A code the engine has no unit for keeps the unit, unsignalled.
        changes = 0
        unit.wkid = 12345
        unit.wkid = -1
        unit.wkid = 2147483647
        compare(changes, 0)
        compare(unit.wkid, Enums.AngularUnitCodeDegree)
    }

    function test_catalogues() {
        var engine = TerrixRuntime.geometryEngine
        compare(engine.angularUnits.length, 10)
        compare(engine.areaUnits.length, 61)
        compare(engine.linearUnits.length, 57)
        compare(engine.angularUnits[0].wkid, Enums.AngularUnitCodeRadian)
        compare(engine.angularUnits[9].wkid, Enums.AngularUnitCodeMil6400)
        compare(engine.areaUnits[0].wkid, Enums.AreaUnitCodeHectare)
        compare(engine.areaUnits[60].wkid, Enums.AreaUnitCodeSquareKm150)
        compare(engine.linearUnits[0].wkid, Enums.LinearUnitCodeMeter)
        compare(engine.linearUnits[56].wkid, Enums.LinearUnitCodeKm150)
        verify(engine.linearUnits[3] === engine.linearUnits[3])
        for (var i = 1; i < engine.areaUnits.length; ++i)
            verify(engine.areaUnits[i].wkid > engine.areaUnits[i - 1].wkid)
        for (var j = 0; j < engine.linearUnits.length; ++j)
            compare(engine.linearUnits[j].unitType, Enums.UnitTypeLinear)
    }

    function test_parameterDefaults_data() {
        return [
            { tag: "sector", type: "GeodesicSectorParameters",
              doubles: ["semiAxis1Length", "semiAxis2Length", "axisDirection", "startDirection", "sectorAngle", "maxSegmentLength"] },
            { tag: "ellipse", type: "GeodesicEllipseParameters",
              doubles: ["semiAxis1Length", "semiAxis2Length", "axisDirection", "maxSegmentLength"] },
        ]
    }

    function test_parameterDefaults(data) {
        var p = create(data.type + " {}")
        verify(isNaN(p.center.x))
        compare(p.geometryType, Enums.GeometryTypePolygon)
        compare(p.unit.objectType, "LinearUnit")
        compare(p.unit.wkid, 9001)
        data.doubles.forEach(function(name) {
            verify(isNaN(p[name]), name)
            var count = 0
            p[name + "Changed"].connect(function() { ++count })
            p[name] = 5
            p[name] = 5
            compare(count, 1, name)
            p[name] = NaN
            p[name] = NaN
            compare(count, 3, name)
        })
        var centreChanges = 0, unitChanges = 0
        p.centerChanged.connect(function() { ++centreChanges })
        p.unitChanged.connect(function() { ++unitChanges })
        ignoreWarning(/propertyName=center/)
        p.center = null
        ignoreWarning(/propertyName=unit/)
        p.unit = null
        compare([centreChanges, unitChanges], [1, 1])
        compare(p.unit, null)
        var km = create("LinearUnit { wkid: Enums.LinearUnitCodeKilometer }")
        p.unit = km
        var read = p.unit
        verify(read !== km)
        read.wkid = 9001
        compare(p.unit.wkid, Enums.LinearUnitCodeKilometer)
    }

    function test_ellipseWithEqualAxesIsACircle() {
        var p = create("GeodesicEllipseParameters { semiAxis1Length: 50000; semiAxis2Length: 50000; axisDirection: 0; maxSegmentLength: 5000 }")
        p.center = create("Point { x: 10; y: 50; spatialReference: SpatialReference { wkid: 4326 } }")
        var ring = TerrixRuntime.geometryEngine.createGeodesicEllipse(p)
        compare(ring.objectType, "Polygon")
        verify(ring.pointCount > 60)
        compare(TerrixRuntime.geometryEngine.createGeodesicEllipse(null), null)
        var sector = create("GeodesicSectorParameters { semiAxis1Length: 1000; semiAxis2Length: 1000; axisDirection: 0; startDirection: 0; sectorAngle: 90; maxSegmentLength: 100 }")
        sector.center = p.center
        compare(TerrixRuntime.geometryEngine.createGeodesicSector(sector).objectType, "Polygon")
        compare(TerrixRuntime.geometryEngine.createGeodesicSector(null), null)
    }

    function test_distanceResultDefaults() {
        var r = create("GeodesicDistanceResult {}")
        verify(isNaN(r.distance) && isNaN(r.azimuthFrom1To2) && isNaN(r.azimuthFrom2To1))
        compare(r.unit, null)
        var found = create("Proximity2DResult {}")
        compare(found.vertexIndex, -1)
        compare(found.distance, 0)
        verify(isNaN(found.coordinate.x))
        verify(found.coordinate !== found.coordinate)
    }

    function test_codeConversions() {
        var engine = TerrixRuntime.geometryEngine
        var names = ["vexaUnknownUnits", "vexaInches", "vexaPoints", "vexaFeet", "vexaYards", "vexaMiles",
                     "vexaNauticalMiles", "vexaMillimeters", "vexaCentimeters", "vexaMeters", "vexaKilometers",
                     "vexaDecimalDegrees", "vexaDecimeters"]
        for (var i = 0; i < names.length; ++i) {
            compare(engine.stringToVexaUnit(names[i]), i)
            compare(engine.vexaUnitToString(i), names[i])
        }
        compare(engine.stringToVexaUnit("vexameters"), 0)
        compare(engine.stringToVexaUnit("VexaMeters"), 0)
        compare(engine.stringToVexaUnit(""), 0)
        compare([0, 256, 512, 4352, 4608].map(engine.intToMgrsConversionMode), [0, 1, 2, 3, 4])
        compare(engine.intToMgrsConversionMode(300), Enums.MgrsConversionModeAutomatic)
        compare(engine.intToMgrsConversionMode(-1), Enums.MgrsConversionModeAutomatic)
        compare([0, 1, 2, 3, 4].map(function(m) { return engine.mgrsConversionModeToInt(m) }), [0, 256, 512, 4352, 4608])
        compare(engine.mgrsConversionModeToInt(5), -1)
        compare(engine.mgrsConversionModeToInt(-1), -1)
        var p = engine.project(-117, 34, create("SpatialReference { wkid: 3857 }"))
        compare(p.spatialReference.wkid, 3857)
        compare(engine.project(1, 2, null), null)
    }
}
