import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The service info task against the stand-in's feature services: statuses
// that never show InProgress, copies handed out on every read, the task's
// URL on the description it hands out, and only the newest fetch stored.
TestCase {
    id: testCase
    name: "QmlServiceInfoTask"

    readonly property string queryService: standIn.url + "/server/rest/services/Query/FeatureServer"
    readonly property string openService: standIn.url + "/server/rest/services/Open/FeatureServer"

    Component { id: taskComponent; ServiceInfoTask {} }
    Component { id: credentialsComponent; UserCredentials {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function cleanup() {
        standIn.control("POST", "/_server/featureservice", { disarm: true })
    }

    function test_newTask() {
        var task = createTemporaryObject(taskComponent, testCase)
        compare(task.featureServiceInfoStatus, Enums.FeatureServiceInfoStatusReady)
        compare(task.mapServiceInfoStatus, Enums.MapServiceInfoStatusReady)
        compare(task.featureServiceInfoError.code, -1)
        compare(task.mapServiceInfoError.code, -1)
        compare(task.featureServiceInfo.url, "")
        compare(task.featureServiceInfo.layers.length, 0)
        verify(task.credentials !== null)
    }

    function test_fetchNeverShowsInProgress() {
        var task = createTemporaryObject(taskComponent, testCase, { url: queryService })
        var spy = spyOn(task, "featureServiceInfoStatusChanged")
        task.fetchFeatureServiceInfo()
        compare(task.featureServiceInfoStatus, Enums.FeatureServiceInfoStatusReady)
        compare(spy.count, 0)
        tryCompare(task, "featureServiceInfoStatus", Enums.FeatureServiceInfoStatusCompleted, 10000)
        compare(spy.count, 1)

        var info = task.featureServiceInfo
        compare(info.url, queryService)
        compare(info.layers.length, 3)
        compare(info.tables.length, 1)
        var other = task.featureServiceInfo
        verify(info !== other)
        // Its json write is accepted, being a fetched service's, and the copy
        // the task keeps does not change.
        info.json = { serviceDescription: "rewritten", layers: [] }
        compare(info.serviceDescription, "rewritten")
        verify(task.featureServiceInfo.serviceDescription !== "rewritten")
        compare(task.featureServiceInfo.layers.length, 3)
        compare(task.mapServiceInfoStatus, Enums.MapServiceInfoStatusReady)
    }

    function test_errorKeepsTheDescription() {
        var task = createTemporaryObject(taskComponent, testCase, { url: queryService })
        task.fetchFeatureServiceInfo()
        tryCompare(task, "featureServiceInfoStatus", Enums.FeatureServiceInfoStatusCompleted, 10000)
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "service", mode: "http500" } })
        task.fetchFeatureServiceInfo()
        tryCompare(task, "featureServiceInfoStatus", Enums.FeatureServiceInfoStatusErrored, 10000)
        verify(task.featureServiceInfoError.code !== -1)
        compare(task.featureServiceInfo.layers.length, 3)
    }

    // The first fetch is slow and answers after the second: only the second,
    // newest one is stored.
    function test_anOlderAnswerNeverOverwritesANewerOne() {
        var task = createTemporaryObject(taskComponent, testCase, { url: queryService })
        var spy = spyOn(task, "featureServiceInfoStatusChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "service", mode: "slow", delay: 1.5 } })
        task.fetchFeatureServiceInfo()
        wait(200)
        task.url = openService
        task.fetchFeatureServiceInfo()
        tryCompare(task, "featureServiceInfoStatus", Enums.FeatureServiceInfoStatusCompleted, 10000)
        compare(task.featureServiceInfo.url, openService)
        wait(2000)
        compare(task.featureServiceInfo.url, openService)
        compare(spy.count, 1)
    }

    function test_twoFetchesStoreTheNewest() {
        var task = createTemporaryObject(taskComponent, testCase, { url: queryService })
        var spy = spyOn(task, "featureServiceInfoStatusChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "service", mode: "slow", delay: 1.0 } })
        task.fetchFeatureServiceInfo()
        wait(100)
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "service", mode: "http500" } })
        task.fetchFeatureServiceInfo()
        tryCompare(task, "featureServiceInfoStatus", Enums.FeatureServiceInfoStatusErrored, 10000)
        wait(1500)
        compare(task.featureServiceInfoStatus, Enums.FeatureServiceInfoStatusErrored)
        compare(spy.count, 1)
    }

    function test_everyUrlWriteEmits() {
        var task = createTemporaryObject(taskComponent, testCase)
        var spy = spyOn(task, "urlChanged")
        task.url = queryService
        task.url = queryService
        compare(spy.count, 2)
        compare(task.url, queryService)
    }

    function test_credentials() {
        var task = createTemporaryObject(taskComponent, testCase, { url: queryService })
        var spy = spyOn(task, "credentialsChanged")
        var credentials = createTemporaryObject(credentialsComponent, testCase, { userName: "ann" })
        task.credentials = credentials
        compare(spy.count, 1)
        verify(task.credentials.equals(credentials))
        verify(task.credentials !== task.credentials)
        // A new URL keeps them.
        task.url = openService
        verify(task.credentials.equals(credentials))
        // Null is warned about (with the runtime's logging on), and the task
        // goes on with credentials of its own.
        TerrixRuntime.loggingEnabled = true
        ignoreWarning(new RegExp("Null value assignment: objectType=ServiceInfoTask propertyName=credentials$"))
        task.credentials = null
        TerrixRuntime.loggingEnabled = false
        compare(spy.count, 2)
        verify(!task.credentials.equals(credentials))
    }
}
