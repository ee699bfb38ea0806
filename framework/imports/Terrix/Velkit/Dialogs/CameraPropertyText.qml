import QtQuick 2.3
import Terrix.Velkit 1.0

// A line of information in the camera settings panel.
Text {
    width: parent ? parent.width : implicitWidth
    color: "white"
    font.pointSize: 14
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
}
