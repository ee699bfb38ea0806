import QtQuick 2.9
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

import "../Controls"

// One action of the survey information page as a row: a round icon with its
// count badges, its text and tooltip, and the arrow. A disabled action's
// row is hidden and takes no height. By keyboard each row is a Tab stop,
// ringed while it has the focus, and Enter, Return or Space triggers it.
Rectangle {
    id: row

    property var action
    property real rowHeight: 70 * Velkit.displayScaleFactor
    readonly property real inset: 4 * Velkit.displayScaleFactor

    objectName: action ? action.objectName : ""
    visible: !!action && action.enabled
    height: visible ? rowHeight : 0
    radius: height / 2
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? "#0079C1" : "#e5e6e7"
    color: mouseArea.pressed ? "#90cdf2" : mouseArea.containsMouse ? "#e1f0fb" : "#fefefe"
    activeFocusOnTab: true

    function keyTriggered(event) {
        if (event.isAutoRepeat || !row.action) {
            event.accepted = false;
            return;
        }
        row.action.trigger();
    }

    Keys.onReturnPressed: keyTriggered(event)
    Keys.onEnterPressed: keyTriggered(event)
    Keys.onSpacePressed: keyTriggered(event)

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.action.trigger()
        onDoubleClicked: {}
    }

    Rectangle {
        id: circle

        anchors {
            left: parent.left
            top: parent.top
            margins: row.inset
        }
        height: row.height - row.inset * 2
        width: height
        radius: height / 2
        color: row.action ? row.action.indicatorColor : "black"

        Image {
            anchors {
                fill: parent
                margins: 12 * Velkit.displayScaleFactor
                leftMargin: 14 * Velkit.displayScaleFactor
            }
            fillMode: Image.PreserveAspectFit
            source: row.action ? row.action.iconSource : ""
        }

        Row {
            x: 8 * Velkit.displayScaleFactor
            y: 8 * Velkit.displayScaleFactor
            spacing: 2 * Velkit.displayScaleFactor

            CountIndicator {
                objectName: "countBadge"
                count: row.action ? row.action.count : 0
                visible: count > 0
                color: row.action ? row.action.indicatorColor : "black"
                textSize: 13
            }

            CountIndicator {
                objectName: "errorBadge"
                count: row.action ? row.action.errorCount : 0
                visible: count > 0
                textSize: 13
            }
        }
    }

    Column {
        anchors {
            left: circle.right
            right: arrow.left
            verticalCenter: parent.verticalCenter
            margins: 8 * Velkit.displayScaleFactor
        }

        AppText {
            width: parent.width
            font.bold: true
            font.pointSize: 16
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            text: row.action ? row.action.text : ""
        }

        AppText {
            width: parent.width
            font.pointSize: 12
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            text: row.action ? row.action.tooltip : ""
        }
    }

    Image {
        id: arrow

        anchors {
            right: parent.right
            rightMargin: row.height / 4
            verticalCenter: parent.verticalCenter
        }
        width: 20 * Velkit.displayScaleFactor
        height: row.height / 2
        fillMode: Image.PreserveAspectFit
        source: "images/next.png"
        visible: false
    }

    ColorOverlay {
        anchors.fill: arrow
        source: arrow
        color: app.titleBarBackgroundColor
    }
}
