import QtQuick 2.2
import QtQuick.Controls 1.1
import QtQuick.Controls.Styles 1.1
import Terrix.Velkit 1.0

// Fades its target (by default its parent) down to a low opacity after a
// period without activity. The owner calls start() on activity to bring the
// target back and wait again; the fader never brings it back by itself.
Item {
    id: fader

    property QtObject target: parent
    property bool enabled: true
    property int timeoutDuration: 3000
    property int animationDuration: 3000
    property real minumumOpacity: 0.35
    property real maximumOpacity: 1

    function start() {
        if (!enabled)
            return;

        fadeTimer.stop();
        fadeAnimation.stop();
        // Without a target this throws, so the timer is never started.
        target.opacity = maximumOpacity;
        fadeTimer.start();
    }

    function stop() {
        fadeTimer.stop();
        fadeAnimation.stop();
        target.opacity = maximumOpacity;
    }

    onEnabledChanged: {
        if (enabled)
            start();
        else
            stop();
    }

    Component.onCompleted: {
        if (enabled)
            start();
    }

    PropertyAnimation {
        id: fadeAnimation

        objectName: "fadeAnimation"
        target: fader.target
        property: "opacity"
        to: fader.minumumOpacity
        duration: fader.animationDuration
        easing.type: Easing.OutCubic
    }

    Timer {
        id: fadeTimer

        objectName: "fadeTimer"
        interval: fader.timeoutDuration
        repeat: false
        onTriggered: fadeAnimation.restart()
    }
}
