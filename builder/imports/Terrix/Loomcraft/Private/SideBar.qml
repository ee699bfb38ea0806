import QtQuick 2.3
import Terrix.Velkit 1.0

// A panel parked left of its parent that slides in and out, and can hide
// itself after a time without the pointer over it. The slides write x
// without removing its binding to the parked position.
Rectangle {
    id: sideBar

    property int offset: 0
    property bool autoHide: false
    property int autoHideTimeout: 3000
    property int animationDuration: 250
    property color lineColor: "lightgrey"
    property int lineWidth: 1

    visible: false
    width: 130 * Velkit.displayScaleFactor
    x: -(width + offset)
    color: "#B0000000"

    function toggle() {
        if (visible)
            hide();
        else
            show();
    }

    function show() {
        showSideBarAnimation.start();
    }

    function hide() {
        hideSideBarAnimation.start();
    }

    function startTimer() {
        sideBarTimer.restart();
    }

    function stopTimer() {
        sideBarTimer.stop();
    }

    function autoHideAllowed() {
        return autoHide && autoHideTimeout > 0;
    }

    MouseArea {
        id: mouseArea

        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        onEntered: sideBarTimer.stop()
        onExited: {
            if (sideBar.autoHideAllowed() && !sideBarTimer.running)
                sideBarTimer.start();
        }
        onClicked: sideBar.hide()
    }

    Rectangle {
        anchors {
            right: parent.right
            top: parent.top
            bottom: parent.bottom
        }
        width: sideBar.lineWidth
        color: sideBar.lineColor
    }

    PropertyAnimation {
        id: showSideBarAnimation

        target: sideBar
        property: "x"
        to: 0
        easing.type: Easing.InCubic
        duration: sideBar.animationDuration
        onStarted: sideBar.visible = true
        onStopped: {
            if (sideBar.autoHideAllowed())
                sideBarTimer.start();
        }
    }

    PropertyAnimation {
        id: hideSideBarAnimation

        target: sideBar
        property: "x"
        to: -(sideBar.width + sideBar.offset)
        easing.type: Easing.OutCubic
        duration: sideBar.animationDuration
        onStopped: {
            sideBar.visible = false;
            sideBarTimer.stop();
        }
    }

    Timer {
        id: sideBarTimer

        objectName: "sideBarTimer"
        repeat: false
        interval: sideBar.autoHideTimeout
        onTriggered: sideBar.hide()
    }
}
