import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The identity manager of TerrixRuntime against the stand-in's secured
// feature service "Plain" (error 499 without a token) and its untrusted TLS
// port. The manager connects to the runtime's challenge signal once for the
// life of the process, so the cases run in the order of their numbers: the
// first challenge finds no handler.
TestCase {
    id: testCase
    name: "QmlIdentityManager"

    readonly property var manager: TerrixRuntime.identityManager
    readonly property string plain: standIn.url + "/server/rest/services/Plain/FeatureServer/0"
    readonly property string query: "/server/rest/services/Query/FeatureServer/0"
    property int challenges: 0
    property string sharedToken: ""

    Component { id: taskComponent; QueryTask {} }
    Component { id: credentialsComponent; UserCredentials {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function finished(task) {
        tryVerify(function() { return task.queryTaskStatus !== Enums.QueryTaskStatusInProgress }, 20000)
        return task.queryTaskStatus
    }

    function signIn(url, credentials) {
        ++challenges
        credentials.userName = "surveyor"
        credentials.password = "s3cret pass"
    }

    function ignore(url, credentials) {
        ++challenges
    }

    // Made here, so that no frame of the test keeps the wrapper.
    function cacheCollectableCredentials(token) {
        var credentials = credentialsComponent.createObject(null)
        credentials.token = token
        return manager.setCredential(credentials, plain)
    }

    function cleanup() {
        manager.removeAllCredentials()
        manager.challengeTimeoutSeconds = 60
        standIn.clearRequests()
    }

    function test_1_settings() {
        compare(manager.ignoreSslErrors, false)
        compare(manager.autoCacheCredentials, true)
        compare(manager.challengeTimeoutSeconds, 60)
        var spy = spyOn(manager, "challengeTimeoutSecondsChanged")
        manager.challengeTimeoutSeconds = -5
        compare(spy.count, 1)
        compare(manager.challengeTimeoutSeconds, 60)
        manager.challengeTimeoutSeconds = 60
        compare(spy.count, 1)
        var cacheSpy = spyOn(manager, "autoCacheCredentialsChanged")
        manager.autoCacheCredentials = true
        compare(cacheSpy.count, 0)
        var threw = false
        try {
            Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; IdentityManager {}", testCase)
        } catch (e) {
            threw = true
        }
        verify(threw)
    }

    function test_2_withoutAHandlerASecuredRequestFailsAtOnce() {
        var task = createTemporaryObject(taskComponent, testCase, { url: plain })
        task.execute({ where: "1=1" })
        var started = Date.now()
        compare(finished(task), Enums.QueryTaskStatusErrored)
        verify(Date.now() - started < 10000, "no wait for an answer")
        compare(standIn.requests("/Plain/FeatureServer/0/query").length, 1)
    }

    function test_3_aHandlerAnswersTheChallenge() {
        // Connected, disconnected and connected again: the runtime's signal
        // still reaches the handler once per challenge.
        manager.userCredentialsRequired.connect(ignore)
        manager.userCredentialsRequired.disconnect(ignore)
        manager.userCredentialsRequired.connect(signIn)
        challenges = 0
        var task = createTemporaryObject(taskComponent, testCase, { url: plain })
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        manager.userCredentialsRequired.disconnect(signIn)
        compare(challenges, 1)

        // The runtime asks for a token with what the credentials held, then
        // with what the handler wrote.
        var signedIn = standIn.requests("/generateToken").filter(function(r) {
            return r.body.indexOf("username=surveyor") >= 0
        })
        compare(signedIn.length, 1)
        verify(signedIn[0].body.indexOf("password=s3cret%20pass") >= 0, signedIn[0].body)
        var queries = standIn.requests("/Plain/FeatureServer/0/query")
        verify(queries.length >= 2)
        verify((queries[0].query + queries[0].body).indexOf("token=") < 0)
        var token = task.credentials.token
        verify(token !== "")
        var last = queries[queries.length - 1]
        verify((last.query + last.body).indexOf("token=" + token) >= 0, "the retried query carries the token")
        sharedToken = token
    }

    function test_4_cacheLookUps() {
        var credentials = createTemporaryObject(credentialsComponent, testCase, { userName: "ann" })
        verify(manager.setCredential(credentials, plain))
        var first = manager.credential(plain)
        var second = manager.credential(plain)
        verify(first !== second)
        verify(first.equals(second))
        verify(first.equals(credentials))
        compare(first.userName, "ann")
        compare(manager.setCredential(credentials, ""), false)
        compare(manager.setCredential(null, plain), false)
        compare(manager.removeCredential(null), false)
        compare(manager.credential(""), null)
        verify(manager.removeCredential(credentials))
        compare(manager.credential(plain), null)
        verify(manager.setCredential(credentials, plain))
        verify(manager.removeCredential(plain))
        compare(manager.removeCredential(plain), false)
    }

    // Credentials declared in QML and cached outlive their collected wrapper:
    // the next request to the server takes the token from the cache, with no
    // challenge.
    function test_5_cachedCredentialsOutliveTheirWrapper() {
        verify(sharedToken !== "")
        // A challenge nobody answers would wait this long.
        manager.challengeTimeoutSeconds = 3
        verify(cacheCollectableCredentials(sharedToken))
        for (var i = 0; i < 3; ++i) {
            gc()
            wait(10)
        }
        verify(manager.credential(plain) !== null)
        compare(manager.credential(plain).token, sharedToken)

        manager.userCredentialsRequired.connect(ignore)
        challenges = 0
        var task = createTemporaryObject(taskComponent, testCase, { url: plain })
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        manager.userCredentialsRequired.disconnect(ignore)
        compare(challenges, 0)
        var queries = standIn.requests("/Plain/FeatureServer/0/query")
        verify((queries[queries.length - 1].query + queries[queries.length - 1].body).indexOf("token=" + sharedToken) >= 0)
        manager.removeAllCredentials()
        compare(manager.credential(plain), null)
    }

    // A new url keeps the credentials in effect: the next request carries
    // the same token.
    function test_6_aNewUrlKeepsTheCredentials() {
        manager.challengeTimeoutSeconds = 3
        var credentials = createTemporaryObject(credentialsComponent, testCase,
            { userName: "surveyor", password: "s3cret pass" })
        var task = createTemporaryObject(taskComponent, testCase, { url: plain, credentials: credentials })
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        var token = credentials.token
        verify(token !== "")
        task.url = standIn.url + "/server/rest/services/Trees/FeatureServer/0"
        verify(task.credentials.equals(credentials))
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        var queries = standIn.requests("/Trees/FeatureServer/0/query")
        var last = queries[queries.length - 1]
        verify((last.query + last.body).indexOf("token=" + token) >= 0)
        compare(credentials.token, token)
    }

    function test_7_tlsErrorsFailUntilIgnored() {
        verify(standIn.untrustedUrl !== "")
        var task = createTemporaryObject(taskComponent, testCase, { url: standIn.untrustedUrl + query })
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusErrored)
        var spy = spyOn(manager, "ignoreSslErrorsChanged")
        manager.ignoreSslErrors = true
        manager.ignoreSslErrors = true
        compare(spy.count, 1)
        task.execute({ where: "1=1" })
        var status = finished(task)
        manager.ignoreSslErrors = false
        compare(status, Enums.QueryTaskStatusCompleted, task.queryError.message)
    }
}
