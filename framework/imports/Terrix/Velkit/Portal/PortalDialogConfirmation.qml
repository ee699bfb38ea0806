import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1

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

    ColumnLayout {
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 20
        }
        spacing: 20

        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: confirmation.bannerColor
        }

        Text {
            id: questionText

            Layout.fillWidth: true
            color: "black"
            font.pointSize: 14
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        RowLayout {
            Layout.fillWidth: true

            Button {
                id: acceptButton

                objectName: "confirmButton"
                isDefault: true
                style: PortalButtonStyle {}

                onClicked: confirmation.accepted()
            }

            Item {
                Layout.fillWidth: true
            }

            Button {
                id: rejectButton

                objectName: "declineButton"
                style: PortalButtonStyle {}

                onClicked: confirmation.rejected()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: confirmation.bannerColor
        }
    }
}
