import QtQuick 2.3
import QtQuick.Controls 1.2

// A badge showing a number: a circle for one digit, a pill for more, hidden
// at zero.
Rectangle {
    id: control

    property int count: 0
    property alias text: countText
    readonly property color red: "#e71b00"
    readonly property color amber: "#ff7e00"
    readonly property color blue: "#3e78b3"
    readonly property color green: "#56ad89"
    property color textColor: "white"
    property real textSize: 14
    property color borderColor: "white"

    signal clicked()

    color: red
    height: countText.paintedHeight + 8
    width: Math.max(height, countText.paintedWidth + 8)
    radius: height / 2
    border.width: 1
    border.color: borderColor
    visible: count > 0

    Text {
        id: countText

        anchors.centerIn: parent
        text: control.count.toString()
        font.bold: true
        font.pointSize: control.textSize
        color: control.textColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: control.clicked()
    }
}
