import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import QtQuick.Dialogs 1.2
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

import "GridCells.js" as GridCells

// One app's card in the apps grid: thumbnail, title, a badge for code
// samples, the status indicator and a context-menu button. Every mouse
// action makes the card's cell current and reports through the grid
// (appsView, appsGridView and the delegate's index and modelData come from
// the grid that creates the card).
Item {
    id: appItemView

    readonly property bool isCodeSample: modelData && modelData.itemInfo
        ? modelData.itemInfo.type === "Code Sample" : false
    readonly property var titleLook: GridCells.titleLook(isLocal, isPublished)

    objectName: "appItemView"
    width: appsGridView.cellWidth
    height: appsGridView.cellHeight

    // Makes the card's cell current; the card's app.
    function select() {
        appsGridView.currentIndex = index;
        return modelData;
    }

    Item {
        anchors {
            fill: parent
            margins: appsView.cellMargin
        }

        RectangularGlow {
            anchors.fill: itemRect
            color: "lightgray"
            glowRadius: appsView.cellMargin / 3
        }

        Rectangle {
            id: itemRect

            anchors.fill: parent
            color: "#f7f8f8"
            border {
                width: 1
                color: "#404c4c4c"
            }
            radius: 2

            Image {
                id: thumbnailImage

                objectName: "thumbnailImage"
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    margins: 4
                }
                height: width * 133 / 200
                source: thumbnail
                fillMode: Image.PreserveAspectFit

                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.color: "#204c4c4c"
                }

                Rectangle {
                    objectName: "codeSampleBadge"
                    anchors {
                        left: parent.left
                        top: parent.top
                        margins: 2
                    }
                    width: 16 * Velkit.displayScaleFactor
                    height: width
                    radius: width / 2
                    color: "yellow"
                    border {
                        width: 1
                        color: "orange"
                    }
                    visible: appItemView.isCodeSample

                    Text {
                        anchors.fill: parent
                        text: "!"
                        color: "black"
                        font {
                            bold: true
                            pixelSize: parent.height * 0.75
                        }
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }

            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: thumbnailImage.bottom
                }
                color: "#60FFFFFF"
                height: titleText.paintedHeight - (itemRect.height - thumbnailImage.height)
                visible: height > 0
            }

            MouseArea {
                id: mouseArea

                objectName: "cardMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: appsView.clicked(appItemView.select(), mouse.button)
                onDoubleClicked: appsView.doubleClicked(appItemView.select(), mouse.button)
                onPressAndHold: appsView.pressAndHold(appItemView.select())
            }

            RowLayout {
                id: titleLayout

                anchors {
                    left: parent.left
                    right: parent.right
                    top: thumbnailImage.bottom
                    bottom: parent.bottom
                    margins: 3 * Velkit.displayScaleFactor
                }
                spacing: 0

                Text {
                    id: titleText

                    objectName: "titleText"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: title
                    maximumLineCount: 2
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font {
                        pixelSize: Math.max(1, titleLayout.height / 2 * 0.75)
                        italic: appItemView.titleLook.italic
                    }
                    color: appItemView.titleLook.color
                }

                Rectangle {
                    objectName: "contextButton"
                    Layout.preferredWidth: 20 * Velkit.displayScaleFactor
                    Layout.fillHeight: true
                    visible: appsView.infoButtonVisible && (isLocal || isPublished)
                    color: contextMouseArea.containsMouse && typeof toolConfig !== "undefined" && toolConfig
                        ? toolConfig.highlightColor : "transparent"

                    Image {
                        anchors.fill: parent
                        source: "images/contextMenu.png"
                        fillMode: Image.PreserveAspectFit
                    }

                    MouseArea {
                        id: contextMouseArea

                        objectName: "contextMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: appsView.clicked(appItemView.select(), Qt.RightButton)
                    }
                }
            }

            StatusIndicator {
                id: statusIndicator

                objectName: "cardStatusIndicator"
                appInfo: modelData
                showCursor: true
                anchors {
                    right: thumbnailImage.right
                    rightMargin: 2
                    top: thumbnailImage.top
                    topMargin: -(height / 4)
                }
                visible: image > "" && (isLocal || isPublished)
                onClicked: appsView.statusClicked(appItemView.select(), status)
            }
        }
    }
}
