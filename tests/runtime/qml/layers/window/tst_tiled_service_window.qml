import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A tiled map service of the portal stand-in (TF_PORTAL_URL, the runner runs
// under its "--exec") in a real window: the layer reads the service's tiling
// levels, asks for its tiles as "L/R/C" inside them, and draws them, each in the
// stand-in's colour of its level, row and column; tiles answered with half a
// PNG, a PNG claiming 100000 x 100000 pixels or 20 MB of bytes draw nothing
// and leave the others drawn.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlTiledServiceWindow"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")
    property var recorded: []
    property bool added: false
    readonly property real half: 20037508.342787

    Component {
        id: mapComponent
        Map {
            id: serviceMap
            property string service: "QmlTiled"
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias tiled: tiled
            TerrixTiledMapServiceLayer {
                id: tiled
                url: testCase.standIn + "/terrix/server/rest/services/" + serviceMap.service + "/MapServer"
            }
        }
    }

    function post(command, done) {
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE)
                done(request)
        }
        request.open(command === null ? "GET" : "POST", standIn + "/_server/mapservice")
        request.send(command === null ? "" : JSON.stringify(command))
    }

    function levels(count) {
        var list = []
        for (var level = 0; level < count; ++level) {
            var resolution = 156543.033928 / Math.pow(2, level)
            list.push({ level: level, resolution: resolution, scale: resolution / 0.0254 * 96 })
        }
        return list
    }

    function description() {
        var world = { xmin: -half, ymin: -half, xmax: half, ymax: half, spatialReference: { wkid: 3857 } }
        return { currentVersion: 10.3, mapName: "QmlTiled", singleFusedMapCache: true,
                 spatialReference: { wkid: 3857 }, initialExtent: world, fullExtent: world,
                 minScale: 0, maxScale: 0,
                 tileInfo: { rows: 256, cols: 256, dpi: 96, format: "PNG",
                             origin: { x: -half, y: half }, spatialReference: { wkid: 3857 },
                             lods: levels(4) } }
    }

    // The stand-in's colour of tile L/R/C (portal/mapservice.py).
    function tileColour(level, row, column) {
        return [(40 * level + 30) % 256, (row * 37 + 60) % 256, (column * 53 + 90) % 256]
    }

    function shows(image, x, y, colour) {
        return Math.abs(image.red(x, y) - colour[0]) <= 8 && Math.abs(image.green(x, y) - colour[1]) <= 8
            && Math.abs(image.blue(x, y) - colour[2]) <= 8
    }

    function test_badTilesDrawNothing() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var bad = [[[1, 0, 0], "truncated"], [[1, 0, 1], "hostile"], [[1, 1, 0], "huge"]]
        var armed = 0
        post({ service: { name: "QmlTiledBad", description: description(), tiles: {} } },
             function(request) { armed += request.status === 200 ? 1 : 0 })
        for (var i = 0; i < bad.length; ++i)
            post({ tileSwitch: { mode: bad[i][1], tile: bad[i][0], times: -1 } },
                 function(request) { armed += request.status === 200 ? 1 : 0 })
        tryVerify(function() { return armed === 4 }, 10000, "the stand-in was not set up")
        var map = createTemporaryObject(mapComponent, root, { service: "QmlTiledBad" })
        tryCompare(map.tiled, "status", Enums.LayerStatusInitialized, 20000)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        // The view of the whole world at level 1: its four tiles' centres.
        var centres = { "1/0/0": [160, 96], "1/0/1": [352, 96], "1/1/0": [160, 288], "1/1/1": [352, 288] }
        tryVerify(function() { return shows(grabImage(map), 352, 288, tileColour(1, 1, 1)) }, 20000,
                  "the good tile is not drawn")
        wait(500)
        var image = grabImage(map)
        for (var j = 0; j < bad.length; ++j) {
            var tile = bad[j][0]
            var at = centres[tile.join("/")]
            verify(!shows(image, at[0], at[1], tileColour(tile[0], tile[1], tile[2])), bad[j][1] + " tile drawn")
        }
        compare(map.tiled.status, Enums.LayerStatusInitialized)
        image.save(windowTestTools.scratchFolder() + "/tiled-service-bad.png")
        var disarmed = false
        post({ forget: true, disarm: true }, function(request) { disarmed = request.status === 200 })
        tryVerify(function() { return disarmed }, 10000)
    }

    function test_serviceTilesAndLevels() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        post({ service: { name: "QmlTiled", description: description(), tiles: {} } },
             function(request) { testCase.added = request.status === 200 })
        tryVerify(function() { return added }, 10000, "the service was not added")
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map.tiled, "status", Enums.LayerStatusInitialized, 20000)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        verify(map.tiled.tileInfo !== null)
        compare(map.tiled.tileInfo.rows, 256)
        compare(map.tiled.tileInfo.lods.length, 4)
        for (var level = 0; level < 4; ++level)
            fuzzyCompare(map.tiled.tileInfo.lods[level].resolution, 156543.033928 / Math.pow(2, level), 1e-6)

        var cx = Math.floor(map.width / 2) + 7
        var cy = Math.floor(map.height / 2) + 5
        var centre = ""
        tryVerify(function() {
            post(null, function(request) {
                if (request.status === 200)
                    testCase.recorded = JSON.parse(request.responseText).tiles
            })
            var image = grabImage(map)
            centre = image.red(cx, cy) + "," + image.green(cx, cy) + "," + image.blue(cx, cy)
            for (var i = 0; i < recorded.length; ++i) {
                var parts = recorded[i].split("/")
                var colour = tileColour(parseInt(parts[0]), parseInt(parts[1]), parseInt(parts[2]))
                if (Math.abs(image.red(cx, cy) - colour[0]) <= 8 && Math.abs(image.green(cx, cy) - colour[1]) <= 8
                        && Math.abs(image.blue(cx, cy) - colour[2]) <= 8)
                    return true
            }
            return false
        }, 20000, "the centre (" + centre + ") has no asked tile's colour")
        for (var i = 0; i < recorded.length; ++i) {
            var parts = recorded[i].split("/")
            compare(parts.length, 3, recorded[i])
            var l = parseInt(parts[0]), r = parseInt(parts[1]), c = parseInt(parts[2])
            // The layer asks once for "-1/0/0" to learn the service's blank tile.
            if (l === -1)
                continue
            verify(l >= 0 && l < 4 && r >= 0 && r < Math.pow(2, l) && c >= 0 && c < Math.pow(2, l), recorded[i])
        }
        grabImage(map).save(windowTestTools.scratchFolder() + "/tiled-service.png")
    }
}
}
