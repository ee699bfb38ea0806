import QtQuick 2.5
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// One tile of the gallery: a white card with the survey's thumbnail above its
// title. The owner adds its own items (badges) through the aliases. A click
// or press-and-hold makes the tile's row current before the grid hears of it.
Item {
    id: galleryDelegate

    property alias mouseArea: mouseArea
    property alias background: background
    property alias thumbnailSource: thumbnailImage.source
    property alias titleText: titleText
    property alias rowLayout: rowLayout

    readonly property var view: GridView.view

    signal clicked()
    signal doubleClicked()
    signal pressAndHold()

    width: view ? view.cellWidth : 0
    height: view ? view.cellHeight : 0

    Rectangle {
        id: background

        // Fixed when the tile is made: switching the view's mode later does
        // not re-lay out tiles that exist.
        readonly property bool fixedSize: galleryDelegate.view ? galleryDelegate.view.dynamicSpacing : false

        Component.onCompleted: {
            if (fixedSize) {
                width = Qt.binding(function () { return galleryDelegate.view.cellSize; });
                height = Qt.binding(function () { return width; });
                anchors.centerIn = galleryDelegate;
            } else {
                anchors.fill = galleryDelegate;
                anchors.margins = 5 * Velkit.displayScaleFactor;
            }
        }

        // The keyboard's tile is ringed while the grid has the focus.
        readonly property bool keyboardCurrent: galleryDelegate.GridView.isCurrentItem
            && !!galleryDelegate.view && galleryDelegate.view.activeFocus

        color: "white"
        border.width: keyboardCurrent ? 3 * Velkit.displayScaleFactor : 1
        border.color: keyboardCurrent ? "#0079C1" : "#10000000"
        radius: 2 * Velkit.displayScaleFactor

        Rectangle {
            id: thumbnailFrame

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 1 * Velkit.displayScaleFactor
            }
            height: width * 133 / 200
            color: "transparent"
            border.width: 1
            border.color: "#10000000"

            Image {
                id: thumbnailImage

                objectName: "thumbnail"
                anchors {
                    fill: parent
                    margins: 1
                }
                source: model.thumbnail || ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        RowLayout {
            id: rowLayout

            anchors {
                left: parent.left
                right: parent.right
                top: thumbnailFrame.bottom
                bottom: parent.bottom
                margins: 3 * Velkit.displayScaleFactor
            }

            AppText {
                id: titleText

                objectName: "title"
                Layout.fillWidth: true
                Layout.fillHeight: true
                // The title comes from the portal: shown as text, never as markup.
                textFormat: Text.PlainText
                text: model.title || ""
                color: "#4c4c4c"
                font.bold: false
                font.pixelSize: Math.max(1, rowLayout.height / 2 * 0.72)
                maximumLineCount: 2
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            onClicked: galleryDelegate.clicked()
            onDoubleClicked: galleryDelegate.doubleClicked()
            onPressAndHold: galleryDelegate.pressAndHold()
        }
    }

    onClicked: {
        if (!view)
            return;
        view.currentIndex = index;
        view.clicked();
    }

    onPressAndHold: {
        if (!view)
            return;
        view.currentIndex = index;
        view.pressAndHold();
    }
}
