import QtQuick 2.15

// One square button of the map buttons column (XFormMapControls): a face
// that shows hover, press and focus, and a centred picture or bold text. Its
// owner gives the colours and the edge.
Rectangle {
    id: button

    property real edge: 40
    property string text
    property url source
    property color textColor: "#4C4C4C"
    property color disabledColor: "#E5E6E7"
    property color hoveredColor: "#E1F0FB"
    property color pressedColor: "#90CDF2"
    property color backgroundColor: "#F7F8F8"
    property color focusBorderColor: "#AADBFA"
    property color borderColor: "#CBCBCB"

    readonly property alias hovered: mouseArea.containsMouse
    readonly property alias pressed: mouseArea.pressed
    readonly property alias mouseArea: mouseArea

    signal clicked()
    signal pressAndHold()
    signal pressedDown()
    signal hoverStarted()
    signal hoverEnded()

    implicitWidth: 40
    implicitHeight: 40
    width: edge
    height: edge
    radius: 4
    color: hovered ? hoveredColor : pressed ? pressedColor : backgroundColor
    border {
        width: activeFocus ? 2 : 1
        color: activeFocus ? focusBorderColor : borderColor
    }

    Image {
        objectName: "buttonImage"
        anchors.centerIn: parent
        width: button.edge * 0.8
        height: width
        source: button.source
        fillMode: Image.PreserveAspectFit
        sourceSize {
            width: width
            height: height
        }
    }

    Text {
        objectName: "buttonText"
        anchors.centerIn: parent
        text: button.text
        font {
            bold: true
            pixelSize: button.edge * 0.75
        }
        color: button.enabled ? button.textColor : button.disabledColor
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true

        onPressed: button.pressedDown()
        onClicked: button.clicked()
        onPressAndHold: button.pressAndHold()
        onContainsMouseChanged: {
            if (containsMouse) {
                button.hoverStarted();
            } else {
                button.hoverEnded();
            }
        }
    }
}
