import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The find task against the stand-in's map service "Query", whose layers are
// the rows of the feature service "Query" in the stand-in's SQLite file: the
// parameters' request form, the task life cycle, and found values that
// SQLite itself gives for the same rows.
TestCase {
    id: testCase
    name: "QmlFindTask"

    readonly property string service: standIn.url + "/server/rest/services/Query/MapServer"
    readonly property var notes: ["alpha", "beta", "gamma"]

    Component { id: taskComponent; FindTask {} }
    Component { id: parametersComponent; FindParameters {} }
    Component { id: layerInfoComponent; LayerInfo {} }
    Component { id: resultComponent; FindResult {} }
    Component { id: credentialsComponent; UserCredentials {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function row(prefix, i, geometry) {
        return {
            attributes: { NAME: prefix + " " + ("00" + i).slice(-3), POP: (i * 37) % 500, AREA: i * 1.5,
                NOTE: i % 7 === 0 ? null : notes[i % 3] },
            geometry: geometry
        }
    }

    function initTestCase() {
        standIn.control("POST", "/_server/featureservice", { reset: true })
        var parcels = [], points = []
        for (var i = 1; i <= 40; ++i) {
            parcels.push(row("Parcel", i, { rings: [[[i, 0], [i, 1], [i + 1, 1], [i + 1, 0], [i, 0]]], spatialReference: { wkid: 4326 } }))
            points.push(row("Point", i, { x: i + 0.5, y: 5, spatialReference: { wkid: 4326 } }))
        }
        standIn.control("POST", "/_server/featureservice", { load: { service: "Query", layer: 0, features: parcels } })
        standIn.control("POST", "/_server/featureservice", { load: { service: "Query", layer: 1, features: points } })
    }

    function cleanup() {
        standIn.control("POST", "/_server/mapservice", { disarm: true })
        standIn.clearRequests()
    }

    function newTask() {
        return createTemporaryObject(taskComponent, testCase, { url: service })
    }

    function finish(task, spy) {
        spy.wait(10000)
        while (task.findTaskStatus === Enums.FindTaskStatusInProgress)
            spy.wait(10000)
    }

    function test_parametersRequestForm() {
        var parameters = createTemporaryObject(parametersComponent, testCase)
        compare(Object.keys(parameters.json).length, 0)
        parameters.searchText = "Main"
        var json = parameters.json
        compare(json.searchText, "Main")
        compare(json.contains, "true")
        compare(json.layers, "")
        compare(json.returnGeometry, "true")
        compare(json.returnZ, "false")
        compare(json.returnM, "false")
        for (var absent of ["maxAllowableOffset", "sr", "geometryPrecision", "gdbVersion", "layerDefs"])
            verify(!(absent in json), absent)

        var definitions = spyOn(parameters, "layerDefinitionsChanged")
        parameters.layerDefinitions = { "POP > 100": 2 }
        compare(definitions.count, 1)
        compare(parameters.layerDefinitions, { "POP > 100": 2 })
        compare(parameters.json.layerDefs, "2:POP > 100")
        parameters.layerDefinitions = { "POP > 100": 5, "NAME IS NULL": "x" }
        compare(definitions.count, 2)
        compare(parameters.json.layerDefs, "0:NAME IS NULL;5:POP > 100")

        var offset = spyOn(parameters, "maxAllowableOffsetChanged")
        verify(isNaN(parameters.maxAllowableOffset))
        parameters.maxAllowableOffset = NaN
        parameters.maxAllowableOffset = NaN
        compare(offset.count, 2)
        parameters.maxAllowableOffset = 2.5
        parameters.maxAllowableOffset = 2.5
        compare(offset.count, 3)
        compare(parameters.geometryPrecision, -1)
        parameters.geometryPrecision = 3
        compare(parameters.json.geometryPrecision, "3")

        var version = spyOn(parameters, "geodatabaseVersionChanged")
        parameters.geodatabaseVersion = ""
        compare(version.count, 0)
    }

    function test_dynamicLayersList() {
        var parameters = createTemporaryObject(parametersComponent, testCase)
        var changed = spyOn(parameters, "dynamicLayersChanged")
        var first = createTemporaryObject(layerInfoComponent, testCase, { layerId: 3 })
        var second = createTemporaryObject(layerInfoComponent, testCase, { layerId: 4 })
        parameters.dynamicLayers.push(first)
        parameters.dynamicLayers.push(second)
        compare(changed.count, 2)
        compare(parameters.dynamicLayers.length, 2)
        compare(parameters.dynamicLayers[1].layerId, 4)
        // The list refers to the appended info itself, not to a copy.
        first.layerId = 7
        compare(parameters.dynamicLayers[0].layerId, 7)
        // An info freed by its owner leaves the list.
        second.destroy()
        wait(0)
        compare(parameters.dynamicLayers.length, 1)
        parameters.dynamicLayers = []
        compare(parameters.dynamicLayers.length, 0)
    }

    function oracleRows(layer, fields, text, contains, where) {
        var tests = fields.map(function (f) {
            return contains ? f + " LIKE '%" + text + "%'" : f + " = '" + text + "' COLLATE NOCASE"
        })
        var rows = standIn.sqlite("Query/" + layer, "SELECT OBJECTID, " + fields.join(", ") + " FROM layer_view WHERE ("
                                  + tests.join(" OR ") + ")" + (where ? " AND (" + where + ")" : "") + " ORDER BY OBJECTID")
        return rows.map(function (r) {
            var found = fields.filter(function (f) {
                if (r[f] === null || r[f] === undefined) return false
                var v = String(r[f]).toLowerCase()
                return contains ? v.indexOf(text.toLowerCase()) >= 0 : v === text.toLowerCase()
            })[0]
            return layer + "|" + found + "|" + r[found] + "|" + r.OBJECTID
        })
    }

    function test_resultsEqualSqlite_data() {
        return [
            { tag: "contained name", text: "parcel 00", contains: true, fields: ["NAME"], layers: [0], defs: {} },
            { tag: "whole note in two layers", text: "BETA", contains: false, fields: ["NOTE"], layers: [0, 1], defs: {} },
            { tag: "two fields with a definition", text: "a", contains: true, fields: ["NAME", "NOTE"], layers: [1],
              defs: { "POP > 100": 1 }, where: { 1: "POP > 100" } },
            { tag: "a number as text", text: "37", contains: true, fields: ["POP"], layers: [0], defs: {} },
            { tag: "nothing found", text: "zzz", contains: true, fields: ["NAME"], layers: [0, 1], defs: {} },
        ]
    }

    function test_resultsEqualSqlite(data) {
        var task = newTask()
        var status = spyOn(task, "findTaskStatusChanged")
        var parameters = createTemporaryObject(parametersComponent, testCase, {
            searchText: data.text, containsSearchText: data.contains, searchFields: data.fields, layerIds: data.layers })
        parameters.layerDefinitions = data.defs
        task.execute(parameters)
        finish(task, status)
        compare(task.findTaskStatus, Enums.FindTaskStatusCompleted, task.findError.message)
        var expected = []
        data.layers.forEach(function (layer) {
            expected = expected.concat(oracleRows(layer, data.fields, data.text, data.contains,
                                                  data.where ? data.where[layer] : ""))
        })
        var found = task.findResults.map(function (r) {
            verify(typeof r.value === "string")
            return r.layerId + "|" + r.foundFieldName + "|" + r.value + "|" + r.feature.attributes.OBJECTID
        })
        compare(found, expected)
        if (data.tag === "contained name")
            verify(found.length > 5)
    }

    function test_lifeCycle() {
        var task = newTask()
        compare(task.findTaskStatus, Enums.FindTaskStatusReady)
        compare(task.findResults.length, 0)
        compare(task.findError.code, -1)
        var status = spyOn(task, "findTaskStatusChanged")
        var parameters = { searchText: "Point 01", contains: "true", layers: "1" }
        task.execute(parameters)
        task.execute(parameters)
        compare(task.findTaskStatus, Enums.FindTaskStatusInProgress)
        finish(task, status)
        compare(standIn.requests("/find").length, 1)
        compare(task.findTaskStatus, Enums.FindTaskStatusCompleted)
        var first = task.findResults, second = task.findResults
        compare(first.length, 10)
        verify(first[0] !== second[0])
        compare(first[0].value, second[0].value)

        // An error keeps the results of the last completion.
        standIn.control("POST", "/_server/mapservice", { switch: { kind: "find", mode: "error" } })
        task.execute(parameters)
        finish(task, status)
        compare(task.findTaskStatus, Enums.FindTaskStatusErrored)
        verify(task.findError.message.length > 0)
        compare(task.findResults.length, 10)
    }

    function test_newCredentialsWhileRunningCancel() {
        var task = newTask()
        var status = spyOn(task, "findTaskStatusChanged")
        standIn.control("POST", "/_server/mapservice", { switch: { kind: "find", mode: "slow", delay: 1 } })
        task.execute({ searchText: "Parcel" })
        task.credentials = createTemporaryObject(credentialsComponent, testCase)
        compare(task.findTaskStatus, Enums.FindTaskStatusErrored)
        compare(task.findError.message, "Request cancelled")
        // The old task's late answer is not taken; a new find runs at once.
        task.execute({ searchText: "Point 002", layers: "1" })
        finish(task, status)
        wait(1200)
        compare(task.findTaskStatus, Enums.FindTaskStatusCompleted)
        compare(task.findResults.length, 1)
        compare(task.findResults[0].value, "Point 002")
    }

    function test_badAnswersEndErrored_data() {
        // (A dropped connection is sent again by the network layer, and the
        // second answer is sound.)
        return [{ tag: "truncated", mode: "truncated" }, { tag: "html", mode: "html" }, { tag: "error", mode: "error" }]
    }

    function test_badAnswersEndErrored(data) {
        var task = newTask()
        var status = spyOn(task, "findTaskStatusChanged")
        standIn.control("POST", "/_server/mapservice", { switch: { kind: "find", mode: data.mode } })
        task.execute({ searchText: "Parcel" })
        finish(task, status)
        compare(task.findTaskStatus, Enums.FindTaskStatusErrored)
        compare(task.findResults.length, 0)
    }

    // Answers of many results and of wrong kinds: no exception into QML,
    // every result readable; a reply past the network layer's cap (32 MB)
    // ends Errored. (A million empty results, 3 MB, complete too, but the
    // public results alone take about 1.4 GB: too much for a test.)
    function test_manyAndOddResults_data() {
        return [
            { tag: "a hundred thousand empty results", count: 100000, element: "empty", layerId: 0 },
            { tag: "results of wrong kinds", count: 3, element: "kinds", layerId: 0 },
            { tag: "a million results past the cap", count: 1000000, error: "Reply too large" },
        ]
    }

    function test_manyAndOddResults(data) {
        var task = newTask()
        var status = spyOn(task, "findTaskStatusChanged")
        standIn.control("POST", "/_server/mapservice",
                        { switch: { kind: "find", mode: "many", count: data.count, element: data.element || "" } })
        task.execute({ searchText: "v" })
        finish(task, status)
        if (data.error) {
            compare(task.findTaskStatus, Enums.FindTaskStatusErrored)
            compare(task.findError.message, data.error)
            return
        }
        compare(task.findTaskStatus, Enums.FindTaskStatusCompleted, task.findError.message)
        var results = task.findResults
        compare(results.length, data.count)
        var last = results[results.length - 1]
        compare(typeof last.value, "string")
        compare(last.layerId, data.layerId)
        verify(last.feature !== undefined)
    }

    function test_resultJsonWrite() {
        var result = createTemporaryObject(resultComponent, testCase)
        compare(result.layerId, -1)
        verify(result.feature === null)
        result.json = { layerId: 2, layerName: "Roads", value: 12, displayFieldName: "NAME", foundFieldName: "ID",
                        attributes: { ID: 12, NAME: "Main" } }
        compare(result.layerId, 2)
        compare(result.layerName, "Roads")
        compare(result.value, "12")
        compare(result.foundFieldName, "ID")
        compare(result.feature.attributes.NAME, "Main")
    }
}
