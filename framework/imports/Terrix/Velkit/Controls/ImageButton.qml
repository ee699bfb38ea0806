import QtQuick 2.2
import QtGraphicalEffects 1.0

// A square picture button. Feedback is a glow around the picture's shape in
// the colour of the button's state. The button's own `enabled` replaces the
// item's: a disabled button still tracks the pointer but neither glows nor
// signals. A button taken into the Tab chain (activeFocusOnTab) shows a
// ring while it has the keyboard's focus and is pressed by Space, Enter or
// Return.
Rectangle {
    id: imageButton

    property alias source: buttonImage.source
    readonly property alias image: buttonImage
    readonly property alias glow: buttonGlow

    property bool checked: false
    property color checkedColor: "#00b2ff"
    property color pressedColor: "lightgrey"
    property color hoverColor: "grey"
    property color glowColor: "transparent"
    property bool enabled: true
    property color focusColor: "#0079C1"

    signal clicked()
    signal doubleClicked()
    signal pressAndHold()

    width: 32
    height: 32
    color: "transparent"
    border.width: activeFocus ? 2 : 0
    border.color: focusColor
    radius: 2

    function keyPressed(event) {
        if (!imageButton.enabled || event.isAutoRepeat) {
            event.accepted = false;
            return;
        }
        imageButton.clicked();
    }

    Keys.onSpacePressed: keyPressed(event)
    Keys.onReturnPressed: keyPressed(event)
    Keys.onEnterPressed: keyPressed(event)

    Glow {
        id: buttonGlow

        objectName: "buttonGlow"
        anchors.fill: parent
        source: buttonImage
        radius: 12
        samples: 16
        spread: 0.75
        color: mouseArea.pressed ? imageButton.pressedColor
             : mouseArea.hovering ? imageButton.hoverColor
             : imageButton.checked ? imageButton.checkedColor
             : imageButton.glowColor
        visible: imageButton.enabled
                 && (mouseArea.pressed || mouseArea.hovering || imageButton.checked
                     || !Qt.colorEqual(imageButton.glowColor, "transparent"))
    }

    Image {
        id: buttonImage

        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        id: mouseArea

        property bool hovering: false

        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: imageButton.enabled && containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor

        onEntered: hovering = true
        onExited: hovering = false

        onClicked: {
            if (imageButton.enabled)
                imageButton.clicked()
        }

        onDoubleClicked: {
            if (imageButton.enabled)
                imageButton.doubleClicked()
        }

        onPressAndHold: {
            if (imageButton.enabled)
                imageButton.pressAndHold()
        }
    }
}
