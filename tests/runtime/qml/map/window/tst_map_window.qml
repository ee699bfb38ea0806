import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A Map over a tile package in a real window (Xvfb, Mesa's OpenGL ES): the
// grabbed pixels against the package's tile colours and the engine's own
// offscreen drawing, then panning, zooming and the input signals. The maps
// are made in the visible root item (a TestCase itself is never shown).
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlMapWindow"
    when: windowShown

    // Level-0 tiles of the package: 256 pixels of 100 m, a 4 x 4 square
    // whose top-left corner is the tile origin (0, 102400).
    readonly property double baseResolution: 100
    // The view's: level 0's, at the 96 dpi the test's environment gives
    // (QT_FONT_DPI), so that the map's scale is the level's.
    readonly property double viewResolution: 100
    readonly property var viewExtent: [51200 - 256 * viewResolution, 51200 - 192 * viewResolution,
                                       51200 + 256 * viewResolution, 51200 + 192 * viewResolution]
    readonly property double side: 102400
    property string packagePath: ""

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias tiles: tiles
            TerrixLocalTiledLayer { id: tiles; path: testCase.packagePath }
        }
    }

    Component { id: envelopeComponent; Envelope {} }

    function initTestCase() {
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/window.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
    }

    // A ready map showing the package near level 0, centred on (51200, 51200).
    function readyMap() {
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        compare(map.tiles.status, Enums.LayerStatusInitialized)
        var view = createTemporaryObject(envelopeComponent, testCase)
        view.json = { xmin: viewExtent[0], ymin: viewExtent[1], xmax: viewExtent[2], ymax: viewExtent[3],
                      spatialReference: { wkid: 3857 } }
        map.extent = view
        tryVerify(function() { return Math.abs(map.resolution - viewResolution) < 1e-6 }, 10000,
                  "resolution " + map.resolution)
        return map
    }

    function tileColour(level, row, column) {
        return [40 + 60 * level, 8 + 16 * row, 8 + 16 * column]
    }

    function centre(map) {
        var e = map.extent
        return { x: (e.xMin + e.xMax) / 2, y: (e.yMin + e.yMax) / 2 }
    }

    // The frame once three grabs in a row agree.
    function settledGrab(item) {
        var last = null
        var same = 0
        for (var i = 0; i < 200 && same < 3; ++i) {
            wait(20)
            var image = grabImage(item)
            same = last !== null && image.equals(last) ? same + 1 : 0
            last = image
        }
        return last
    }

    function test_1_drawsThePackagesTiles() {
        var map = readyMap()
        // Tiles arrive from the package's reader over a few frames.
        tryVerify(function() { return grabImage(map).red(64, 64) === 40 }, 20000, "no tiles drawn")
        var image = settledGrab(map)
        var points = [[64, 64], [400, 64], [64, 330], [400, 330]]
        for (var i = 0; i < points.length; ++i) {
            var p = map.toMapPoint(points[i][0], points[i][1])
            var column = Math.floor(p.x / (256 * baseResolution))
            var row = Math.floor((side - p.y) / (256 * baseResolution))
            var wanted = tileColour(0, row, column)
            var got = [image.red(points[i][0], points[i][1]), image.green(points[i][0], points[i][1]),
                       image.blue(points[i][0], points[i][1])]
            for (var c = 0; c < 3; ++c)
                verify(Math.abs(got[c] - wanted[c]) <= 2, "pixel " + points[i] + ": " + got + " for " + wanted)
        }

        // The engine's own drawing of the same view.
        var tiles = []
        for (var level = 0; level < 3; ++level) {
            var count = 4 << level
            for (var r = 0; r < count; ++r)
                for (var k = 0; k < count; ++k)
                    tiles.push({ level: level, row: r, column: k, color: tileColour(level, r, k).concat([255]) })
        }
        var levels = []
        for (level = 0; level < 3; ++level) {
            var resolution = baseResolution / Math.pow(2, level)
            levels.push({ level: level, resolution: resolution, scale: resolution / 0.0254 * 96 })
        }
        var folder = windowTestTools.scratchFolder()
        var loop = Qt.platform.os + "-" + Date.now()
        image.save(folder + "/window-" + loop + ".png")
        verify(windowTestTools.renderCase({
            description: "The QML map window test's view of its package",
            kind: "tiles", size: [512, 384], view: viewExtent, dpi: 96,
            background: [255, 255, 255, 255], path: "gpu", layer: "package",
            cache: { tile_size: 256, packet: 128, origin: [0, side], format: "png", wkid: 3857,
                     levels: levels, tiles: tiles }
        }, folder + "/engine-" + loop + ".png"))
        var difference = windowTestTools.compareImages(folder + "/window-" + loop + ".png",
                                                       folder + "/engine-" + loop + ".png", 8)
        compare(difference.size, 512 * 384)
        verify(difference.differing <= difference.size / 100,
               difference.differing + " pixels differ by more than 8 (worst " + difference.worst + ")")
    }

    function drag(map, from, to) {
        mousePress(map, from[0], from[1], Qt.LeftButton)
        var steps = 6
        for (var i = 1; i <= steps; ++i)
            mouseMove(map, from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps, -1,
                      Qt.LeftButton)
        mouseRelease(map, to[0], to[1], Qt.LeftButton)
    }

    function test_2_aDragPansByItsDistance() {
        var map = readyMap()
        var before = centre(map)
        drag(map, [200, 200], [260, 230])
        tryVerify(function() {
            var now = centre(map)
            return Math.abs(now.x - (before.x - 60 * viewResolution)) <= viewResolution
                && Math.abs(now.y - (before.y + 30 * viewResolution)) <= viewResolution
        }, 10000, "centre " + JSON.stringify(centre(map)))
    }

    function test_3_wheelDoubleClickAndKeysZoom() {
        var map = readyMap()
        var r = viewResolution
        function near(value) { return function() { return Math.abs(map.resolution - value) < value * 1e-3 } }
        mouseWheel(map, 256, 192, 0, 120)
        tryVerify(near(r / 2), 10000, "wheel in " + map.resolution)
        map.wheelZoomDirection = Enums.MouseWheelZoomDirectionForwardZoomOut
        mouseWheel(map, 256, 192, 0, 120)
        tryVerify(near(r), 10000, "wheel out " + map.resolution)

        mouseDoubleClick(map, 256, 192, Qt.LeftButton)
        tryVerify(near(r / 2), 10000, "double click " + map.resolution)

        map.forceActiveFocus()
        keyClick(Qt.Key_Minus)
        tryVerify(near(r), 10000, "minus " + map.resolution)
        keyClick(Qt.Key_Plus)
        tryVerify(near(r / 2), 10000, "plus " + map.resolution)
        map.keyboardEnabled = false
        keyClick(Qt.Key_Minus)
        wait(100)
        verify(near(r / 2)(), "keys off " + map.resolution)
    }

    function test_4_handlersThatAcceptStopTheMap() {
        var map = readyMap()
        var pressed = null
        var pressedPoint = null
        var expectedPoint = null
        map.mousePressed.connect(function(mouse) {
            mouse.accepted = true
            pressed = { x: mouse.x, y: mouse.y }
            pressedPoint = { x: mouse.mapPoint.x, y: mouse.mapPoint.y }
            var p = map.toMapPoint(mouse.x, mouse.y)
            expectedPoint = { x: p.x, y: p.y }
        })
        map.mouseWheel.connect(function(wheel) { wheel.accepted = true })
        var before = centre(map)
        drag(map, [200, 200], [300, 260])
        wait(100)
        compare(pressed, { x: 200, y: 200 })
        compare(pressedPoint, expectedPoint)
        compare(centre(map), before)
        mouseWheel(map, 256, 192, 0, 120)
        wait(100)
        verify(Math.abs(map.resolution - viewResolution) < 1e-6, "wheel taken " + map.resolution)
    }
}
}
