import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The credentials an application caches serve every page that comes and
// goes: a page of a Loader, emptied and filled again, queries the stand-in's
// secured feature service "Plain" ("Token Required" without a token) with a
// task of its own made without credentials, and each time its query carries
// the application's token.
TestCase {
    id: testCase
    name: "CachedCredential"

    readonly property var manager: TerrixRuntime.identityManager
    readonly property string plain: standIn.url + "/server/rest/services/Plain/FeatureServer/0"
    property int pagesGone: 0

    UserCredentials { id: application }
    UserCredentials { id: account; userName: "surveyor"; password: "s3cret pass" }

    Component { id: taskComponent; QueryTask {} }

    Loader {
        id: page
        active: false
        sourceComponent: Item {
            property alias task: pageTask
            QueryTask { id: pageTask; url: testCase.plain }
            Component.onDestruction: ++testCase.pagesGone
        }
    }

    // A page that signs in with the application's own credentials.
    Loader {
        id: signInPage
        active: false
        sourceComponent: Item {
            property alias task: signInTask
            QueryTask { id: signInTask; url: testCase.plain; credentials: account }
            Component.onDestruction: ++testCase.pagesGone
        }
    }

    function finished(task) {
        tryVerify(function() { return task.queryTaskStatus !== Enums.QueryTaskStatusInProgress }, 20000)
        return task.queryTaskStatus
    }

    function tokenSent(request) {
        var match = /(?:^|&)token=([^&]*)/.exec(request.query) || /(?:^|&)token=([^&]*)/.exec(request.body)
        return match ? decodeURIComponent(match[1]) : ""
    }

    function initTestCase() {
        standIn.control("POST", "/_server/featureservice", { reset: true })
        standIn.control("POST", "/_server/featureservice", { load: { service: "Plain", layer: 0,
            features: [{ attributes: { name: "kept" }, geometry: { x: 1, y: 2 } }] } })
    }

    function cleanup() {
        page.active = false
        signInPage.active = false
        pagesGone = 0
        manager.removeAllCredentials()
        standIn.clearRequests()
    }

    // The application's token, from a sign-in of a task of its own.
    function signIn() {
        var task = createTemporaryObject(taskComponent, testCase, { url: plain })
        task.credentials.userName = "surveyor"
        task.credentials.password = "s3cret pass"
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        return task.credentials.token
    }

    function test_aPageFilledAgainTakesTheApplicationsToken() {
        var token = signIn()
        verify(token !== "")
        application.token = token
        verify(manager.setCredential(application, plain))
        standIn.clearRequests()

        for (var round = 1; round <= 2; ++round) {
            page.active = true
            var task = page.item.task
            task.execute({ where: "1=1", outFields: ["name"] })
            compare(finished(task), Enums.QueryTaskStatusCompleted, "round " + round + ": " + task.queryError.message)
            compare(task.queryResult.count, 1)
            compare(task.queryResult.graphics[0].attributes.name, "kept")
            page.active = false
            tryCompare(testCase, "pagesGone", round)
            wait(0)
            // The page's task is gone; the entry is still the application's.
            verify(manager.credential(plain) !== null, "round " + round + ": the cache lost its entry")
            verify(manager.credential(plain).equals(application))
        }

        // On the wire: one query per page, each with the application's
        // token, and no token asked for.
        var queries = standIn.requests("/Plain/FeatureServer/0/query")
        compare(queries.length, 2)
        compare(tokenSent(queries[0]), token)
        compare(tokenSent(queries[1]), token)
        compare(standIn.requests("/generateToken").length, 0)
    }

    // The application's credentials given to the task of a page that signs
    // in stay the application's when the page goes: their token, the cache
    // entry, and the next page served by them.
    function test_theApplicationsCredentialsOutliveThePageThatSignedIn() {
        signInPage.active = true
        var signInTask = signInPage.item.task
        signInTask.execute({ where: "1=1" })
        compare(finished(signInTask), Enums.QueryTaskStatusCompleted, signInTask.queryError.message)
        var token = account.token
        verify(token !== "")
        verify(manager.setCredential(account, plain))
        signInPage.active = false
        tryCompare(testCase, "pagesGone", 1)
        wait(0)
        compare(account.userName, "surveyor")
        compare(account.token, token)
        verify(manager.credential(plain) !== null, "the cache lost its entry")
        verify(manager.credential(plain).equals(account))

        standIn.clearRequests()
        page.active = true
        page.item.task.execute({ where: "1=1" })
        compare(finished(page.item.task), Enums.QueryTaskStatusCompleted, page.item.task.queryError.message)
        var queries = standIn.requests("/Plain/FeatureServer/0/query")
        compare(queries.length, 1)
        compare(tokenSent(queries[0]), token)
    }
}
