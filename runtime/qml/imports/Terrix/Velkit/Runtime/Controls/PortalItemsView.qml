import QtQuick 2.2
import QtQuick.Controls 1.2
import QtQuick.Dialogs 1.2
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0
import Terrix.Velkit.Runtime 1.0

// A grid of the portal items a query finds, as thumbnail cards with their
// titles; as many columns as cards of about `referenceWidth` fit.
Item {
    id: portalItemsView

    property string query
    property alias delegate: gridView.delegate
    property alias highlight: gridView.highlight
    property alias highlightFollowsCurrentItem: gridView.highlightFollowsCurrentItem
    property alias gridView: gridView
    property alias currentIndex: gridView.currentIndex
    property int searchPageSize: 100
    property Portal portal
    property bool infoButtonVisible: true
    property int infoButtonSize: 25
    property int referenceWidth: 200
    property int cellMargin: 10
    property int cells: calcCells(width)
    property int cellWidth: width / cells
    property int titleMargin: 45 * Velkit.displayScaleFactor
    property int cellHeight: cellWidth
    property real titlePointSize: 12
    property PortalItemInfo currentItem: currentIndex >= 0 ? searchItems.results[currentIndex] : null
    // The task, for applications that page through the results.
    readonly property alias searchTask: searchItems
    readonly property alias infoDialog: infoDialog

    signal clicked(PortalItemInfo itemInfo)
    signal doubleClicked(PortalItemInfo itemInfo)

    width: 600
    height: 500

    onQueryChanged: refresh()

    function refresh() {
        // Set here rather than bound: onQueryChanged runs before a binding
        // on the same property would have passed the new query on.
        searchParameters.limit = searchPageSize;
        searchParameters.query = query;
        console.log("Search Parameters=", JSON.stringify(searchParameters.json));
        searchItems.searchItems(searchParameters);
    }

    function calcCells(w) {
        var rw = referenceWidth + cellMargin * Velkit.displayScaleFactor;
        var c = Math.max(1, Math.round(w / referenceWidth));
        if (w / c > rw)
            c++;
        if (c > 1 && w / c < 0.75 * rw)
            c--;
        return c;
    }

    // The four lines under an item's description, CR LF apart as the
    // platforms' message boxes show them.
    function infoDetails(itemInfo) {
        return [qsTr("Type") + " : " + itemInfo.itemType,
                qsTr("Owner") + " : " + itemInfo.owner,
                qsTr("Created") + " : " + itemInfo.created,
                qsTr("Last Modified") + " : " + itemInfo.modified].join("\r\n");
    }

    function showInfo(itemInfo) {
        infoDialog.title = itemInfo.title;
        infoDialog.text = itemInfo.title;
        infoDialog.informativeText = itemInfo.description;
        infoDialog.detailedText = infoDetails(itemInfo);
        infoDialog.open();
    }

    PortalSearchParameters {
        id: searchParameters

        start: 1
    }

    PortalSearchItems {
        id: searchItems

        portal: portalItemsView.portal
    }

    Connections {
        target: portalItemsView.portal
        function onSignInComplete() { portalItemsView.refresh(); }
    }

    MessageDialog {
        id: infoDialog

        icon: StandardIcon.Information
    }

    GridView {
        id: gridView

        anchors.fill: parent
        clip: true
        focus: true
        model: searchItems.results
        cellWidth: portalItemsView.cellWidth
        cellHeight: portalItemsView.cellHeight

        highlight: RectangularGlow {
            width: gridView.cellWidth - portalItemsView.cellMargin * 2
            height: gridView.cellHeight - portalItemsView.cellMargin * 2
            x: gridView.currentItem ? gridView.currentItem.x + portalItemsView.cellMargin : 0
            y: gridView.currentItem ? gridView.currentItem.y + portalItemsView.cellMargin : 0
            visible: gridView.highlightFollowsCurrentItem
            color: "#0079c1"
            glowRadius: portalItemsView.cellMargin
            cornerRadius: portalItemsView.cellMargin
            spread: 0.5

            Behavior on x { SpringAnimation { spring: 3; damping: 0.2 } }
            Behavior on y { SpringAnimation { spring: 3; damping: 0.2 } }
        }
        highlightFollowsCurrentItem: true

        delegate: Item {
            width: gridView.cellWidth
            height: gridView.cellHeight

            Item {
                anchors {
                    fill: parent
                    margins: portalItemsView.cellMargin
                }

                RectangularGlow {
                    anchors.fill: card
                    glowRadius: portalItemsView.cellMargin / 3
                    color: "lightgrey"
                    cornerRadius: card.radius
                }

                Rectangle {
                    id: card

                    anchors.fill: parent
                    border.width: 1
                    border.color: "#4c4c4c"
                    color: "#f7f8f8"
                    radius: 3

                    Image {
                        id: thumbnail

                        anchors {
                            left: parent.left
                            right: parent.right
                            top: parent.top
                            margins: 4
                        }
                        height: width * 133 / 200
                        source: modelData.thumbnailUrl
                        fillMode: Image.PreserveAspectFit

                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.color: "darkgrey"
                            border.width: 1
                        }

                        // The band behind the part of the title that reaches
                        // up into the thumbnail.
                        Rectangle {
                            anchors {
                                left: parent.left
                                right: parent.right
                                bottom: parent.bottom
                            }
                            height: Math.max(0, title.contentHeight - (card.height - thumbnail.height - 8))
                            color: "#60FFFFFF"
                        }
                    }

                    Text {
                        id: title

                        anchors {
                            left: parent.left
                            right: parent.right
                            bottom: parent.bottom
                            margins: 2
                        }
                        height: parent.height - 4
                        text: modelData.title
                        font.pointSize: portalItemsView.titlePointSize
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignBottom
                        color: "#323232"
                    }

                    MouseArea {
                        anchors.fill: parent

                        onClicked: {
                            gridView.currentIndex = index;
                            portalItemsView.clicked(modelData);
                        }
                        onDoubleClicked: portalItemsView.doubleClicked(modelData)
                    }

                    ImageButton {
                        objectName: "infoButton"
                        anchors {
                            right: parent.right
                            verticalCenter: thumbnail.bottom
                        }
                        width: portalItemsView.infoButtonSize * Velkit.displayScaleFactor
                        height: width
                        visible: portalItemsView.infoButtonVisible
                        source: "images/info.png"

                        onClicked: portalItemsView.showInfo(modelData)
                    }
                }
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            running: true
            visible: gridView.count === 0
        }
    }
}
