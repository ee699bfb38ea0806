import QtQuick 2.3
import Terrix.Velkit 1.0

// The start page's button, drawn as a ConfirmButton is (the pill, its
// colours per state, the padding and the label) from Qt Quick items alone:
// the desktop controls' button brings its menu, scroll view and layout
// modules, which the first frame does not otherwise need.
Rectangle {
    id: button

    property alias text: labelText.text
    property real textPointSize: 13
    property string fontFamily
    property color accentColor: "#88c448"
    readonly property color backgroundColor: Qt.lighter(accentColor, 1.75)
    readonly property bool pressed: mouseArea.pressed || keyPressed
    readonly property bool hovered: mouseArea.containsMouse
    property bool keyPressed: false
    // Whole pixels, as the controls' padding and radius are.
    readonly property int paddingX: 10 * Velkit.displayScaleFactor
    readonly property int paddingY: 6 * Velkit.displayScaleFactor
    readonly property int pillRadius: height / 2
    // The keyboard's ring, as on the controls' buttons: not while the
    // pointer is on it, so a click (which takes the focus too) shows none.
    property color focusColor: "#0079C1"
    readonly property bool keyboardFocus: activeFocus && !hovered

    signal clicked()

    // The label's size in whole pixels up, as the controls' layout takes it.
    implicitWidth: Math.max(Math.ceil(labelText.implicitWidth) + 2 * paddingX, 110)
    implicitHeight: Math.ceil(labelText.implicitHeight) + 2 * paddingY
    radius: pillRadius
    color: !enabled ? backgroundColor
         : pressed ? Qt.darker(backgroundColor, 1.25)
         : hovered ? Qt.darker(backgroundColor, 1.1)
         : backgroundColor
    border.width: keyboardFocus ? 2 : 1
    border.color: keyboardFocus ? focusColor : enabled ? "#a6a8ab" : "darkgrey"
    activeFocusOnTab: true

    // The space bar clicks on release, Enter and Return on the press, as
    // the controls' buttons do.
    Keys.onPressed: {
        if (event.isAutoRepeat || !enabled)
            return;
        if (event.key === Qt.Key_Space) {
            keyPressed = true;
            event.accepted = true;
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true;
            button.clicked();
        }
    }
    Keys.onReleased: {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat && keyPressed) {
            keyPressed = false;
            event.accepted = true;
            button.clicked();
        }
    }

    Text {
        id: labelText

        objectName: "labelText"
        anchors {
            fill: parent
            leftMargin: button.paddingX
            rightMargin: button.paddingX
            topMargin: button.paddingY
            bottomMargin: button.paddingY
        }
        color: !button.enabled ? "lightgrey" : "black"
        font.family: button.fontFamily
        font.pointSize: button.textPointSize
        fontSizeMode: Text.Fit
        minimumPointSize: 8
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true

        onPressed: button.forceActiveFocus()
        onClicked: button.clicked()
    }
}
