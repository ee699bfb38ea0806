import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A feature layer over a geodatabase of polygons (tf_feature_layer_window_data
// writes it, with what GEOS says of it) drawn with a unique-value renderer on
// CLASS over a tile package, in a real window (Xvfb, Mesa's OpenGL ES): a
// point inside each polygon that no other covers carries its class colour, a
// definition expression that leaves a class out shows the tiles there, a
// hidden feature shows the tiles, an edit of the renderer is drawn, and the
// ids found at random taps are the polygons GEOS finds containing the tap.
Item {
    id: root
    width: 512
    height: 384

TestCase {
    id: testCase
    name: "QmlFeatureLayerWindow"
    when: windowShown

    property string packagePath: ""
    property string geodatabasePath: ""
    property var shapes: null

    // Opaque fills and outlines of one colour: the colour of each class.
    readonly property var classColours: [[230, 0, 0], [0, 200, 0], [0, 0, 230]]

    function fill(rgb) {
        var colour = [rgb[0], rgb[1], rgb[2], 255]
        return { type: "vexaSFS", style: "vexaSFSSolid", color: colour,
                 outline: { type: "vexaSLS", style: "vexaSLSSolid", color: colour, width: 1 } }
    }

    // Class c drawn in the colour of class (c + shift) mod 3.
    function rendererJson(shift) {
        var infos = []
        for (var c = 0; c < classColours.length; ++c)
            infos.push({ value: String(c), label: "class " + c,
                         symbol: fill(classColours[(c + shift) % classColours.length]) })
        return { type: "uniqueValue", field1: "CLASS", uniqueValueInfos: infos }
    }

    Component {
        id: mapComponent
        Item {
            anchors.fill: parent
            property alias map: map
            property alias shapes: shapes
            property alias classes: classes
            Geodatabase { id: geodatabase; path: testCase.geodatabasePath }
            Map {
                id: map
                anchors.fill: parent
                vexaLogoVisible: false
                animationMode: Enums.AnimationModeNoAnimation
                TerrixLocalTiledLayer { path: testCase.packagePath }
                FeatureLayer {
                    id: shapes
                    featureTable: GeodatabaseFeatureTable {
                        geodatabase: geodatabase.valid ? geodatabase : null
                        featureServiceLayerId: 0
                    }
                    renderer: UniqueValueRenderer { id: classes; json: testCase.rendererJson(0) }
                }
            }
        }
    }

    Component { id: envelopeComponent; Envelope {} }

    function initTestCase() {
        var writer = Qt.resolvedUrl("../../tools/tile_package_writer.py").toString().replace("file://", "")
        var folder = windowTestTools.scratchFolder()
        packagePath = folder + "/features.tpk"
        compare(windowTestTools.run("python3", [writer, packagePath, "3857"]), 0)
        var data = windowTestTools.environment("TALLYFORM_FEATURE_LAYER_DATA")
        verify(data.length > 0, "TALLYFORM_FEATURE_LAYER_DATA names the data writer")
        geodatabasePath = folder + "/shapes.geodatabase"
        compare(windowTestTools.run(data, [geodatabasePath, folder + "/shapes.qml"]), 0)
        var component = Qt.createComponent("file://" + folder + "/shapes.qml")
        compare(component.status, Component.Ready, component.errorString())
        shapes = component.createObject(testCase)
        verify(shapes.polygons.length >= 12)
        compare(shapes.taps.length, 50)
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

    // Level 0 of the package: 4 x 4 tiles of 256 pixels of 100 m from the
    // origin (0, 102400), each of its own colour (tile_package_writer.py).
    function tileColourAt(map, x, y) {
        var p = map.toMapPoint(x, y)
        var column = Math.floor(p.x / 25600)
        var row = Math.floor((102400 - p.y) / 25600)
        return [40, 8 + 16 * row, 8 + 16 * column]
    }

    // The view the data writer took: level 0's resolution about (51200, 51200).
    function showPackage(map) {
        var view = createTemporaryObject(envelopeComponent, testCase)
        view.json = { xmin: 51200 - 25600, ymin: 51200 - 19200, xmax: 51200 + 25600, ymax: 51200 + 19200,
                      spatialReference: { wkid: 3857 } }
        map.extent = view
        tryVerify(function() { return Math.abs(map.resolution - 100) < 1e-6 }, 10000, "resolution " + map.resolution)
    }

    // The polygons' inner points as pixels, with their class colour.
    function insidePixels(map) {
        var points = []
        for (var i = 0; i < shapes.polygons.length; ++i) {
            var polygon = shapes.polygons[i]
            if (!polygon.inside)
                continue
            var p = map.toScreenPoint(mapPoint(polygon.inside))
            points.push({ id: polygon.id, kind: polygon.kind, x: Math.round(p.x), y: Math.round(p.y) })
        }
        return points
    }

    Component { id: pointComponent; Point {} }

    function mapPoint(xy) {
        var point = createTemporaryObject(pointComponent, testCase)
        point.json = { x: xy[0], y: xy[1], spatialReference: { wkid: 3857 } }
        return point
    }

    // Every inner pixel at once: the one that is not yet as it should be, or
    // null.
    function firstWrong(map, points, wanted) {
        var image = grabImage(map)
        for (var i = 0; i < points.length; ++i) {
            var got = pixel(image, points[i].x, points[i].y)
            if (!near(got, wanted(points[i])))
                return points[i].id + " at " + points[i].x + "," + points[i].y + " is " + got + ", not "
                    + wanted(points[i])
        }
        return null
    }

    function waitForPixels(map, points, wanted, what) {
        tryVerify(function() { return firstWrong(map, points, wanted) === null }, 20000,
                  what + ": " + firstWrong(map, points, wanted))
    }

    function readyShapes() {
        var scene = createTemporaryObject(mapComponent, root)
        tryCompare(scene.map, "status", Enums.MapStatusReady, 30000)
        tryCompare(scene.shapes, "status", Enums.LayerStatusInitialized, 30000)
        showPackage(scene.map)
        return scene
    }

    function test_classColoursDefinitionAndHiddenFeatures() {
        var scene = readyShapes()
        var map = scene.map
        var layer = scene.shapes
        compare(layer.geometryTypeString, "vexaGeometryPolygon")
        var points = insidePixels(map)
        verify(points.length >= 12, points.length + " polygons with a free inner point")
        var classColour = function(point) { return classColours[point.kind] }
        waitForPixels(map, points, classColour, "class colours")
        grabImage(map).save(windowTestTools.scratchFolder() + "/feature-layer-classes.png")

        layer.definitionExpression = "CLASS <> 1"
        var withoutOne = function(point) {
            return point.kind === 1 ? tileColourAt(map, point.x, point.y) : classColours[point.kind]
        }
        waitForPixels(map, points, withoutOne, "class 1 left out")
        grabImage(map).save(windowTestTools.scratchFolder() + "/feature-layer-definition.png")
        layer.definitionExpression = ""
        waitForPixels(map, points, classColour, "all classes again")

        var hidden = points[0]
        layer.setFeatureVisible(hidden.id, false)
        verify(!layer.featureVisible(hidden.id))
        var oneHidden = function(point) {
            return point.id === hidden.id ? tileColourAt(map, point.x, point.y) : classColours[point.kind]
        }
        waitForPixels(map, points, oneHidden, "feature " + hidden.id + " hidden")
        layer.setFeatureVisible(hidden.id, true)
        waitForPixels(map, points, classColour, "shown again")

        // The renderer the layer was given, edited: the layer draws the edit.
        scene.classes.json = rendererJson(1)
        waitForPixels(map, points, function(point) { return classColours[(point.kind + 1) % 3] },
                      "colours of the edited renderer")
        // So is an edit of the renderer the layer hands out.
        layer.renderer.json = rendererJson(2)
        waitForPixels(map, points, function(point) { return classColours[(point.kind + 2) % 3] },
                      "colours of the renderer read back and edited")
    }

    // With the map standing still: a scale range that leaves the view out
    // hides the layer at once and one that takes it in shows it again; a
    // definition expression the table cannot query reads back as set, says
    // why in the layer's error, and shows no feature.
    function test_scaleRangesAndBadDefinitionsShowAtOnce() {
        var scene = readyShapes()
        var map = scene.map
        var layer = scene.shapes
        var points = insidePixels(map)
        var classColour = function(point) { return classColours[point.kind] }
        var tiles = function(point) { return tileColourAt(map, point.x, point.y) }
        waitForPixels(map, points, classColour, "class colours")
        var scale = map.mapScale
        verify(scale > 0)
        layer.minScale = scale / 10
        waitForPixels(map, points, tiles, "out of the scale range")
        layer.minScale = 0
        waitForPixels(map, points, classColour, "back in range")
        compare(map.mapScale, scale)

        for (var expression of ["CLASS >", "DEPTH = 1", "CLASS = 1; DELETE FROM shapes"]) {
            layer.definitionExpression = "CLASS <> 1"
            waitForPixels(map, points, function(point) {
                return point.kind === 1 ? tileColourAt(map, point.x, point.y) : classColours[point.kind]
            }, "class 1 left out")
            layer.definitionExpression = expression
            compare(layer.definitionExpression, expression)
            verify(layer.error.indexOf(expression) >= 0, layer.error)
            compare(layer.status, Enums.LayerStatusInitialized)
            waitForPixels(map, points, tiles, "nothing shown for " + expression)
        }
        layer.definitionExpression = ""
        waitForPixels(map, points, classColour, "every feature is still there")
    }

    function test_findFeaturesAnswersWhatGeosFinds() {
        var scene = readyShapes()
        var map = scene.map
        var layer = scene.shapes
        var points = insidePixels(map)
        waitForPixels(map, points, function(point) { return classColours[point.kind] }, "drawn")
        var wrong = []
        var hits = 0
        for (var i = 0; i < shapes.taps.length; ++i) {
            var tap = shapes.taps[i]
            var p = map.toScreenPoint(mapPoint(tap.point))
            var found = layer.findFeatures(p.x, p.y, 0, 10)
            found.sort()
            var wanted = tap.ids.slice().sort()
            hits += wanted.length
            if (JSON.stringify(found) !== JSON.stringify(wanted))
                wrong.push("tap " + i + " at " + p.x + "," + p.y + ": " + JSON.stringify(found) + ", GEOS "
                           + JSON.stringify(wanted))
        }
        verify(hits > 0, "some taps fall in polygons")
        compare(wrong, [], wrong.length + " of " + shapes.taps.length + " taps differ")
    }
}
}
