import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The first map of docs/runtime.md (FirstMap.qml, taken from the page as it
// stands by page_examples.py) in a real window, over the sample data the page
// tells how to make: the basemap and the parcels in the colours the data's
// oracle gives, a click beside the parcels puts a red marker there, and a
// click on a parcel shows its use, as the description that made the data
// names it.
Item {
    id: root
    width: 512
    height: 512

TestCase {
    id: testCase
    name: "FirstMap"
    when: windowShown

    property string dataFolder: Qt.resolvedUrl("data").toString().replace("file://", "")
    property var oracle: null
    property var description: null

    Component {
        id: firstMapComponent
        FirstMap { dataFolder: testCase.dataFolder }
    }
    Component { id: envelopeComponent; Envelope {} }
    Component { id: pointComponent; Point {} }

    function readJson(name) {
        var request = new XMLHttpRequest()
        request.open("GET", Qt.resolvedUrl("data/" + name), false)
        request.send()
        return JSON.parse(request.responseText)
    }

    function initTestCase() {
        oracle = readJson("oracle.json")
        description = readJson("description.json")
    }

    function screenOf(app, xy) {
        return app.map.toScreenPoint(pointComponent.createObject(testCase,
            { x: xy[0], y: xy[1], spatialReference: { wkid: 3857 } }))
    }

    function near(got, wanted, tolerance) {
        for (var c = 0; c < 3; ++c)
            if (Math.abs(got[c] - wanted[c]) > tolerance)
                return false
        return true
    }

    function colourAt(image, at) {
        var x = Math.round(at.x), y = Math.round(at.y)
        return [image.red(x, y), image.green(x, y), image.blue(x, y)]
    }

    function waitForColour(app, xy, colour, what) {
        var at = screenOf(app, xy)
        tryVerify(function() { return near(colourAt(grabImage(app.map), at), colour, 2) }, 20000,
                  what + " at " + Math.round(at.x) + "," + Math.round(at.y) + ": "
                  + colourAt(grabImage(app.map), at) + " not " + colour)
    }

    function clickAt(app, xy) {
        // After the double-click interval: two quick clicks would zoom.
        wait(Qt.styleHints.mouseDoubleClickInterval + 50)
        var at = screenOf(app, xy)
        mouseClick(app.map, at.x, at.y, Qt.LeftButton)
    }

    function test_theFirstMapDrawsItsLayersAndIdentifiesParcels() {
        var app = createTemporaryObject(firstMapComponent, root)
        tryCompare(app.map, "status", Enums.MapStatusReady, 30000)
        // The page's map opens on the town: every parcel on screen.
        tryVerify(function() {
            return oracle.parcels.every(function(p) {
                var at = screenOf(app, p.inner)
                return at.x >= 0 && at.y >= 0 && at.x < app.map.width && at.y < app.map.height
            })
        }, 10000, "the parcels are in view: " + JSON.stringify(app.map.extent.json))
        var e = oracle.extent
        var view = createTemporaryObject(envelopeComponent, testCase)
        view.json = { xmin: e[0], ymin: e[1], xmax: e[2], ymax: e[3], spatialReference: { wkid: 3857 } }
        app.map.extent = view
        tryVerify(function() {
            var at = app.map.extent.json
            return Math.abs(at.xmin - e[0]) < 1e-6 && Math.abs(at.ymax - e[3]) < 1e-6
        }, 10000, "the view holds the town: " + JSON.stringify(app.map.extent.json))

        waitForColour(app, oracle.emptyBlock, oracle.basemap, "the basemap")
        for (var i = 0; i < oracle.parcels.length; ++i)
            waitForColour(app, oracle.parcels[i].inner, oracle.parcels[i].color, "parcel " + oracle.parcels[i].id)

        clickAt(app, oracle.emptyBlock)
        waitForColour(app, oracle.emptyBlock, [255, 0, 0], "the marker")
        compare(app.identified, "")

        for (var p = 0; p < description.parcels.length; ++p) {
            var parcel = description.parcels[p]
            var inner = oracle.parcels.filter(function(o) { return o.id === parcel.id })[0].inner
            clickAt(app, inner)
            tryCompare(app, "identified", parcel.use, 5000, "parcel " + parcel.id)
        }
        grabImage(app).save(Qt.resolvedUrl("first-map.png").toString().replace("file://", ""))
    }

    // The texts on screen, depth first.
    function textsOf(item) {
        var texts = []
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.visible && child.text !== undefined && child.text !== "")
                texts.push(child.text)
            texts = texts.concat(textsOf(child))
        }
        return texts
    }

    // Over a folder without the data (as when started from another folder),
    // the page's red text names each file and why; page_examples.py checks
    // that the log names them once each.
    function test_missingDataIsNamedOnScreen() {
        var missing = Qt.resolvedUrl("missing").toString().replace("file://", "")
        var app = createTemporaryObject(firstMapComponent, root, { dataFolder: missing })
        tryVerify(function() {
            var shown = textsOf(app).join("\n")
            return shown.indexOf(missing + "/basemap.tpk does not exist.") >= 0
                && shown.indexOf("The geodatabase " + missing + "/parcels.geodatabase cannot be opened: "
                                 + "there is no such file") >= 0
        }, 10000, "the errors on screen: " + JSON.stringify(textsOf(app)))
        grabImage(app).save(Qt.resolvedUrl("first-map-missing.png").toString().replace("file://", ""))
    }
}
}
