import QtQuick 2.3
import Terrix.Velkit 1.0

import "../Controls"

// The accent-coloured push button: its backgrounds derive from accentColor.
StyledButton {
    property color accentColor: "#88c448"

    backgroundColor: Qt.lighter(accentColor, 1.75)
    hoveredBackgroundColor: Qt.darker(backgroundColor, 1.1)
    pressedBackgroundColor: Qt.darker(backgroundColor, 1.25)
    fontFamily: app.fontFamily
}
