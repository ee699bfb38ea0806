import QtQuick 2.2
import QtQml.Models 2.2
import QtQuick.Controls 1.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0
import Terrix.Velkit.Runtime 1.0

// One button that switches the map's position source on and off, with a
// menu (right click or press-and-hold) that picks the auto-pan mode.
Column {
    id: positionDisplayButton

    property Map map: null
    property real size: 40
    property color color: "#4C4C4C"
    property color disabledColor: "#E5E6E7"
    property color hoveredColor: "#E1F0FB"
    property color pressedColor: "#90CDF2"
    property color backgroundColor: "#F7F8F8"
    property color focusBorderColor: "#AADBFA"
    property color borderColor: "#CBCBCB"
    property alias fader: fader
    property alias button: button
    property alias menu: positionMenu

    readonly property real side: size * Velkit.displayScaleFactor
    readonly property var positionDisplay: map ? map.positionDisplay : null
    readonly property var positionSource: positionDisplay ? positionDisplay.positionSource : null
    readonly property bool sourceActive: positionSource !== null && positionSource.active
    readonly property int mode: positionDisplay ? positionDisplay.mode : 0

    spacing: 1

    function activate(mode) {
        positionDisplay.mode = mode;
        positionSource.active = true;
    }

    Button {
        id: button

        objectName: "positionDisplayButton"
        width: positionDisplayButton.side
        height: width
        checkable: true
        checked: positionDisplayButton.sourceActive
        iconSource: checked && positionDisplayButton.mode >= 0 && positionDisplayButton.mode <= 3
                    ? positionDisplayButton.entries[positionDisplayButton.mode + 1].icon
                    : "images/position-off.png"
        tooltip: checked ? qsTr("Hide Position") : qsTr("Show Position")
        style: MapButtonStyle {
            widget: positionDisplayButton

            label: Image {
                source: control.iconSource
                fillMode: Image.PreserveAspectFit
            }
        }

        onHoveredChanged: hovered ? fader.stop() : fader.start()
        onPressedChanged: if (pressed) fader.start()
        onClicked: {
            fader.start();
            if (positionDisplayButton.positionSource)
                positionDisplayButton.positionSource.active = !positionDisplayButton.positionSource.active;
            // A click toggles the button by itself; it shows the source's
            // state, whatever became of the toggle.
            checked = Qt.binding(function() { return positionDisplayButton.sourceActive; });
        }

        Timer {
            interval: 800
            running: button.pressed
            onTriggered: positionMenu.popup()
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: positionMenu.popup()
        }
    }

    // Entry 0 switches the source off; entry i + 1 switches it on in mode i.
    // The position display offers no compass query, so the compass entry
    // stays hidden; it is kept so that mode 3 set elsewhere has its icon.
    readonly property var entries: [
        { text: qsTr("Off"), icon: "images/position-off.png", mode: -1 },
        { text: qsTr("On"), icon: "images/position-on.png", mode: 0 },
        { text: qsTr("Autopan"), icon: "images/position-autopan.png", mode: 1 },
        { text: qsTr("Navigation"), icon: "images/position-navigation.png", mode: 2 },
        { text: qsTr("Compass"), icon: "images/position-compass.png", mode: 3, hidden: true }
    ]

    Menu {
        id: positionMenu
    }

    Instantiator {
        model: positionDisplayButton.entries

        MenuItem {
            readonly property int entryMode: modelData.mode
            readonly property bool current: entryMode < 0 ? !positionDisplayButton.sourceActive
                                            : positionDisplayButton.sourceActive
                                              && positionDisplayButton.mode === entryMode

            text: modelData.text
            iconSource: modelData.icon
            checkable: true
            visible: !modelData.hidden
            enabled: positionDisplayButton.positionSource !== null
            checked: current

            onTriggered: {
                if (entryMode < 0)
                    positionDisplayButton.positionSource.active = false;
                else
                    positionDisplayButton.activate(entryMode);
                // Triggering toggles the entry by itself; it shows the state.
                checked = Qt.binding(function() { return current; });
            }
        }

        onObjectAdded: positionMenu.insertItem(index, object)
        onObjectRemoved: positionMenu.removeItem(object)
    }

    Fader {
        id: fader
    }

    Component.onCompleted: {
        if (!map && parent && parent.objectType === "Map")
            map = parent;
    }
}
