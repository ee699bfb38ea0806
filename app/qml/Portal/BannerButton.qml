import QtQuick 2.9
import QtGraphicalEffects 1.0
import Terrix.Velkit.Controls 1.0

// A square picture button of a banner, its picture drawn in one colour.
ImageButton {
    property color tint: "white"

    ColorOverlay {
        anchors.fill: parent
        source: parent.image
        color: parent.tint
    }
}
