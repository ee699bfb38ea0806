import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A dynamic map service of the portal stand-in (TF_PORTAL_URL, the runner
// runs under its "--exec") in a real window: the layer sends export requests
// for the view and draws the picture, which the stand-in colours after the
// export's number and box, so the centre shows the colour of an export the
// layer asked for. A description cut in half or an HTML page leaves the
// layer Errored; an export answered with 50 MB of bytes or a body that is no
// picture draws nothing.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlDynamicServiceWindow"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")
    property var exports: []

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias dynamic: dynamic
            TerrixDynamicMapServiceLayer {
                id: dynamic
                url: testCase.standIn + "/terrix/server/rest/services/World/MapServer"
            }
        }
    }

    function fetchExports() {
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE && request.status === 200)
                testCase.exports = JSON.parse(request.responseText).exports
        }
        request.open("GET", standIn + "/_server/mapservice")
        request.send()
    }

    function arm(command) {
        var done = false
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE)
                done = request.status === 200
        }
        request.open("POST", standIn + "/_server/mapservice")
        request.send(JSON.stringify(command))
        tryVerify(function() { return done }, 10000, JSON.stringify(command))
    }

    function test_badDescriptionsLeaveTheLayerErrored_data() {
        return [ { tag: "truncated", mode: "truncated" }, { tag: "html", mode: "html" } ]
    }

    function test_badDescriptionsLeaveTheLayerErrored(data) {
        arm({ switch: { kind: "service", mode: data.mode } })
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map.dynamic, "status", Enums.LayerStatusErrored, 20000)
        compare(map.dynamic.layers.length, 0)
        compare(map.dynamic.subLayerById(0), null)
        arm({ disarm: true })
    }

    function test_badExportsDrawNothing_data() {
        return [ { tag: "huge", mode: "huge" }, { tag: "text", mode: "text" } ]
    }

    function test_badExportsDrawNothing(data) {
        arm({ switch: { kind: "export", mode: data.mode } })
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map.dynamic, "status", Enums.LayerStatusInitialized, 20000)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        tryVerify(function() { fetchExports(); return exports.length > 0 }, 20000, "no export asked for")
        wait(500)
        var image = grabImage(map)
        var colour = exports[exports.length - 1].colour
        var cx = Math.floor(map.width / 2)
        var cy = Math.floor(map.height / 2)
        verify(!(Math.abs(image.red(cx, cy) - colour[0]) <= 8 && Math.abs(image.green(cx, cy) - colour[1]) <= 8
                 && Math.abs(image.blue(cx, cy) - colour[2]) <= 8), "the bad answer was drawn")
        compare(map.dynamic.status, Enums.LayerStatusInitialized)
        arm({ disarm: true })
    }

    function test_exportsAreSentAndDrawn() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map.dynamic, "status", Enums.LayerStatusInitialized, 20000)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        compare(map.dynamic.layers.length, 5)
        compare(map.dynamic.subLayerByName("Transport").subLayerIds, [2, 3])

        var cx = Math.floor(map.width / 2)
        var cy = Math.floor(map.height / 2)
        var centre = ""
        tryVerify(function() {
            fetchExports()
            var image = grabImage(map)
            centre = image.red(cx, cy) + "," + image.green(cx, cy) + "," + image.blue(cx, cy)
            for (var i = 0; i < exports.length; ++i) {
                var colour = exports[i].colour
                if (Math.abs(image.red(cx, cy) - colour[0]) <= 8 && Math.abs(image.green(cx, cy) - colour[1]) <= 8
                        && Math.abs(image.blue(cx, cy) - colour[2]) <= 8)
                    return true
            }
            return false
        }, 20000, "the centre (" + centre + ") has no exported colour")
        var query = exports[exports.length - 1].query
        verify(query.bbox.split(",").length === 4, query.bbox)
        var size = query.size.split(",")
        compare(size.length, 2, query.size)
        verify(parseInt(size[0]) > 0 && parseInt(size[1]) > 0, query.size)
        grabImage(map).save(windowTestTools.scratchFolder() + "/dynamic-service.png")
    }
}
}
