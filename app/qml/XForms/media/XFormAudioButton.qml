import QtQuick 2.15
import QtMultimedia 5.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// A speaker button that plays one sound; hidden while it has none. Users
// set audio.source to the sound of their label or hint.
ImageButton {
    id: audioButton

    property alias audio: audio

    width: 25 * Velkit.displayScaleFactor
    height: width
    source: "../images/action_sound_high.png"
    visible: audio.source.toString() > ""
    glowColor: "transparent"
    hoverColor: "transparent"
    pressedColor: "transparent"

    onClicked: {
        if (audio.source.toString() > "") {
            audio.play();
        }
    }

    Audio {
        id: audio

        source: typeof values !== "undefined" && values ? xform.mediaValue(values, "audio") : ""
    }
}
