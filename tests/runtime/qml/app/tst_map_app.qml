import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The map application (MapApp.qml) in a real window under Xvfb, driven by
// mouse and key events: app_fixtures.py writes the description, runs the
// fixture maker (TALLYFORM_QML_APP_FIXTURES) over it and writes the oracle
// the pixels are compared with.
Item {
    id: root
    width: 512
    height: 512

TestCase {
    id: testCase
    name: "QmlMapApp"
    when: windowShown

    property string folder: ""
    property var oracle: null

    Component {
        id: appComponent
        MapApp {
            basemapPath: testCase.folder + "/basemap.tpk"
            streetsPath: testCase.folder + "/streets.geodatabase"
            locatorPath: testCase.folder + "/streets.loc"
            parcelsPath: testCase.folder + "/parcels.geodatabase"
        }
    }
    Component { id: envelopeComponent; Envelope {} }
    Component { id: pointComponent; Point {} }

    function readJson(path) {
        var request = new XMLHttpRequest()
        request.open("GET", "file://" + path, false)
        request.send()
        return JSON.parse(request.responseText)
    }

    function initTestCase() {
        var maker = windowTestTools.environment("TALLYFORM_QML_APP_FIXTURES")
        verify(maker.length > 0, "TALLYFORM_QML_APP_FIXTURES is not set")
        var helper = Qt.resolvedUrl("app_fixtures.py").toString().replace("file://", "")
        folder = windowTestTools.scratchFolder() + "/app"
        compare(windowTestTools.run("python3", [helper, maker, folder]), 0)
        oracle = readJson(folder + "/oracle.json")
    }

    function pixel(image, x, y) {
        return [image.red(x, y), image.green(x, y), image.blue(x, y)]
    }

    function near(got, wanted, tolerance) {
        for (var c = 0; c < 3; ++c)
            if (Math.abs(got[c] - wanted[c]) > tolerance)
                return false
        return true
    }

    // Below the address box, whose text and blinking cursor are Qt's.
    function drawnArea(app) {
        var box = app.addressInput
        var top = Math.ceil(box.y + box.height) + 1
        return Qt.rect(0, top, app.map.width, app.map.height - top)
    }

    // Keeps the map's frame as name in the folder once it has settled: two
    // grabs 100 ms apart agree in every pixel the map draws (a loaded
    // machine may still be drawing the frame the test waited for). A run
    // given the frames of another (TALLYFORM_QML_APP_REFERENCE_FRAMES: the
    // OpenGL ES run's, for one on desktop OpenGL) must draw each as that one
    // did, within 3/255 in every channel of every pixel the map draws.
    function saveFrame(app, name) {
        var path = folder + "/" + name
        var previous = path + ".previous.png"
        grabImage(app.map).save(previous)
        tryVerify(function() {
            wait(100)
            grabImage(app.map).save(path)
            var same = windowTestTools.compareImages(previous, path, 0, drawnArea(app))
            if (same.size > 0 && same.differing === 0)
                return true
            grabImage(app.map).save(previous)
            return false
        }, 20000, name + ": the map's frame settles")
        var reference = windowTestTools.environment("TALLYFORM_QML_APP_REFERENCE_FRAMES")
        // The OpenGL ES run's frames are compared with those of desktop
        // OpenGL, which Qt Quick makes when nothing asked for OpenGL ES.
        compare(app.map.GraphicsInfo.renderableType, reference.length === 0 ? GraphicsInfo.SurfaceFormatOpenGLES
                                                                            : GraphicsInfo.SurfaceFormatOpenGL)
        if (reference.length === 0)
            return
        var compared = windowTestTools.compareImages(reference + "/" + name, path, 3, drawnArea(app))
        verify(compared.size > 0, "no reference frame " + reference + "/" + name)
        compare(compared.differing, 0, name + ": " + compared.differing + " pixels differ by up to " + compared.worst
                + " from " + reference)
    }

    function mapPoint(xy) {
        return pointComponent.createObject(testCase, { x: xy[0], y: xy[1],
                                                       spatialReference: { wkid: 3857 } })
    }

    // The point at the fraction along a street of the description.
    function onStreet(street, fraction) {
        var s = oracle.streets[street - 1]
        compare(s.id, street)
        return [s.from[0] + fraction * (s.to[0] - s.from[0]), s.from[1] + fraction * (s.to[1] - s.from[1])]
    }

    function screenOf(app, xy) {
        return app.map.toScreenPoint(mapPoint(xy))
    }

    function waitForColour(app, xy, colour, tolerance, what) {
        var at = screenOf(app, xy)
        var x = Math.round(at.x), y = Math.round(at.y)
        tryVerify(function() { return near(pixel(grabImage(app.map), x, y), colour, tolerance) }, 20000,
                  what + " at " + x + "," + y + ": " + pixel(grabImage(app.map), x, y) + " not " + colour)
    }

    // The application over the description's streets, the map ready.
    function openApp() {
        var app = createTemporaryObject(appComponent, root)
        tryCompare(app.map, "status", Enums.MapStatusReady, 30000)
        var e = oracle.extent
        var view = createTemporaryObject(envelopeComponent, testCase)
        view.json = { xmin: e[0], ymin: e[1], xmax: e[2], ymax: e[3], spatialReference: { wkid: 3857 } }
        app.map.extent = view
        tryVerify(function() {
            var at = app.map.extent.json
            return Math.abs(at.xmin - e[0]) < 1e-6 && Math.abs(at.ymax - e[3]) < 1e-6
        }, 10000, "the view holds the streets: " + JSON.stringify(app.map.extent.json))
        app.map.forceActiveFocus()
        return app
    }

    // A click at the map point, after the double-click interval: two quick
    // clicks would be a double click, which zooms.
    function clickAt(app, xy) {
        wait(Qt.styleHints.mouseDoubleClickInterval + 50)
        var at = screenOf(app, xy)
        mouseClick(app.map, at.x, at.y, Qt.LeftButton)
    }

    function test_basemapColour() {
        var app = openApp()
        waitForColour(app, oracle.emptyBlock, oracle.basemap, 2, "an empty block")
        for (var i = 0; i < oracle.parcels.length; ++i)
            waitForColour(app, oracle.parcels[i].inner, oracle.parcels[i].color, 2, "parcel " + oracle.parcels[i].id)
        saveFrame(app, "app-basemap.png")
    }

    // The solved route's line: the streets it runs along whole blue, or
    // for a route along no street whole its first leg, from the stop to the
    // first corner.
    function waitForRouteDrawn(app, route, what) {
        for (var j = 0; j < route.pathStreets.length; ++j)
            waitForColour(app, onStreet(route.pathStreets[j], 0.5), [0, 0, 255], 8, "street " + route.pathStreets[j])
        if (route.pathStreets.length === 0) {
            var path = app.route.route.geometry.json.paths[0]
            waitForColour(app, [(path[0][0] + path[1][0]) / 2, (path[0][1] + path[1][1]) / 2], [0, 0, 255], 8,
                          "the first leg of " + what)
        }
    }

    // Two clicks on streets solve the route between them: its length is
    // networkx's, its directions name the streets of networkx's path in
    // their order, the streets it runs along whole are blue and one off it
    // is not. Escape clears it before the next route's clicks.
    function test_clickedStopsSolveTheRoute() {
        var app = openApp()
        for (var r = 0; r < oracle.routes.length; ++r) {
            var route = oracle.routes[r]
            verify(route.unique, "route " + r + " has one shortest path")
            for (var i = 0; i < route.stops.length; ++i)
                clickAt(app, onStreet(route.stops[i][0], route.stops[i][1]))
            tryVerify(function() { return app.route !== null || app.routeTask.solveStatus === Enums.SolveStatusErrored },
                      30000, "solve status " + app.routeTask.solveStatus)
            compare(app.routeTask.solveStatus, Enums.SolveStatusCompleted,
                    app.routeTask.solveError.message + " " + app.routeTask.solveError.details)
            var metres = app.route.totalKilometers * 1000
            verify(Math.abs(metres - route.metres) <= 1e-6 * route.metres, "route " + r + ": " + metres
                   + " m, not " + route.metres)
            var texts = []
            for (var d = 0; d < app.route.routingDirections.length; ++d)
                texts.push(app.route.routingDirections[d].text)
            var all = texts.join(" | ")
            var from = 0
            for (var n = 0; n < route.pathNames.length; ++n) {
                var at = all.indexOf(route.pathNames[n], from)
                verify(at >= 0, "route " + r + " names " + route.pathNames.join(", ") + " in turn: " + all)
                from = at + route.pathNames[n].length
            }
            waitForRouteDrawn(app, route, "route " + r)
            var off = screenOf(app, onStreet(48, 0.5))
            verify(near(pixel(grabImage(app.map), Math.round(off.x), Math.round(off.y)), oracle.basemap, 2),
                   "street 48 is off route " + r)
            saveFrame(app, "app-route-" + r + ".png")

            keyClick(Qt.Key_Escape)
            tryVerify(function() { return app.stopIds.length === 0 && app.routeId === "" }, 10000, "cleared")
            for (var k = 0; k < route.pathStreets.length; ++k)
                waitForColour(app, onStreet(route.pathStreets[k], 0.5), oracle.basemap, 2,
                              "street " + route.pathStreets[k] + " cleared")
        }
    }

    // A stop on the street that meets none of the grid: no route joins it
    // to a stop on the grid, and the solve ends Errored with the reason,
    // never staying InProgress, drawing no route.
    function test_unreachableStopErrorsTheRoute() {
        var app = openApp()
        var e = oracle.extent
        var wide = createTemporaryObject(envelopeComponent, testCase)
        wide.json = { xmin: e[0], ymin: e[1], xmax: oracle.island[1][0] + 100, ymax: e[3],
                      spatialReference: { wkid: 3857 } }
        app.map.extent = wide
        tryVerify(function() { return app.map.extent.json.xmax >= wide.json.xmax - 1e-6 }, 10000, "widened")
        var island = oracle.island
        var stops = [onStreet(36, 0.3), [(island[0][0] + island[1][0]) / 2, island[0][1]]]
        for (var i = 0; i < stops.length; ++i) {
            clickAt(app, stops[i])
            tryVerify(function() { return app.stopIds.length === i + 1 }, 10000, "stops " + app.stopIds.length)
        }
        tryVerify(function() { return app.routeTask.solveStatus === Enums.SolveStatusErrored
                                      || app.routeTask.solveStatus === Enums.SolveStatusCompleted }, 30000,
                  "solve status " + app.routeTask.solveStatus)
        compare(app.routeTask.solveStatus, Enums.SolveStatusErrored)
        compare(app.routeTask.solveError.details, "No path was found between the stops",
                app.routeTask.solveError.message)
        compare(app.route, null)
        compare(app.routeGraphics.numberOfGraphics, 0)
    }

    // Without a streets network the two clicked stops have nothing to be
    // located on: the solve ends Errored at once, drawing no route.
    function test_noNetworkErrorsTheRoute() {
        var app = createTemporaryObject(appComponent, root, { streetsPath: folder + "/missing.geodatabase" })
        tryCompare(app.map, "status", Enums.MapStatusReady, 30000)
        app.map.forceActiveFocus()
        var stops = [[200, 200], [300, 300]]
        for (var i = 0; i < stops.length; ++i) {
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            mouseClick(app.map, stops[i][0], stops[i][1], Qt.LeftButton)
        }
        tryCompare(app.routeTask, "solveStatus", Enums.SolveStatusErrored, 10000)
        // The parameters never left their pending state: no task took them.
        compare(app.routeTask.solveError.message, "Invalid parameters")
        compare(app.stopIds.length, 2)
        compare(app.route, null)
        compare(app.routeGraphics.numberOfGraphics, 0)
    }

    function typeAddress(app, address) {
        app.addressInput.forceActiveFocus()
        app.addressInput.selectAll()
        for (var c = 0; c < address.length; ++c)
            keyClick(address[c])
        compare(app.addressInput.text, address)
        var answered = app.geocodesAnswered
        keyClick(Qt.Key_Return)
        tryVerify(function() { return app.geocodesAnswered > answered }, 20000,
                  "geocode status " + app.locator.geocodeStatus)
        compare(app.locator.geocodeStatus, Enums.GeocodeStatusCompleted, app.locator.geocodeError.message)
    }

    // Typed addresses geocode to the interpolated points; the best
    // candidate's yellow square shows around its stop's red circle.
    function test_typedAddressesGeocode() {
        var app = openApp()
        for (var i = 0; i < oracle.addresses.length; ++i) {
            var wanted = oracle.addresses[i]
            typeAddress(app, wanted.address)
            verify(app.candidate !== null, "no candidate for " + wanted.address)
            var at = app.candidate.location
            var off = Math.sqrt(Math.pow(at.x - wanted.point[0], 2) + Math.pow(at.y - wanted.point[1], 2))
            verify(off <= 0.01, wanted.address + " at " + at.x + "," + at.y + ", " + off + " m from "
                   + wanted.point)
            var centre = screenOf(app, wanted.point)
            // Inside the 18-pixel square, outside the 12-pixel circle.
            var inCorner = app.map.toMapPoint(centre.x + 7, centre.y + 7)
            var corner = [inCorner.x, inCorner.y]
            waitForColour(app, corner, [255, 255, 0], 8, "the square of " + wanted.address)
            waitForColour(app, wanted.point, [255, 0, 0], 8, "the stop of " + wanted.address)
        }
        saveFrame(app, "app-geocoded.png")
        typeAddress(app, "5000 Nowhere Road")
        compare(app.candidate, null)
        compare(app.locator.geocodeResults.length, 0)
    }

    // A click inside parcel 2 selects it and adds no stop. The layer draws
    // a selection as a cyan outline along the polygon's edge: a pixel of the
    // edge's few turns cyan while the inside keeps the use's colour.
    function test_clickSelectsParcel() {
        var app = openApp()
        var parcel = oracle.parcels[1]
        compare(parcel.id, 2)
        waitForColour(app, parcel.inner, parcel.color, 2, "parcel 2 before")
        clickAt(app, parcel.inner)
        tryVerify(function() { return app.parcels.selectionIds.length === 1 }, 10000,
                  "selection " + app.parcels.selectionIds)
        compare(app.parcels.selectionIds, ["2"])
        compare(app.stopIds.length, 0)
        var edge = screenOf(app, [parcel.west, parcel.inner[1]])
        var cyanAtEdge = function() {
            var image = grabImage(app.map)
            // The outline is blended at its sides: cyan-like is green and
            // blue high, red low.
            for (var dx = -3; dx <= 3; ++dx) {
                var rgb = pixel(image, Math.round(edge.x) + dx, Math.round(edge.y))
                if (rgb[0] < 128 && rgb[1] > 200 && rgb[2] > 200)
                    return true
            }
            return false
        }
        tryVerify(cyanAtEdge, 20000, "parcel 2's edge is not cyan: "
                  + pixel(grabImage(app.map), Math.round(edge.x), Math.round(edge.y)))
        waitForColour(app, parcel.inner, parcel.color, 2, "parcel 2's inside")
        waitForColour(app, oracle.parcels[0].inner, oracle.parcels[0].color, 2, "parcel 1 unselected")
        saveFrame(app, "app-selected.png")
    }

    function test_clickedStopsAndEscape() {
        var app = openApp()
        var route = oracle.routes[0]
        var stops = []
        for (var i = 0; i < route.stops.length; ++i) {
            stops.push(onStreet(route.stops[i][0], route.stops[i][1]))
            waitForColour(app, stops[i], oracle.basemap, 2, "the street before its stop")
            clickAt(app, stops[i])
            tryVerify(function() { return app.stopIds.length === i + 1 }, 10000, "stops " + app.stopIds.length)
        }
        for (var j = 0; j < stops.length; ++j)
            waitForColour(app, stops[j], [255, 0, 0], 8, "stop " + j)
        // The second stop started the solve: the frame is kept once its
        // route is drawn, however long the solve took.
        tryVerify(function() { return app.route !== null }, 30000, "solve status " + app.routeTask.solveStatus)
        waitForRouteDrawn(app, route, "the stops' route")
        saveFrame(app, "app-stops.png")

        keyClick(Qt.Key_Escape)
        tryVerify(function() { return app.stopIds.length === 0 }, 10000, "stops " + app.stopIds.length)
        tryCompare(app.graphics, "numberOfGraphics", 0, 10000)
        for (var k = 0; k < stops.length; ++k)
            waitForColour(app, stops[k], oracle.basemap, 2, "stop " + k + " cleared")
    }

    // Shrinking the window keeps the map drawn and the stops where the map
    // puts their points: the red centre within a pixel of toScreenPoint.
    function test_resizeKeepsStopsInPlace() {
        var app = openApp()
        // Near the view's centre, which the resize keeps.
        var stop = onStreet(48, 0.5)
        clickAt(app, stop)
        tryVerify(function() { return app.stopIds.length === 1 }, 10000, "stops " + app.stopIds.length)
        waitForColour(app, stop, [255, 0, 0], 8, "the stop")
        var before = app.map.extent.width
        app.width = 300
        app.height = 300
        tryVerify(function() { return Math.abs(app.map.extent.width - before * 300 / 512) < before * 1e-6 }, 10000,
                  "extent width " + app.map.extent.width + " from " + before)
        // The top corners lie far from the stop, on the basemap.
        var corners = [[5, 5], [294, 5]]
        for (var c = 0; c < corners.length; ++c)
            waitForColour(app, [app.map.toMapPoint(corners[c][0], corners[c][1]).x,
                                app.map.toMapPoint(corners[c][0], corners[c][1]).y],
                          oracle.basemap, 2, "the basemap after the resize")
        var at = screenOf(app, stop)
        verify(at.x > 0 && at.x < 300 && at.y > 0 && at.y < 300, "the stop is in view: " + at.x + "," + at.y)
        waitForColour(app, stop, [255, 0, 0], 8, "the stop after the resize")
        // The red disc's centre: the middle of its red pixels along the row
        // and the column through toScreenPoint.
        var image = grabImage(app.map)
        var x = Math.round(at.x), y = Math.round(at.y)
        var isRed = function(px, py) { return near(pixel(image, px, py), [255, 0, 0], 8) }
        var left = x, right = x, top = y, bottom = y
        while (left > 0 && isRed(left - 1, y)) --left
        while (right < 299 && isRed(right + 1, y)) ++right
        while (top > 0 && isRed(x, top - 1)) --top
        while (bottom < 299 && isRed(x, bottom + 1)) ++bottom
        verify(Math.abs((left + right) / 2 - at.x) <= 1, "centre x " + (left + right) / 2 + " vs " + at.x)
        verify(Math.abs((top + bottom) / 2 - at.y) <= 1, "centre y " + (top + bottom) / 2 + " vs " + at.y)
        saveFrame(app, "app-resized.png")
    }
}
}
