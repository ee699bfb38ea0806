import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Window 2.2
import Terrix.Velkit 1.0

// A dimmed veil with a white card showing a message above a busy indicator.
// While shown it takes all input - clicks, wheel turns, hover and keys - so
// nothing below can be used (or triggered a second time); keyboard focus goes
// back where it was when the panel hides. The owner shows and hides it
// through `visible`.
Rectangle {
    id: busyPanel

    property alias text: text.text
    property string fontFamily: app.fontFamily

    property Item __focusBefore: null

    function __takeFocus() {
        __focusBefore = Window.activeFocusItem;
        forceActiveFocus();
    }

    // A hidden panel never keeps the focus (it would swallow every key):
    // the focus goes back where it was while that is still shown, and is
    // given up otherwise (say, a page pushed meanwhile hides it).
    function __returnFocus() {
        if (activeFocus && __focusBefore && __focusBefore.visible)
            __focusBefore.forceActiveFocus();
        else if (activeFocus)
            focus = false;
        __focusBefore = null;
    }

    anchors.fill: parent
    color: "#80000000"

    onVisibleChanged: {
        if (visible)
            __takeFocus();
        else
            __returnFocus();
    }

    Component.onCompleted: {
        if (visible)
            __takeFocus();
    }

    Keys.enabled: visible
    Keys.onPressed: event.accepted = true
    Keys.onReleased: event.accepted = true

    Rectangle {
        objectName: "card"
        anchors {
            fill: contentColumn
            topMargin: -10 * Velkit.displayScaleFactor
            bottomMargin: -10 * Velkit.displayScaleFactor
        }
        color: "white"
        radius: 5
        border.width: 1
        border.color: "lightgray"
    }

    // A column, not a layout: the message wraps at the width it is given,
    // and a layout would arrange itself again for every height that brings.
    Column {
        id: contentColumn

        anchors {
            left: parent.left
            right: parent.right
            margins: 15 * Velkit.displayScaleFactor
            verticalCenter: parent.verticalCenter
        }
        spacing: 5 * Velkit.displayScaleFactor

        Text {
            id: text

            objectName: "message"
            width: parent.width
            color: "black"
            font.bold: true
            font.pointSize: 20
            font.family: busyPanel.fontFamily
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        AppBusyIndicator {
            objectName: "busyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            running: busyPanel.visible
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {}
        onWheel: {}
    }
}
