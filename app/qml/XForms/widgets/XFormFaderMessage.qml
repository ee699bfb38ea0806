import QtQuick 2.15

// A short message over a camera or scanner view that fades away: show()
// makes it fully visible and fades it out over its duration; hide() removes
// it at once. Its users place it.
Rectangle {
    id: background

    property alias text: messageText.text
    property alias textColor: messageText.color

    readonly property int kDefaultDuration: 3000
    readonly property color kDefaultColor: "cyan"

    function show(text, duration, color) {
        if (text) {
            messageText.text = text;
        }
        messageText.color = color ? color : kDefaultColor;
        hideAnimator.stop();
        hideAnimator.duration = duration ? duration : kDefaultDuration;
        opacity = 1;
        hideAnimator.start();
    }

    function hide() {
        hideAnimator.stop();
        opacity = 0;
    }

    width: messageText.width * 1.2
    height: messageText.height * 1.2
    color: "#80A0A0A0"
    radius: 4
    border {
        width: 1
        color: messageText.color
    }
    opacity: 0
    visible: opacity > 0

    XFormText {
        id: messageText

        anchors {
            horizontalCenter: parent.horizontalCenter
            top: parent.top
        }
        font.pointSize: 25
        horizontalAlignment: Text.AlignHCenter
        color: background.kDefaultColor
    }

    OpacityAnimator {
        id: hideAnimator

        target: background
        from: 1
        to: 0
        duration: 3000
    }
}
