import QtQuick 2.15
import QtMultimedia 5.15

// A round spin key: a click steps once, holding it repeats every 100 ms.
Rectangle {
    id: button

    property real step: 1
    property bool playSound: false
    property url soundSource: "../audio/" + (step < 0 ? "click-down.mp3" : "click-up.mp3")
    property int repeatCount: 0

    signal clicked()
    signal repeat()

    radius: height / 2
    color: xform.style.keyColor
    border {
        width: 1
        color: mouseArea.pressed ? xform.style.keyBorderColor : xform.style.keyBorderColor
    }

    // Plays the click sound from its start.
    function click() {
        if (sound.playbackState === Audio.PlayingState) {
            sound.stop();
        }
        sound.play();
    }

    Audio {
        id: sound

        source: button.playSound ? button.soundSource : ""
        autoLoad: false
    }

    Text {
        id: label

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -paintedHeight * 0.05
        text: button.step > 0 ? "+" : "-"
        color: xform.style.keyTextColor
        style: Text.Raised
        styleColor: xform.style.keyStyleColor
        font {
            bold: true
            family: xform.style.keyFontFamily
            pixelSize: Math.max(1, button.height * 0.8)
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        onClicked: button.clicked()
        onPressAndHold: {
            button.repeatCount = 0;
            repeatTimer.start();
        }
        onReleased: repeatTimer.stop()
        onExited: repeatTimer.stop()
        onCanceled: repeatTimer.stop()
    }

    Timer {
        id: repeatTimer

        interval: 100
        repeat: true
        triggeredOnStart: true
        onTriggered: button.repeat()
    }
}
