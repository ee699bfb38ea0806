import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15

import Terrix.Velkit 1.0

import "panels"

// The first page of the form view (xform): the form's background, the
// scrolling column its controls are built in, and the panel that asks
// before a link in a form text opens. Questions that scrolling, resizing or
// relevance bring near the visible part get their controls from the view,
// and the control that takes the keyboard focus is kept in view by it.
Rectangle {
    id: xformView

    property alias scrollView: scrollView
    property alias controlsColumn: controlsColumn
    property alias spacing: controlsColumn.spacing
    // The hidden text that learns the writing direction of the language.
    property alias languageText: languageText
    property alias languageName: languageText.text
    property alias linkPanel: linkPanel

    function closeAction() {
        xform.closeAction();
    }

    color: xform.style.backgroundColor

    Image {
        anchors.fill: parent
        visible: xform.style.backgroundImage > ""
        source: xform.style.backgroundImage > "" ? xform.sourceInfo.folder.fileUrl(xform.style.backgroundImage) : ""
        fillMode: xform.style.backgroundImageFillMode
    }

    ScrollView {
        id: scrollView

        // Positions are sums of scaled heights and differ in their last
        // digits depending on the way they were read: closer than this
        // counts as the same place.
        readonly property real slack: 0.5

        // Scrolls an item of the column into view, its top at the top of
        // the visible band, unless it lies wholly inside the band.
        function ensureVisible(item) {
            var y = item.mapToItem(contentItem, 0, 0).y;
            var top = flickableItem.contentY;
            if (y < top - slack || y + item.height >= top + flickableItem.height - slack) {
                flickableItem.contentY = y;
            }
        }

        // Scrolls as little as brings an item of the column wholly into
        // view (its top, when it is taller than the visible band).
        function revealItem(item) {
            var y = item.mapToItem(contentItem, 0, 0).y;
            var top = flickableItem.contentY;
            var band = flickableItem.height;
            if (y < top - slack || item.height > band) {
                flickableItem.contentY = y;
            } else if (y + item.height > top + band + slack) {
                flickableItem.contentY = y + item.height - band;
            }
        }

        anchors.fill: parent
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

        Column {
            id: controlsColumn

            // The root of the relevance chain that groups follow.
            readonly property bool relevant: true

            width: xformView.width - 18 * Velkit.displayScaleFactor
            spacing: 5 * Velkit.displayScaleFactor

            // Learns the writing direction of the current language's name.
            TextInput {
                id: languageText

                readonly property bool rightToLeft: isRightToLeft(0, length)
                readonly property int textDirection: rightToLeft ? Qt.RightToLeft : Qt.LeftToRight

                visible: false
                readOnly: true
                text: xform.language
            }
        }
    }

    // Questions that scrolling, resizing or relevance bring near the
    // visible part get their controls, at most every 50 ms.
    Timer {
        id: visibleControlsTimer

        interval: 50

        onTriggered: xform.makeVisibleControls()
    }

    Connections {
        target: scrollView.flickableItem

        function onContentYChanged() {
            visibleControlsTimer.start();
        }

        function onHeightChanged() {
            visibleControlsTimer.start();
        }

        function onContentHeightChanged() {
            visibleControlsTimer.start();
        }
    }

    Connections {
        target: xformView.Window.window

        function onActiveFocusItemChanged() {
            if (xformView.Window.activeFocusItem) {
                xform.followFocus(xformView.Window.activeFocusItem);
            }
        }
    }

    XFormLinkPanel {
        id: linkPanel

        anchors.fill: parent
    }
}
