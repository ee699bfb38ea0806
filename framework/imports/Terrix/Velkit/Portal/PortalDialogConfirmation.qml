import QtQuick 2.3
import QtQuick.Controls 1.2

// A question over the sign-in dialog's content, answered with one of two
// buttons; the pointer does not reach the page below while it shows.
Rectangle {
    id: confirmation

    property alias text: questionText.text
    property alias acceptLabel: acceptButton.text
    property alias rejectLabel: rejectButton.text
    property color bannerColor: "#0079C1"

    signal accepted()
    signal rejected()

    color: "#f0ffffff"

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // A plain column: a wrapping text in a layout would be rearranged
    // without end while the dialog has no size yet.
    Column {
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 20
        }
        spacing: 20

        Rectangle {
            width: parent.width
            height: 1
            color: confirmation.bannerColor
        }

        Text {
            id: questionText

            width: parent.width
            color: "black"
            font.pointSize: 14
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        Item {
            width: parent.width
            height: Math.max(acceptButton.height, rejectButton.height)

            Button {
                id: acceptButton

                objectName: "confirmButton"
                anchors.left: parent.left
                isDefault: true
                style: PortalButtonStyle {}

                onClicked: confirmation.accepted()
            }

            Button {
                id: rejectButton

                objectName: "declineButton"
                anchors.right: parent.right
                style: PortalButtonStyle {}

                onClicked: confirmation.rejected()
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: confirmation.bannerColor
        }
    }
}
