import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The two small values of statistics and spatial queries: their defaults,
// literals and signals.
TestCase {
    id: testCase
    name: "QmlQueryValues"

    Component { id: statisticsComponent; OutStatistics {} }
    Component { id: filterComponent; SpatialFilter {} }
    Component { id: polygonComponent; Polygon {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_statisticsTypeString_data() {
        return [
            { tag: "count", type: Enums.StatisticsTypeCount, text: "count" },
            { tag: "sum", type: Enums.StatisticsTypeSum, text: "sum" },
            { tag: "min", type: Enums.StatisticsTypeMin, text: "min" },
            { tag: "max", type: Enums.StatisticsTypeMax, text: "max" },
            { tag: "avg", type: Enums.StatisticsTypeAverage, text: "avg" },
            { tag: "stddev", type: Enums.StatisticsTypeStandardDeviation, text: "stddev" },
            { tag: "var", type: Enums.StatisticsTypeVariance, text: "var" },
            { tag: "no type", type: Enums.StatisticsTypeNoType, text: "" },
            { tag: "outside the table", type: 42, text: "" },
        ]
    }

    function test_statisticsTypeString(data) {
        var s = createTemporaryObject(statisticsComponent, testCase)
        s.statisticsType = data.type
        compare(s.statisticsType, data.type)
        compare(s.statisticsTypeString, data.text)
    }

    function test_newStatistics() {
        var s = createTemporaryObject(statisticsComponent, testCase)
        compare(s.statisticsType, Enums.StatisticsTypeNoType)
        compare(s.onStatisticField, "")
        compare(s.outStatisticFieldName, "")
    }

    function test_statisticsPatternW_data() {
        return [
            { tag: "statisticsType", property: "statisticsType", signal: "statisticsTypeChanged", value: Enums.StatisticsTypeSum },
            { tag: "onStatisticField", property: "onStatisticField", signal: "onStatisticFieldChanged", value: "POP" },
            { tag: "outStatisticFieldName", property: "outStatisticFieldName", signal: "outStatisticFieldNameChanged", value: "total" },
        ]
    }

    function test_statisticsPatternW(data) {
        var s = createTemporaryObject(statisticsComponent, testCase)
        var spy = spyOn(s, data.signal)
        s[data.property] = data.value
        s[data.property] = data.value
        compare(spy.count, 1)
        compare(s[data.property], data.value)
    }

    function test_newSpatialFilter() {
        var f = createTemporaryObject(filterComponent, testCase)
        compare(f.geometry, null)
        compare(f.spatialRelationship, Enums.SpatialRelationshipIntersects)
        compare(f.spatialRelationshipString, "vexaSpatialRelIntersects")
    }

    function test_spatialFilterGeometryIsANewWrapperOnEachRead() {
        var f = createTemporaryObject(filterComponent, testCase)
        var spy = spyOn(f, "geometryChanged")
        var polygon = createTemporaryObject(polygonComponent, testCase,
            { json: { rings: [[[0, 0], [0, 10], [10, 10], [0, 0]]], spatialReference: { wkid: 3857 } } })
        f.geometry = polygon
        f.geometry = polygon
        compare(spy.count, 2)
        var first = f.geometry
        var second = f.geometry
        verify(first !== null)
        verify(first !== second)
        compare(first.objectType, "Polygon")
        verify(first.equals(polygon))
        f.geometry = null
        compare(f.geometry, null)
        compare(spy.count, 3)
    }

    function test_spatialRelationshipStrings_data() {
        return [
            { tag: "contains", value: Enums.SpatialRelationshipContains, text: "vexaSpatialRelContains" },
            { tag: "within", value: Enums.SpatialRelationshipWithin, text: "vexaSpatialRelWithin" },
            { tag: "outside", value: 9, text: "" },
        ]
    }

    function test_spatialRelationshipStrings(data) {
        var f = createTemporaryObject(filterComponent, testCase)
        var spy = spyOn(f, "spatialRelationshipChanged")
        f.spatialRelationship = data.value
        f.spatialRelationship = data.value
        compare(spy.count, 1)
        compare(f.spatialRelationshipString, data.text)
    }
}
