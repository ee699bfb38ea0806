import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// One runtime for the C++ back end and the QML front end of one process:
// credentials the C++ side caches in its identity manager sign in a QML
// task against the portal stand-in's secured feature service "Plain" (error
// 499 without a token), with no QML handler to ask, and a graphic the C++
// side makes draws in a QML map over a tile package, in a real window; they
// serve a window closed and opened again, and a C++ task after it.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "CppAndQml"
    when: windowShown

    readonly property string portal: windowTestTools.environment("TF_PORTAL_URL")
    readonly property string plain: portal + "/server/rest/services/Plain/FeatureServer/0"
    property string packagePath: ""

    property int windowsGone: 0

    Component { id: taskComponent; QueryTask {} }

    Component {
        id: windowComponent
        Window {
            width: 160
            height: 120
            visible: true
            property alias task: windowTask
            QueryTask { id: windowTask; url: testCase.plain }
            Component.onDestruction: ++testCase.windowsGone
        }
    }

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias graphics: graphics
            TerrixLocalTiledLayer { path: testCase.packagePath }
            GraphicsLayer { id: graphics }
        }
    }

    Component { id: envelopeComponent; Envelope {} }

    function initTestCase() {
        verify(portal.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var writer = Qt.resolvedUrl("../../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/cpp_and_qml.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
    }

    function cleanup() {
        backEnd.removeAllCredentials()
    }

    function test_credentialsCachedInCppSignInAQmlTask() {
        var signInsBefore = backEnd.requests("/generateToken").length
        var token = backEnd.signIn(plain, "surveyor", "s3cret pass")
        verify(token !== "", "the C++ side did not sign in")
        // The QML face of the identity manager holds what C++ cached.
        var cached = TerrixRuntime.identityManager.credential(plain)
        verify(cached !== null, "the QML identity manager does not see the C++ cache")
        compare(cached.token, token)

        // No QML handler answers a challenge: the task has only the cache.
        var task = createTemporaryObject(taskComponent, testCase, { url: plain })
        task.execute({ where: "1=1" })
        tryVerify(function() { return task.queryTaskStatus !== Enums.QueryTaskStatusInProgress }, 20000)
        compare(task.queryTaskStatus, Enums.QueryTaskStatusCompleted, task.queryError ? task.queryError.message : "")
        compare(task.credentials.token, token)

        // On the wire: one token asked for, by the C++ side with its user
        // and password, and the QML task's query sent with that token.
        var signIns = backEnd.requests("/generateToken").slice(signInsBefore)
        compare(signIns.length, 1)
        verify(signIns[0].body.indexOf("username=surveyor") >= 0, signIns[0].body)
        verify(signIns[0].body.indexOf("password=s3cret%20pass") >= 0, signIns[0].body)
        var queries = backEnd.requests("/Plain/FeatureServer/0/query")
        var last = queries[queries.length - 1]
        verify((last.query + last.body).indexOf("token=" + token) >= 0, "the QML query carries the C++ side's token")
    }

    function tokenSent(request) {
        var match = /(?:^|&)token=([^&]*)/.exec(request.query) || /(?:^|&)token=([^&]*)/.exec(request.body)
        return match ? decodeURIComponent(match[1]) : ""
    }

    // The C++ side caches its credentials; a window's task made without
    // credentials takes their token, the window is closed and goes with its
    // task, and the window opened again, and then a C++ task made without
    // credentials, are served by the same token.
    function test_aWindowClosedAndReopenedKeepsTheCppCredentials() {
        var token = backEnd.signIn(plain, "surveyor", "s3cret pass")
        verify(token !== "", "the C++ side did not sign in")
        var queriesBefore = backEnd.requests("/Plain/FeatureServer/0/query").length
        var signInsBefore = backEnd.requests("/generateToken").length
        windowsGone = 0
        for (var round = 1; round <= 2; ++round) {
            var window = windowComponent.createObject(null)
            verify(waitForRendering(window.contentItem, 20000))
            window.task.execute({ where: "1=1" })
            tryVerify(function() { return window.task.queryTaskStatus !== Enums.QueryTaskStatusInProgress }, 20000)
            compare(window.task.queryTaskStatus, Enums.QueryTaskStatusCompleted,
                    "round " + round + ": " + window.task.queryError.message)
            window.close()
            window.destroy()
            tryCompare(testCase, "windowsGone", round)
            wait(0)
        }
        compare(backEnd.featureCount(plain), 0)

        // On the wire: the two windows' queries and the C++ one, each with
        // the C++ side's token, and no token asked for again.
        var queries = backEnd.requests("/Plain/FeatureServer/0/query").slice(queriesBefore)
        compare(queries.length, 3)
        for (var i = 0; i < queries.length; ++i)
            compare(tokenSent(queries[i]), token, "query " + i)
        compare(backEnd.requests("/generateToken").length, signInsBefore)
    }

    function pixel(image, x, y) {
        return [image.red(x, y), image.green(x, y), image.blue(x, y)]
    }

    function near(got, wanted) {
        for (var c = 0; c < 3; ++c)
            if (Math.abs(got[c] - wanted[c]) > 8)
                return false
        return true
    }

    // Level 0 of the package: 4 x 4 tiles of 256 pixels of 100 m from the
    // origin (0, 102400), each of its own colour (tile_package_writer.py).
    function tileColourAt(map, x, y) {
        var p = map.toMapPoint(x, y)
        return [40, 8 + 16 * Math.floor((102400 - p.y) / 25600), 8 + 16 * Math.floor(p.x / 25600)]
    }

    function test_aGraphicMadeInCppDrawsInAQmlMap() {
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        var view = createTemporaryObject(envelopeComponent, testCase)
        view.json = { xmin: 51200 - 25600, ymin: 51200 - 19200, xmax: 51200 + 25600, ymax: 51200 + 19200,
                      spatialReference: { wkid: 3857 } }
        map.extent = view
        tryVerify(function() { return Math.abs(map.resolution - 100) < 1e-6 }, 10000, "resolution " + map.resolution)
        var cx = Math.floor(map.width / 2)
        var cy = Math.floor(map.height / 2)
        var corner = tileColourAt(map, 10, 10)
        tryVerify(function() { return near(pixel(grabImage(map), cx, cy), tileColourAt(map, cx, cy)) }, 20000,
                  "centre tile before: " + pixel(grabImage(map), cx, cy))

        var a = map.toMapPoint(cx - 60, cy + 60)
        var b = map.toMapPoint(cx + 60, cy - 60)
        var id = map.graphics.addGraphic(backEnd.square(a.x, a.y, b.x, b.y, "red"))
        verify(Number(id) > 0, "id " + id)
        compare(map.graphics.numberOfGraphics, 1)
        tryVerify(function() { return near(pixel(grabImage(map), cx, cy), [255, 0, 0]) }, 20000,
                  "centre red: " + pixel(grabImage(map), cx, cy))
        verify(near(pixel(grabImage(map), 10, 10), corner), "the corner keeps its tile")
        grabImage(map).save(windowTestTools.scratchFolder() + "/cpp-graphic.png")
    }
}
}
