import QtQuick 2.3
import QtQuick.Controls 1.2
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

import "GridCells.js" as GridCells

// The apps of a list as a grid of cards whose column count follows the
// width. It decides nothing: the cards' clicks come out as signals with the
// card's app. While the list refreshes the grid is dimmed, clicks still
// reaching the cards.
Item {
    id: appsView

    property AppInfoList appInfoList
    property alias delegate: appsGridView.delegate
    property alias highlight: appsGridView.highlight
    property alias highlightFollowsCurrentItem: appsGridView.highlightFollowsCurrentItem
    property alias gridView: appsGridView
    property bool infoButtonVisible: false
    property int infoButtonSize: 25 * Velkit.displayScaleFactor
    property int referenceWidth: 200 * Velkit.displayScaleFactor
    property int cellMargin: 8 * Velkit.displayScaleFactor
    property int cells: calcCells(width)
    property int cellWidth: width / cells
    property int titleMargin: 45 * Velkit.displayScaleFactor
    property int cellHeight: cellWidth
    property real titlePointSize: 12
    property alias currentIndex: appsGridView.currentIndex
    property AppInfo currentItem: appInfoList && currentIndex >= 0 && currentIndex < appsGridView.count
        ? appInfoList.filteredApps[currentIndex] : null
    property Component appDelegate: defaultAppDelegate

    signal clicked(AppInfo appInfo, int button)
    signal doubleClicked(AppInfo appInfo, int button)
    signal statusClicked(AppInfo appInfo, int status)
    signal pressAndHold(AppInfo appInfo)

    width: 600
    height: 500

    function calcCells(w) {
        return GridCells.calcCells(w, referenceWidth, cellMargin, Velkit.displayScaleFactor);
    }

    GridView {
        id: appsGridView

        objectName: "appsGridView"
        anchors.fill: parent
        model: appsView.appInfoList ? appsView.appInfoList.filteredApps : null
        delegate: appsView.appDelegate
        cellWidth: appsView.cellWidth
        cellHeight: appsView.cellHeight
        clip: true
        focus: true
        highlightFollowsCurrentItem: true
        highlight: defaultHighlight
        currentIndex: -1
    }

    Component {
        id: defaultHighlight

        Item {
            width: appsGridView.cellWidth
            height: appsGridView.cellHeight
            visible: appsGridView.highlightFollowsCurrentItem

            RectangularGlow {
                anchors {
                    fill: parent
                    margins: appsView.cellMargin
                }
                glowRadius: appsView.cellMargin / 2
                cornerRadius: appsView.cellMargin / 2
                spread: 0.5
                color: typeof toolConfig !== "undefined" && toolConfig ? toolConfig.highlightColor : "transparent"
            }

            Behavior on x {
                SpringAnimation {
                    spring: 1.0
                    damping: 0.2
                }
            }
            Behavior on y {
                SpringAnimation {
                    spring: 1.0
                    damping: 0.2
                }
            }
        }
    }

    Component {
        id: defaultAppDelegate

        AppItemView {}
    }

    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        color: "#60000000"
        visible: appsView.appInfoList ? appsView.appInfoList.isRefreshing : false

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
}
