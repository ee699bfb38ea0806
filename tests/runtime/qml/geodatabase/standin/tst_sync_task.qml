import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The sync task as a script drives it against the stand-in's sync-enabled
// "Sync" service (tests/servers/portal/replicas.py), whose rows live in the
// stand-in's SQLite file: a geodatabase generated for a filtered layer into
// the test's folder, edits made in it and on the service synchronised both
// ways, the replica unregistered, and the refusals that end before a call
// returns.
TestCase {
    id: testCase
    name: "QmlGeodatabaseSyncTaskStandIn"

    readonly property string service: standIn.url + "/server/rest/services/Sync/FeatureServer"

    Component { id: taskComponent; GeodatabaseSyncTask {} }
    Component { id: geodatabaseComponent; Geodatabase {} }
    Component {
        id: parametersComponent
        GenerateGeodatabaseParameters {
            layerIds: [0]
            LayerQuery { layerId: 0; queryOption: Enums.QueryOptionUseFilter; where: "COUNT < 5" }
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function site(name, count, x) {
        return { attributes: { NAME: name, COUNT: count }, geometry: { x: x, y: 1 } }
    }

    function init() {
        standIn.control("POST", "/_server/featureservice", { reset: true })
        standIn.control("POST", "/_server/featureservice", { load: { service: "Sync", layer: 0,
            features: [site("low", 1, 1), site("high", 9, 2), site("middle", 4, 3)] } })
        // The job ends at its first status poll: no waiting between polls.
        standIn.control("POST", "/_server/featureservice", { replica: { polls: 0 } })
        standIn.clearRequests()
    }

    function serviceNames() {
        return standIn.sqlite("Sync/0", "SELECT NAME FROM layer_view ORDER BY NAME").map(function(row) { return row.NAME })
    }

    function localNames(table) {
        table.queryIds({ where: "1=1" })
        tryVerify(function() { return table.queryIdsStatus !== Enums.QueryIdsStatusInProgress }, 20000)
        compare(table.queryIdsStatus, Enums.QueryIdsStatusCompleted)
        return table.features(table.queryIdsResults).map(function(f) { return f.attributeValue("NAME") }).sort()
    }

    function generated(task, path) {
        var statuses = spyOn(task, "generateStatusChanged")
        task.generateGeodatabase(createTemporaryObject(parametersComponent, testCase), path, false)
        compare(task.generateStatus, Enums.GenerateStatusInProgress)
        tryVerify(function() { return task.generateStatus !== Enums.GenerateStatusInProgress }, 20000)
        compare(task.generateStatus, Enums.GenerateStatusCompleted, task.generateGeodatabaseError.message)
        compare(statuses.count, 2)
        return createTemporaryObject(geodatabaseComponent, testCase, { path: task.geodatabasePath })
    }

    function test_generateSyncAndUnregister() {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var path = standIn.scratch + "/sync/field.geodatabase"
        var geodatabase = generated(task, path)
        compare(task.geodatabasePath, path)
        var request = standIn.requests("/createReplica")[0]
        var form = request.method === "POST" ? request.body : request.query
        verify(form.indexOf("layers=0") >= 0, form)
        verify(decodeURIComponent(form.replace(/\+/g, " ")).indexOf('"where":"COUNT < 5"') >= 0, form)
        verify(geodatabase.valid)
        var sites = geodatabase.geodatabaseFeatureTable("Sites")
        verify(sites)
        compare(localNames(sites), ["low", "middle"])

        // Edits on both sides meet in the sync.
        verify(sites.addFeature({ attributes: { NAME: "field", COUNT: 2 }, geometry: { x: 5, y: 5 } }) !== "-1")
        standIn.control("POST", "/_server/featureservice", { serverEdits: { service: "Sync", layer: 0,
            adds: [site("office", 3, 6)] } })
        var syncs = spyOn(task, "syncStatusChanged")
        task.syncGeodatabase(geodatabase.syncGeodatabaseParameters, geodatabase)
        tryVerify(function() { return task.syncStatus !== Enums.SyncStatusInProgress }, 20000)
        compare(task.syncStatus, Enums.SyncStatusCompleted, task.syncGeodatabaseError.message)
        compare(syncs.count, 2)
        compare(geodatabase.hasLocalEdits, false)
        var synchronize = standIn.requests("/synchronizeReplica")
        compare(synchronize.length, 1)
        verify(/editsUploadId=[^&]+/.test(synchronize[0].body + "&" + synchronize[0].query))
        compare(localNames(sites), ["field", "low", "middle", "office"])
        compare(serviceNames(), ["field", "high", "low", "middle", "office"])

        var reports = spyOn(task, "geodatabaseSyncStatusInfoChanged")
        task.unregisterGeodatabase(geodatabase)
        reports.wait(20000)
        compare(task.geodatabaseSyncStatusInfo.statusString, "Completed")
        var unregister = standIn.requests("/unRegisterReplica")
        compare(unregister.length, 1)
        var replica = geodatabase.syncGeodatabaseParameters.json.replicaID
        verify(decodeURIComponent(unregister[0].body + "&" + unregister[0].query).indexOf("replicaID=" + replica) >= 0,
               unregister[0].body)
    }

    function test_refusalsBeforeTheCallReturns() {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        task.generateGeodatabase({ layerIds: [0] }, "")
        compare(task.generateStatus, Enums.GenerateStatusErrored)
        compare(task.generateGeodatabaseError.code, -1)
        compare(task.generateGeodatabaseError.message, "A non-empty filename must be specified.")
        task.syncGeodatabase({}, null)
        compare(task.syncStatus, Enums.SyncStatusErrored)
        compare(task.syncGeodatabaseError.message, "The specified Geodatabase is null.")
        var generates = spyOn(task, "generateStatusChanged")
        var syncs = spyOn(task, "syncStatusChanged")
        task.cancelJob(task.geodatabaseSyncStatusInfo)
        compare(task.generateStatus, Enums.GenerateStatusReady)
        compare(task.syncStatus, Enums.SyncStatusReady)
        compare([generates.count, syncs.count], [1, 1])
        compare(standIn.requests("/createReplica").length, 0)
    }

    // A job that ends Failed ends the generate Errored; the file already at
    // the target is left as it was.
    function test_aFailedJobKeepsTheOldFile() {
        var path = standIn.scratch + "/failed/field.geodatabase"
        verify(standIn.writeFile(path, "unsynced edits"))
        standIn.control("POST", "/_server/featureservice", { replica: { polls: 0, end: "Failed" } })
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        task.generateGeodatabase({ layerIds: [0] }, path, false)
        tryVerify(function() { return task.generateStatus !== Enums.GenerateStatusInProgress }, 20000)
        compare(task.generateStatus, Enums.GenerateStatusErrored)
        compare(task.generateGeodatabaseError.message, "The geodatabase job ended with the status Failed.")
        compare(standIn.fileText(path), "unsynced edits")
    }
}
