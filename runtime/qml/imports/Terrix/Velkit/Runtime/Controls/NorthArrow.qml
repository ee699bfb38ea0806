import QtQuick 2.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0
import Terrix.Velkit.Runtime 1.0

// A compass dial that turns against the map's rotation, so that its needle
// always points to the map's north.
Item {
    id: northArrow

    property alias image: arrowImage
    property Map map: null
    property real size: 40
    property bool resetOnDoubleClick: true
    property alias fader: fader

    signal clicked()
    signal doubleClicked()

    implicitWidth: 40
    implicitHeight: 40
    width: size * Velkit.displayScaleFactor
    height: width

    Image {
        id: arrowImage

        anchors.fill: parent
        source: "images/NorthArrow.png"
        fillMode: Image.PreserveAspectFit
        rotation: northArrow.map ? -northArrow.map.mapRotation : 0

        // A turning map is activity: the arrow comes back into view.
        onRotationChanged: fader.start()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true

        onEntered: fader.stop()
        onExited: fader.start()
        onClicked: {
            fader.start();
            northArrow.clicked();
        }
        onDoubleClicked: {
            fader.start();
            if (northArrow.map && northArrow.resetOnDoubleClick)
                northArrow.map.mapRotation = 0;
            northArrow.doubleClicked();
        }
    }

    Fader {
        id: fader

        minumumOpacity: 0.25
    }

    // Declared inside a Map, the widget takes it without a binding.
    Component.onCompleted: {
        if (!map && parent && parent.objectType === "Map")
            map = parent;
    }
}
