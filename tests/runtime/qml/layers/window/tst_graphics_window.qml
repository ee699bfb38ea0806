import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A graphics layer over a tile package in a real window (Xvfb, Mesa's
// OpenGL ES): a polygon graphic colours the pixels it covers, an update
// recolours them, hiding and removing it shows the tiles again, and the
// hit test at the centre answers its id while a corner answers none.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlGraphicsWindow"
    when: windowShown

    property string packagePath: ""

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias tiles: tiles
            property alias graphics: graphics
            TerrixLocalTiledLayer { id: tiles; path: testCase.packagePath }
            GraphicsLayer { id: graphics }
        }
    }

    function initTestCase() {
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/graphics.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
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

    Component { id: envelopeComponent; Envelope {} }

    // Level 0 of the package: 4 x 4 tiles of 256 pixels of 100 m from the
    // origin (0, 102400), each of its own colour (tile_package_writer.py).
    function tileColourAt(map, x, y) {
        var p = map.toMapPoint(x, y)
        var column = Math.floor(p.x / 25600)
        var row = Math.floor((102400 - p.y) / 25600)
        return [40, 8 + 16 * row, 8 + 16 * column]
    }

    // The package filling the view at level 0's resolution.
    function showPackage(map) {
        var view = createTemporaryObject(envelopeComponent, testCase)
        view.json = { xmin: 51200 - 25600, ymin: 51200 - 19200, xmax: 51200 + 25600, ymax: 51200 + 19200,
                      spatialReference: { wkid: 3857 } }
        map.extent = view
        tryVerify(function() { return Math.abs(map.resolution - 100) < 1e-6 }, 10000, "resolution " + map.resolution)
    }

    function waitForPixel(map, x, y, test, what) {
        tryVerify(function() { return test(pixel(grabImage(map), x, y)) }, 20000,
                  what + ": " + pixel(grabImage(map), x, y))
    }

    function square(map, half, colour) {
        var a = map.toMapPoint(map.width / 2 - half, map.height / 2 - half)
        var b = map.toMapPoint(map.width / 2 + half, map.height / 2 + half)
        return {
            geometry: { rings: [[[a.x, a.y], [b.x, a.y], [b.x, b.y], [a.x, b.y], [a.x, a.y]]],
                        spatialReference: { wkid: 3857 } },
            symbol: { type: "vexaSFS", style: "vexaSFSSolid", color: colour,
                      outline: { type: "vexaSLS", style: "vexaSLSSolid", color: colour, width: 1 } },
            attributes: { name: "centre" }
        }
    }

    function findAt(layer, x, y) {
        var answers = []
        var handler = function(ids) { answers.push(ids) }
        layer.findGraphicsComplete.connect(handler)
        layer.findGraphic(x, y, 0)
        tryVerify(function() { return answers.length > 0 }, 20000, "no hit-test answer")
        layer.findGraphicsComplete.disconnect(handler)
        return answers[0]
    }

    function test_polygonGraphicOverTiles() {
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        showPackage(map)
        var cx = Math.floor(map.width / 2)
        var cy = Math.floor(map.height / 2)
        var cornerTile = tileColourAt(map, 10, 10)
        var centreTile = tileColourAt(map, cx, cy)
        var isCornerTile = function(rgb) { return near(rgb, cornerTile) }
        var isCentreTile = function(rgb) { return near(rgb, centreTile) }
        waitForPixel(map, 10, 10, isCornerTile, "corner tile before")
        waitForPixel(map, cx, cy, isCentreTile, "centre tile before")

        var id = map.graphics.addGraphic(square(map, 60, "red"))
        verify(Number(id) > 0, "id " + id)
        waitForPixel(map, cx, cy, function(rgb) { return near(rgb, [255, 0, 0]) }, "centre red")
        verify(isCornerTile(pixel(grabImage(map), 10, 10)), "corner keeps its tile")
        grabImage(map).save(windowTestTools.scratchFolder() + "/graphics-red.png")

        verify(map.graphics.updateGraphic(id, square(map, 60, "blue")))
        waitForPixel(map, cx, cy, function(rgb) { return near(rgb, [0, 0, 255]) }, "centre blue")

        compare(findAt(map.graphics, cx, cy), [id])
        compare(findAt(map.graphics, 10, 10), [])

        map.graphics.setGraphicVisible(id, false)
        waitForPixel(map, cx, cy, isCentreTile, "tile again when hidden")

        map.graphics.setGraphicVisible(id, true)
        waitForPixel(map, cx, cy, function(rgb) { return near(rgb, [0, 0, 255]) }, "shown again")
        map.graphics.removeAllGraphics()
        waitForPixel(map, cx, cy, isCentreTile, "only tiles after removeAllGraphics")
        compare(map.graphics.numberOfGraphics, 0)
    }
}
}
