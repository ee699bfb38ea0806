import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// An image service and a WMS of the portal stand-in (TF_PORTAL_URL, the
// runner runs under its "--exec") in real windows: each layer asks for a
// picture of the view (exportImage, GetMap) and draws it. The stand-in
// colours picture n after n and the CRC-32 of its box, so the centre shows
// the colour of a picture the layer asked for.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlImageWmsWindow"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")
    property var calls: []
    property int set: 0

    Component {
        id: imageMap
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias served: image
            TerrixImageServiceLayer {
                id: image
                url: testCase.standIn + "/terrix/server/rest/services/elevation/ImageServer"
            }
        }
    }

    Component {
        id: wmsMap
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias served: wms
            WmsDynamicMapServiceLayer {
                id: wms
                url: testCase.standIn + "/wms/listed"
            }
        }
    }

    function control(command, done) {
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE)
                done(request)
        }
        request.open(command === null ? "GET" : "POST", standIn + "/_server/wms")
        request.send(command === null ? "" : JSON.stringify(command))
    }

    function crc32(text) {
        var crc = 0xFFFFFFFF
        for (var i = 0; i < text.length; ++i) {
            var c = (crc ^ text.charCodeAt(i)) & 0xff
            for (var k = 0; k < 8; ++k)
                c = (c & 1) ? (0xEDB88320 ^ (c >>> 1)) : (c >>> 1)
            crc = (crc >>> 8) ^ c
        }
        return (crc ^ 0xFFFFFFFF) >>> 0
    }

    // The colours of the pictures asked for so far, in the stand-in's count.
    function pictureColours() {
        var colours = []
        var number = 0
        for (var i = 0; i < calls.length; ++i) {
            var query = calls[i].query
            var bbox = calls[i].path.endsWith("/exportImage") ? query.bbox
                     : (query.REQUEST === "GetMap" ? query.BBOX : undefined)
            if (bbox === undefined)
                continue
            ++number
            var digest = crc32(bbox)
            colours.push([number % 256, digest & 0xff, (digest >>> 8) & 0xff])
        }
        return colours
    }

    function drawsAnAskedPicture(map) {
        var cx = Math.floor(map.width / 2)
        var cy = Math.floor(map.height / 2)
        var centre = ""
        tryVerify(function() {
            control(null, function(request) {
                if (request.status === 200)
                    testCase.calls = JSON.parse(request.responseText).calls
            })
            var image = grabImage(map)
            centre = image.red(cx, cy) + "," + image.green(cx, cy) + "," + image.blue(cx, cy)
            var colours = pictureColours()
            for (var i = 0; i < colours.length; ++i) {
                if (Math.abs(image.red(cx, cy) - colours[i][0]) <= 8
                        && Math.abs(image.green(cx, cy) - colours[i][1]) <= 8
                        && Math.abs(image.blue(cx, cy) - colours[i][2]) <= 8)
                    return true
            }
            return false
        }, 20000, "the centre (" + centre + ") has no asked picture's colour")
    }

    function init() {
        set = 0
        control({ forget: true }, function(request) { testCase.set += request.status === 200 ? 1 : 0 })
        tryVerify(function() { return set === 1 }, 10000)
    }

    function test_imageService() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var description = { name: "elevation", bandCount: 1, pixelType: "U8",
                            extent: { xmin: -10, ymin: 40, xmax: 20, ymax: 60, spatialReference: { wkid: 4326 } } }
        control({ imageService: { name: "elevation", description: description } },
                function(request) { testCase.set += request.status === 200 ? 1 : 0 })
        tryVerify(function() { return set === 2 }, 10000)
        var map = createTemporaryObject(imageMap, root)
        tryCompare(map.served, "status", Enums.LayerStatusInitialized, 20000)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        drawsAnAskedPicture(map)
        grabImage(map).save(windowTestTools.scratchFolder() + "/image-service.png")
    }

    function test_wms() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var text = "<WMS_Capabilities version=\"1.3.0\"><Capability><Layer><Name>a</Name>"
            + "<CRS>EPSG:4326</CRS><EX_GeographicBoundingBox>"
            + "<westBoundLongitude>-10</westBoundLongitude><eastBoundLongitude>20</eastBoundLongitude>"
            + "<southBoundLatitude>40</southBoundLatitude><northBoundLatitude>60</northBoundLatitude>"
            + "</EX_GeographicBoundingBox></Layer></Capability></WMS_Capabilities>"
        control({ document: { name: "listed", text: text } },
                function(request) { testCase.set += request.status === 200 ? 1 : 0 })
        tryVerify(function() { return set === 2 }, 10000)
        var map = createTemporaryObject(wmsMap, root)
        tryCompare(map.served, "status", Enums.LayerStatusInitialized, 20000)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        drawsAnAskedPicture(map)
        grabImage(map).save(windowTestTools.scratchFolder() + "/wms.png")
    }
}
}
