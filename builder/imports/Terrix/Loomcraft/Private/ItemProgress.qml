import QtQuick 2.3
import QtQuick.Controls 1.2
import QtGraphicalEffects 1.0

import "ProgressWords.js" as ProgressWords

// The window's modal progress overlay: darkens the window, swallows every
// click and shows a message with a spinner, or with a bar and the
// percentage once one is reported, and the time left in words.
Rectangle {
    id: progress

    property string message: ""
    property int percentage: 0
    property int secondsRemaining: 0

    anchors.fill: parent
    color: "#80000000"
    visible: false

    function show(message) {
        progress.message = message;
        visible = true;
        busy.running = true;
        percentage = 0;
        secondsRemaining = 0;
    }

    function hide() {
        visible = false;
        busy.running = false;
    }

    function niceSeconds(seconds) {
        return ProgressWords.niceSeconds(seconds, qsTr(" minutes"), qsTr(" seconds"));
    }

    MouseArea {
        objectName: "blocker"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.fill: progressMessage
        color: "#A0000000"
    }

    Rectangle {
        id: messageBackground

        objectName: "messageBackground"
        color: "#C0FFFFFF"
        anchors {
            left: parent.left
            right: parent.right
            top: progressMessage.top
            topMargin: -10
        }
        height: progressMessage.paintedHeight + 20
            + (busy.visible ? busy.height + busy.anchors.topMargin : 0)
            + (progressText.visible ? progressText.height + progressText.anchors.topMargin : 0)
            + (timeText.visible ? timeText.height + timeText.anchors.topMargin : 0)
    }

    Text {
        id: progressMessage

        objectName: "progressMessage"
        text: progress.message
        color: "black"
        horizontalAlignment: Text.AlignHCenter
        font {
            pointSize: 32
            bold: true
        }
        width: parent.width
        anchors.centerIn: parent
        wrapMode: Text.WordWrap
    }

    BusyIndicator {
        id: busy

        objectName: "busy"
        visible: progress.percentage <= 0
        running: false
        anchors {
            horizontalCenter: messageBackground.horizontalCenter
            top: progressMessage.bottom
            topMargin: 10
        }
    }

    Text {
        id: progressText

        objectName: "progressText"
        visible: progress.percentage > 0
        text: progress.percentage + "%"
        anchors {
            right: parent.right
            rightMargin: 10
            top: progressMessage.bottom
            topMargin: 10
        }
        font.pointSize: 32
    }

    ProgressBar {
        id: progressBar

        objectName: "progressBar"
        visible: progressText.visible
        minimumValue: 0
        maximumValue: 100
        value: progress.percentage
        anchors {
            left: parent.left
            leftMargin: 10
            right: progressText.left
            rightMargin: 10
            verticalCenter: progressText.verticalCenter
        }
    }

    Text {
        id: timeText

        objectName: "timeText"
        visible: progress.secondsRemaining > 0
        text: progress.secondsRemaining > 1
            ? qsTr("Estimated ") + progress.niceSeconds(progress.secondsRemaining) + qsTr(" remaining")
            : qsTr("Almost done")
        anchors {
            left: parent.left
            leftMargin: 10
            right: parent.right
            rightMargin: 10
            top: progressText.bottom
            topMargin: 10
        }
        horizontalAlignment: Text.AlignHCenter
        font.pointSize: 20
    }
}
