import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A Map that drew in a real window (Xvfb, Mesa's OpenGL ES) reset, as a web
// map's new id resets it, or destroyed, while the window stays: the next map
// in that window draws. The engine's report of GPU resources abandoned
// without a context fails the suite (CTest reads its output).
Item {
    id: root
    width: 256
    height: 256

TestCase {
    id: testCase
    name: "QmlMapResetWindow"
    when: windowShown

    property string packagePath: ""

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            TerrixLocalTiledLayer { path: testCase.packagePath }
        }
    }

    function initTestCase() {
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/reset.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
    }

    // A ready map whose package's level-0 tiles (red 40) are on the screen.
    function drawingMap() {
        var map = mapComponent.createObject(root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        tryVerify(function() { return grabImage(map).red(128, 128) === 40 }, 20000, "no tiles drawn")
        return map
    }

    function test_aResetMapGivesItsGraphicsBack() {
        var map = drawingMap()
        map.reset()
        compare(map.status, Enums.MapStatusUninitialized)
        // Frames of the reset map go by before it is gone.
        wait(200)
        map.destroy()
        wait(0)
        var next = drawingMap()
        next.destroy()
    }

    function test_aDestroyedMapGivesItsGraphicsBack() {
        var map = drawingMap()
        map.destroy()
        wait(0)
        var next = drawingMap()
        next.destroy()
    }
}
}
