import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// OpenStreetMap tiles from the portal stand-in's tile server (the runner runs
// under its "--exec", which names it in TF_PORTAL_URL), in a real window: the
// layer asks for "<server>/<z>/<x>/<y>.png" tiles inside the zoom range, and
// the stand-in's tiles, each of a colour made from z, y and x, are drawn.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlOpenStreetMapWindow"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")
    property var recorded: []

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias osm: osm
            OpenStreetMapLayer {
                id: osm
                tileServerUrls: [testCase.standIn + "/osm/a"]
                minZoomLevel: 0
                maxZoomLevel: 6
            }
        }
    }

    // The tiles the stand-in has been asked for, as "<server>/<z>/<x>/<y>".
    function fetchRecorded() {
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE && request.status === 200)
                testCase.recorded = JSON.parse(request.responseText).osm
        }
        request.open("GET", standIn + "/_server/mapservice")
        request.send()
    }

    // The stand-in's colour of tile z/x/y (portal/mapservice.py).
    function tileColour(z, x, y) {
        return [(40 * z + 30) % 256, (y * 37 + 60) % 256, (x * 53 + 90) % 256]
    }

    function test_tilesAreAskedForInZxyFormAndDrawn() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        tryCompare(map.osm, "status", Enums.LayerStatusInitialized, 20000)
        tryVerify(function() { fetchRecorded(); return recorded.length > 0 }, 20000, "no tile asked for")
        for (var i = 0; i < recorded.length; ++i) {
            var parts = recorded[i].split("/")
            compare(parts.length, 4, recorded[i])
            compare(parts[0], "a")
            var z = parseInt(parts[1]), x = parseInt(parts[2]), y = parseInt(parts[3])
            verify(z >= 0 && z <= 6, recorded[i])
            verify(x >= 0 && x < Math.pow(2, z) && y >= 0 && y < Math.pow(2, z), recorded[i])
        }
        var cx = Math.floor(map.width / 2) + 7
        var cy = Math.floor(map.height / 2) + 5
        var centre = ""
        tryVerify(function() {
            var image = grabImage(map)
            centre = image.red(cx, cy) + "," + image.green(cx, cy) + "," + image.blue(cx, cy)
            fetchRecorded()
            for (var i = 0; i < recorded.length; ++i) {
                var parts = recorded[i].split("/")
                var colour = tileColour(parseInt(parts[1]), parseInt(parts[2]), parseInt(parts[3]))
                if (Math.abs(image.red(cx, cy) - colour[0]) <= 8 && Math.abs(image.green(cx, cy) - colour[1]) <= 8
                        && Math.abs(image.blue(cx, cy) - colour[2]) <= 8)
                    return true
            }
            return false
        }, 20000, "the centre (" + centre + ") has no asked tile's colour")
        grabImage(map).save(windowTestTools.scratchFolder() + "/osm.png")
    }
}
}
