import QtQuick 2.3

// A heading of the camera settings panel, bold and raised while active,
// under a faint line.
Text {
    property bool active: false

    width: parent ? parent.width : implicitWidth
    color: "white"
    font {
        pointSize: 14
        bold: active
    }
    style: active ? Text.Raised : Text.Sunken
    styleColor: "black"
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere

    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 1
        color: "#40ffffff"
    }
}
