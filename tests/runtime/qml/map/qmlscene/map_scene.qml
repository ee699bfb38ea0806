import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0

// A Qt developer's own QML file, shown by qmlscene on whatever context Qt
// Quick makes: a map over the tile package beside this file (scene.tpk,
// written by qmlscene_map.py). The file quits with 0 once the map's centre
// shows the package's level-0 tiles (red 40) and with 1 when it does not
// within 30 seconds. Nothing but plain Qt Quick reads the pixels: a grab of
// the map, drawn into a canvas.
Item {
    id: root
    width: 256
    height: 256

    Map {
        id: map
        anchors.fill: parent
        vexaLogoVisible: false
        TerrixLocalTiledLayer { path: Qt.resolvedUrl("scene.tpk").toString().replace("file://", "") }
    }

    // The last grab of the map, drawn into the canvas once loaded.
    Image {
        id: shot
        visible: false
        cache: false
        onStatusChanged: if (status === Image.Ready) probe.requestPaint()
    }

    Canvas {
        id: probe
        width: 1
        height: 1
        onPaint: {
            var context = getContext("2d")
            context.drawImage(shot, -map.width / 2, -map.height / 2)
            var pixel = context.getImageData(0, 0, 1, 1).data
            console.log("the map's centre: " + pixel[0] + "," + pixel[1] + "," + pixel[2] + "," + pixel[3])
            if (Math.abs(pixel[0] - 40) <= 2 && pixel[3] === 255)
                Qt.exit(0)
        }
    }

    Timer {
        interval: 250
        repeat: true
        running: true
        onTriggered: map.grabToImage(function(result) { shot.source = result.url })
    }

    Timer {
        interval: 30000
        running: true
        onTriggered: {
            console.log("the map did not show its tiles")
            Qt.exit(1)
        }
    }
}
