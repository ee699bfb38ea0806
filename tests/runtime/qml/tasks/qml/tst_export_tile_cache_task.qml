import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The export tile cache task against the stand-in's tiled map service
// "ExportTiles" and its job scripts (tests/servers/portal/tilejobs.py): an
// estimate and an export running together with the job status of every
// poll, the package downloaded byte for byte, and failures that end only
// the operations that run.
TestCase {
    id: testCase
    name: "QmlExportTileCacheTask"

    readonly property string service: standIn.url + "/server/rest/services/ExportTiles/MapServer"
    readonly property string packageBytes: "cache.tpk bytes \u0001\u00ff made by the test"
    readonly property var resolutions: [0.5, 0.25]

    Component { id: taskComponent; ExportTileCacheTask {} }
    Component { id: parametersComponent; ExportTileCacheParameters {} }
    Component { id: envelopeComponent; Envelope {} }
    Component { id: credentialsComponent; UserCredentials {} }
    SpatialReference { id: wgs84; wkid: 4326 }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function initTestCase() {
        var lods = resolutions.map(function (r, level) { return { level: level, resolution: r, scale: r * 4e8 } })
        standIn.control("POST", "/_server/mapservice", { service: { name: "ExportTiles", description: {
            serviceDescription: "tiles", singleFusedMapCache: true, spatialReference: { wkid: 4326 },
            fullExtent: { xmin: -180, ymin: -90, xmax: 180, ymax: 90, spatialReference: { wkid: 4326 } },
            tileInfo: { rows: 256, cols: 256, dpi: 96, format: "PNG", origin: { x: -180, y: 90 },
                        spatialReference: { wkid: 4326 }, lods: lods } } } })
        verify(standIn.writeFile(standIn.scratch + "/served/package/cache.tpk", packageBytes))
        standIn.control("POST", "/_server/files", { root: standIn.scratch + "/served" })
    }

    function cleanup() {
        standIn.control("POST", "/_server/mapservice", { tileJobs: { forget: true } })
        standIn.clearRequests()
    }

    function script(keys) {
        standIn.control("POST", "/_server/mapservice", { tileJobs: { script: keys } })
    }

    // Levels 0 and 1 over [10, 100] x [5, 40].
    function parameters() {
        return createTemporaryObject(parametersComponent, testCase, {
            minLevelOfDetail: 0, maxLevelOfDetail: 1,
            extent: createTemporaryObject(envelopeComponent, testCase,
                                          { xMin: 10, yMin: 5, xMax: 100, yMax: 40, spatialReference: wgs84 }) })
    }

    function tilesOver(xmin, ymin, xmax, ymax) {
        var count = 0
        resolutions.forEach(function (r) {
            var span = 256 * r
            var cols = Math.floor((xmax + 180) / span) - Math.floor((xmin + 180) / span) + 1
            var rows = Math.floor((90 - ymin) / span) - Math.floor((90 - ymax) / span) + 1
            count += cols * rows
        })
        return count
    }

    function test_aNewTask() {
        var task = createTemporaryObject(taskComponent, testCase)
        compare(task.exportStatus, Enums.ExportStatusReady)
        compare(task.estimateStatus, Enums.EstimateStatusReady)
        compare(task.estimatedSize, "0")
        compare(task.tileCachePath, "")
        compare(task.tileCacheErrors, [])
        compare(task.tileCacheJobStatus.status, Enums.JobStatusSubmitted)
        compare(task.tileCacheJobStatus.statusString, "Submitted")
        verify(task.tileCacheJobStatus !== task.tileCacheJobStatus)
        var url = spyOn(task, "urlChanged")
        task.url = service
        task.url = service
        compare(url.count, 2)
        compare(task.url, service)
    }

    // The job pages asked for, by job id (the result requests aside).
    function jobPages() {
        var pages = {}
        standIn.requests("/jobs/").forEach(function (request) {
            var match = /\/jobs\/([^\/]+)$/.exec(request.path)
            if (match)
                pages[match[1]] = (pages[match[1]] || 0) + 1
        })
        return pages
    }

    function test_estimateAndExportRunTogether() {
        script({ states: ["vexaJobExecuting", "vexaJobWaiting", "vexaJobSucceeded"], output: standIn.url + "/listing/package",
                 bytesPerTile: 1000 })
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var events = []
        var jobStates = []
        task.exportStatusChanged.connect(function () { events.push("export " + task.exportStatus) })
        task.estimateStatusChanged.connect(function () { events.push("estimate " + task.estimateStatus) })
        task.tileCacheJobStatusChanged.connect(function () {
            events.push("job " + task.tileCacheJobStatus.status)
            jobStates.push(task.tileCacheJobStatus.status + " " + task.tileCacheJobStatus.statusString)
        })
        var path = standIn.scratch + "/downloads/exported.tpk"
        task.estimateTileCacheSize(parameters())
        task.exportTileCache(parameters(), path)
        task.exportTileCache(parameters(), path)
        task.estimateTileCacheSize(parameters())
        compare(events, ["estimate 1", "export 1"])
        tryVerify(function () {
            return task.exportStatus !== Enums.ExportStatusInProgress && task.estimateStatus !== Enums.EstimateStatusInProgress
        }, 40000)
        compare(task.exportStatus, Enums.ExportStatusCompleted, task.tileCacheErrors.join("; "))
        compare(task.estimateStatus, Enums.EstimateStatusCompleted, task.tileCacheErrors.join("; "))
        compare(task.estimatedSize, String(tilesOver(10, 5, 100, 40) * 1000),
                JSON.stringify(standIn.requests("/estimateExportTilesSize")))
        compare(task.tileCachePath, path)
        compare(standIn.fileText(path), packageBytes)
        // One job status per poll; the export's last one, Succeeded, comes
        // before its completion.
        var completed = events.indexOf("export 2")
        verify(completed > 0)
        var jobs = events.slice(0, completed).filter(function (e) { return e.indexOf("job ") === 0 })
        compare(jobs[jobs.length - 1], "job " + Enums.JobStatusSucceeded, events)
        verify(jobs.length >= 2, events)
        compare(standIn.requests("/exportTiles/submitJob").length, 1)
        compare(standIn.requests("/estimateExportTilesSize/submitJob").length, 1)
        // One job status per poll of either job: the export's submission,
        // then every page after the first request of each job, which the
        // public task does not report. A waiting job (10) reads "Waiting".
        var pages = jobPages()
        var polls = 0
        for (var id in pages)
            polls += pages[id] - 1
        compare(Object.keys(pages).length, 2, JSON.stringify(pages))
        compare(jobStates.length, 1 + polls, JSON.stringify(pages) + " " + jobStates)
        compare(jobStates[0], Enums.JobStatusSubmitted + " Submitted")
        verify(jobStates.indexOf(Enums.JobStatusWaiting + " Waiting") > 0, jobStates)
        compare(Enums.JobStatusWaiting, 10)
    }

    // A leading "~" is the home folder; a later success keeps the texts of
    // the failure before it.
    function test_aSuccessAfterAFailureKeepsTheErrorsAndExpandsTheHome() {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        script({ submit: "error" })
        task.exportTileCache(parameters(), "~/exports/home.tpk")
        tryCompare(task, "exportStatus", Enums.ExportStatusErrored, 10000)
        compare(task.tileCacheErrors, ["Submit failed"])
        script({ output: standIn.url + "/listing/package" })
        task.exportTileCache(parameters(), "~/exports/home.tpk")
        tryCompare(task, "exportStatus", Enums.ExportStatusCompleted, 20000)
        compare(task.tileCacheErrors, ["Submit failed"])
        verify(task.tileCachePath.indexOf("~") < 0, task.tileCachePath)
        verify(/\/exports\/home\.tpk$/.test(task.tileCachePath), task.tileCachePath)
        compare(standIn.fileText(task.tileCachePath), packageBytes)
    }

    // New public tasks never free the credentials that wrappers read
    // before them refer to, nor those a script declared and let go.
    function test_credentialsOutliveTheTasksTheyWereGivenTo() {
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var declared = credentialsComponent.createObject(null, { userName: "ann", password: "pw" })
        task.credentials = declared
        var before = task.credentials
        task.url = service
        task.url = service + "/"
        declared.destroy()
        task.url = service
        gc()
        wait(0)
        compare(before.userName, "ann")
        compare(task.credentials.userName, "ann")
        verify(task.credentials.equals(before))
        // The task still works with them.
        script({ states: ["vexaJobSucceeded"], bytesPerTile: 10 })
        task.estimateTileCacheSize(parameters())
        tryCompare(task, "estimateStatus", Enums.EstimateStatusCompleted, 10000)
    }

    function test_aFailedEstimateEndsOnlyTheEstimate() {
        script({ submit: "error" })
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        var estimate = spyOn(task, "estimateStatusChanged")
        task.estimateTileCacheSize(parameters())
        tryCompare(task, "estimateStatus", Enums.EstimateStatusErrored, 10000)
        compare(task.exportStatus, Enums.ExportStatusReady)
        verify(task.tileCacheErrors.length > 0)
        // Not refused for good: the next estimate starts.
        task.estimateTileCacheSize(parameters())
        compare(task.estimateStatus, Enums.EstimateStatusInProgress)
        tryCompare(task, "estimateStatus", Enums.EstimateStatusErrored, 10000)
        compare(estimate.count, 4)
    }

    function test_aNewUrlEndsTheRunningExport() {
        script({ states: ["vexaJobExecuting"] })
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        task.exportTileCache(parameters(), standIn.scratch + "/downloads/never.tpk")
        compare(task.exportStatus, Enums.ExportStatusInProgress)
        task.url = service
        compare(task.exportStatus, Enums.ExportStatusErrored)
        compare(task.tileCacheErrors, ["Request cancelled"])
        compare(task.estimateStatus, Enums.EstimateStatusReady)
        verify(!standIn.fileText(standIn.scratch + "/downloads/never.tpk"))
    }

    function test_parametersFromAMap() {
        script({ submit: "error" })
        var task = createTemporaryObject(taskComponent, testCase, { url: service })
        task.estimateTileCacheSize({ levels: "0;1", exportBy: "levelId",
            area_of_interest: { rings: [[[10, 5], [10, 40], [100, 40], [100, 5], [10, 5]]], spatialReference: { wkid: 4326 } } })
        tryCompare(task, "estimateStatus", Enums.EstimateStatusErrored, 10000)
        var submitted = JSON.stringify(standIn.requests("/estimateExportTilesSize/submitJob"))
        verify(submitted.indexOf("levels") >= 0, submitted)
    }
}
