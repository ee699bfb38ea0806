import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The route, closest-facility and service-area parameters as scripts use
// them, without any service: defaults, which writes emit, the service
// literals of the enumerations, inputs, attribute parameter values and the
// REST maps.
TestCase {
    id: testCase
    name: "QmlRoutingParameters"

    Component { id: onlineComponent; OnlineRouteTaskParameters {} }
    Component { id: localComponent; LocalRouteTaskParameters {} }
    Component { id: closestComponent; ClosestFacilityTaskParameters {} }
    Component { id: serviceAreaComponent; ServiceAreaTaskParameters {} }
    Component { id: featuresComponent; NAFeaturesAsFeature {} }
    Component { id: layerComponent; NAFeaturesAsLayer {} }
    Component { id: valueComponent; AttributeParameterValue {} }
    Component { id: spatialReferenceComponent; SpatialReference {} }
    Component { id: spyComponent; SignalSpy {} }

    // The warnings the cases expect are written only with the runtime's
    // logging on.
    function initTestCase() {
        TerrixRuntime.loggingEnabled = true
    }

    function cleanupTestCase() {
        TerrixRuntime.loggingEnabled = false
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function parametersOf(kind) {
        var component = { online: onlineComponent, local: localComponent, closest: closestComponent,
                          serviceArea: serviceAreaComponent }[kind]
        return createTemporaryObject(component, testCase)
    }

    // The common settings emit on every write, the same value included, in
    // both modes and on all three kinds.
    function test_commonSettersEmitOnEveryWrite_data() {
        var rows = []
        var values = [["returnZ", true], ["useHierarchy", false], ["outputGeometryPrecision", 0.5],
                      ["outputGeometryPrecisionUnits", Enums.VexaUnitMeters], ["restrictUTurns", Enums.UTurnRestrictionNoBackTrack],
                      ["restrictionAttributeNames", ["Oneway"]], ["impedanceAttributeName", "Minutes"],
                      ["accumulateAttributeNames", ["Meters", "Minutes"]], ["outputLines", Enums.NAOutputLineTrueShape],
                      ["returnPointBarriers", true], ["returnPolylineBarriers", true], ["returnPolygonBarriers", true]]
        var kinds = ["online", "local", "closest", "serviceArea"]
        for (var k = 0; k < kinds.length; ++k)
            for (var i = 0; i < values.length; ++i)
                rows.push({ tag: kinds[k] + " " + values[i][0], kind: kinds[k], property: values[i][0], value: values[i][1] })
        return rows
    }

    function test_commonSettersEmitOnEveryWrite(data) {
        var parameters = parametersOf(data.kind)
        var spy = spyOn(parameters, data.property + "Changed")
        parameters[data.property] = data.value
        parameters[data.property] = data.value
        compare(spy.count, 2)
        compare(parameters[data.property], data.value)
    }

    function test_localDefaultsWhilePending() {
        var local = parametersOf("local")
        compare(local.task, null)
        compare(local.returnZ, false)
        compare(local.useHierarchy, true)
        verify(isNaN(local.outputGeometryPrecision))
        compare(local.outputGeometryPrecisionUnits, 0)
        compare(local.outputGeometryPrecisionUnitsString, "vexaUnknownUnits")
        compare(local.restrictUTurns, 4)
        compare(local.restrictUTurnsString, "default")
        compare(local.outputLines, 4)
        compare(local.outputLinesString, "default")
        compare(local.restrictionAttributeNames, [])
        compare(local.accumulateAttributeNames, [])
        compare(local.impedanceAttributeName, "")
        compare(local.pointBarriers, null)
        compare(local.polylineBarriers, null)
        compare(local.polygonBarriers, null)
        compare(local.stops, null)
        compare(local.returnRoutes, true)
        compare(local.ignoreInvalidLocations, true)
        compare(local.returnDirections, false)
        compare(local.findBestSequence, false)
        compare(local.directionsLengthUnit, Enums.DirectionsLengthUnitKilometers)
        compare(local.directionsLengthUnitString, "vexaNAUKilometers")
        compare(local.directionsLanguage, "")
        verify(isNaN(local.startTime.getTime()), "an invalid start time")
        compare(local.attributeParameterValues.length, 0)
    }

    function test_pendingStringCompanionsMapThePendingValue() {
        var local = parametersOf("local")
        local.restrictUTurns = Enums.UTurnRestrictionNoBackTrack
        compare(local.restrictUTurnsString, "vexaNFSBNoBacktrack")
        local.outputLines = 99
        compare(local.outputLinesString, "")
        local.directionsLengthUnit = Enums.DirectionsLengthUnitServerDefault
        compare(local.directionsLengthUnitString, "default")
        local.outputGeometryPrecisionUnits = Enums.VexaUnitCentimeters
        compare(local.outputGeometryPrecisionUnitsString, "vexaCentimeters")
    }

    function test_stringCompanions_data() {
        return [
            { tag: "u-turns 99", property: "restrictUTurns", value: 99, text: "" },
            { tag: "u-turns server default", property: "restrictUTurns", value: 4, text: "default" },
            { tag: "u-turns dead ends", property: "restrictUTurns", value: 3, text: "vexaNFSBAtDeadEndsAndIntersections" },
            { tag: "lines none", property: "outputLines", value: 0, text: "vexaNAOutputLineNone" },
            { tag: "lines 5", property: "outputLines", value: 5, text: "" },
            { tag: "units decimeters", property: "outputGeometryPrecisionUnits", value: 12, text: "vexaDecimeters" },
            { tag: "units 13", property: "outputGeometryPrecisionUnits", value: 13, text: "" },
            { tag: "length unit feet", property: "directionsLengthUnit", value: 0, text: "vexaNAUFeet" },
            { tag: "length unit 6", property: "directionsLengthUnit", value: 6, text: "default" },
            { tag: "length unit 9", property: "directionsLengthUnit", value: 9, text: "default" },
            { tag: "output type 2", property: "directionsOutputType", value: 2, text: "vexaDOTInstructionsOnly" },
            { tag: "output type 7", property: "directionsOutputType", value: 7, text: "vexaDOTStandard" },
        ]
    }

    function test_stringCompanions(data) {
        var online = parametersOf("online")
        online[data.property] = data.value
        compare(online[data.property + "String"], data.text)
    }

    function test_outSpatialReference() {
        var online = parametersOf("online")
        var spy = spyOn(online, "outSpatialReferenceChanged")
        online.outSpatialReference = createTemporaryObject(spatialReferenceComponent, testCase, { wkid: 3857 })
        var first = online.outSpatialReference
        var second = online.outSpatialReference
        verify(first !== second, "a new wrapper on every read")
        compare(first.wkid, 3857)
        compare(second.wkid, 3857)
        ignoreWarning(new RegExp(".*Null value.*propertyName=outSpatialReference"))
        online.outSpatialReference = null
        compare(spy.count, 2)
        var empty = createTemporaryObject(spatialReferenceComponent, testCase)
        compare(online.outSpatialReference.wkid, empty.wkid)

        var local = parametersOf("local")
        local.outSpatialReference = createTemporaryObject(spatialReferenceComponent, testCase, { wkid: 4326 })
        compare(local.outSpatialReference.wkid, 4326, "kept while pending")
        ignoreWarning(new RegExp(".*Null value.*propertyName=outSpatialReference"))
        local.outSpatialReference = null
        compare(local.outSpatialReference.wkid, empty.wkid)
    }

    function test_barrierInputsReadBackAsNewWrappers_data() {
        return [
            { tag: "online polygon barriers as layer", kind: "online", property: "polygonBarriers", component: layerComponent, type: "NAFeaturesAsLayer" },
            { tag: "local point barriers as features", kind: "local", property: "pointBarriers", component: featuresComponent, type: "NAFeaturesAsFeature" },
            { tag: "online stops", kind: "online", property: "stops", component: featuresComponent, type: "NAFeaturesAsFeature" },
            { tag: "local stops as layer", kind: "local", property: "stops", component: layerComponent, type: "NAFeaturesAsLayer" },
            { tag: "closest facilities", kind: "closest", property: "facilities", component: featuresComponent, type: "NAFeaturesAsFeature" },
            { tag: "closest incidents", kind: "closest", property: "incidents", component: layerComponent, type: "NAFeaturesAsLayer" },
            { tag: "service area facilities", kind: "serviceArea", property: "facilities", component: featuresComponent, type: "NAFeaturesAsFeature" },
            { tag: "service area polyline barriers", kind: "serviceArea", property: "polylineBarriers", component: layerComponent, type: "NAFeaturesAsLayer" },
        ]
    }

    function test_barrierInputsReadBackAsNewWrappers(data) {
        var parameters = parametersOf(data.kind)
        var input = createTemporaryObject(data.component, testCase)
        var spy = spyOn(parameters, data.property + "Changed")
        parameters[data.property] = input
        var read = parameters[data.property]
        verify(read !== input)
        compare(read.objectType, data.type)
        compare(JSON.stringify(read.json), JSON.stringify(input.json))
        verify(parameters[data.property] !== read)
        ignoreWarning(new RegExp(".*Null value.*propertyName=" + data.property))
        parameters[data.property] = null
        ignoreWarning(new RegExp(".*Null value.*propertyName=" + data.property))
        parameters[data.property] = null
        compare(parameters[data.property], null)
        compare(spy.count, 3)
    }

    function test_attributeParameterValues_data() {
        return [ { tag: "online", kind: "online" }, { tag: "pending local", kind: "local" },
                 { tag: "closest", kind: "closest" }, { tag: "service area", kind: "serviceArea" } ]
    }

    function test_attributeParameterValues(data) {
        var parameters = parametersOf(data.kind)
        var spy = spyOn(parameters, "attributeParameterValuesChanged")
        var values = []
        for (var i = 0; i < 3; ++i)
            values.push(createTemporaryObject(valueComponent, testCase, { attributeName: "A" + i, value: "" + i }))
        parameters.attributeParameterValues.push(values[0])
        parameters.attributeParameterValues.push(values[1])
        compare(parameters.attributeParameterValues.length, 2)
        parameters.attributeParameterValues.push(values[2])
        compare(parameters.attributeParameterValues.length, 3)
        compare(parameters.attributeParameterValues[2].attributeName, "A2")
        verify(parameters.attributeParameterValues[2] !== values[2], "a new wrapper of the same value")
        compare(spy.count, 3)
    }

    function test_onlineDirectionsOutputType() {
        var online = parametersOf("online")
        var spy = spyOn(online, "directionsOutputTypeChanged")
        compare(online.directionsOutputType, Enums.DirectionsOutputTypeStandard)
        online.directionsOutputType = 2
        online.directionsOutputType = 2
        compare(spy.count, 1)
        compare(online.directionsLengthUnit, Enums.DirectionsLengthUnitServerDefault)
        compare(online.directionsLengthUnitString, "default")
        compare(online.returnRoutes, true)
    }

    function test_onlineJsonWriteEmitsEverything() {
        var online = parametersOf("online")
        var spies = ["returnZChanged", "stopsChanged", "directionsTimeAttributeNameChanged", "directionsOutputTypeChanged",
                     "polygonBarriersChanged"].map(function(s) { return spyOn(online, s) })
        online.json = {}
        for (var i = 0; i < spies.length; ++i)
            compare(spies[i].count, 1, spies[i].signalName)
    }

    function test_closestFacilityDefaults() {
        var closest = parametersOf("closest")
        compare(closest.facilities, null)
        compare(closest.incidents, null)
        compare(closest.returnDirections, true)
        compare(closest.returnCFRoutes, true)
        compare(closest.returnFacilities, false)
        compare(closest.directionsOutputType, 3)
        compare(closest.directionsLengthUnit, 6)
        verify(isNaN(closest.defaultCutoff))
        compare(closest.defaultTargetFacilityCount, -2147483648)
        compare(closest.travelDirection, 2)
        compare(closest.travelDirectionString, "default")
        compare(closest.timeOfDay, "0")
        compare(closest.timeOfDayUsage, 3)
        compare(closest.timeOfDayUsageString, "default")
        verify(!("defaultCutoff" in closest.json), "an unset cutoff is left out")
        verify(!("defaultTargetFacilityCount" in closest.json), "an unset count is left out")
    }

    function test_closestFacilityComparesBeforeItWrites_data() {
        return [
            { tag: "returnFacilities", property: "returnFacilities", value: true },
            { tag: "returnIncidents", property: "returnIncidents", value: true },
            { tag: "returnCFRoutes", property: "returnCFRoutes", value: false },
            { tag: "returnDirections", property: "returnDirections", value: false },
            { tag: "directionsLanguage", property: "directionsLanguage", value: "de" },
            { tag: "directionsStyleName", property: "directionsStyleName", value: "NA Desktop" },
            { tag: "directionsTimeAttributeName", property: "directionsTimeAttributeName", value: "Minutes" },
            { tag: "directionsOutputType", property: "directionsOutputType", value: 4 },
            { tag: "directionsLengthUnit", property: "directionsLengthUnit", value: 2 },
            { tag: "defaultCutoff", property: "defaultCutoff", value: 12.5 },
            { tag: "defaultTargetFacilityCount", property: "defaultTargetFacilityCount", value: 3 },
            { tag: "travelDirection", property: "travelDirection", value: 1 },
            { tag: "timeOfDayUsage", property: "timeOfDayUsage", value: 0 },
            { tag: "timeOfDay", property: "timeOfDay", value: "1700000000000" },
        ]
    }

    function test_closestFacilityComparesBeforeItWrites(data) {
        var closest = parametersOf("closest")
        var spy = spyOn(closest, data.property + "Changed")
        closest[data.property] = closest[data.property]
        compare(spy.count, data.property === "defaultCutoff" ? 1 : 0, "NaN is always a change")
        closest[data.property] = data.value
        closest[data.property] = data.value
        compare(closest[data.property], data.value)
        compare(spy.count, data.property === "defaultCutoff" ? 2 : 1)
    }

    function test_closestFacilityNaNCutoffAlwaysEmits() {
        var closest = parametersOf("closest")
        var spy = spyOn(closest, "defaultCutoffChanged")
        closest.defaultCutoff = NaN
        closest.defaultCutoff = NaN
        compare(spy.count, 2)
    }

    function test_timeOfDayText_data() {
        return [
            { tag: "closest decimal", kind: "closest", value: "-1234567890123", read: "-1234567890123" },
            { tag: "closest text", kind: "closest", value: "abc", read: "0" },
            { tag: "closest digits beyond 64 bits", kind: "closest", value: "9".repeat(100000), read: "0" },
            { tag: "service area decimal", kind: "serviceArea", value: "42", read: "42" },
            { tag: "service area text", kind: "serviceArea", value: "abc", read: "0" },
        ]
    }

    function test_timeOfDayText(data) {
        var parameters = parametersOf(data.kind)
        var spy = spyOn(parameters, "timeOfDayChanged")
        parameters.timeOfDay = data.value
        compare(parameters.timeOfDay, data.read)
        // "abc" differs from "0" as text: written, stored as 0, and the
        // signal goes; then "0" is the same text.
        compare(spy.count, 1)
        parameters.timeOfDay = data.read
        compare(spy.count, 1)
    }

    function test_closestFacilityLiterals_data() {
        return [
            { tag: "travel from", property: "travelDirection", value: 0, text: "vexaNATravelDirectionFromFacility" },
            { tag: "travel to", property: "travelDirection", value: 1, text: "vexaNATravelDirectionToFacility" },
            { tag: "travel 3", property: "travelDirection", value: 3, text: "" },
            { tag: "usage start", property: "timeOfDayUsage", value: 0, text: "vexaNATimeOfDayUseAsStartTime" },
            { tag: "usage end", property: "timeOfDayUsage", value: 1, text: "vexaNATimeOfDayUseAsEndTime" },
            { tag: "usage not used", property: "timeOfDayUsage", value: 2, text: "vexaNATimeOfDayNotUsed" },
            { tag: "usage 3", property: "timeOfDayUsage", value: 3, text: "default" },
            { tag: "usage 9", property: "timeOfDayUsage", value: 9, text: "default" },
            { tag: "usage negative", property: "timeOfDayUsage", value: -1, text: "default" },
            { tag: "output type 9", property: "directionsOutputType", value: 9, text: "vexaDOTStandard" },
            { tag: "output type negative", property: "directionsOutputType", value: -2, text: "vexaDOTStandard" },
            { tag: "length unit yards", property: "directionsLengthUnit", value: 5, text: "vexaNAUYards" },
            { tag: "length unit 6", property: "directionsLengthUnit", value: 6, text: "default" },
            { tag: "length unit negative", property: "directionsLengthUnit", value: -1, text: "default" },
        ]
    }

    function test_closestFacilityLiterals(data) {
        var closest = parametersOf("closest")
        closest[data.property] = data.value
        compare(closest[data.property + "String"], data.text)
    }

    function test_closestFacilityJsonWriteEmitsEverything() {
        var closest = parametersOf("closest")
        var spies = ["returnZChanged", "polygonBarriersChanged", "facilitiesChanged", "timeOfDayUsageChanged"].map(function(s) {
            return spyOn(closest, s)
        })
        closest.json = { defaultCutoffValue: 15, facilityCount: 2 }
        compare(closest.defaultCutoff, 15)
        compare(closest.defaultTargetFacilityCount, 2)
        for (var i = 0; i < spies.length; ++i)
            compare(spies[i].count, 1, spies[i].signalName)
    }

    function test_serviceAreaDefaults() {
        var area = parametersOf("serviceArea")
        compare(area.facilities, null)
        compare(area.defaultBreaks, [])
        compare(area.excludeSourcesFromPolygons, [])
        var flags = ["mergeSimilarPolygonRanges", "overlapLines", "overlapPolygons", "splitLinesAtBreaks",
                     "splitPolygonsAtBreaks", "trimOuterPolygon", "isReturnFacilities"]
        for (var i = 0; i < flags.length; ++i)
            compare(area[flags[i]], false, flags[i])
        compare(area.outputPolygons, 3)
        compare(area.outputPolygonsString, "default")
        verify(isNaN(area.trimPolygonDistance))
        compare(area.trimPolygonDistanceUnits, 0)
        compare(area.trimPolygonDistanceUnitsString, "vexaUnknownUnits")
        compare(area.timeOfDay, "0")
        compare(area.travelDirection, 2)
        compare(area.travelDirectionString, "default")
    }

    function test_serviceAreaSetters() {
        var area = parametersOf("serviceArea")
        var distanceSpy = spyOn(area, "trimPolygonDistanceChanged")
        area.trimPolygonDistance = 5
        area.trimPolygonDistance = 5
        compare(distanceSpy.count, 1)
        area.trimPolygonDistance = NaN
        area.trimPolygonDistance = NaN
        compare(distanceSpy.count, 3)

        var polygonsSpy = spyOn(area, "outputPolygonsChanged")
        area.outputPolygons = 1
        compare(area.outputPolygonsString, "vexaNAOutputPolygonSimplified")
        area.outputPolygons = 7
        compare(area.outputPolygonsString, "")
        compare(polygonsSpy.count, 2)

        var breaksSpy = spyOn(area, "defaultBreaksChanged")
        area.defaultBreaks = [5, 10]
        area.defaultBreaks = [5, 10]
        compare(breaksSpy.count, 1)
        area.defaultBreaks = [10, 5]
        compare(breaksSpy.count, 2, "breaks compare by order")
        compare(area.defaultBreaks, [10, 5])

        var unitsSpy = spyOn(area, "trimPolygonDistanceUnitsChanged")
        area.trimPolygonDistanceUnits = Enums.VexaUnitMeters
        area.trimPolygonDistanceUnits = Enums.VexaUnitMeters
        compare(unitsSpy.count, 1)
        compare(area.trimPolygonDistanceUnitsString, "vexaMeters")
    }

    // An unset switch is not false: writing false stores it, so that the
    // request asks the service for false.
    function test_serviceAreaThreeStateSwitches_data() {
        return [ { tag: "mergeSimilarPolygonRanges" }, { tag: "overlapLines" }, { tag: "overlapPolygons" },
                 { tag: "splitLinesAtBreaks" }, { tag: "splitPolygonsAtBreaks" }, { tag: "trimOuterPolygon" } ]
    }

    function test_serviceAreaThreeStateSwitches(data) {
        var area = parametersOf("serviceArea")
        var spy = spyOn(area, data.tag + "Changed")
        verify(!(data.tag in area.json), "unset is not sent")
        area[data.tag] = false
        compare(spy.count, 1)
        compare(area.json[data.tag], false)
        area[data.tag] = false
        compare(spy.count, 1)
        area[data.tag] = true
        area[data.tag] = true
        compare(spy.count, 2)
        compare(area[data.tag], true)
        compare(area.json[data.tag], true)
    }

    function test_serviceAreaJsonWriteEmitsEverything() {
        var area = parametersOf("serviceArea")
        var spies = ["returnZChanged", "attributeParameterValuesChanged", "facilitiesChanged", "travelDirectionChanged",
                     "isReturnFacilitiesChanged"].map(function(s) { return spyOn(area, s) })
        area.json = { defaultBreaks: [1, 2] }
        compare(area.defaultBreaks, [1, 2])
        for (var i = 0; i < spies.length; ++i)
            compare(spies[i].count, 1, spies[i].signalName)
    }

    function test_jsonMapsOfWrongKinds_data() {
        var wrong = { returnZ: "x", defaultBreaks: "a,b", defaultCutoffValue: [1], facilityCount: {}, timeOfDay: "abc",
                      travelDirection: 5, outputPolygons: [], stops: 7, facilities: "none", attributeParameterValues: 3,
                      overlapLines: "yes", trimPolygonDistance: {}, directionsLengthUnits: null }
        return [ { tag: "online", kind: "online", map: wrong }, { tag: "closest", kind: "closest", map: wrong },
                 { tag: "service area", kind: "serviceArea", map: wrong } ]
    }

    function test_jsonMapsOfWrongKinds(data) {
        var parameters = parametersOf(data.kind)
        parameters.json = data.map
        compare(typeof parameters.returnZ, "boolean")
        compare(typeof parameters.json, "object")
        compare(parameters.restrictUTurnsString, "default")
        if (data.kind !== "online")
            compare(parameters.timeOfDay, "0")
    }
}
