import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Window 2.2
import QtQuick.Layouts 1.1
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

// A modal question card over the dimmed page: icon, title, message, details,
// an informative line, a question and up to three buttons. An owner reuses
// one panel for all its questions: clear(), set the texts, then show() with
// the buttons' callbacks. Every button closes the panel before it calls its
// callback, so a callback may show the panel again (say, with a failure to
// report), and that stays until dismissed.
//
// An open panel has the keyboard: Enter presses its default button (the one
// with the focus, else defaultButton), Escape its cancel button, and Tab
// goes round its buttons only; on closing, the focus goes back to where it
// was.
Rectangle {
    id: panel

    property var button1Callback
    property var button2Callback
    property var button3Callback
    property string button1Text: defaultButton1Text
    property string button2Text: defaultButton2Text
    property string button3Text: defaultButton3Text
    property string defaultButton1Text: qsTr("Yes")
    property string defaultButton2Text: qsTr("No")
    property string defaultButton3Text: ""
    property alias title: titleText.text
    property color titleTextColor: "#4c4c4c"
    property alias text: messageText.text
    property color textColor: titleTextColor
    property alias detailedText: detailsText.text
    property color detailedTextColor: textColor
    property int detailedTextMaxHeight: 150
    property alias informativeText: informativeLine.text
    property color informativeTextColor: textColor
    property alias question: questionText.text
    property color questionColor: "black"
    property alias icon: iconImage.source
    property color iconColor: "transparent"
    property real iconSize: 60
    property color accentColor: "#88c448"
    property color backgroundColor: "#f2f3ed"
    property string fontFamily: app.fontFamily
    property bool verticalLayout: false
    // The buttons (1-3) that Enter and Escape press; 0 lets the panel choose:
    // Enter the first button, Escape the second where shown, else the first.
    property int defaultButton: 0
    property int cancelButton: 0
    // Where the keyboard's focus was when the panel opened.
    property Item focusBefore: null

    signal buttonClicked(int index)

    function buttons() {
        return [button1, button2, button3].filter(function (button) { return button.visible; });
    }

    function buttonAt(index) {
        var button = [null, button1, button2, button3][index];
        return button && button.visible ? button : null;
    }

    // A key held down repeats: its repeats answer nothing, so holding Enter
    // on the button that asked never answers the question it raised.
    function pressKeyButton(event, index, fallback) {
        var button = buttonAt(index) || buttonAt(fallback) || buttonAt(1);
        if (button && !event.isAutoRepeat)
            button.clicked();
    }

    // Tab and Backtab go round the shown buttons only: the page under the
    // panel is out of reach while it is open.
    function moveFocus(step) {
        var shown = buttons();
        if (shown.length === 0)
            return;
        var at = -1;
        for (var i = 0; i < shown.length; i++) {
            if (shown[i].activeFocus)
                at = i;
        }
        var next = at < 0 ? (step > 0 ? 0 : shown.length - 1) : (at + step + shown.length) % shown.length;
        shown[next].forceActiveFocus(Qt.TabFocusReason);
    }

    function clear() {
        panel.title = "";
        panel.text = "";
        panel.informativeText = "";
        panel.detailedText = "";
        panel.question = "";
        panel.icon = "";
        panel.iconColor = "transparent";
        panel.button1Text = panel.defaultButton1Text;
        panel.button2Text = panel.defaultButton2Text;
        panel.button3Text = panel.defaultButton3Text;
        panel.verticalLayout = false;
        panel.defaultButton = 0;
        panel.cancelButton = 0;
    }

    function open() {
        if (!panel.activeFocus && !hasFocusInside())
            focusBefore = Window.activeFocusItem;
        opacity = 1;
        panel.forceActiveFocus();
    }

    // A closed panel keeps no focus, which would swallow every key: it goes
    // back where it was, or is given up when that item went or is hidden
    // (a list's row made anew meanwhile), for the page to take.
    function close() {
        opacity = 0;
        var before = focusBefore;
        focusBefore = null;
        if (!panel.activeFocus && !hasFocusInside())
            return;
        if (before && before.visible)
            before.forceActiveFocus();
        else
            Window.activeFocusItem.focus = false;
    }

    function hasFocusInside() {
        return buttons().some(function (button) { return button.activeFocus; });
    }

    Keys.onReturnPressed: pressKeyButton(event, defaultButton, 1)
    Keys.onEnterPressed: pressKeyButton(event, defaultButton, 1)
    Keys.onEscapePressed: pressKeyButton(event, cancelButton, 2)
    Keys.onBackPressed: pressKeyButton(event, cancelButton, 2)
    Keys.onTabPressed: moveFocus(1)
    Keys.onBacktabPressed: moveFocus(-1)

    // Missing arguments store undefined, so callbacks of an earlier question
    // never survive.
    function show(callback1, callback2, callback3) {
        button1Callback = callback1;
        button2Callback = callback2;
        button3Callback = callback3;
        open();
    }

    anchors.fill: parent
    color: "#60000000"
    opacity: 0
    visible: opacity > 0
    z: 99999

    Behavior on opacity {
        NumberAnimation {
            objectName: "fade"
            duration: 150
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {}
        onDoubleClicked: {}
        onWheel: {}
    }

    RectangularGlow {
        anchors.fill: background
        glowRadius: 5
        spread: 0.2
        color: background.color
        cornerRadius: background.radius + glowRadius
    }

    Rectangle {
        id: background

        objectName: "card"
        // A readable card in the middle of a wide window.
        anchors {
            horizontalCenter: parent.horizontalCenter
            verticalCenter: parent.verticalCenter
        }
        width: Math.min(parent.width - 20 * Velkit.displayScaleFactor, 600 * Velkit.displayScaleFactor)
        height: contentColumn.height + 20 * Velkit.displayScaleFactor
        color: panel.backgroundColor
        radius: 4
        border.width: 1
        border.color: "#60000000"

        Column {
            id: contentColumn

            anchors {
                left: parent.left
                right: parent.right
                margins: 10 * Velkit.displayScaleFactor
                verticalCenter: parent.verticalCenter
            }
            spacing: 10 * Velkit.displayScaleFactor

            RowLayout {
                width: parent.width
                spacing: 10 * Velkit.displayScaleFactor

                Item {
                    Layout.preferredWidth: panel.iconSize * Velkit.displayScaleFactor
                    Layout.preferredHeight: Layout.preferredWidth
                    Layout.alignment: Qt.AlignHCenter

                    Image {
                        id: iconImage

                        objectName: "iconImage"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        visible: source != ""
                    }

                    ColorOverlay {
                        anchors.fill: iconImage
                        source: iconImage
                        color: panel.iconColor
                        visible: iconImage.visible
                    }
                }
            }

            RowLayout {
                width: parent.width
                spacing: 10 * Velkit.displayScaleFactor

                Text {
                    id: titleText

                    objectName: "titleText"
                    Layout.fillWidth: true
                    font.bold: true
                    font.pointSize: 20
                    font.family: panel.fontFamily
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    color: panel.titleTextColor
                }
            }

            Text {
                id: messageText

                objectName: "messageText"
                width: parent.width
                font.pointSize: 14
                font.family: panel.fontFamily
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: panel.textColor
                visible: text > ""
            }

            ScrollView {
                objectName: "detailsArea"
                width: parent.width
                height: Math.min(detailsText.paintedHeight, panel.detailedTextMaxHeight * Velkit.displayScaleFactor)
                visible: detailsText.text > ""

                Text {
                    id: detailsText

                    objectName: "detailsText"
                    width: contentColumn.width - 20 * Velkit.displayScaleFactor
                    font.pointSize: 14
                    font.family: panel.fontFamily
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    color: panel.detailedTextColor
                }
            }

            Text {
                id: informativeLine

                objectName: "informativeText"
                width: parent.width
                font.pointSize: 12
                font.family: panel.fontFamily
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: panel.informativeTextColor
                visible: text > ""
            }

            Text {
                id: questionText

                objectName: "questionText"
                width: parent.width
                font.pointSize: 14
                font.family: panel.fontFamily
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: panel.questionColor
                visible: text > ""
            }

            // Side by side the buttons sit together in the middle of the
            // card, between two spacers; stacked, each is as wide as the
            // card. The grid is always as wide as the card: one as wide as
            // its buttons would size itself from buttons that fit their
            // text to the width they get, in a loop.
            GridLayout {
                width: parent.width
                columns: panel.verticalLayout ? 1 : -1
                rows: panel.verticalLayout ? -1 : 0
                rowSpacing: 20 * Velkit.displayScaleFactor
                columnSpacing: 5 * Velkit.displayScaleFactor

                Item {
                    Layout.fillWidth: true
                    visible: !panel.verticalLayout
                }

                ConfirmButton {
                    id: button1

                    objectName: "button1"
                    // Tab from a button goes to the panel, which keeps it
                    // among its own buttons.
                    activeFocusOnTab: false
                    Layout.fillWidth: panel.verticalLayout
                    Layout.alignment: Qt.AlignHCenter
                    accentColor: panel.accentColor
                    fontFamily: panel.fontFamily
                    text: panel.button1Text
                    visible: text > ""

                    onClicked: {
                        panel.close();
                        if (panel.button1Callback)
                            panel.button1Callback();
                        panel.buttonClicked(1);
                    }
                }


                ConfirmButton {
                    id: button2

                    objectName: "button2"
                    // Tab from a button goes to the panel, which keeps it
                    // among its own buttons.
                    activeFocusOnTab: false
                    Layout.fillWidth: panel.verticalLayout
                    Layout.alignment: panel.verticalLayout ? Qt.AlignHCenter : 0
                    accentColor: panel.accentColor
                    fontFamily: panel.fontFamily
                    text: panel.button2Text
                    visible: text > ""

                    onClicked: {
                        panel.close();
                        if (panel.button2Callback)
                            panel.button2Callback();
                        panel.buttonClicked(2);
                    }
                }

                ConfirmButton {
                    id: button3

                    objectName: "button3"
                    // Tab from a button goes to the panel, which keeps it
                    // among its own buttons.
                    activeFocusOnTab: false
                    Layout.fillWidth: panel.verticalLayout
                    Layout.alignment: panel.verticalLayout ? Qt.AlignHCenter : 0
                    accentColor: panel.accentColor
                    fontFamily: panel.fontFamily
                    text: panel.button3Text
                    visible: text > ""

                    onClicked: {
                        panel.close();
                        if (panel.button3Callback)
                            panel.button3Callback();
                        panel.buttonClicked(3);
                    }
                }

                Item {
                    Layout.fillWidth: true
                    visible: !panel.verticalLayout
                }
            }
        }
    }
}
