import QtQuick 2.9
import QtGraphicalEffects 1.0
import Terrix.Velkit.Controls 1.0

// A square picture button of a banner, its picture drawn in one colour; a
// Tab stop whose focus ring takes the same colour.
ImageButton {
    property color tint: "white"

    activeFocusOnTab: true
    focusColor: tint

    ColorOverlay {
        anchors.fill: parent
        source: parent.image
        color: parent.tint
    }
}
