import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The inputs of a solve and the network's description as scripts use them:
// graphics and stops in feature inputs, layer inputs, stop properties,
// attribute parameter values and the description's fixed lists.
TestCase {
    id: testCase
    name: "QmlRoutingInputs"

    Component { id: featuresComponent; NAFeaturesAsFeature {} }
    Component { id: layerComponent; NAFeaturesAsLayer {} }
    Component { id: stopComponent; StopGraphic {} }
    Component { id: graphicComponent; Graphic {} }
    Component { id: valueComponent; AttributeParameterValue {} }
    Component { id: descriptionComponent; NetworkDescription {} }
    Component { id: costComponent; CostAttribute {} }
    Component { id: restrictionComponent; RestrictionAttribute {} }
    Component { id: parameterComponent; AttributeParameter {} }
    Component { id: pointComponent; Point {} }
    Component { id: filterComponent; SpatialFilter {} }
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

    function pointMap(x, y) {
        return { geometry: { x: x, y: y, spatialReference: { wkid: 4326 } }, attributes: { Name: "p" + x } }
    }

    function test_featureListsFollowTheMethods() {
        var features = createTemporaryObject(featuresComponent, testCase)
        var spy = spyOn(features, "featuresChanged")
        // Listed wrappers belong to the program: the test case keeps the
        // stop as its child rather than destroy it.
        var stop = stopComponent.createObject(testCase)
        features.addFeature(stop)
        var before = features.features[0]
        features.addFeature(pointMap(1, 2))
        compare(spy.count, 2)
        var after = features.features
        compare(after.length, 2)
        verify(after[0] === stop, "the stop's own registered wrapper")
        verify(before === stop)
        compare(after[0].objectType, "StopGraphic")
        compare(after[1].objectType, "Graphic")
        compare(after[1].geometry.x, 1)

        features.addFeatures([pointMap(3, 4), stop])
        compare(features.features.length, 4)
        compare(spy.count, 3)
        features.setFeatures([pointMap(5, 6)])
        compare(features.features.length, 1)
        compare(features.features[0].geometry.x, 5)
        compare(spy.count, 4)
        features.clearFeatures()
        compare(features.features.length, 0)
        compare(spy.count, 5)
    }

    function test_valuesThatGiveNoGraphicAreLeftOut_data() {
        return [
            { tag: "number", call: function(f) { f.addFeature(42) } },
            { tag: "text", call: function(f) { f.addFeature("stop") } },
            { tag: "null", call: function(f) { f.addFeature(null) } },
            { tag: "array to addFeature", call: function(f) { f.addFeature([1, 2]) } },
            { tag: "list of non-graphics", call: function(f) { f.addFeatures([1, "x", null, true]) } },
            { tag: "set to a number", call: function(f) { f.setFeatures(7) }, quiet: true },
            { tag: "a non-graphic object", call: function(f) { f.addFeature(spyOn(f, "urlChanged")) } },
        ]
    }

    function test_valuesThatGiveNoGraphicAreLeftOut(data) {
        var features = createTemporaryObject(featuresComponent, testCase)
        var spy = spyOn(features, "featuresChanged")
        if (!data.quiet)
            ignoreWarning(new RegExp(".*Unknown.*"))
        data.call(features)
        compare(features.features.length, 0)
        compare(spy.count, 1)
    }

    function test_featureSwitchesCompareBeforeTheyWrite_data() {
        return [
            { tag: "url", property: "url", initial: "", other: "http://127.0.0.1/stops" },
            { tag: "hasZ", property: "hasZ", initial: false, other: true },
            { tag: "doNotLocateOnRestrictedElements", property: "doNotLocateOnRestrictedElements", initial: false, other: true },
            { tag: "compressedRequest", property: "compressedRequest", initial: false, other: true },
        ]
    }

    function test_featureSwitchesCompareBeforeTheyWrite(data) {
        var features = createTemporaryObject(featuresComponent, testCase)
        var spy = spyOn(features, data.property + "Changed")
        compare(features[data.property], data.initial)
        features[data.property] = data.initial
        compare(spy.count, 0)
        features[data.property] = data.other
        features[data.property] = data.other
        compare(spy.count, 1)
        compare(features[data.property], data.other)
    }

    function test_jsonOfFeaturesIsThePublicText() {
        var features = createTemporaryObject(featuresComponent, testCase)
        features.addFeature(pointMap(1, 2))
        compare(features.json.type, "features")
        compare(features.json.features.length, 1)
        var layer = createTemporaryObject(layerComponent, testCase)
        layer.layerName = "Stops"
        compare(layer.json.type, "layer")
        compare(layer.json.layerName, "Stops")
    }

    function test_layerInputs() {
        var layer = createTemporaryObject(layerComponent, testCase)
        var nameSpy = spyOn(layer, "layerNameChanged")
        var whereSpy = spyOn(layer, "whereChanged")
        compare(layer.layerName, "")
        compare(layer.where, "")
        layer.layerName = "Barriers"
        layer.layerName = "Barriers"
        layer.where = "1=1"
        layer.where = "1=1"
        compare(nameSpy.count, 1)
        compare(whereSpy.count, 1)
        compare(layer.layerName, "Barriers")
        compare(layer.where, "1=1")
    }

    function test_layerSpatialFilter() {
        var layer = createTemporaryObject(layerComponent, testCase)
        var spy = spyOn(layer, "spatialFilterChanged")
        var filter = createTemporaryObject(filterComponent, testCase, { spatialRelationship: Enums.SpatialRelationshipTouches })
        layer.spatialFilter = filter
        layer.spatialFilter = filter
        compare(spy.count, 2, "always emits")
        var first = layer.spatialFilter
        var second = layer.spatialFilter
        verify(first !== second, "a new filter on every read")
        verify(first !== filter)
        compare(first.spatialRelationship, Enums.SpatialRelationshipTouches)
        compare(second.spatialRelationship, Enums.SpatialRelationshipTouches)
        ignoreWarning(new RegExp(".*Null value.*propertyName=spatialFilter"))
        layer.spatialFilter = null
        compare(spy.count, 3)
        compare(layer.spatialFilter.spatialRelationship, createTemporaryObject(filterComponent, testCase).spatialRelationship)
    }

    function test_stopProperties_data() {
        return [
            { tag: "name", property: "name", value: "Depot", read: "Depot", empty: "" },
            { tag: "route name", property: "routeName", value: "Route 1", read: "Route 1", empty: "" },
            { tag: "sequence", property: "sequence", value: 3, read: 3, empty: 0 },
            { tag: "time window start", property: "timeWindowStart", value: "1700000000000", read: "1700000000000", empty: "0" },
            { tag: "time window end", property: "timeWindowEnd", value: "-5", read: "0", empty: "0" },
            { tag: "time window text", property: "timeWindowStart", value: "abc", read: "0", empty: "0" },
            { tag: "time window beyond 64 bits", property: "timeWindowEnd", value: "99999999999999999999", read: "0", empty: "0" },
        ]
    }

    function test_stopProperties(data) {
        var stop = createTemporaryObject(stopComponent, testCase)
        var spy = spyOn(stop, data.property + "Changed")
        compare(stop[data.property], data.empty)
        stop[data.property] = data.value
        stop[data.property] = data.value
        compare(spy.count, 2, "stop properties emit on every write")
        compare(stop[data.property], data.read)
    }

    function test_stopTimeWindowOfManyDigits() {
        var stop = createTemporaryObject(stopComponent, testCase)
        stop.timeWindowStart = "9".repeat(100000)
        compare(stop.timeWindowStart, "0")
    }

    function test_stopCloneAndGeometry() {
        var stop = createTemporaryObject(stopComponent, testCase)
        stop.name = "A"
        stop.sequence = 2
        stop.geometry = createTemporaryObject(pointComponent, testCase, { x: 10, y: 20 })
        compare(stop.geometry.x, 10)
        var copy = stop.clone()
        verify(copy !== stop)
        compare(copy.objectType, "StopGraphic")
        compare(copy.name, "A")
        compare(copy.sequence, 2)
        compare(copy.geometry.x, 10)
        copy.name = "B"
        compare(stop.name, "A", "the clone is independent")
    }

    function test_stopJsonOutsideALayerEmitsEverything() {
        var stop = createTemporaryObject(stopComponent, testCase)
        var spies = ["nameChanged", "sequenceChanged", "geometryChanged", "timeWindowEndChanged"].map(function(s) {
            return spyOn(stop, s)
        })
        stop.json = { geometry: { x: 1, y: 2 }, attributes: { Name: "From JSON", Sequence: 4 } }
        compare(stop.name, "From JSON")
        compare(stop.sequence, 4)
        for (var i = 0; i < spies.length; ++i)
            verify(spies[i].count >= 1, spies[i].signalName)
    }

    function test_attributeParameterValue() {
        var value = createTemporaryObject(valueComponent, testCase)
        var spy = spyOn(value, "valueChanged")
        compare(value.attributeName, "")
        value.value = ""
        compare(spy.count, 0)
        value.value = "2"
        value.value = "2"
        compare(spy.count, 1)
        ignoreWarning(new RegExp(".*Conversion to JSON is not supported for.*AttributeParameterValue.*"))
        compare(Object.keys(value.json).length, 0)
        var nameSpy = spyOn(value, "attributeNameChanged")
        value.json = { attributeName: "Minutes", parameterName: "Factor", value: "2" }
        compare(nameSpy.count, 1)
        compare(spy.count, 2, "the json write emits even when the value is the same")
        compare(value.attributeName, "Minutes")
        compare(value.parameterName, "Factor")
    }

    function test_descriptionOfAnEmptyNetwork() {
        var description = createTemporaryObject(descriptionComponent, testCase)
        compare(description.restrictionUsageParameterValues,
                ["Prohibited", "Avoid_High", "Avoid_Medium", "Avoid_Low", "Prefer_Low", "Prefer_Medium", "Prefer_High"])
        compare(description.costAttributes.length, 0)
        compare(description.name, "")
        compare(description.restrictionAttributes.length, 0)
        compare(description.supportedDirectionsLanguages, [])
        var cost = createTemporaryObject(costComponent, testCase)
        compare(cost.parameters.length, 0)
        compare(cost.unitsString, "vexaUnknownUnits")
        compare(createTemporaryObject(restrictionComponent, testCase).parameters.length, 0)
        compare(createTemporaryObject(parameterComponent, testCase).defaultValue, "")
    }

    function test_descriptionJsonRefreshesTheLists() {
        var description = createTemporaryObject(descriptionComponent, testCase)
        description.json = { networkDataset: { name: "Streets", networkAttributes: [
            { name: "Hours", usageType: "vexaNAUTCost", units: "vexaNAUHours", parameterNames: ["Factor"] }] } }
        compare(description.name, "Streets")
        compare(description.costAttributes.length, 1)
        var hours = description.costAttributes[0]
        compare(hours.units, 8)
        compare(hours.unitsString, "vexaNAUHours")
        compare(hours.parameters.length, 1)
        compare(hours.parameters[0].name, "Factor")
        description.json = { networkDataset: { networkAttributes: [
            { name: "Meters", usageType: "vexaNAUTCost", units: "vexaNAUMeters" },
            { name: "Oneway", usageType: "vexaNAUTRestriction", restrictionUsageParameterName: "Usage" }] } }
        compare(description.costAttributes.length, 2, "the cached list shows the new content")
        compare(description.costAttributes[1].name, "Meters")
        compare(description.restrictionAttributes.length, 1)
        compare(description.restrictionAttributes[0].restrictionUsageName, "Usage")
        ignoreWarning(new RegExp(".*Conversion to JSON is not supported for.*NetworkDescription.*"))
        compare(Object.keys(description.json).length, 0)
    }

    function test_descriptionJsonOfWrongKinds() {
        var description = createTemporaryObject(descriptionComponent, testCase)
        description.json = { networkDataset: { name: [1], networkAttributes: { name: 3 } },
                             directionsSupportedLanguages: 5, directionsStyleNames: [{}] }
        compare(description.costAttributes.length, 0)
        compare(description.restrictionUsageParameterValues.length, 7)
    }
}
