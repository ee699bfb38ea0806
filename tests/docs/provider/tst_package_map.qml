import QtQuick 2.15
import QtTest 1.15
import QtLocation 5.15

// The tile package map of docs/map-provider.md (PackageMap.qml, taken from
// the page as it stands by provider_page_examples.py) in a real window over
// the runtime page's sample data: the provider reads the fixture maker's
// basemap.tpk, offers it as the one map type with the package's deepest
// level as its deepest zoom, and draws its tiles in the colour the description that
// made them names.
Item {
    id: root
    width: 512
    height: 512

    TestCase {
        id: testCase
        name: "PackageMap"
        when: windowShown

        property var description: null

        Component {
            id: mapComponent
            PackageMap {}
        }

        function initTestCase() {
            var request = new XMLHttpRequest()
            request.open("GET", Qt.resolvedUrl("data/description.json"), false)
            request.send()
            description = JSON.parse(request.responseText)
        }

        function colourAt(image, x, y) {
            return [image.red(x, y), image.green(x, y), image.blue(x, y)]
        }

        function test_theSampleBasemapIsDrawn() {
            var map = createTemporaryObject(mapComponent, root)
            verify(map)
            compare(map.supportedMapTypes.length, 1)
            compare(map.activeMapType.name, "Sample town")
            compare(map.maximumZoomLevel, description.tiles.levels - 1)
            var wanted = description.tiles.color
            var points = [[256, 256], [2, 2], [509, 2], [2, 509], [509, 509]]
            var seen = []
            // Drawn once every tile has come from the package: the map's own
            // background, or the provider's grid for a tile it could not
            // read, is another colour.
            tryVerify(function () {
                var image = grabImage(map)
                seen = points.map(function (p) { return colourAt(image, p[0], p[1]) })
                return seen.every(function (c) { return c[0] === wanted[0] && c[1] === wanted[1] && c[2] === wanted[2] })
            }, 20000, "every corner and the centre in the basemap's colour " + JSON.stringify(wanted)
                + ", not " + JSON.stringify(seen))
        }
    }
}
