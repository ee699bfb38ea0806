import QtQuick 2.3
import QtQuick.Layouts 1.1

// A label and a one-line value after it; the label is bold exactly when the
// value is not.
Item {
    id: labelValue

    property alias label: labelText.text
    property alias value: valueText.text
    property alias font: valueText.font
    property alias color: labelText.color
    property alias valueColor: valueText.color

    signal clicked()

    width: parent ? parent.width : implicitWidth
    height: labelText.height

    Text {
        id: labelText

        objectName: "labelText"
        anchors {
            left: parent.left
            top: parent.top
        }
        text: "Label"
        color: "lightgrey"
        font {
            pointSize: valueText.font.pointSize
            bold: !valueText.font.bold
        }
    }

    Text {
        id: valueText

        objectName: "valueText"
        anchors {
            left: labelText.right
            leftMargin: 5
            top: labelText.top
            right: parent.right
        }
        text: "Value"
        color: labelText.color
        font {
            pointSize: 9
            bold: true
        }
        maximumLineCount: 1
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }

    MouseArea {
        anchors.fill: parent
        onClicked: labelValue.clicked()
    }
}
