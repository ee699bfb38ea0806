import QtQuick 2.5
import QtGraphicalEffects 1.0

// A picture cut to a circle (the default radius on a square item) or to a
// rounded rectangle, fitted inside and centred, with an optional outline.
Item {
    property alias source: image.source
    property alias radius: mask.radius
    property alias border: border.border
    property alias color: background.color

    implicitWidth: 100
    implicitHeight: 100

    Rectangle {
        id: background

        anchors.fill: parent
        radius: mask.radius
        color: "transparent"
    }

    Image {
        id: image

        anchors.fill: parent
        visible: false
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }

    Rectangle {
        id: mask

        anchors.fill: parent
        visible: false
        color: "white"
        clip: true
        radius: height / 2
    }

    OpacityMask {
        objectName: "opacityMask"
        anchors.fill: mask
        source: image
        maskSource: mask
    }

    Rectangle {
        id: border

        anchors.fill: parent
        radius: mask.radius
        color: "transparent"
        border.width: 0
    }
}
