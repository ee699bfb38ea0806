import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

// A pill-shaped push button with colours per state, an optional icon drawn in
// the label's colour and an optional press-and-hold activation: with an
// activateDelay the button has to be held that long before it activates.
//
// A full activation level checks the button and emits activated(); the next
// press only unchecks it (and empties the level); the press after that starts
// a new fill. Callers rely on this toggling of `checked`.
Button {
    id: button

    property real textPointSize: 13
    property color backgroundColor: "#fefefe"
    property color textColor: "black"
    property color borderColor: "#a6a8ab"
    property color disabledBackgroundColor: backgroundColor
    property color disabledTextColor: "lightgrey"
    property color disabledBorderColor: "darkgrey"
    property color hoveredBackgroundColor: "#e1f0fb"
    property color hoveredTextColor: textColor
    property color pressedBackgroundColor: "#90cdf2"
    property color pressedTextColor: hoveredTextColor
    property int activateDelay: 0
    property color activateColor: "#ff4a4d"
    property int radius: height / 2
    property int labelSpacing: 5 * Velkit.displayScaleFactor
    property alias progress: button.__progress
    property real __progress: 0
    property string fontFamily
    // The ring that shows the keyboard's focus on the button; not while the
    // pointer is on it, so a click (which takes the focus too) shows none.
    property color focusColor: "#0079C1"
    readonly property bool keyboardFocus: activeFocus && !hovered

    // The colours of the current state, pressed before hovered.
    readonly property color __backgroundColor: !enabled ? disabledBackgroundColor
                                              : pressed ? pressedBackgroundColor
                                              : hovered ? hoveredBackgroundColor
                                              : backgroundColor
    readonly property color __textColor: !enabled ? disabledTextColor
                                        : pressed ? pressedTextColor
                                        : hovered ? hoveredTextColor
                                        : textColor

    signal activated()

    activeFocusOnPress: true

    // Space presses a focused button (the control's own); Enter and Return
    // do too, except on a press-and-hold button, whose hold is its guard.
    Keys.onReturnPressed: keyActivated(event)
    Keys.onEnterPressed: keyActivated(event)

    function keyActivated(event) {
        if (activateDelay > 0 || !enabled) {
            event.accepted = false;
            return;
        }
        clicked();
    }

    Behavior on __progress {
        id: progressBehavior

        objectName: "progressBehavior"

        NumberAnimation {
            id: numberAnimation

            objectName: "numberAnimation"
        }
    }

    // A press fills the rest of the level at one full level per activateDelay;
    // a release drains it three times as fast, from wherever it stands.
    onPressedChanged: {
        if (checked) {
            if (pressed)
                checked = false;
            return;
        }

        var baseDelay = pressed ? activateDelay : activateDelay * 0.3;
        numberAnimation.duration = Math.max(0, pressed ? baseDelay * (1 - __progress)
                                                       : baseDelay * __progress);
        __progress = pressed ? 1 : 0;
    }

    onProgressChanged: {
        if (__progress !== 1)
            return;

        if (activeFocusOnPress)
            forceActiveFocus();
        checked = true;
        activated();
    }

    // Checking or unchecking from outside jumps the level without animation.
    onCheckedChanged: {
        progressBehavior.enabled = false;
        if (checked) {
            if (__progress < 1)
                __progress = 1;
        } else {
            __progress = 0;
        }
        progressBehavior.enabled = true;
    }

    style: ButtonStyle {
        padding {
            left: 10 * Velkit.displayScaleFactor
            right: 10 * Velkit.displayScaleFactor
            top: 6 * Velkit.displayScaleFactor
            bottom: 6 * Velkit.displayScaleFactor
        }

        background: Rectangle {
            objectName: "buttonBackground"
            implicitWidth: 110
            radius: button.radius
            color: button.__backgroundColor
            border.width: button.keyboardFocus || control.isDefault ? 2 : 1
            border.color: button.keyboardFocus ? button.focusColor
                        : control.enabled ? button.borderColor : button.disabledBorderColor

            // A pill shows no sliver at the start of a fill: the fill stays
            // hidden while it is narrower than its rounded ends.
            Rectangle {
                objectName: "activationFill"
                anchors {
                    left: parent.left
                    top: parent.top
                    bottom: parent.bottom
                }
                width: parent.width * button.progress
                radius: parent.radius
                color: button.activateColor
                visible: button.activateDelay > 0 && button.progress > 0 && width > radius * 2
            }
        }

        label: RowLayout {
            spacing: button.labelSpacing

            Item {
                Layout.preferredHeight: parent.height
                Layout.preferredWidth: Layout.preferredHeight
                visible: control.iconSource != ""

                Image {
                    id: labelImage

                    anchors.fill: parent
                    source: control.iconSource
                    fillMode: Image.PreserveAspectFit
                }

                // Made with the first icon and kept when it is cleared.
                Loader {
                    anchors.fill: labelImage
                    active: control.iconSource != "" || item !== null
                    source: "StyledButtonIconOverlay.qml"

                    onLoaded: {
                        item.source = labelImage;
                        item.color = Qt.binding(function () { return labelText.color; });
                    }
                }
            }

            Text {
                id: labelText

                objectName: "labelText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: control.text
                color: button.__textColor
                font.family: button.fontFamily
                font.pointSize: button.textPointSize
                fontSizeMode: Text.Fit
                minimumPointSize: 8
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
