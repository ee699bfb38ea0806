import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Layouts 1.1
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

import "ButtonLook.js" as ButtonLook

// A rounded push button with state colours and an optional tinted icon.
// With activateDelay it activates only when held that long, a bar filling
// meanwhile; activated, it stays checked until the next press.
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
    property int radius: Math.floor(height / 2)
    property int labelSpacing: Math.floor(5 * Velkit.displayScaleFactor)
    readonly property alias progress: button.__progress
    property real __progress: 0

    readonly property var stateColors: ButtonLook.buttonColors(enabled, pressed, hovered, {
        "background": backgroundColor,
        "text": textColor,
        "border": borderColor,
        "disabledBackground": disabledBackgroundColor,
        "disabledText": disabledTextColor,
        "disabledBorder": disabledBorderColor,
        "hoveredBackground": hoveredBackgroundColor,
        "hoveredText": hoveredTextColor,
        "pressedBackground": pressedBackgroundColor,
        "pressedText": pressedTextColor
    })

    signal activated()

    activeFocusOnPress: true

    // Sets the progress at once, without the animation.
    function setProgressAtOnce(value) {
        progressBehavior.enabled = false;
        __progress = value;
        progressBehavior.enabled = true;
    }

    onPressedChanged: {
        if (checked) {
            if (pressed)
                checked = false;
            return;
        }
        // Without a delay a press activates at once: a click's release can
        // follow its press within the shortest animation.
        if (pressed && activateDelay <= 0) {
            setProgressAtOnce(1);
            return;
        }
        numberAnimation.duration = ButtonLook.progressDuration(pressed, activateDelay, __progress);
        __progress = pressed ? 1 : 0;
    }

    on__ProgressChanged: {
        if (__progress !== 1)
            return;
        if (activeFocusOnPress)
            forceActiveFocus();
        checked = true;
        activated();
    }

    onCheckedChanged: {
        if (checked && __progress < 1)
            setProgressAtOnce(1);
        else if (!checked)
            setProgressAtOnce(0);
    }

    Behavior on __progress {
        id: progressBehavior

        NumberAnimation {
            id: numberAnimation
        }
    }

    style: ButtonStyle {
        padding {
            left: 10 * Velkit.displayScaleFactor
            right: 10 * Velkit.displayScaleFactor
            top: 6 * Velkit.displayScaleFactor
            bottom: 6 * Velkit.displayScaleFactor
        }

        label: RowLayout {
            spacing: control.labelSpacing

            Item {
                objectName: "iconCell"
                visible: String(control.iconSource) > ""
                Layout.preferredHeight: parent.height
                Layout.preferredWidth: Layout.preferredHeight

                Image {
                    id: icon

                    anchors.fill: parent
                    source: control.iconSource
                    fillMode: Image.PreserveAspectFit
                    visible: false
                }

                ColorOverlay {
                    anchors.fill: icon
                    source: icon
                    color: labelText.color
                }
            }

            Text {
                id: labelText

                objectName: "labelText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: control.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pointSize: control.textPointSize
                fontSizeMode: Text.Fit
                minimumPointSize: 8
                elide: Text.ElideRight
                color: control.stateColors.text
            }
        }

        background: Rectangle {
            objectName: "buttonBackground"
            implicitWidth: 110
            radius: control.radius
            color: control.stateColors.background
            border {
                width: control.isDefault ? 2 : 1
                color: control.stateColors.border
            }

            Rectangle {
                objectName: "activationBar"
                anchors {
                    left: parent.left
                    top: parent.top
                    bottom: parent.bottom
                }
                radius: parent.radius
                width: parent.width * control.progress
                color: control.activateColor
                visible: control.activateDelay > 0 && control.progress > 0 && width > 2 * radius
            }
        }
    }
}
