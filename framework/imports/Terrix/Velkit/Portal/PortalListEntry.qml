import QtQuick 2.3
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// One portal of the sign-in dialog's list: its name and, except for the
// built-in first entry, its address, with the trash button on the current
// entry.
Item {
    id: entry

    property string entryName
    property string entryUrl
    property bool ignoreSslErrors: false
    property bool builtIn: false
    property bool current: false

    signal clicked()
    signal doubleClicked()
    signal pressAndHold()
    signal removeClicked()

    height: Math.max(textBlock.height, trashButton.height)

    Column {
        id: textBlock

        anchors {
            left: parent.left
            right: trashButton.left
            rightMargin: 5
        }

        Text {
            width: parent.width
            text: entry.entryName
            color: "black"
            font {
                pointSize: 14
                bold: entry.current
            }
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        Row {
            width: parent.width
            spacing: 5
            visible: !entry.builtIn

            Image {
                id: lockImage

                width: 15 * Velkit.displayScaleFactor
                height: width
                fillMode: Image.PreserveAspectFit
                source: "images/security_unlock.png"
                visible: entry.ignoreSslErrors
            }

            Text {
                objectName: "urlText"
                width: parent.width - (lockImage.visible ? lockImage.width + parent.spacing : 0)
                text: entry.entryUrl
                color: "#4c4c4c"
                font {
                    pointSize: 12
                    italic: true
                }
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }
    }

    MouseArea {
        objectName: "entryMouseArea"
        anchors.fill: textBlock

        onClicked: entry.clicked()
        onDoubleClicked: entry.doubleClicked()
        onPressAndHold: entry.pressAndHold()
    }

    ImageButton {
        id: trashButton

        objectName: "trashButton"
        anchors {
            right: parent.right
            verticalCenter: parent.verticalCenter
        }
        width: 20 * Velkit.displayScaleFactor
        height: width
        source: "images/trash_bin.png"
        visible: entry.current && !entry.builtIn

        onClicked: entry.removeClicked()
    }
}
