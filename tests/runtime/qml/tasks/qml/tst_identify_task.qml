import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The identify task against the stand-in's map service "Query": the
// parameters, a task that never refuses and never reads InProgress, answers
// numbered so that an older one never overwrites a newer one, and the
// features found checked against the rows' own geometry.
TestCase {
    id: testCase
    name: "QmlIdentifyTask"

    readonly property string service: standIn.url + "/server/rest/services/Query/MapServer"

    Component { id: taskComponent; IdentifyTask {} }
    Component { id: parametersComponent; IdentifyParameters {} }
    Component { id: resultComponent; IdentifyResult {} }
    Component { id: pointComponent; Point {} }
    Component { id: envelopeComponent; Envelope {} }
    SpatialReference { id: wgs84; wkid: 4326 }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function initTestCase() {
        standIn.control("POST", "/_server/featureservice", { reset: true })
        var parcels = [], rows = []
        for (var i = 0; i < 20; ++i)
            parcels.push({ attributes: { NAME: "Parcel " + i, POP: i }, geometry: { rings: [[[i, 10], [i, 11], [i + 1, 11], [i + 1, 10], [i, 10]]], spatialReference: { wkid: 4326 } } })
        for (var x = 0; x < 10; ++x) {
            for (var y = 0; y < 10; ++y) {
                rows.push({ attributes: { NAME: "P" + x + "_" + y, POP: x * 10 + y }, geometry: { x: x * 0.5, y: y * 0.5, spatialReference: { wkid: 4326 } } })
            }
        }
        standIn.control("POST", "/_server/featureservice", { load: { service: "Query", layer: 0, features: parcels } })
        standIn.control("POST", "/_server/featureservice", { load: { service: "Query", layer: 1, features: rows } })
    }

    function cleanup() {
        standIn.control("POST", "/_server/mapservice", { disarm: true })
        standIn.clearRequests()
    }

    // An identify over a 100 x 100 pixel view of [0, 20] x [0, 20]: a pixel
    // is 0.2 units.
    function parametersAt(x, y, tolerance, layers) {
        return createTemporaryObject(parametersComponent, testCase, {
            geometry: createTemporaryObject(pointComponent, testCase, { x: x, y: y, spatialReference: wgs84 }),
            mapExtent: createTemporaryObject(envelopeComponent, testCase,
                                             { xMin: 0, yMin: 0, xMax: 20, yMax: 20, spatialReference: wgs84 }),
            mapWidth: 100, mapHeight: 100, DPI: 96, tolerance: tolerance, layers: layers,
            layerMode: Enums.LayerModeAllLayers })
    }

    function identified(task, spy, parameters) {
        var before = spy.count
        task.execute(parameters)
        tryVerify(function () { return spy.count > before }, 10000)
        return task.identifyResult
    }

    function test_parameters() {
        var parameters = createTemporaryObject(parametersComponent, testCase)
        compare(parameters.geometryPrecision, -1)
        compare(parameters.tolerance, 5)
        compare(parameters.returnGeometry, true)
        var tolerance = spyOn(parameters, "toleranceChanged")
        parameters.tolerance = 3.9
        compare(parameters.tolerance, 3.0)
        parameters.tolerance = 3.9
        compare(tolerance.count, 2)
        parameters.tolerance = 3
        compare(tolerance.count, 2)
        var mode = spyOn(parameters, "layerModeChanged"), layers = spyOn(parameters, "layersChanged")
        parameters.layerMode = Enums.LayerModeAllLayers
        parameters.layers = []
        compare(mode.count, 1)
        compare(layers.count, 1)
        var definitions = spyOn(parameters, "layerDefinitionsChanged")
        parameters.layerDefinitions = { "POP > 3": 2 }
        compare(definitions.count, 1)
        compare(parameters.layerDefinitions, { "POP > 3": 2 })
        verify(parameters.geometry === null)

        var names = ["geometryChanged", "mapExtentChanged", "layerModeChanged", "mapWidthChanged", "mapHeightChanged",
                     "DPIChanged", "toleranceChanged", "geometryPrecisionChanged"]
        var order = []
        names.concat(["layersChanged", "returnGeometryChanged", "layerDefinitionsChanged"]).forEach(function (name) {
            parameters[name].connect(function () { order.push(name) })
        })
        parameters.json = { geometry: { x: 1, y: 2 }, geometryType: "vexaGeometryPoint", tolerance: 7,
                            imageDisplay: "200,100,96", mapExtent: "0,0,10,10" }
        compare(order, names)
        compare(parameters.tolerance, 7)
        compare(parameters.mapWidth, 200)
    }

    function test_resultJson() {
        var result = createTemporaryObject(resultComponent, testCase)
        compare(Object.keys(result.json).length, 0)
        result.json = { layerId: 4, layerName: "Roads", displayFieldName: "NAME", value: "Main", attributes: { NAME: "Main" } }
        compare(result.layerId, 4)
        compare(result.value, "Main")
    }

    function test_foundFeaturesEqualTheGeometryTest_data() {
        return [
            { tag: "a point's own place", x: 2.0, y: 2.0, tolerance: 1, count: 1 },
            { tag: "between points, wide", x: 1.25, y: 1.25, tolerance: 3, count: 4 },
            { tag: "a parcel", x: 5.5, y: 10.5, tolerance: 0, count: 1 },
            { tag: "parcels and points", x: 4.1, y: 5.0, tolerance: 26, count: 110 },
            { tag: "nothing there", x: 15, y: 5, tolerance: 2, count: 0 },
        ]
    }

    function test_foundFeaturesEqualTheGeometryTest(data) {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var status = spyOn(task, "identifyTaskStatusChanged")
        var results = identified(task, status, parametersAt(data.x, data.y, data.tolerance, [0, 1]))
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusCompleted, task.identifyError.message)
        // The oracle: GEOS over the stored rows' own geometries, against
        // the point widened by the tolerance in map units (points inside
        // the square, polygons meeting it; at tolerance 0, containing the
        // point).
        var d = data.tolerance * 20 / 100
        var expected = []
        for (var layer = 0; layer < 2; ++layer) {
            standIn.sqlite("Query/" + layer, "SELECT NAME, _geometry FROM layer_view ORDER BY _oid").forEach(function (row) {
                if (standIn.geosIntersects(row._geometry, data.x - d, data.y - d, data.x + d, data.y + d))
                    expected.push(layer + "|" + row.NAME)
            })
        }
        compare(expected.length, data.count)
        var found = results.map(function (r) { return r.layerId + "|" + r.feature.attributes.NAME })
        compare(found, expected)
        var request = JSON.stringify(standIn.requests("/identify"))
        verify(request.indexOf("tolerance=" + data.tolerance) >= 0 || request.indexOf("\"tolerance\":\"" + data.tolerance) >= 0, request)
    }

    function test_neverRefusesAndKeepsTheNewestAnswer() {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusReady)
        compare(task.identifyResult.length, 0)
        compare(task.identifyError.code, -1)
        var status = spyOn(task, "identifyTaskStatusChanged")
        // The first answer comes late: it must not overwrite the second.
        standIn.control("POST", "/_server/mapservice", { switch: { kind: "identify", mode: "slow", delay: 1 } })
        task.execute(parametersAt(2.0, 2.0, 0, [1]))
        // The second starts once the first is at the service (and took the
        // slow answer).
        tryVerify(function () { return standIn.requests("/identify").length === 1 }, 10000)
        task.execute(parametersAt(3.0, 3.0, 0, [1]))
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusReady)
        tryCompare(status, "count", 1, 10000)
        compare(task.identifyResult[0].feature.attributes.NAME, "P6_6")
        wait(1500)
        compare(status.count, 1)
        compare(standIn.requests("/identify").length, 2)
        compare(task.identifyResult.length, 1)
        compare(task.identifyResult[0].feature.attributes.NAME, "P6_6")
        var first = task.identifyResult, second = task.identifyResult
        verify(first[0] !== second[0])

        // An error after a success keeps the results; a success after it keeps the error.
        standIn.control("POST", "/_server/mapservice", { switch: { kind: "identify", mode: "error" } })
        identified(task, status, parametersAt(2.0, 2.0, 0, [1]))
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusErrored)
        compare(task.identifyResult.length, 1)
        identified(task, status, parametersAt(2.0, 2.0, 0, [1]))
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusCompleted)
        verify(task.identifyError.message.length > 0)
        compare(task.identifyResult[0].feature.attributes.NAME, "P4_4")
    }

    // As for find: many results, wrong kinds, and a reply past the network
    // layer's cap.
    function test_manyAndOddResults_data() {
        return [
            { tag: "a hundred thousand empty results", count: 100000, element: "empty" },
            { tag: "results of wrong kinds", count: 3, element: "kinds" },
            { tag: "a million results past the cap", count: 1000000, error: "Reply too large" },
        ]
    }

    function test_manyAndOddResults(data) {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var status = spyOn(task, "identifyTaskStatusChanged")
        standIn.control("POST", "/_server/mapservice",
                        { switch: { kind: "identify", mode: "many", count: data.count, element: data.element || "" } })
        var results = identified(task, status, parametersAt(2.0, 2.0, 0, [1]))
        if (data.error) {
            compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusErrored)
            compare(task.identifyError.message, data.error)
            return
        }
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusCompleted, task.identifyError.message)
        compare(results.length, data.count)
        var last = results[results.length - 1]
        compare(last.layerId, 0)
        compare(Object.keys(last.feature.attributes).length, 0)
    }

    function test_badAnswersEndErrored_data() {
        return [{ tag: "truncated", mode: "truncated" }, { tag: "html", mode: "html" }]
    }

    function test_badAnswersEndErrored(data) {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var status = spyOn(task, "identifyTaskStatusChanged")
        standIn.control("POST", "/_server/mapservice", { switch: { kind: "identify", mode: data.mode } })
        identified(task, status, parametersAt(2.0, 2.0, 0, [1]))
        compare(task.identifyTaskStatus, Enums.IdentifyTaskStatusErrored)
    }
}
