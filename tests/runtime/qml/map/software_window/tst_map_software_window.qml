import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Maps in a window of Qt Quick's software back end (QT_QUICK_BACKEND=software),
// which has no OpenGL context for the engine: the items stay empty, the
// first says once why, and nothing crashes while they show, are replaced
// and go. CTest fails the run on a second such line (QWARN).
Item {
    id: root
    width: 256
    height: 256

TestCase {
    id: testCase
    name: "QmlMapSoftwareWindow"
    when: windowShown

    property string packagePath: ""

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            TerrixLocalTiledLayer { path: testCase.packagePath }
        }
    }

    function initTestCase() {
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/software.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
    }

    function test_mapsInASoftwareWindowStayEmptyAndSaySoOnce() {
        compare(root.GraphicsInfo.api, GraphicsInfo.Software)
        ignoreWarning("The map cannot draw: the window's scene graph has no OpenGL context (Qt Quick's back end is not OpenGL)")
        for (var i = 0; i < 2; ++i) {
            var map = mapComponent.createObject(root)
            // Frames go by, the map asking for more of them.
            for (var frame = 0; frame < 5; ++frame) {
                map.update()
                wait(50)
            }
            // The window draws on without the map's pixels: the root's
            // white shows through.
            var image = grabImage(root)
            compare([image.red(128, 128), image.green(128, 128), image.blue(128, 128)], [255, 255, 255])
            map.destroy()
            wait(0)
        }
    }
}
}
