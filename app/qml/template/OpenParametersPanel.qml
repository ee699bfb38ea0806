import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Portal"
import "../Controls"
import "../XForms/storage/SurveyHelper.js" as Helper
import "../Portal/RichText.js" as RichText
import "ItemNames.js" as ItemNames

// The survey that a link names but that is not on the device: looks its item
// up on the portal, says why it cannot be had (not found, no permission,
// offline), offers sign-in and downloads it. It reports downloaded() and the
// gallery opens the survey.
//
// The item id comes from whoever made the link: it names a request only when
// it is a well-formed item id, and every value from the link or the portal is
// escaped before it goes into rich text.
Rectangle {
    id: panel

    readonly property string itemId: textOf(Helper.getPropertyValue(app.openParameters, "itemId", ""))
    readonly property alias itemInfo: portalItem.itemInfo
    // The thumbnail's address on the portal. The token never goes into it:
    // the picture is fetched with the token in the request's body.
    readonly property url thumbnailUrl: hasItemInfo && itemInfo.thumbnail
                                        ? portalItem.contentUrl + "/info/" + itemInfo.thumbnail : ""
    readonly property bool hasItemInfo: !Helper.isEmpty(itemInfo)
    property bool busy: false
    property bool accessDenied: false
    property bool notFound: false
    property bool isOnline: Velkit.network.isOnline
    readonly property bool signedIn: portal.signedIn
    property alias progressPanel: downloadSurvey.progressPanel
    readonly property bool downloading: downloadSurvey.running
    property bool debug: false

    property color backgroundColor: "#f2f3ed"
    property color textColor: "#4c4c4c"
    property color accentColor: "#88c448"
    property color linkColor: "darkblue"
    property color titleTextColor: textColor

    signal downloaded()

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value);
    }

    function forgetItemInfo() {
        portalItem.itemInfo = null;
    }

    function update() {
        if (!itemId || !enabled)
            return;
        // A link that arrives during a download is looked up once it ends.
        if (downloading)
            return;

        // Not an item id: it never reaches an address; the panel says the
        // survey does not exist.
        if (!ItemNames.isValidItemId(itemId)) {
            console.warn("Link item id refused");
            accessDenied = false;
            notFound = true;
            busy = false;
            return;
        }

        busy = true;
        portalItem.itemId = itemId;
        portalItem.requestInfo();
    }

    function openLink(link) {
        if (isOnline)
            Qt.openUrlExternally(link);
    }

    function dismiss() {
        app.openParameters = null;
    }

    function toggleDiagnostics() {
        if (diagnosticsText.visible) {
            dismiss();
            diagnosticsText.visible = false;
        } else {
            diagnosticsText.visible = true;
        }
    }

    enabled: false
    visible: itemId > "" && !(progressPanel && progressPanel.visible)
    implicitHeight: contentColumn.height + 2 * contentColumn.anchors.margins
    radius: 3
    border.width: 1
    border.color: accentColor
    color: backgroundColor

    onItemIdChanged: {
        forgetItemInfo();
        busy = false;
        if (isOnline)
            update();
    }

    onIsOnlineChanged: {
        if (!hasItemInfo)
            update();
    }

    onSignedInChanged: {
        forgetItemInfo();
        update();
    }

    onEnabledChanged: update()

    onDownloadingChanged: {
        if (!downloading && !hasItemInfo)
            update();
    }

    // Takes the clicks so that nothing under the panel gets them.
    MouseArea {
        anchors.fill: parent
        onPressAndHold: panel.toggleDiagnostics()
    }

    ColumnLayout {
        id: contentColumn

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: 5 * Velkit.displayScaleFactor
        }
        spacing: 5 * Velkit.displayScaleFactor

        AppBusyIndicator {
            objectName: "busyIndicator"
            Layout.alignment: Qt.AlignHCenter
            running: panel.busy
            visible: panel.busy
        }

        ColumnLayout {
            objectName: "notFoundBlock"
            Layout.fillWidth: true
            visible: !panel.busy && !panel.hasItemInfo
            spacing: 5 * Velkit.displayScaleFactor

            AppText {
                Layout.fillWidth: true
                text: qsTr("Survey not found")
                font.pointSize: 16
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                color: panel.titleTextColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            AppText {
                objectName: "notFoundText"
                Layout.fillWidth: true
                textFormat: Text.RichText
                text: panel.notFound || !ItemNames.isValidItemId(panel.itemId)
                      ? qsTr("Survey id <b>%1</b> does not exist or is inaccessible.").arg(RichText.escape(panel.itemId))
                      : qsTr("Survey id <a href=\"%2/home/item.html?id=%1\"><b>%1</b></a> has not been downloaded")
                        .arg(panel.itemId).arg(RichText.escape(portal.owningSystemUrl))
                font.pointSize: 14
                horizontalAlignment: Text.AlignHCenter
                color: panel.textColor
                linkColor: panel.isOnline ? panel.linkColor : panel.textColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                onLinkActivated: panel.openLink(link)
            }

            RowLayout {
                objectName: "accessRow"
                Layout.fillWidth: true
                visible: panel.accessDenied && panel.signedIn && panel.isOnline
                spacing: 5 * Velkit.displayScaleFactor

                RoundedImage {
                    Layout.preferredWidth: 40 * Velkit.displayScaleFactor
                    Layout.preferredHeight: Layout.preferredWidth
                    source: panel.signedIn ? portal.userThumbnailUrl : ""
                    border.width: 1
                    border.color: "#40000000"
                    color: panel.backgroundColor
                }

                AppText {
                    objectName: "accessText"
                    Layout.fillWidth: true
                    textFormat: Text.RichText
                    text: qsTr("<b>%1</b> (%2) does not have permission to download this survey.")
                          .arg(RichText.escape(Helper.getPropertyValue(portal.user, "fullName", "")))
                          .arg(RichText.escape(Helper.getPropertyValue(portal.user, "username", "")))
                    font.pointSize: 14
                    color: panel.textColor
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }

            ConfirmButton {
                objectName: "signInButton"
                Layout.alignment: Qt.AlignHCenter
                visible: panel.accessDenied && panel.isOnline
                text: panel.signedIn ? qsTr("Sign in as different user") : qsTr("Sign in to download")
                onClicked: {
                    if (panel.signedIn)
                        portal.signOut();
                    portal.signInAction(qsTr("Please sign in to download survey"), function () {});
                }
            }
        }

        RowLayout {
            objectName: "foundBlock"
            Layout.fillWidth: true
            visible: !panel.busy && panel.hasItemInfo && panel.isOnline
            spacing: 5 * Velkit.displayScaleFactor

            Rectangle {
                Layout.preferredWidth: 100 * Velkit.displayScaleFactor
                Layout.preferredHeight: 66 * Velkit.displayScaleFactor
                color: "transparent"
                border.width: 1
                border.color: "#40000000"

                PortalThumbnail {
                    objectName: "thumbnail"
                    anchors {
                        fill: parent
                        margins: 1
                    }
                    portal: app.portal
                    itemId: panel.hasItemInfo ? panel.textOf(panel.itemInfo.id) : ""
                    thumbnailName: panel.hasItemInfo ? panel.textOf(panel.itemInfo.thumbnail) : ""
                    cacheFolder: workFolder
                }
            }

            AppText {
                objectName: "foundText"
                Layout.fillWidth: true
                textFormat: Text.RichText
                text: qsTr("The survey <b>%1</b> has not been downloaded.")
                      .arg(RichText.escape(panel.hasItemInfo && panel.itemInfo.title ? panel.itemInfo.title : panel.itemId))
                font.pointSize: 14
                color: panel.textColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            ImageButton {
                objectName: "downloadButton"
                Layout.preferredWidth: 44 * Velkit.displayScaleFactor
                Layout.preferredHeight: Layout.preferredWidth
                source: "images/cloud-download.png"
                onClicked: downloadSurvey.download(panel.itemInfo)
                onPressAndHold: panel.dismiss()
            }
        }

        TextArea {
            id: diagnosticsText

            objectName: "diagnosticsText"
            Layout.fillWidth: true
            Layout.preferredHeight: 110 * Velkit.displayScaleFactor
            readOnly: true
            visible: false
            text: app.openParameters ? JSON.stringify(app.openParameters, undefined, 2) : ""
        }

        AppText {
            objectName: "offlineText"
            Layout.fillWidth: true
            visible: !panel.isOnline
            text: qsTr("Your device is offline. Please connect to a network to download surveys.")
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            color: panel.textColor
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
    }

    PortalItem {
        id: portalItem

        portal: app.portal

        onItemInfoDownloaded: {
            // The answer for a link that has since been dismissed or replaced.
            if (panel.textOf(itemInfo.id) !== panel.itemId) {
                panel.forgetItemInfo();
                panel.busy = false;
                panel.update();
                return;
            }
            if (panel.debug)
                console.log("itemInfo:", JSON.stringify(itemInfo, undefined, 2));
            panel.busy = false;
            if (Helper.toBoolean(Helper.getPropertyValue(app.openParameters, "download", true)))
                downloadSurvey.download(itemInfo);
        }

        onFailed: {
            panel.accessDenied = error && error.code === 403 && error.messageCode === "GWM_0003";
            panel.notFound = error && error.code === 400 && error.messageCode === "CONT_0001";
            panel.busy = false;
        }
    }

    DownloadSurvey {
        id: downloadSurvey

        portal: app.portal
        succeededPrompt: false
        debug: panel.debug

        onSucceeded: panel.downloaded()
    }
}
