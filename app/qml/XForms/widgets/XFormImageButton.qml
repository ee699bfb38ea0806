import QtQuick 2.15
import QtGraphicalEffects 1.0

import Terrix.Velkit.Controls 1.0

// An image button drawn in one colour: the form's button colour unless color
// is set. Hovering and pressing draw no glow.
ImageButton {
    // The tint of the picture; the button's own fill stays transparent.
    property alias color: overlay.color

    hoverColor: "transparent"
    glowColor: "transparent"
    pressedColor: "transparent"

    ColorOverlay {
        id: overlay

        anchors.fill: parent
        source: image
        color: xform.style.buttonColor
    }
}
