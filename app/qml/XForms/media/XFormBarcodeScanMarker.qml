import QtQuick 2.15
import QtGraphicalEffects 1.0

// One corner mark of the scanner's target: the top left corner picture,
// recoloured and turned by its user into the other corners.
Item {
    property alias source: image.source
    property alias color: overlay.color

    width: parent.width / 5
    height: width

    Image {
        id: image

        anchors.fill: parent
        source: "../images/cornerMarker.png"
        fillMode: Image.PreserveAspectFit
        visible: false
    }

    ColorOverlay {
        id: overlay

        anchors.fill: parent
        source: image
        color: "red"
    }
}
