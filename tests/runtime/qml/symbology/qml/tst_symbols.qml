import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The symbols as QML documents declare and use them: uncreatable bases,
// default properties, JSON by property, swatches and picture URLs loaded
// through the image provider.
TestCase {
    id: testCase
    name: "QmlSymbols"

    SimpleMarkerSymbol {
        id: marker
        color: "red"
        size: 20
        SimpleLineSymbol { color: "blue"; width: 2 }
    }

    SimpleFillSymbol {
        id: fill
        color: "#80ff0000"
        SimpleLineSymbol { style: Enums.SimpleLineSymbolStyleDash }
    }

    TextSymbol { id: label; text: "Ab" }

    PictureMarkerSymbol { id: picture }

    Image { id: swatch; asynchronous: true }

    function test_uncreatableBasesGiveTheirReason() {
        var names = ["Symbol", "MarkerSymbol", "LineSymbol", "FillSymbol", "SymbolImage", "Renderer"]
        for (var i = 0; i < names.length; ++i) {
            var refused = false
            try {
                Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0\n" + names[i] + " {}", testCase)
            } catch (e) {
                refused = true
                compare(e.qmlErrors[0].message, "The Terrix type " + names[i] + " is not creatable")
            }
            verify(refused, names[i])
        }
    }

    function test_typesAndDefaultProperties() {
        compare(label.symbolTypeString, "SymbolTypeTextSymbol")
        compare(label.symbolType, Enums.SymbolTypeTextSymbol)
        compare(marker.symbolType, 7)
        compare(marker.outline.color, Qt.rgba(0, 0, 1, 1))
        compare(marker.outline.width, 2)
        compare(fill.outline.style, Enums.SimpleLineSymbolStyleDash)
        compare(marker.objectType, "SimpleMarkerSymbol")
    }

    function test_jsonByProperty() {
        var line = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0\nSimpleLineSymbol {}", testCase)
        compare(line.json.type, "vexaSLS")
        line.json = { type: "VEXASLS", width: 6, color: [0, 255, 0, 255], style: "vexaSLSDot" }
        compare(line.width, 6)
        compare(line.style, Enums.SimpleLineSymbolStyleDot)
        compare(line.color, Qt.rgba(0, 1, 0, 1))
        // Another kind is refused whole.
        line.json = { type: "vexaSFS", color: [1, 2, 3, 255] }
        compare(line.width, 6)
        line.destroy()
    }

    function test_swatchLoadsThroughTheProvider() {
        var image = marker.symbolImage()
        verify(String(image.url).match(/^image:\/\/terrixruntimeimageprovider\/[0-9a-f-]{36}\/image$/i))
        swatch.source = image.url
        tryCompare(swatch, "status", Image.Ready, 30000)
        compare(swatch.sourceSize.width, 72)
        compare(swatch.sourceSize.height, 72)
        verify(marker.symbolImage().url !== image.url)
        swatch.source = ""
    }

    function test_pictureUrlIsTheMarkersOwn() {
        var own = picture.image
        verify(String(own).match(/\/picture$/))
        compare(picture.image, own)
        var changes = 0
        picture.imageChanged.connect(function () { ++changes })
        picture.image = ""
        compare(changes, 1)
        compare(picture.image, own)
    }
}
