import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.Controls 1.0

// The map widgets declared inside a real map over a tile package, in a
// window: they find the map by themselves, and their buttons act on it.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "MapWidgets"
    when: windowShown

    property string packagePath: ""
    property string geographicPackagePath: ""

    Component {
        id: mapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            zoomSnapEnabled: false
            property alias tiles: tiles
            property alias arrow: arrow
            property alias zoom: zoom
            property alias scaleBar: scaleBar
            property alias positionButton: positionButton
            TerrixLocalTiledLayer { id: tiles; path: testCase.packagePath }
            NorthArrow { id: arrow; anchors { right: parent.right; top: parent.top } }
            ZoomButtons { id: zoom; anchors { left: parent.left; top: parent.top } }
            ScaleBar { id: scaleBar; anchors { left: parent.left; bottom: parent.bottom } }
            PositionDisplayButton { id: positionButton; anchors { right: parent.right; bottom: parent.bottom } }
        }
    }

    Component {
        id: sourceComponent
        PositionSource {
            updateInterval: 100
            active: false
            nmeaSource: Qt.resolvedUrl("../../../../data/runtime/qml/fixes_34n_117w.nmea")
        }
    }

    Component { id: envelopeComponent; Envelope {} }

    Component {
        id: overviewComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            property alias overview: overview
            property alias base: base
            TerrixLocalTiledLayer { path: testCase.packagePath }
            OverviewMap {
                id: overview
                anchors { right: parent.right; bottom: parent.bottom }
                basemapPath: testCase.packagePath
                // A base layer comes first, so it is one that gives the map its reference.
                baseLayer: TerrixLocalTiledLayer { id: base; path: testCase.packagePath }
            }
        }
    }

    function initTestCase() {
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        packagePath = windowTestTools.scratchFolder() + "/widgets.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
        geographicPackagePath = windowTestTools.scratchFolder() + "/widgets-4326.tpk"
        compare(windowTestTools.run("python3", [writer, geographicPackagePath, "4326"]), 0)
    }

    Component {
        id: geographicMapComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            zoomSnapEnabled: false
            property alias scaleBar: geographicBar
            TerrixLocalTiledLayer { path: testCase.geographicPackagePath }
            ScaleBar { id: geographicBar }
        }
    }

    // A geographic map's degrees become metres along the parallel through
    // the map's centre (the package lies just north of the equator).
    function test_scaleBarMeasuresAGeographicMapAtItsLatitude() {
        var map = createTemporaryObject(geographicMapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        map.zoomToResolution(0.0005)
        tryVerify(function() { return Math.abs(map.resolution - 0.0005) < 1e-9 }, 5000, "resolution " + map.resolution)
        var e = map.extent
        var latitude = (e.yMin + e.yMax) / 2
        var metresPerPixel = 0.0005 * 111319.49079327357 * Math.cos(latitude * Math.PI / 180)
        tryVerify(function() { return Math.abs(map.scaleBar.metresPerPixel - metresPerPixel) < 1e-6 }, 5000,
                  "metres a pixel " + map.scaleBar.metresPerPixel + " at latitude " + latitude)
        compare(map.scaleBar.barMetres, 5000)
        compare(child(map.scaleBar, "unitsLabel").text, "km")
    }

    function readyMap() {
        var map = createTemporaryObject(mapComponent, root)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        return map
    }

    function child(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            if (item.children[i].objectName === name)
                return item.children[i]
            var found = child(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function settle() {
        wait(50)
    }

    function test_widgetsTakeTheirMapAndScaleWithTheDisplay() {
        var map = readyMap()
        compare(map.arrow.map, map)
        compare(map.zoom.map, map)
        compare(map.scaleBar.map, map)
        compare(map.arrow.width, 40 * Velkit.displayScaleFactor)
        compare(map.arrow.height, map.arrow.width)
        compare(child(map.zoom, "zoomInButton").width, 40 * Velkit.displayScaleFactor)
        compare(map.arrow.fader.minumumOpacity, 0.25)
    }

    // Idle widgets fade; the pointer over them brings them back and keeps
    // them, leaving starts the wait again, and every action restarts it.
    function test_fadersFollowUseAndHovering() {
        var map = readyMap()
        var widgets = [map.arrow, map.zoom]
        for (var i = 0; i < widgets.length; ++i) {
            widgets[i].fader.timeoutDuration = 100
            widgets[i].fader.animationDuration = 20
            widgets[i].fader.start()
        }
        tryVerify(function() { return map.arrow.opacity < 0.3 && map.zoom.opacity < 0.4 }, 3000)

        mouseMove(map.arrow, map.arrow.width / 2, map.arrow.height / 2)
        tryCompare(map.arrow, "opacity", 1)
        wait(300)
        compare(map.arrow.opacity, 1)
        mouseMove(root, root.width / 2, root.height / 2)
        tryVerify(function() { return map.arrow.opacity < 0.3 }, 3000)

        // A turning map is activity too.
        map.mapRotation = 10
        tryCompare(map.arrow, "opacity", 1)

        var zoomIn = child(map.zoom, "zoomInButton")
        mouseMove(zoomIn, zoomIn.width / 2, zoomIn.height / 2)
        tryCompare(map.zoom, "opacity", 1)
        wait(300)
        compare(map.zoom.opacity, 1)
        mouseMove(root, root.width / 2, root.height / 2)
        tryVerify(function() { return map.zoom.opacity < 0.4 }, 3000)
        mouseClick(child(map.zoom, "zoomOutButton"))
        compare(map.zoom.opacity, 1)
    }

    function rgb(colour) {
        return [Math.round(colour.r * 255), Math.round(colour.g * 255), Math.round(colour.b * 255)]
    }

    // On screen: the face in the background colour, lit while hovered,
    // darker while held, framed 1 pixel in the border colour or 2 in the
    // focus colour, with rounded corners that show the map.
    function test_buttonsLookAsTheirStateAsks() {
        var map = readyMap()
        map.zoom.fader.stop()
        mouseMove(root, root.width / 2, root.height / 2)
        var button = child(map.zoom, "zoomInButton")
        var side = button.width
        function at(x, y) {
            var p = button.mapToItem(root, x, y)
            return pixel(grabImage(root), Math.round(p.x), Math.round(p.y))
        }
        tryVerify(function() { return near(at(4, side / 2), rgb(map.zoom.backgroundColor), 3) }, 5000,
                  "face " + at(4, side / 2))
        verify(near(at(0, side / 2), rgb(map.zoom.borderColor), 3), "border " + at(0, side / 2))
        verify(near(at(1, side / 2), rgb(map.zoom.backgroundColor), 3), "inside the border " + at(1, side / 2))
        // The corner is the map's own pixel, as with the buttons hidden.
        var corner = at(0, 0)
        map.zoom.visible = false
        var beneath
        tryVerify(function() { beneath = at(0, 0); return near(corner, beneath, 3) }, 5000,
                  "corner " + corner + " over " + beneath)
        verify(!near(beneath, rgb(map.zoom.borderColor), 3), "the map at the corner " + beneath)
        map.zoom.visible = true

        mouseMove(button, side / 2, side / 2)
        tryVerify(function() { return near(at(4, side / 2), rgb(map.zoom.hoveredColor), 3) }, 5000,
                  "hovered " + at(4, side / 2))
        mouseMove(root, root.width / 2, root.height / 2)

        button.forceActiveFocus()
        tryVerify(function() { return near(at(1, side / 2), rgb(map.zoom.focusBorderColor), 3) }, 5000,
                  "focus " + at(1, side / 2))
        verify(near(at(0, side / 2), rgb(map.zoom.focusBorderColor), 3), "focus " + at(0, side / 2))
        verify(near(at(4, side / 2), rgb(map.zoom.backgroundColor), 3), "face " + at(4, side / 2))

        // Held down by the keyboard, not hovered: the pressed colour.
        keyPress(Qt.Key_Space)
        tryVerify(function() { return near(at(4, side / 2), rgb(map.zoom.pressedColor), 3) }, 5000,
                  "pressed " + at(4, side / 2))
        keyRelease(Qt.Key_Space)
        tryVerify(function() { return near(at(4, side / 2), rgb(map.zoom.backgroundColor), 3) }, 5000,
                  "released " + at(4, side / 2))
    }

    function test_northArrowTurnsAgainstTheMapAndResetsOnDoubleClick() {
        var map = readyMap()
        map.mapRotation = 30
        tryCompare(map.arrow.image, "rotation", -30)
        map.arrow.resetOnDoubleClick = false
        mouseDoubleClickSequence(map.arrow)
        settle()
        compare(map.mapRotation, 30)
        map.arrow.resetOnDoubleClick = true
        mouseDoubleClickSequence(map.arrow)
        tryCompare(map, "mapRotation", 0)
        compare(map.arrow.image.rotation, 0)
    }

    // The package's levels keep the scale between about 47,000 and 400,000.
    function test_zoomButtonsZoomByTheirRatio() {
        var map = readyMap()
        map.mapScale = 200000
        tryVerify(function() { return Math.abs(map.mapScale - 200000) < 1 }, 5000, "scale " + map.mapScale)
        mouseClick(child(map.zoom, "zoomInButton"))
        tryVerify(function() { return Math.abs(map.mapScale - 100000) < 1 }, 5000, "scale " + map.mapScale)
        map.zoom.zoomRatio = 4
        mouseClick(child(map.zoom, "zoomOutButton"))
        tryVerify(function() { return Math.abs(map.mapScale - 400000) < 1 }, 5000, "scale " + map.mapScale)
    }

    function test_zoomButtonsShowOnlyTheChosenButtons() {
        var map = readyMap()
        map.zoom.buttons = map.zoom.buttonZoomIn + map.zoom.buttonZoomOut
        verify(child(map.zoom, "zoomInButton").visible)
        verify(child(map.zoom, "zoomOutButton").visible)
        verify(!child(map.zoom, "homeButton").visible)
        verify(!child(map.zoom, "positionButton").visible)
        map.zoom.buttons = map.zoom.buttonZoomIn + map.zoom.buttonHome
        verify(child(map.zoom, "homeButton").visible)
        verify(!child(map.zoom, "zoomOutButton").visible)
    }

    function test_homeZoomsToTheHomeExtentAndStopsFollowing() {
        var map = readyMap()
        var home = createTemporaryObject(envelopeComponent, testCase)
        home.json = { xmin: 20000, ymin: 20000, xmax: 30000, ymax: 30000, spatialReference: { wkid: 3857 } }
        map.zoom.homeExtent = home
        map.positionDisplay.mode = 1
        mouseClick(child(map.zoom, "homeButton"))
        tryVerify(function() {
            var e = map.extent
            return Math.abs((e.xMin + e.xMax) / 2 - 25000) < 1 && Math.abs((e.yMin + e.yMax) / 2 - 25000) < 1
        }, 5000)
        compare(map.positionDisplay.mode, 0)
    }

    function test_positionButtonCyclesTwoModesThenOff() {
        var map = readyMap()
        var button = child(map.zoom, "positionButton")
        verify(!button.visible)
        var source = createTemporaryObject(sourceComponent, testCase)
        map.positionDisplay.positionSource = source
        tryVerify(function() { return source.valid }, 5000)
        verify(button.visible)
        compare(button.iconSource.toString().indexOf("position-off.png") >= 0, true)
        var expected = [[true, 1, "position-autopan.png"], [true, 2, "position-navigation.png"],
                        [false, 0, "position-off.png"], [true, 1, "position-autopan.png"]]
        for (var i = 0; i < expected.length; ++i) {
            mouseClick(button)
            tryCompare(source, "active", expected[i][0])
            compare(map.positionDisplay.mode, expected[i][1], "click " + i)
            verify(button.iconSource.toString().indexOf(expected[i][2]) >= 0, button.iconSource)
        }
    }

    function test_positionDisplayButtonTogglesAndItsMenuPicksTheMode() {
        var map = readyMap()
        var widget = map.positionButton
        compare(widget.map, map)
        var entries = widget.menu.items
        compare(entries.length, 5)
        var texts = []
        for (var t = 0; t < entries.length; ++t)
            texts.push(entries[t].text)
        compare(texts, ["Off", "On", "Autopan", "Navigation", "Compass"])
        verify(!entries[4].visible)
        verify(!entries[1].enabled)
        var source = createTemporaryObject(sourceComponent, testCase)
        map.positionDisplay.positionSource = source
        tryVerify(function() { return source.valid }, 5000)
        verify(entries[1].enabled)
        verify(entries[0].checked)
        compare(widget.button.tooltip, "Show Position")

        mouseClick(widget.button)
        tryCompare(source, "active", true)
        verify(widget.button.checked)
        compare(widget.button.tooltip, "Hide Position")
        mouseClick(widget.button)
        tryCompare(source, "active", false)
        verify(!widget.button.checked)

        // Each entry: [source active, mode, checked entry, button icon].
        var cases = [[2, true, 1, "position-autopan.png"], [3, true, 2, "position-navigation.png"],
                     [1, true, 0, "position-on.png"], [0, false, -1, "position-off.png"]]
        for (var i = 0; i < cases.length; ++i) {
            entries[cases[i][0]].trigger()
            tryCompare(source, "active", cases[i][1])
            if (cases[i][1])
                compare(map.positionDisplay.mode, cases[i][2])
            for (var e = 0; e < 4; ++e)
                compare(entries[e].checked, e === cases[i][0], "entry " + e + " after " + i)
            verify(widget.button.iconSource.toString().indexOf(cases[i][3]) >= 0, widget.button.iconSource)
            compare(widget.button.checked, cases[i][1])
        }
        // The source switched elsewhere: the button follows.
        source.active = true
        tryVerify(function() { return widget.button.checked })
    }

    function test_overviewDarkensAllButTheMainMapsExtent() {
        var started = Date.now()
        var map = createTemporaryObject(overviewComponent, root)
        var overview = map.overview
        compare(overview.map, map)
        var inner = child(overview, "overviewInnerMap")
        // Below the footprint: the base layer and the package's.
        var footprint = inner.layerByIndex(2)
        compare(footprint.objectName, "footprintLayer")
        compare(inner.layerByIndex(3), overview.markupLayer)
        compare(inner.wrapAroundEnabled, true)
        compare(inner.vexaLogoVisible, false)
        compare(inner.layerByIndex(0), map.base)
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        tryCompare(inner, "status", Enums.MapStatusReady, 30000)
        if (Date.now() - started < 900) {
            compare(overview.initialized, false)
            compare(footprint.numberOfGraphics, 0)
        }
        tryCompare(overview, "initialized", true, 5000)
        tryCompare(footprint, "numberOfGraphics", 1)
        var json = footprint.graphic(footprint.graphicIds[0]).json
        var rings = json.geometry.rings
        compare(rings.length, 2)
        var e = inner.layerByIndex(1).extent
        verify(e.xMin <= 0 && e.yMin <= 0 && e.xMax >= 102400 && e.yMax >= 102400)
        compare(rings[0], [[e.xMin, e.yMax], [e.xMax, e.yMax], [e.xMax, e.yMin], [e.xMin, e.yMin], [e.xMin, e.yMax]])
        // The hole is the main map's visible extent, turned the other way.
        var visible = map.visibleExtent.json.rings[0]
        compare(rings[1], visible.slice().reverse())
        compare(json.symbol.color, [0, 0, 0, 0x60])

        // A new extent of the main map moves the hole.
        map.zoomToScale(map.mapScale / 2)
        tryVerify(function() {
            var ids = footprint.graphicIds
            var graphic = ids.length === 1 ? footprint.graphic(ids[0]) : null
            return graphic !== null && JSON.stringify(graphic.json.geometry.rings[1])
                   === JSON.stringify(map.visibleExtent.json.rings[0].slice().reverse())
        }, 5000)
    }

    Component {
        id: drawnOverviewComponent
        Map {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            zoomSnapEnabled: false
            property alias overview: drawnOverview
            TerrixLocalTiledLayer { path: testCase.packagePath }
            // Tile layers draw nothing at more than four times their
            // coarsest resolution: the package's 102,400 m need 256 pixels
            // (the widget's default 200 x 133 would show an empty map).
            OverviewMap {
                id: drawnOverview
                anchors { right: parent.right; bottom: parent.bottom }
                width: 400
                basemapPath: testCase.packagePath
            }
        }
    }

    function pixel(image, x, y) {
        return [image.red(x, y), image.green(x, y), image.blue(x, y)]
    }

    function near(got, wanted, tolerance) {
        for (var c = 0; c < 3; ++c) {
            if (Math.abs(got[c] - wanted[c]) > tolerance)
                return false
        }
        return true
    }

    // The package's level-0 tile under a point of it (tile_package_writer.py).
    function tileColour(x, y) {
        return [40, 8 + 16 * Math.floor((102400 - y) / 25600), 8 + 16 * Math.floor(x / 25600)]
    }

    // On screen, beside the main map in the same window: the inner map draws
    // its package, bright where the main map looks and darkened elsewhere.
    function test_overviewDrawsItsPackageAroundTheMainMapsView() {
        var map = createTemporaryObject(drawnOverviewComponent, root)
        var overview = map.overview
        var inner = child(overview, "overviewInnerMap")
        var footprint = inner.layerByIndex(1)
        compare(footprint.objectName, "footprintLayer")
        tryCompare(map, "status", Enums.MapStatusReady, 30000)
        tryCompare(inner, "status", Enums.MapStatusReady, 30000)
        map.zoomToResolution(map.resolution / 4)
        tryVerify(function() { return map.resolution < 100 }, 5000, "resolution " + map.resolution)
        tryCompare(footprint, "numberOfGraphics", 1, 5000)
        var e = map.extent
        var seen = [(e.xMin + e.xMax) / 2 + 2000, (e.yMin + e.yMax) / 2 + 2000]
        var outside = [3000, 3000]
        function screenOf(xy) {
            var point = inner.toScreenPoint({ x: xy[0], y: xy[1], spatialReference: { wkid: 3857 } })
            var p = inner.mapToItem(root, point.x, point.y)
            return [Math.round(p.x), Math.round(p.y)]
        }
        var a = screenOf(seen)
        var b = screenOf(outside)
        var bright = tileColour(seen[0], seen[1])
        // The fill is black at 0x60 of 0xff.
        var plain = tileColour(outside[0], outside[1])
        var dark = [plain[0] * (1 - 0x60 / 255), plain[1] * (1 - 0x60 / 255), plain[2] * (1 - 0x60 / 255)]
        var image
        tryVerify(function() {
            image = grabImage(root)
            return near(pixel(image, a[0], a[1]), bright, 6) && near(pixel(image, b[0], b[1]), dark, 6)
        }, 20000, "seen " + a + " " + (image ? pixel(image, a[0], a[1]) : "") + " not " + bright
                  + "; outside " + b + " " + (image ? pixel(image, b[0], b[1]) : "") + " not " + dark)
    }

    // The bar is the largest 1, 2 or 5 x 10^n metres within the widget's
    // 100 pixels, labelled at its start, middle and end.
    function test_scaleBarRoundsDownToOneTwoOrFive_data() {
        return [
            { tag: "exact power", metres: 1000, round: 1000 },
            { tag: "just under a power", metres: 999.9, round: 500 },
            { tag: "two", metres: 4999, round: 2000 },
            { tag: "five", metres: 73, round: 50 },
            { tag: "below a metre", metres: 0.3, round: 0.2 },
            { tag: "nothing", metres: 0, round: 0 },
            { tag: "not a number", metres: NaN, round: 0 },
        ]
    }

    function test_scaleBarRoundsDownToOneTwoOrFive(data) {
        var map = readyMap()
        compare(map.scaleBar.roundDistance(data.metres), data.round)
    }

    function test_scaleBarMeasuresTheMap_data() {
        return [
            { tag: "15 m a pixel: 1 km", resolution: 15, metres: 1000, labels: ["0", "0.5", "1"], units: "km" },
            { tag: "20 m a pixel: 2 km", resolution: 20, metres: 2000, labels: ["0", "1", "2"], units: "km" },
            { tag: "60 m a pixel: 5 km", resolution: 60, metres: 5000, labels: ["0", "2.5", "5"], units: "km" },
        ]
    }

    function test_scaleBarMeasuresTheMap(data) {
        var map = readyMap()
        map.zoomToResolution(data.resolution)
        tryVerify(function() { return Math.abs(map.resolution - data.resolution) < 1e-6 }, 20000,
                  "resolution " + map.resolution)
        var bar = map.scaleBar
        // The map signals its new extent once it has drawn it, which takes
        // a while on a loaded machine.
        tryCompare(bar, "barMetres", data.metres, 20000)
        fuzzyCompare(bar.barWidth, data.metres / data.resolution, 1e-9)
        compare(child(bar, "bar").width, bar.barWidth)
        compare(child(bar, "startLabel").text, data.labels[0])
        compare(child(bar, "middleLabel").text, data.labels[1])
        compare(child(bar, "endLabel").text, data.labels[2])
        compare(child(bar, "unitsLabel").text, data.units)
    }
}
}
