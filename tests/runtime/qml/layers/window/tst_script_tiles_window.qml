import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Tiles a script supplies, in a real window (Xvfb, Mesa's OpenGL ES): over
// the test tile package (which gives the map its spatial reference), a
// TiledMapServiceLayer asks for each tile and the script answers every
// request with the file URL of one green PNG, which the map then draws.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlScriptTilesWindow"
    when: windowShown

    property string tilePath: ""
    // Made before the map: the layer copies what it is given, and a binding
    // inside an object declared in place is evaluated only after that.
    property TileInfo scheme: null
    property Envelope world: null
    property string packagePath: ""
    property int requests: 0

    // One 256 x 256 PNG of a single colour, by the standard library alone.
    readonly property string pngWriter: "import sys, zlib, struct\n"
        + "def chunk(kind, data):\n"
        + "    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)\n"
        + "rows = b''.join(b'\\x00' + bytes([30, 200, 60]) * 256 for _ in range(256))\n"
        + "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 256, 256, 8, 2, 0, 0, 0))\n"
        + "png += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')\n"
        + "open(sys.argv[1], 'wb').write(png)\n"

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            TerrixLocalTiledLayer { path: testCase.packagePath }
            property alias scripted: scripted
            TiledMapServiceLayer {
                id: scripted
                tileInfo: testCase.scheme
                fullExtent: testCase.world
                defaultSpatialReference: SpatialReference { wkid: 3857 }
                onRequestTile: {
                    ++testCase.requests
                    setTile(level, col, row, "file://" + testCase.tilePath)
                }
            }
        }
    }

    // Web Mercator's levels 0 to 12, down past the package's 100 m.
    function levels() {
        var list = []
        for (var level = 0; level <= 12; ++level) {
            var resolution = 156543.033928 / Math.pow(2, level)
            list.push({ level: level, resolution: resolution, scale: resolution / 0.0254 * 96 })
        }
        return list
    }

    function initTestCase() {
        tilePath = windowTestTools.scratchFolder() + "/green.png"
        compare(windowTestTools.run("python3", ["-c", pngWriter, tilePath]), 0)
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/script-tiles.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
    }

    Component { id: schemeComponent; TileInfo {} }
    Component { id: envelopeComponent; Envelope {} }

    function test_scriptTilesAreDrawn() {
        scheme = createTemporaryObject(schemeComponent, testCase)
        scheme.json = { rows: 256, cols: 256, dpi: 96, format: "PNG",
                        origin: { x: -20037508.342787, y: 20037508.342787 },
                        spatialReference: { wkid: 3857 }, lods: levels() }
        world = createTemporaryObject(envelopeComponent, testCase)
        world.json = { xmin: -20037508.342787, ymin: -20037508.342787, xmax: 20037508.342787,
                       ymax: 20037508.342787, spatialReference: { wkid: 3857 } }
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        tryCompare(map.scripted, "status", Enums.LayerStatusInitialized, 20000)
        tryVerify(function() { return testCase.requests > 0 }, 20000, "no tile requested, layer status "
                  + map.scripted.status + " visible " + map.scripted.visible + " in map " + (map.scripted.map !== null))
        var cx = Math.floor(map.width / 2)
        var cy = Math.floor(map.height / 2)
        tryVerify(function() {
            var image = grabImage(map)
            return Math.abs(image.red(cx, cy) - 30) <= 8 && Math.abs(image.green(cx, cy) - 200) <= 8
                && Math.abs(image.blue(cx, cy) - 60) <= 8
        }, 20000, "centre " + grabImage(map).red(cx, cy) + "," + grabImage(map).green(cx, cy) + ","
                  + grabImage(map).blue(cx, cy))
        grabImage(map).save(windowTestTools.scratchFolder() + "/script-tiles.png")
    }
}
}
