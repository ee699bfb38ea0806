import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A swatch shown in a window: a red circle of size 20 over a green window
// has a red centre, and its transparent corners show the green.
Rectangle {
    width: 80
    height: 80
    color: "#00ff00"

    SimpleMarkerSymbol { id: marker; color: "red"; size: 20 }

    Image {
        id: swatch
        source: marker.symbolImage().url
        sourceSize: Qt.size(40, 40)
    }

    TestCase {
        name: "SwatchPixels"
        when: windowShown

        function test_redCentreClearCorners() {
            tryCompare(swatch, "status", Image.Ready, 30000)
            compare(swatch.width, 40)
            waitForRendering(swatch)
            var shot = grabImage(swatch)
            var centre = shot.pixel(20, 20)
            compare(centre.r, 1)
            compare(centre.g, 0)
            var corners = [[0, 0], [39, 0], [0, 39], [39, 39]]
            for (var i = 0; i < corners.length; ++i) {
                var corner = shot.pixel(corners[i][0], corners[i][1])
                compare(corner.r, 0, "corner " + i)
                compare(corner.g, 1, "corner " + i)
            }
        }
    }
}
