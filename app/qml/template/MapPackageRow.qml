import QtQuick 2.5
import QtQuick.Layouts 1.1
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Controls"
import "../Portal/RichText.js" as RichText

// One row of the map list: the package's picture, texts and state, with its
// delete and download buttons. Its MapPackage does the work; the row asks
// the portal again whenever the user signs in.
Rectangle {
    id: row

    property alias info: mapPackage.info
    property alias portal: mapPackage.portal
    property bool showLibraryIcon: true
    property var progressPanel: null
    property var confirmPanel: null
    property color textColor: "black"
    property color accentColor: "#88c448"
    readonly property alias mapPackage: mapPackage
    readonly property real scaleFactor: Velkit.displayScaleFactor
    readonly property url defaultThumbnail: "images/map-thumbnail.png"
    // The entry names the portal's thumbnail until a download stores one.
    readonly property bool portalPicture: !!info && !!portal
                                          && String(info.thumbnailUrl).indexOf(String(portal.restUrl) + "/") === 0

    function download() {
        progressPanel.title = qsTr("Downloading Map Package");
        progressPanel.message = mapPackage.name;
        progressPanel.open();
        mapPackage.requestDownload();
    }

    function confirmDelete() {
        confirmPanel.clear();
        confirmPanel.icon = "images/warning.png";
        confirmPanel.title = qsTr("Delete Map Package");
        confirmPanel.text = qsTr("This action will delete the map package <b>%1</b> from this device.")
                .arg(RichText.escape(mapPackage.name));
        confirmPanel.question = qsTr("Are you sure you want to delete the map package?");
        confirmPanel.show(mapPackage.deleteLocal);
    }

    height: contentRow.height + 10 * scaleFactor
    radius: 4
    color: "#08000000"
    border {
        width: 1
        color: "#30000000"
    }

    Component.onCompleted: {
        if (Velkit.network.isOnline)
            mapPackage.requestItemInfo();
    }

    Connections {
        target: row.portal
        ignoreUnknownSignals: true

        function onSignedInChanged() {
            if (row.portal.signedIn)
                mapPackage.requestItemInfo();
        }
    }

    FileFolder {
        id: thumbnailCache

        path: Velkit.standardPaths.writableLocation(StandardPaths.TempLocation)
    }

    MapPackage {
        id: mapPackage

        onProgressChanged: {
            if (row.progressPanel)
                row.progressPanel.progressBar.value = progress;
        }
        onDownloaded: {
            if (row.progressPanel)
                row.progressPanel.close();
        }
        onFailed: {
            console.error("Map package failed:", JSON.stringify(error, undefined, 2));
            if (row.progressPanel)
                row.progressPanel.closeError(qsTr("Download Map Package Error"), error ? error.message || "" : "");
        }
    }

    RowLayout {
        id: contentRow

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: 5 * row.scaleFactor
        }
        spacing: 5 * row.scaleFactor

        Item {
            Layout.preferredWidth: 100 * row.scaleFactor
            Layout.preferredHeight: 66 * row.scaleFactor
            Layout.alignment: Qt.AlignTop

            Image {
                objectName: "picture"
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                source: row.portalPicture || !(row.info && row.info.thumbnailUrl) ? row.defaultThumbnail
                                                                                  : row.info.thumbnailUrl
            }

            // The portal's thumbnail is fetched with the token in the
            // request's body: its address never carries it.
            PortalThumbnail {
                objectName: "portalPicture"
                anchors.fill: parent
                visible: row.portalPicture && status === Image.Ready
                portal: row.portal
                itemId: row.portalPicture ? mapPackage.itemId : ""
                thumbnailName: row.portalPicture && mapPackage.onlineItemInfo && mapPackage.onlineItemInfo.thumbnail
                               ? mapPackage.onlineItemInfo.thumbnail : ""
                cacheFolder: thumbnailCache
            }

            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border {
                    width: 1
                    color: "#20000000"
                }
            }

            Rectangle {
                objectName: "libraryBadge"
                anchors {
                    left: parent.left
                    bottom: parent.bottom
                    leftMargin: -3 * row.scaleFactor
                    bottomMargin: -3 * row.scaleFactor
                }
                width: 30 * row.scaleFactor
                height: width
                radius: 3
                color: row.accentColor
                border {
                    width: 1
                    color: "white"
                }
                visible: !!row.info && !!row.info.storeInLibrary && row.showLibraryIcon

                Image {
                    id: badgeImage

                    anchors {
                        fill: parent
                        margins: 3 * row.scaleFactor
                    }
                    source: "images/maps-folder.png"
                    fillMode: Image.PreserveAspectFit
                    visible: false
                }

                ColorOverlay {
                    anchors.fill: badgeImage
                    source: badgeImage
                    color: "white"
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3 * row.scaleFactor

            AppText {
                objectName: "titleText"
                Layout.fillWidth: true
                text: mapPackage.name > "" ? mapPackage.name : mapPackage.itemId
                textFormat: Text.PlainText
                font {
                    bold: true
                    pointSize: 14
                }
                color: row.textColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            AppText {
                id: descriptionText

                objectName: "descriptionText"
                Layout.fillWidth: true
                visible: text > ""
                text: mapPackage.description
                textFormat: Text.PlainText
                font.pointSize: 12
                color: row.textColor
                elide: Text.ElideRight
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: elide === Text.ElideNone ? 1000 : 1

                MouseArea {
                    anchors.fill: parent
                    onClicked: descriptionText.elide = descriptionText.elide === Text.ElideNone ? Text.ElideRight
                                                                                                 : Text.ElideNone
                }
            }

            AppText {
                objectName: "localSizeText"
                Layout.fillWidth: true
                visible: mapPackage.isLocal
                text: qsTr("%1 mb").arg(mapPackage.localSize)
                color: row.textColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: mapPackage.canDownload
                color: "#80000000"
            }

            AppText {
                objectName: "updateText"
                Layout.fillWidth: true
                visible: mapPackage.canDownload && mapPackage.isLocal
                text: mapPackage.updateAvailable
                      ? qsTr("Update available %1").arg(mapPackage.updateDate.toLocaleString(Qt.locale(), Locale.ShortFormat))
                      : qsTr("Update not required")
                color: row.textColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            AppText {
                objectName: "downloadSizeText"
                Layout.fillWidth: true
                visible: mapPackage.canDownload && (mapPackage.updateAvailable || !mapPackage.isLocal)
                text: qsTr("%1 mb").arg(mapPackage.updateSize)
                color: row.textColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            AppText {
                objectName: "errorText"
                Layout.fillWidth: true
                visible: text > ""
                text: mapPackage.errorText
                textFormat: Text.PlainText
                color: "red"
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 5 * row.scaleFactor

            ImageButton {
                objectName: "deleteButton"
                Layout.preferredWidth: 40 * row.scaleFactor
                Layout.preferredHeight: 40 * row.scaleFactor
                visible: mapPackage.isLocal
                source: "images/trash_bin.png"

                onClicked: row.confirmDelete()
            }

            ImageButton {
                objectName: "downloadButton"
                Layout.preferredWidth: 40 * row.scaleFactor
                Layout.preferredHeight: 40 * row.scaleFactor
                visible: mapPackage.canDownload
                source: mapPackage.isLocal ? "images/cloud-refresh.png" : "images/cloud-download.png"

                onClicked: row.download()
            }
        }
    }
}
