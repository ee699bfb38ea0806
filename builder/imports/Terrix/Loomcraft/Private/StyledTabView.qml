import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import Terrix.Velkit 1.0

import "TabWidth.js" as TabWidth

// A tab view whose tabs are pills sized to their titles and sharing the
// width out; disabled tabs are hidden unless hideDisabled is false.
TabView {
    id: tabView

    property color tabsTextColor: "white"
    property color tabsBackgroundColor: "darkgrey"
    property color backgroundColor: "#efeeef"
    property color frameColor: "#aaa"
    property int tabsPadding: 4 * Velkit.displayScaleFactor
    property real textSize: 13
    property int tabsAlignment: Qt.AlignHCenter
    property bool hideDisabled: true

    style: TabViewStyle {
        tabsAlignment: tabView.tabsAlignment

        tab: Item {
            id: tabItem

            readonly property int totalOverlap: tabOverlap * (control.count - 1)
            readonly property real minTabWidth: tabItem.height
            readonly property real maxTabWidth: TabWidth.maxTabWidth(styleData.availableWidth, tabOverlap,
                control.count)

            objectName: "styledTab"
            visible: TabWidth.tabVisible(tabView.hideDisabled, styleData.enabled)
            implicitWidth: TabWidth.tabWidth(visible, styleData.selected, tabText.implicitWidth, tabView.tabsPadding,
                minTabWidth, maxTabWidth)
            implicitHeight: TabWidth.tabHeight(tabText.implicitHeight, tabView.tabsPadding)

            Rectangle {
                anchors {
                    fill: parent
                    margins: tabView.tabsPadding
                }
                radius: height / 2
                border {
                    width: 1
                    color: tabView.tabsTextColor
                }
                color: styleData.selected ? tabView.tabsTextColor : tabView.tabsBackgroundColor

                Text {
                    id: tabText

                    objectName: "tabText"
                    anchors {
                        fill: parent
                        leftMargin: tabView.tabsPadding
                        rightMargin: tabView.tabsPadding
                    }
                    text: styleData.title
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: styleData.selected ? tabView.tabsBackgroundColor : tabView.tabsTextColor
                    font {
                        bold: styleData.selected
                        italic: !styleData.enabled
                        pointSize: tabView.textSize
                    }
                }
            }
        }

        tabBar: Rectangle {
            color: tabView.tabsBackgroundColor
        }

        frame: Rectangle {
            color: tabView.backgroundColor
            border.color: tabView.frameColor

            Rectangle {
                anchors {
                    fill: parent
                    margins: 1
                }
                color: "transparent"
                border.color: "#66ffffff"
            }
        }
    }
}
