import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import QtGraphicalEffects 1.0

import Terrix.Velkit 1.0

// The form's modal question: a dimmed layer over its whole parent with a
// card that shows an optional icon, a title, texts, a question and up to
// three buttons ("Yes" and "No" by default). show() takes one callback per
// button; a button closes the panel, runs its callback and reports its
// number through buttonClicked. While visible the layer swallows every click
// and wheel turn. The panel never destroys itself: its creator releases it.
//
// An open panel has the keyboard, so no key reaches the form beneath (a
// second press of the button that asked would ask again): Enter answers
// with the first button, Escape with the second where it shows (else the
// first), Tab and Shift+Tab go round the shown buttons, and a ringed button
// takes Enter and Space itself. Closed, it gives the focus back to where it
// was.
Rectangle {
    id: panel

    property var button1Callback
    property var button2Callback
    property var button3Callback
    property string button1Text: defaultButton1Text
    property string button2Text: defaultButton2Text
    property string button3Text: defaultButton3Text
    property alias title: titleText.text
    property color titleTextColor: "#4c4c4c"
    property alias text: messageText.text
    property color textColor: titleTextColor
    property alias detailedText: detailedText.text
    property color detailedTextColor: textColor
    property int detailedTextMaxHeight: 150
    property alias informativeText: informativeText.text
    property color informativeTextColor: textColor
    property alias question: questionText.text
    property color questionColor: "black"
    property alias icon: iconImage.source
    property color accentColor: "#88c448"
    property color backgroundColor: "#f2f3ed"
    property color iconColor: "transparent"
    property real iconSize: 60
    property string fontFamily
    property bool verticalLayout: false
    property string defaultButton1Text: qsTr("Yes")
    property string defaultButton2Text: qsTr("No")
    property string defaultButton3Text
    // Between open() and close(); the fades take 150 ms more.
    property bool shown: false
    // Where the keyboard's focus was when the panel opened.
    property Item focusBefore: null

    signal buttonClicked(int index)

    // The texts' ids share their properties' names: the properties are
    // written through the panel.
    function clear() {
        panel.title = "";
        panel.text = "";
        panel.informativeText = "";
        panel.detailedText = "";
        panel.question = "";
        panel.icon = "";
        panel.iconColor = "transparent";
        panel.button1Text = defaultButton1Text;
        panel.button2Text = defaultButton2Text;
        panel.button3Text = defaultButton3Text;
        panel.verticalLayout = false;
    }

    function open() {
        if (!panel.activeFocus && !hasFocusInside()) {
            focusBefore = Window.activeFocusItem;
        }
        shown = true;
        opacity = 1;
        panel.forceActiveFocus();
    }

    // The focus goes back only while the panel still holds it: its owner
    // may have sent it elsewhere since. An item gone or hidden meanwhile
    // gets nothing, and the page takes the focus back.
    function close() {
        shown = false;
        opacity = 0;
        var before = focusBefore;
        focusBefore = null;
        if (!panel.activeFocus && !hasFocusInside()) {
            return;
        }
        if (before && before.visible) {
            before.forceActiveFocus();
        } else {
            Window.activeFocusItem.focus = false;
        }
    }

    function shownButtons() {
        return [button1, button2, button3].filter(function (button) {
            return button.visible;
        });
    }

    function hasFocusInside() {
        return shownButtons().some(function (button) {
            return button.activeFocus;
        });
    }

    // A key held down repeats: its repeats answer nothing, so holding Enter
    // on the button that asked never answers the question it raised.
    function answerByKey(event, button) {
        if (!event.isAutoRepeat && button.visible) {
            button.clicked();
        }
    }

    function ringNext(step) {
        var buttons = shownButtons();
        var at = buttons.findIndex(function (button) {
            return button.activeFocus;
        });
        var next = at < 0 ? (step > 0 ? 0 : buttons.length - 1) : (at + step + buttons.length) % buttons.length;
        if (buttons.length > 0) {
            buttons[next].forceActiveFocus(Qt.TabFocusReason);
        }
    }

    Keys.onReturnPressed: answerByKey(event, button1)
    Keys.onEnterPressed: answerByKey(event, button1)
    Keys.onEscapePressed: answerByKey(event, button2.visible ? button2 : button1)
    Keys.onTabPressed: ringNext(1)
    Keys.onBacktabPressed: ringNext(-1)
    // Every other key stops here.
    Keys.onPressed: event.accepted = true

    function show(callback1, callback2, callback3) {
        button1Callback = callback1;
        button2Callback = callback2;
        button3Callback = callback3;
        open();
    }

    function runCallback(callback) {
        if (typeof callback === "function") {
            callback();
        }
    }

    anchors.fill: parent
    z: 99999
    color: "#60000000"
    opacity: 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: 150
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
        }
        onDoubleClicked: {
        }
        onWheel: {
        }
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

        // A readable card in the middle of a wide window.
        anchors {
            horizontalCenter: parent.horizontalCenter
            verticalCenter: parent.verticalCenter
        }
        width: Math.min(parent.width - 20 * Velkit.displayScaleFactor, 600 * Velkit.displayScaleFactor)
        height: contentColumn.height + 20 * Velkit.displayScaleFactor
        radius: 4
        border.width: 1
        border.color: "#60000000"
        color: panel.backgroundColor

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
                visible: iconImage.visible

                Item {
                    Layout.preferredWidth: panel.iconSize * Velkit.displayScaleFactor
                    Layout.preferredHeight: Layout.preferredWidth
                    Layout.alignment: Qt.AlignHCenter

                    Image {
                        id: iconImage

                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        visible: source != ""
                    }

                    ColorOverlay {
                        anchors.fill: iconImage
                        source: iconImage
                        color: panel.iconColor
                    }
                }
            }

            RowLayout {
                width: parent.width
                spacing: 10 * Velkit.displayScaleFactor

                Text {
                    id: titleText

                    Layout.fillWidth: true
                    font.pointSize: 20
                    font.bold: true
                    font.family: panel.fontFamily
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    color: panel.titleTextColor
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            Text {
                id: messageText

                width: parent.width
                font.pointSize: 14
                font.family: panel.fontFamily
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                visible: text > ""
                color: panel.textColor
                horizontalAlignment: Text.AlignHCenter
            }

            ScrollView {
                id: detailedTextView

                objectName: "detailedTextView"
                width: parent.width
                height: Math.min(detailedText.paintedHeight,
                                                 panel.detailedTextMaxHeight * Velkit.displayScaleFactor)
                visible: detailedText.text > ""
                horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

                Text {
                    id: detailedText

                    width: contentColumn.width - 20 * Velkit.displayScaleFactor
                    font.pointSize: 14
                    font.family: panel.fontFamily
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    color: panel.detailedTextColor
                    horizontalAlignment: Text.AlignLeft
                }
            }

            Text {
                id: informativeText

                width: parent.width
                font.pointSize: 12
                font.family: panel.fontFamily
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                visible: text > ""
                color: panel.informativeTextColor
                horizontalAlignment: Text.AlignHCenter
            }

            Text {
                id: questionText

                width: parent.width
                font.pointSize: 14
                font.family: panel.fontFamily
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                visible: text > ""
                color: panel.questionColor
                horizontalAlignment: Text.AlignHCenter
            }

            // Side by side the buttons sit together in the middle of the
            // card; stacked, each is as wide as the card.
            GridLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                width: panel.verticalLayout ? parent.width : Math.min(parent.width, implicitWidth)
                rows: panel.verticalLayout ? -1 : 0
                columns: panel.verticalLayout ? 1 : -1
                rowSpacing: 10 * Velkit.displayScaleFactor
                columnSpacing: 5 * Velkit.displayScaleFactor

                XFormConfirmButton {
                    id: button1

                    objectName: "button1"
                    text: panel.button1Text
                    visible: text > ""
                    fontFamily: panel.fontFamily
                    accentColor: panel.accentColor
                    Layout.fillWidth: panel.verticalLayout
                    Layout.alignment: Qt.AlignHCenter

                    onClicked: {
                        panel.close();
                        panel.runCallback(panel.button1Callback);
                        panel.buttonClicked(1);
                    }
                }


                XFormConfirmButton {
                    id: button2

                    objectName: "button2"
                    text: panel.button2Text
                    visible: text > ""
                    fontFamily: panel.fontFamily
                    accentColor: panel.accentColor
                    Layout.fillWidth: panel.verticalLayout
                    Layout.alignment: panel.verticalLayout ? Qt.AlignHCenter : 0

                    onClicked: {
                        panel.runCallback(panel.button2Callback);
                        panel.buttonClicked(2);
                        panel.close();
                    }
                }

                XFormConfirmButton {
                    id: button3

                    objectName: "button3"
                    text: panel.button3Text
                    visible: text > ""
                    fontFamily: panel.fontFamily
                    accentColor: panel.accentColor
                    Layout.fillWidth: panel.verticalLayout
                    Layout.alignment: panel.verticalLayout ? Qt.AlignHCenter : 0

                    onClicked: {
                        panel.runCallback(panel.button3Callback);
                        panel.buttonClicked(3);
                        panel.close();
                    }
                }
            }
        }
    }
}
