import QtQuick 2.15
import QtQuick.Controls 1.4

import Terrix.Velkit 1.0

// Asks the user before a link of a form text leaves the application: the
// form's author (or a value shown in it) chose the address, so it is shown
// in full and opened only on "Open".
Rectangle {
    id: linkPanel

    // The link waiting for the user's answer; empty while none is.
    property string link: ""
    // What opens a confirmed link; the desktop's handler.
    property var openUrl: function (url) {
        Qt.openUrlExternally(url);
    }

    function ask(url) {
        link = url;
    }

    function accept() {
        var url = link;
        link = "";
        if (url) {
            openUrl(url);
        }
    }

    function reject() {
        link = "";
    }

    visible: link > ""
    color: "#80000000"

    // Keeps clicks away from the form while the question is open.
    MouseArea {
        anchors.fill: parent
        onClicked: linkPanel.reject()
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40 * Velkit.displayScaleFactor, 400 * Velkit.displayScaleFactor)
        height: panelColumn.height + 20 * Velkit.displayScaleFactor
        color: "white"
        radius: 4 * Velkit.displayScaleFactor

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: panelColumn

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 10 * Velkit.displayScaleFactor
            }
            spacing: 10 * Velkit.displayScaleFactor

            Text {
                width: parent.width
                text: qsTr("Open this link?")
                font.bold: true
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            Text {
                width: parent.width
                text: linkPanel.link
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
            }

            Row {
                anchors.right: parent.right
                spacing: 10 * Velkit.displayScaleFactor

                Button {
                    text: qsTr("Cancel")
                    onClicked: linkPanel.reject()
                }

                Button {
                    text: qsTr("Open")
                    onClicked: linkPanel.accept()
                }
            }
        }
    }
}
