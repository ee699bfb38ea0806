import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import QtQuick.Window 2.15
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// A page's action menu as a touch-friendly column that slides in from the
// right edge of its parent, under a title band, with a light shade over the
// rest of the page. show() lists the menu's visible items as they are at that
// moment; a click on an enabled item closes the panel and emits the item's
// triggered signal, nothing else. The open panel holds the keyboard focus, so
// that Escape and the back key close it as the close button and a click on
// the shade do; the focus then returns where it was. By keyboard Tab,
// Shift+Tab and the arrows move a ring over the rows (the first press rings
// the first row), and Enter, Return or Space triggers the ringed one.
Rectangle {
    id: sideBar

    property bool autoHide: false
    property int autoHideTimeout: 3000
    property int animationDuration: 250
    property color lineColor: "#80A0A0A0"
    property int lineWidth: 1
    property color textColor: "white"
    property color backgroundColor: "darkgrey"
    property color highlightTextColor: backgroundColor
    property color highlightBackgroundColor: textColor
    property color separatorColor: "#20ffffff"
    property int titleBarHeight: 40 * Velkit.displayScaleFactor
    property string title
    property string fontFamily
    property Menu menu: null
    property var menuModel
    // Said in place of the list when the menu has no visible items.
    property string emptyText
    property Item _focusBeforeShow: null

    function toggle() {
        if (visible)
            hide();
        else
            show();
    }

    // A slide still running the other way is stopped first, so that its end
    // cannot hide a panel just shown, or show one just hidden.
    function show() {
        updateMenuModel();
        if (!activeFocus) {
            _focusBeforeShow = Window.activeFocusItem;
            forceActiveFocus();
        }
        hideSideBarAnimation.stop();
        showSideBarAnimation.start();
    }

    function hide() {
        if (activeFocus && _focusBeforeShow) {
            _focusBeforeShow.forceActiveFocus();
        } else if (activeFocus) {
            focus = false;
        }
        _focusBeforeShow = null;
        showSideBarAnimation.stop();
        hideSideBarAnimation.start();
    }

    function startTimer() {
        sideBarTimer.restart();
    }

    function stopTimer() {
        sideBarTimer.stop();
    }

    // The rows are made anew on every call, even for the same items.
    function updateMenuModel() {
        if (!menu)
            return;

        var items = [];
        for (var i = 0; i < menu.items.length; i++) {
            if (menu.items[i].visible)
                items.push(menu.items[i]);
        }
        menuModel = items;
        menuListView.model = null;
        menuListView.model = menuModel;
        // No row is ringed until a key moves to one.
        menuListView.currentIndex = -1;
    }

    function moveCurrent(step) {
        var count = menuListView.count;
        if (count === 0)
            return;
        var at = menuListView.currentIndex;
        menuListView.currentIndex = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    }

    function triggerCurrent(event) {
        if (event.isAutoRepeat || !menuListView.currentItem) {
            event.accepted = false;
            return;
        }
        menuListView.currentItem.trigger();
    }

    function autoHideEnabled() {
        return autoHide && autoHideTimeout > 0;
    }

    Keys.onEscapePressed: hide()
    Keys.onBackPressed: hide()
    Keys.onTabPressed: moveCurrent(1)
    Keys.onBacktabPressed: moveCurrent(-1)
    Keys.onDownPressed: moveCurrent(1)
    Keys.onUpPressed: moveCurrent(-1)
    Keys.onReturnPressed: triggerCurrent(event)
    Keys.onEnterPressed: triggerCurrent(event)
    Keys.onSpacePressed: triggerCurrent(event)

    visible: false
    z: 9999
    width: 220 * Velkit.displayScaleFactor
    x: parent ? parent.width : 0
    color: backgroundColor
    anchors {
        top: parent ? parent.top : undefined
        topMargin: title > "" ? titleBarHeight : 0
        bottom: parent ? parent.bottom : undefined
    }

    Rectangle {
        anchors {
            right: parent.right
            bottom: parent.top
            bottomMargin: sideBar.title > "" ? 0 : -sideBar.titleBarHeight
        }
        width: sideBar.parent ? sideBar.parent.width * 2 : 0
        height: sideBar.titleBarHeight
        color: sideBar.backgroundColor
        opacity: sideBar.visible ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: sideBar.animationDuration
            }
        }

        Text {
            anchors {
                right: parent.right
                top: parent.top
                bottom: parent.bottom
            }
            width: sideBar.width
            text: sideBar.title
            font.pointSize: 20
            font.family: sideBar.fontFamily
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: sideBar.textColor
        }

        Rectangle {
            anchors {
                left: parent.left
                right: parent.right
                top: parent.bottom
            }
            height: 1
            color: sideBar.lineColor
            visible: sideBar.title > ""
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
            }
        }

        ImageButton {
            id: closeButton

            objectName: "closeButton"
            anchors {
                right: parent.right
                rightMargin: sideBar.width + 5 * Velkit.displayScaleFactor
                verticalCenter: parent.verticalCenter
            }
            height: 36 * Velkit.displayScaleFactor
            width: height
            source: "../images/actions.png"

            ColorOverlay {
                anchors.fill: parent
                source: closeButton.image
                color: sideBar.textColor
            }

            onClicked: sideBar.hide()
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true

        onEntered: sideBarTimer.stop()
        onExited: {
            if (sideBar.autoHideEnabled())
                sideBarTimer.start();
        }
        onClicked: sideBar.hide()
    }

    Rectangle {
        anchors {
            left: parent.left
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
        to: sideBar.parent ? sideBar.parent.width - sideBar.width : 0
        easing.type: Easing.InCubic
        duration: sideBar.animationDuration

        onStarted: sideBar.visible = true
        onStopped: {
            if (sideBar.autoHideEnabled())
                sideBarTimer.start();
        }
    }

    PropertyAnimation {
        id: hideSideBarAnimation

        target: sideBar
        property: "x"
        to: sideBar.parent ? sideBar.parent.width : 0
        easing.type: Easing.OutCubic
        duration: sideBar.animationDuration

        onStopped: {
            sideBar.visible = false;
            sideBarTimer.stop();
        }
    }

    Timer {
        id: sideBarTimer

        repeat: false
        interval: sideBar.autoHideTimeout
        onTriggered: sideBar.hide()
    }

    ListView {
        id: menuListView

        objectName: "menuListView"
        anchors {
            fill: parent
            margins: 5 * Velkit.displayScaleFactor
        }
        spacing: 5 * Velkit.displayScaleFactor
        clip: true
        model: sideBar.menuModel
        delegate: menuItemDelegate
    }

    Text {
        objectName: "menuEmptyText"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: 10 * Velkit.displayScaleFactor
        }
        visible: menuListView.count === 0 && text > ""
        text: sideBar.emptyText
        color: sideBar.textColor
        font.pointSize: 16
        font.family: sideBar.fontFamily
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    Component {
        id: menuItemDelegate

        Rectangle {
            id: row

            property MenuItem menuItem: menuListView.model[index]
            readonly property bool highlighted: itemMouseArea.containsMouse || itemMouseArea.pressed
            readonly property color rowTextColor: highlighted ? sideBar.highlightTextColor : sideBar.textColor
            readonly property bool keyboardCurrent: ListView.isCurrentItem && sideBar.activeFocus

            function trigger() {
                if (!row.menuItem.enabled)
                    return;
                sideBar.hide();
                row.menuItem.triggered();
            }

            objectName: "menuRow"
            width: menuListView.width
            height: menuRow.height + 10 * Velkit.displayScaleFactor
            color: highlighted ? sideBar.highlightBackgroundColor : "transparent"
            border.width: keyboardCurrent ? 2 : 0
            border.color: sideBar.textColor

            RowLayout {
                id: menuRow

                anchors {
                    top: parent.top
                    topMargin: 5 * Velkit.displayScaleFactor
                    left: parent.left
                    right: parent.right
                }
                opacity: row.menuItem && row.menuItem.enabled ? 1 : 0.5

                Item {
                    Layout.preferredWidth: 30 * Velkit.displayScaleFactor
                    Layout.preferredHeight: Layout.preferredWidth
                    visible: !!row.menuItem && row.menuItem.checkable && row.menuItem.hideCheck !== true

                    Image {
                        id: checkImage

                        anchors.fill: parent
                        source: row.menuItem && row.menuItem.checked ? "../images/check.png" : ""
                        fillMode: Image.PreserveAspectFit
                    }

                    ColorOverlay {
                        anchors.fill: checkImage
                        source: checkImage
                        color: row.rowTextColor
                        cached: true
                        visible: checkImage.source != ""
                    }
                }

                Item {
                    Layout.preferredWidth: 30 * Velkit.displayScaleFactor
                    Layout.preferredHeight: Layout.preferredWidth
                    visible: !!row.menuItem && row.menuItem.iconSource != ""

                    Image {
                        id: menuImage

                        anchors.fill: parent
                        source: row.menuItem ? row.menuItem.iconSource : ""
                        fillMode: Image.PreserveAspectFit
                    }

                    ColorOverlay {
                        anchors.fill: menuImage
                        source: menuImage
                        color: row.rowTextColor
                        visible: !row.menuItem || row.menuItem.noColorOverlay !== true
                    }
                }

                Text {
                    objectName: "menuText"
                    Layout.fillWidth: true
                    text: row.menuItem ? row.menuItem.text : ""
                    color: row.rowTextColor
                    font.pointSize: 18
                    font.family: sideBar.fontFamily
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }

            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    top: menuRow.bottom
                }
                height: 1
                color: sideBar.separatorColor
            }

            MouseArea {
                id: itemMouseArea

                anchors.fill: parent
                hoverEnabled: true

                onClicked: row.trigger()
            }
        }
    }

    Rectangle {
        parent: sideBar.parent
        anchors {
            fill: parent
            topMargin: sideBar.titleBarHeight
        }
        visible: sideBar.visible
        color: Velkit.alphaColor(sideBar.backgroundColor, 0.1)
        z: sideBar.z - 1

        MouseArea {
            anchors.fill: parent
            onClicked: sideBar.hide()
            onWheel: wheel.accepted = true
        }
    }
}
