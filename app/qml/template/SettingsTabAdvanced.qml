import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// Maintenance of the local survey data and of the map tile cache, and the
// position source in use. Every action that destroys data asks first in the
// settings page's confirmPanel.
Tab {
    id: advancedTab

    property color hoveredColor: "#ff8082"
    property color pressedColor: "#ff4a4d"

    // Megabytes with two decimals.
    function mb(bytes) {
        return (bytes / 1048576).toFixed(2);
    }

    function confirm(title, text, question, action) {
        confirmPanel.clear();
        confirmPanel.icon = "images/warning.png";
        confirmPanel.title = title;
        confirmPanel.text = text;
        confirmPanel.question = question;
        confirmPanel.show(action);
    }

    title: qsTr("Advanced")

    Item {
        ColumnLayout {
            anchors {
                fill: parent
                margins: 5 * Velkit.displayScaleFactor
            }
            spacing: 20 * Velkit.displayScaleFactor

            Item {
                Layout.fillHeight: true
            }

            AppButton {
                id: reinitializeButton

                objectName: "reinitializeButton"
                Layout.fillWidth: true
                hoveredBackgroundColor: advancedTab.hoveredColor
                pressedBackgroundColor: advancedTab.pressedColor
                text: qsTr("Reinitialize Database")

                onClicked: advancedTab.confirm(
                               text,
                               qsTr("This action will reinitialize the survey database and delete all collected survey data."),
                               qsTr("Are you sure you want to reinitialize the database?"),
                               function () {
                                   surveysDatabase.reinitialize();
                               })
            }

            AppButton {
                objectName: "fixButton"
                Layout.fillWidth: true
                hoveredBackgroundColor: advancedTab.hoveredColor
                pressedBackgroundColor: advancedTab.pressedColor
                text: qsTr("Fix Database")

                onClicked: surveysDatabase.fixSurveysPath()
            }

            AppButton {
                objectName: "deleteSubmittedButton"
                Layout.fillWidth: true
                hoveredBackgroundColor: advancedTab.hoveredColor
                pressedBackgroundColor: advancedTab.pressedColor
                text: qsTr("Delete Submitted Surveys")

                onClicked: advancedTab.confirm(
                               qsTr("Delete Submitted Surveys"),
                               qsTr("This action will delete any surveys that have been submitted."),
                               qsTr("Are you sure you want to delete the submitted surveys?"),
                               function () {
                                   surveysDatabase.deleteSurveys(surveysDatabase.statusSubmitted);
                               })
            }

            // The map provider's tile cache. Holding the button opens the
            // folder; the click that ends the hold then only unchecks it, so
            // the cache stays. A plain click asks before removing the cache.
            AppButton {
                id: cacheButton

                property FileFolder cacheFolder: Velkit.standardPaths.writableFolder(StandardPaths.GenericCacheLocation)
                                                 .folder("QtLocation/Terrix")

                objectName: "cacheButton"
                Layout.fillWidth: true
                hoveredBackgroundColor: advancedTab.hoveredColor
                pressedBackgroundColor: advancedTab.pressedColor
                visible: cacheFolder.exists
                text: qsTr("Clear Map Cache (%1 Mb)").arg(cacheSize.bytes < 0 ? "..." : advancedTab.mb(cacheSize.bytes))
                activateDelay: 1500
                activateColor: "#90cdf2"

                onActivated: Qt.openUrlExternally(cacheFolder.url)

                onClicked: {
                    if (checked) {
                        checked = false;
                        return;
                    }

                    advancedTab.confirm(
                                qsTr("Clear Map Cache"),
                                qsTr("This action will delete the map tiles kept for offline use."),
                                qsTr("Are you sure you want to clear the map cache?"),
                                function () {
                                    console.log("Removing cache folder:", cacheButton.cacheFolder.path);
                                    cacheButton.cacheFolder.removeFolder();
                                    cacheSize.count();
                                });
                }

                FolderSize {
                    id: cacheSize

                    objectName: "cacheSize"
                    path: cacheButton.cacheFolder.exists ? cacheButton.cacheFolder.path : ""
                }
            }

            Item {
                Layout.fillHeight: true
            }

            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: "#40000000"
            }

            AppText {
                objectName: "positionSourceText"
                Layout.fillWidth: true
                visible: positionSourceManager.valid
                font.pointSize: 12
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: app.textColor
                text: qsTr("Position Source: <b>%1</b>").arg(positionSourceManager.positionSource
                                                               ? positionSourceManager.positionSource.name : "")

                // The tab names the source, so the source is made with it.
                Component.onCompleted: positionSourceManager.ensureSource()
            }
        }
    }
}
