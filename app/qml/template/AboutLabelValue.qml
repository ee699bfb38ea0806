import QtQuick 2.0

import "../Controls"

// A row of a label and a one-line value. Only the label reacts to the
// pointer: a click or a press and hold on it.
Item {
    id: labelValue

    property alias label: labelText.text
    property alias value: valueText.text
    property alias font: valueText.font
    property alias color: labelText.color
    property alias valueColor: valueText.color

    signal clicked()
    signal pressAndHold()

    width: parent ? parent.width : 0
    height: labelText.height

    AppText {
        id: labelText

        objectName: "labelText"
        anchors {
            left: parent.left
            top: parent.top
        }
        text: "Label"
        font.pointSize: valueText.font.pointSize
        font.bold: !valueText.font.bold

        MouseArea {
            anchors.fill: parent
            onClicked: labelValue.clicked()
            onPressAndHold: labelValue.pressAndHold()
        }
    }

    AppText {
        id: valueText

        objectName: "valueText"
        anchors {
            left: labelText.right
            leftMargin: 5
            right: parent.right
            top: labelText.top
        }
        text: "-"
        color: labelText.color
        font.bold: true
        font.pointSize: 9
        maximumLineCount: 1
        wrapMode: Text.WordWrap
        elide: Text.ElideRight

        onLinkActivated: Qt.openUrlExternally(link)
    }
}
