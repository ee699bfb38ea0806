import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The tiling, time and service-error values as scripts use them: each type's
// edge cases as one table, signals counted with spies.
TestCase {
    id: testCase
    name: "QmlValues"

    Component { id: resolutionListComponent; ResolutionList {} }
    Component { id: lodComponent; LOD {} }
    Component { id: tileInfoComponent; TileInfo {} }
    Component { id: timeExtentComponent; TimeExtent {} }
    Component { id: timeOptionsComponent; TimeOptions {} }
    Component { id: timeInfoComponent; TimeInfo {} }
    Component { id: serviceErrorComponent; ServiceError {} }
    Component { id: timeReferenceComponent; TimeReference {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function listOf(values) {
        var list = createTemporaryObject(resolutionListComponent, testCase)
        if (values.length > 0)
            list.append(values)
        return list
    }

    function test_resolutionListChanges_data() {
        return [
            { tag: "append a list sorts it", start: [], call: function(l) { l.append([1, 4]) }, result: [4, 1], signals: 1 },
            { tag: "append undefined", start: [3], call: function(l) { l.append(undefined) }, result: [3], signals: 0 },
            { tag: "append a text that is no number", start: [], call: function(l) { l.append("x") }, result: [0], signals: 1 },
            { tag: "append NaN", start: [3], call: function(l) { l.append(NaN) }, result: [3], signals: 0 },
            { tag: "append an object", start: [3], call: function(l) { l.append({ a: 1 }) }, result: [3], signals: 0 },
            { tag: "append a list of objects", start: [3], call: function(l) { l.append([{}, null]) }, result: [3], signals: 0 },
            { tag: "insert past the end", start: [10, 5], call: function(l) { l.insert(5, 7) }, result: [10, 5], signals: 0 },
            { tag: "insert at 0 is sorted in", start: [10, 5], call: function(l) { l.insert(0, 7) }, result: [10, 7, 5], signals: 1 },
            { tag: "insert at the end", start: [10, 5], call: function(l) { l.insert(2, 20) }, result: [20, 10, 5], signals: 1 },
            { tag: "replace is sorted in", start: [10, 5], call: function(l) { l.replace(1, 50) }, result: [50, 10], signals: 1 },
            { tag: "replace out of range", start: [10, 5], call: function(l) { l.replace(2, 50) }, result: [10, 5], signals: 0 },
            { tag: "removeOne present", start: [10, 5], call: function(l) { compare(l.removeOne(5), true) }, result: [10], signals: 1 },
            { tag: "removeOne absent", start: [10, 5], call: function(l) { compare(l.removeOne(3), false) }, result: [10, 5], signals: 0 },
            { tag: "removeAt", start: [10, 5], call: function(l) { l.removeAt(0) }, result: [5], signals: 1 },
            { tag: "removeAt out of range", start: [10, 5], call: function(l) { l.removeAt(-1) }, result: [10, 5], signals: 0 },
            { tag: "removeFirst the largest", start: [10, 5], call: function(l) { l.removeFirst() }, result: [5], signals: 1 },
            { tag: "removeLast the smallest", start: [10, 5], call: function(l) { l.removeLast() }, result: [10], signals: 1 },
            { tag: "removeLast of nothing", start: [], call: function(l) { l.removeLast() }, result: [], signals: 0 },
            { tag: "clear", start: [10, 5], call: function(l) { l.clear() }, result: [], signals: 1 },
            { tag: "clear of nothing", start: [], call: function(l) { l.clear() }, result: [], signals: 0 },
            { tag: "duplicates stay", start: [5], call: function(l) { l.append(5) }, result: [5, 5], signals: 1 },
        ]
    }

    function test_resolutionListChanges(data) {
        var list = listOf(data.start)
        var spy = spyOn(list, "valuesChanged")
        data.call(list)
        compare(list.resolutions, data.result)
        compare(spy.count, data.signals)
    }

    function test_resolutionListSteps_data() {
        return [
            { tag: "higher(50)", call: "higher", value: 50, result: 25 },
            { tag: "lower(50)", call: "lower", value: 50, result: 100 },
            { tag: "higher(25) has none", call: "higher", value: 25, result: NaN },
            { tag: "lower(100) has none", call: "lower", value: 100, result: NaN },
            { tag: "higher of a value at 50's level", call: "higher", value: 50 + 1e-8, result: 25 },
            { tag: "lower of a value at 50's level", call: "lower", value: 50 - 1e-8, result: 100 },
            { tag: "higher between levels", call: "higher", value: 60, result: 50 },
        ]
    }

    function test_resolutionListSteps(data) {
        var list = listOf([100, 50, 25])
        var found = list[data.call](data.value)
        if (isNaN(data.result))
            verify(isNaN(found), data.tag + " gave " + found)
        else
            compare(found, data.result)
        compare(list.highest, 25)
        compare(list.lowest, 100)
    }

    function test_emptyResolutionListHasNoEnds() {
        var list = listOf([])
        verify(isNaN(list.highest))
        verify(isNaN(list.lowest))
        var spy = spyOn(list, "valuesChanged")
        list.addFromLayer(null)
        compare(spy.count, 0)
    }

    function test_lodText() {
        var lod = createTemporaryObject(lodComponent, testCase, { level: 3, resolution: 19.1092570712, scale: 72223.819286 })
        compare(lod.toText(), "LOD [level=3, resolution=19.1093, scale=72223.8]")
        var fresh = createTemporaryObject(lodComponent, testCase)
        compare(fresh.level, -1)
        verify(isNaN(fresh.resolution) && isNaN(fresh.scale))
        var spy = spyOn(lod, "levelChanged")
        lod.level = 3
        compare(spy.count, 0)
        var resolutionSpy = spyOn(fresh, "resolutionChanged")
        fresh.resolution = NaN
        compare(resolutionSpy.count, 1, "a NaN never compares equal")
        lod.json = { level: 7 }
        compare(lod.level, 7)
        compare(lod.resolution, 0, "absent members read as 0")
    }

    function tileInfoJson(levels) {
        var lods = []
        for (var i = 0; i < levels; ++i)
            lods.push({ level: i, resolution: 100 / Math.pow(2, i), scale: 1000 / Math.pow(2, i) })
        return { rows: 256, cols: 256, dpi: 96, origin: { x: 0, y: 10 }, lods: lods, spatialReference: { wkid: 3857 } }
    }

    function test_tileInfoLods() {
        var info = createTemporaryObject(tileInfoComponent, testCase)
        info.json = tileInfoJson(2)
        compare(info.lods.length, 2)
        compare(info.lods[1].resolution, 50)
        // A second write replaces the levels and the list read before.
        info.json = tileInfoJson(3)
        compare(info.lods.length, 3)
        info.json = tileInfoJson(1)
        compare(info.lods.length, 1)
        // Appending writes through to the scheme's own list.
        var lod = createTemporaryObject(lodComponent, testCase, { level: 9, resolution: 0.5, scale: 5 })
        info.lods.push(lod)
        compare(info.lods.length, 2)
        verify(info.toText().indexOf("level=9") >= 0, info.toText())
        // Each element is a copy.
        info.lods[0].level = 42
        compare(info.lods[0].level, 0)
    }

    function test_tileInfoProperties() {
        var info = createTemporaryObject(tileInfoComponent, testCase)
        info.cols = 256
        var spy = spyOn(info, "colsChanged")
        info.cols = 256
        compare(spy.count, 0)
        info.cols = 512
        compare(spy.count, 1)
        var originSpy = spyOn(info, "originChanged")
        info.origin = null
        compare(originSpy.count, 1)
        verify(isNaN(info.origin.x), "an empty point")
        verify(info.origin !== info.origin, "a new point per read")
        verify(info.toText().indexOf("TileInfo [rows=") === 0, info.toText())
    }

    function test_timeExtent() {
        var extent = createTemporaryObject(timeExtentComponent, testCase)
        verify(extent.intersects(new Date(1970, 0, 1)))
        verify(extent.intersects(new Date(2500, 5, 1)))
        // Shifting all time saturates: it stays all time.
        var shifted = extent.offset(1, 0, 0)
        compare(shifted.toText(), extent.toText())
        verify(shifted.intersects(new Date(1000, 0, 1)))

        var january = createTemporaryObject(timeExtentComponent, testCase)
        january.endDate = new Date(Date.UTC(2021, 0, 31, 12))
        january.startDate = new Date(Date.UTC(2021, 0, 31, 12))
        var month = january.offset(0, 1, 0)
        compare(month.startDate.getTime(), Date.UTC(2021, 1, 28, 12))
        compare(january.startDate.getTime(), Date.UTC(2021, 0, 31, 12), "the extent itself is unchanged")
        compare(january.toText(), String(Date.UTC(2021, 0, 31, 12)))
        var hours = january.offset(1, 30, 0, 0)
        compare(hours.startDate.getTime() - january.startDate.getTime(), 90 * 60 * 1000)

        // Closed at both ends.
        var day = createTemporaryObject(timeExtentComponent, testCase)
        day.startDate = new Date(Date.UTC(2021, 5, 1))
        day.endDate = new Date(Date.UTC(2021, 5, 2))
        verify(day.intersects(new Date(Date.UTC(2021, 5, 2))))
        verify(!day.intersects(new Date(Date.UTC(2021, 5, 2) + 1)))
        var after = createTemporaryObject(timeExtentComponent, testCase)
        after.startDate = new Date(Date.UTC(2021, 5, 2))
        after.endDate = new Date(Date.UTC(2021, 5, 3))
        verify(day.intersects(after))
        verify(!day.intersects(null))
        compare(day.toText(), Date.UTC(2021, 5, 1) + ", " + Date.UTC(2021, 5, 2))
        var spy = spyOn(day, "startDateChanged")
        day.startDate = new Date(Date.UTC(2021, 5, 1))
        compare(spy.count, 0)
    }

    function test_timeOptionsJson() {
        var options = createTemporaryObject(timeOptionsComponent, testCase)
        compare(options.json, { useTime: true, timeDataCumulative: false, timeOffset: 0,
                                timeOffsetUnits: "vexaTimeUnitsUnknown" })
        var order = []
        var names = ["timeOffsetChanged", "timeOffsetUnitsChanged", "timeDataCumulativeChanged", "useTimeChanged"]
        names.forEach(function(name) { options[name].connect(function() { order.push(name) }) })
        options.json = { useTime: true, timeOffset: 3, timeOffsetUnits: "vexaTimeUnitsDays" }
        compare(order, names)
        compare(options.timeOffset, 3)
        compare(options.timeOffsetUnits, Enums.TimeOptionsUnitsDays)
        compare(options.json.timeOffsetUnits, "vexaTimeUnitsDays")
        // An empty map: the flags false, no offset, the units kept.
        order = []
        options.json = {}
        compare(order, names)
        compare(options.useTime, false)
        compare(options.timeOffset, 0)
        compare(options.timeOffsetUnits, Enums.TimeOptionsUnitsDays)
        options.json = { timeOffsetUnits: "fortnights" }
        compare(options.timeOffsetUnits, Enums.TimeOptionsUnitsUnknown)
    }

    function test_timeInfoExtentOnlyFromTwoNumbers_data() {
        return [
            { tag: "two numbers", extent: [1000, 2000], text: "1000, 2000" },
            { tag: "one number", extent: [1000], text: null },
            { tag: "three numbers", extent: [1, 2, 3], text: null },
        ]
    }

    function test_timeInfoExtentOnlyFromTwoNumbers(data) {
        var info = createTemporaryObject(timeInfoComponent, testCase)
        compare(info.timeExtent, null)
        compare(info.exportOptions, null)
        info.json = { startTimeField: "start", timeExtent: data.extent, timeInterval: 2,
                      timeIntervalUnits: "vexaTimeUnitsHours", exportOptions: { useTime: false },
                      timeReference: { timeZone: "UTC", respectsDaylightSaving: true } }
        compare(info.startTimeField, "start")
        compare(info.timeInterval, 2)
        compare(info.timeIntervalUnits, Enums.TimeOptionsUnitsHours)
        if (data.text === null)
            compare(info.timeExtent, null)
        else
            compare(info.timeExtent.toText(), data.text)
        compare(info.exportOptions.useTime, false)
        compare(info.timeReference.timeZone, "UTC")
        verify(info.timeReference !== info.timeReference, "a new copy per read")
        verify(info.toText().indexOf("TimeInfo [startTimeField=start") === 0, info.toText())
    }

    function test_timeReference() {
        var reference = createTemporaryObject(timeReferenceComponent, testCase)
        var spy = spyOn(reference, "timeReferenceChanged")
        reference.json = { timeZone: "Pacific Standard Time", respectsDaylightSaving: true }
        compare(spy.count, 1)
        compare(reference.toText(), "TimeReference [timeZone=Pacific Standard Time, respectsDaylightSaving=true]")
    }

    function test_serviceError_data() {
        return [
            { tag: "message before description",
              json: { error: { code: 400, message: "m", description: "d", details: ["a", "b"] } },
              code: 400, message: "m", details: "a b" },
            { tag: "description when no message", json: { error: { code: 498, description: "d", details: [] } },
              code: 498, message: "d", details: "" },
            { tag: "no error object", json: { code: 1 }, code: -1, message: "", details: "" },
        ]
    }

    function test_serviceError(data) {
        var error = createTemporaryObject(serviceErrorComponent, testCase)
        compare(error.code, -1)
        compare(error.message, "")
        error.json = { error: { code: 7, message: "first", details: ["x"] } }
        // Each write starts from a reset value.
        error.json = data.json
        compare(error.code, data.code)
        compare(error.message, data.message)
        compare(error.details, data.details)
    }
}
