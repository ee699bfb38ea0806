import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Terrix.Velkit 1.0

// A tab view whose tabs are pills in the title bar's colours: the selected
// pill is filled with the text colour and its title drawn in the bar colour.
// A tab is as wide as its title plus four paddings on each side, shrinks to
// share the bar when the titles do not fit, and is never narrower than high.
TabView {
    id: tabView

    property color tabsTextColor: app.titleBarTextColor
    property color tabsBackgroundColor: app.titleBarBackgroundColor
    property color backgroundColor: app.backgroundColor
    property int tabsPadding: 4 * Velkit.displayScaleFactor
    property real textSize: 13
    property int tabsAlignment: Qt.AlignHCenter
    property string fontFamily

    style: TabViewStyle {
        id: tabViewStyle

        tabsAlignment: tabView.tabsAlignment

        frame: Rectangle {
            color: tabView.backgroundColor
        }

        tabBar: Rectangle {
            color: tabView.tabsBackgroundColor
        }

        tab: Item {
            property int totalOverlap: tabOverlap * (control.count - 1)
            property real maxTabWidth: control.count > 0 ? (styleData.availableWidth + totalOverlap) / control.count : 0
            property real minTabWidth: height

            objectName: "tab"
            implicitWidth: Math.round(Math.max(minTabWidth,
                                               Math.min(maxTabWidth, tabText.implicitWidth + tabView.tabsPadding * 8)))
            implicitHeight: Math.round(tabText.implicitHeight + tabView.tabsPadding * 4.5)

            Rectangle {
                objectName: "pill"
                anchors {
                    fill: parent
                    margins: tabView.tabsPadding
                }
                radius: height / 2
                border.width: 1
                border.color: tabView.tabsTextColor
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
                    font.bold: true
                    font.family: tabView.fontFamily
                    font.pointSize: tabView.textSize
                }
            }
        }
    }
}
