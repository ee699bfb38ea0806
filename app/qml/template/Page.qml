import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import QtQuick.Window 2.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../XForms/panels"
import "../Controls"

// The frame of every full-screen page on the application's page stack: a
// header bar with a back button, the title and an action-menu button, the
// page's content under the bar, and the side panel the action button opens.
Rectangle {
    id: page

    property alias title: titleText.text
    property alias backButton: backButton
    property alias actionButton: actionButton
    property Item contentItem: null
    property color accentColor: "#88c448"
    property color backgroundColor: app.backgroundColor
    property color textColor: app.textColor
    property real titlePointSize: 22
    property real headerBarHeight: 40 * Velkit.displayScaleFactor
    property var backPage
    property real contentMargins: 5
    // Lines and lists longer than this are hard to read: in a wide window
    // the content keeps this width, in the middle.
    property real readableWidth: 800 * Velkit.displayScaleFactor

    signal titleClicked()
    signal titlePressAndHold()

    // Pops this page, or every page above backPage when it is set. The page's
    // parent is the stack view that holds it.
    function closePage() {
        console.log("backPage", backPage);
        if (backPage)
            parent.pop(backPage);
        else
            parent.pop();
    }

    // Whether the keyboard's focus is on this page or on one of its items.
    function holdsFocus() {
        for (var item = Window.activeFocusItem; item; item = item.parent) {
            if (item === page)
                return true;
        }
        return false;
    }

    // Whether the focus went from an item that is gone: no item has it, or
    // only a scope around the page (its stack, the window's root).
    function focusLost() {
        if (!Window.active)
            return false;
        var holder = Window.activeFocusItem;
        for (var item = page.parent; holder && item; item = item.parent) {
            if (item === holder)
                return true;
        }
        return !holder;
    }

    color: backgroundColor

    // The page on top takes the keyboard as it shows, unless one of its
    // items already has it: the first Tab then goes through its own
    // controls, not on from a page beneath it or from an item that went
    // with a page popped.
    Stack.onStatusChanged: {
        if (Stack.status === Stack.Active && !holdsFocus())
            page.forceActiveFocus();
    }

    // An item that had the focus and went (a list's row made anew, a panel
    // hidden) leaves the window with none, where Tab does nothing: the page
    // on top takes it back once the change is over.
    Window.onActiveFocusItemChanged: {
        if (Stack.status === Stack.Active && focusLost())
            Qt.callLater(function () {
                if (Stack.status === Stack.Active && focusLost())
                    page.forceActiveFocus();
            });
    }

    // The margins are taken once: a page that wants others sets
    // contentMargins in its declaration.
    Component.onCompleted: {
        if (!contentItem)
            return;

        contentItem.parent = page;
        contentItem.anchors.horizontalCenter = page.horizontalCenter;
        var margins = contentMargins;
        contentItem.width = Qt.binding(function () {
            return Math.min(page.width - 2 * margins, page.readableWidth);
        });
        contentItem.anchors.top = headerBar.bottom;
        contentItem.anchors.bottom = page.bottom;
        contentItem.anchors.margins = contentMargins;
    }

    QtObject {
        id: internal

        property real buttonSize: 40 * Velkit.displayScaleFactor
    }

    Rectangle {
        id: headerBar

        objectName: "headerBar"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: page.headerBarHeight
        color: app.titleBarBackgroundColor

        MouseArea {
            anchors.fill: parent
            onClicked: page.titleClicked()
            onPressAndHold: page.titlePressAndHold()
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                objectName: "backCell"
                Layout.preferredWidth: internal.buttonSize
                Layout.preferredHeight: internal.buttonSize
                Layout.alignment: Qt.AlignVCenter
                height: width

                ImageButton {
                    id: backButton

                    activeFocusOnTab: true
                    focusColor: app.titleBarTextColor

                    anchors {
                        fill: parent
                        margins: 2
                    }
                    source: "images/back.png"

                    onClicked: page.closePage()
                }
            }

            AppText {
                id: titleText

                objectName: "titleText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                font.pointSize: page.titlePointSize
                fontSizeMode: Text.HorizontalFit
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: app.titleBarTextColor
                elide: Text.ElideRight
                // Titles come from portal items and records: never markup.
                textFormat: Text.PlainText
            }

            Item {
                objectName: "actionCell"
                Layout.preferredWidth: internal.buttonSize
                Layout.preferredHeight: internal.buttonSize
                Layout.alignment: Qt.AlignVCenter
                height: width

                MenuButton {
                    id: actionButton

                    focusColor: app.titleBarTextColor

                    anchors {
                        fill: parent
                        margins: 2
                    }
                }
            }
        }
    }

    XFormMenuPanel {
        id: menuPanel

        objectName: "menuPanel"
        menu: actionButton.menu
        backgroundColor: app.titleBarBackgroundColor
        textColor: app.titleBarTextColor
        fontFamily: app.fontFamily
    }
}
