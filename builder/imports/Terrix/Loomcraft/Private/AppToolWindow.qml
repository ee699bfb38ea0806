import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Dialogs 1.2
import QtQuick.Layouts 1.1
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0

import "WindowRules.js" as WindowRules

// The main window of an app-building tool: chooses the active app project
// (command line, apps dialog or folder dialog), downloads apps that are only
// on the portal, signs in to the portal and keeps that sign-in in step with
// every other tool window on the machine through the shared record, and
// frames the host's tool area with the side bar, the tool icon, the app
// summary and a status bar. The host gives the title, toolId,
// toolShortName, toolIcon, the context names commandLine, productVersion
// and toolsPath, and the information texts under ":/html".
ApplicationWindow {
    id: root

    property alias appInfo: appInfo
    property alias appInfoList: appInfoList
    property alias nullAppTitle: appInfoList.nullTitle
    property alias nullAppThumbnail: appInfoList.nullThumbnail
    property alias appFolder: appFolder
    property bool appRequired: true
    property int appTypes: AppInfo.App
    property alias appsAutoRefresh: appInfoList.autoRefresh
    property bool showAppSummary: appRequired
    property bool showStatusBar: showAppSummary
    property alias backgroundImage: backgroundImage
    property alias toolItem: toolArea
    property alias toolInfoText: toolSideBar.infoText
    property string toolId: ""
    property string toolShortName: ""
    property url toolIcon
    property alias toolConfig: toolConfig
    property alias toolSideBar: toolSideBar
    property alias qmlFolder: qmlFolder
    property alias htmlFolder: htmlFolder
    property alias portal: portal
    property bool useAppFileDialog: false
    property string currentInfoText: ""
    property var localeForRTL: ["ar", "he", "he-IL"]
    readonly property bool mirror: WindowRules.mirror(localeForRTL, Qt.locale().uiLanguages[0])
    default property alias toolData: toolArea.data
    // The sign-in dialog open now, null while there is none.
    readonly property alias signInDialog: internal.signInDialog

    signal appWindowInitialized()
    signal openUrl(url url)
    signal iconPressAndHold(int button)

    width: 1000 * Velkit.displayScaleFactor
    height: 650 * Velkit.displayScaleFactor

    function selectActiveApp(quitOnRejected) {
        var quit = quitOnRejected === undefined ? false : quitOnRejected;
        if (useAppFileDialog) {
            appFileDialog.quitOnRejected = quit;
            appFileDialog.visible = true;
        } else {
            appsDialog.quitOnRejected = quit;
            appsDialog.visible = true;
        }
    }

    function clearActiveApp() {
        appFileInfo.filePath = "";
    }

    function setActiveApp(appInfo) {
        if (appInfo.isLocal)
            appFileInfo.url = appInfo.pathUrl;
        else
            downloadApp(appInfo);
    }

    function downloadApp(appInfo, callback, noPrompt) {
        if (noPrompt) {
            internal.download(appInfo, callback);
            return;
        }
        var question = appInfo.isLocal
            ? qsTr(" %1 is already on your local system.\r\nWould you like to download it again?")
            : qsTr(" %1 is not on your local system.\r\nWould you like to download it now?");
        messageBox.confirmYesNo(qsTr("Download App"), question.arg(appInfo.title), function () {
            internal.download(appInfo, callback);
        });
    }

    function restoreSideBar() {
        if (toolId === "")
            return;
        var visible = Velkit.settings.boolValue(toolKey(toolId, "sideBarVisible"), true);
        console.log(toolId, "toolSideBar", visible);
        if (visible) {
            console.log("Showing sidebar", toolId, visible);
            toolSideBar.show();
        }
    }

    function toolKey(toolName, subKey) {
        return "Tool-" + toolName + "/" + subKey;
    }

    function getHtmlFileName(prefix) {
        return WindowRules.htmlFileName(prefix, Qt.locale().uiLanguages[0], function (name) {
            return htmlFolder.fileExists(name);
        }, function (pattern) {
            return Velkit.fileFolder(htmlFolder.path + "/html").fileNames(pattern);
        });
    }

    function restoreDefaultInfoText() {
        var name = getHtmlFileName("html/toolSummary");
        toolInfoText = htmlFolder.fileExists(name) ? htmlFolder.readTextFile(name) : "";
    }

    function rot13(s) {
        return WindowRules.rot13(s);
    }

    // The shared sign-in record, read and written whole, so members other
    // windows put there survive.
    function sharedRecord() {
        var record = Loomcraft.sharedData.object;
        return record ? JSON.parse(JSON.stringify(record)) : {};
    }

    function writeSharedRecord(record) {
        Loomcraft.sharedData.object = record;
    }

    onCurrentInfoTextChanged: {
        if (currentInfoText > "")
            toolInfoText = currentInfoText;
        else
            restoreDefaultInfoText();
    }

    Component.onCompleted: {
        if (sharedRecord().signedIn) {
            console.log("Shared data signin");
            portal.signIn();
        }
        if (appRequired && !appInfo.isValid) {
            var positional = typeof commandLine !== "undefined" && commandLine
                ? commandLine.positionalArguments : [];
            console.log("#Args", positional.length);
            if (positional.length > 0) {
                var first = positional[0];
                if (first > "")
                    appFileInfo.filePath = first;
                else if (!appFileInfo.exists)
                    selectActiveApp(true);
            } else {
                selectActiveApp(true);
            }
        }
        restoreSideBar();
        appWindowInitialized();
    }

    FileInfo {
        id: appFileInfo

        onFilePathChanged: {
            if (path === "")
                return;
            console.log("appFileInfo.path", path, "isFolder", isFolder, "appFileInfo.filePath", filePath);
            appInfo.path = isFolder ? filePath : path;
        }
    }

    FileFolder {
        id: appFolder

        path: appFileInfo.filePath
        onPathChanged: console.log("appFolder", path)
    }

    AppInfoList {
        id: appInfoList

        portal: portal
        autoRefresh: false
        Component.onCompleted: filter.local = false
    }

    AppInfo {
        id: appInfo

        onPathChanged: {
            if (isValid || !root.appRequired)
                return;
            messageDialog.title = root.title;
            messageDialog.text = qsTr("Folder does not contain a valid app project");
            messageDialog.informativeText = path;
            messageDialog.icon = StandardIcon.Critical;
            messageDialog.visible = true;
        }
    }

    AppToolConfig {
        id: toolConfig

        settings: Velkit.settings
    }

    AppsDialog {
        id: appsDialog

        property bool quitOnRejected: true

        objectName: "appsDialog"
        title: qsTr("%1 - Select App").arg(root.title)
        appInfoList: appInfoList
        onAccepted: root.setActiveApp(appsDialog.appInfo)
        onRejected: {
            if (quitOnRejected)
                Qt.quit();
        }
    }

    Portal {
        id: portal

        url: toolConfig.portalUrl
        name: toolConfig.portalName
        ignoreSslErrors: toolConfig.ignoreSslErrors
        clientId: toolConfig.clientId
        userAgent: toolConfig.userAgent

        onOAuthSignIn: {
            console.log("onOAuthSignIn", authorizationUrl);
            var record = root.sharedRecord();
            var token = "";
            if (record.signedIn) {
                record.signedIn = false;
                if (String(record.portalUrl) == String(portal.url) && typeof record.refreshToken === "string"
                    && record.refreshToken > "") {
                    token = record.refreshToken;
                } else {
                    console.log("Shared authorization mismatch", record.portalUrl);
                    record = WindowRules.withoutConnection(record);
                }
            }
            root.writeSharedRecord(record);
            if (token > "") {
                console.log("Using shared refresh token");
                portal.setRefreshToken(token);
                return;
            }
            var dialog = signInDialogComponent.createObject(root, { authorizationUrl: portal.authorizationUrl });
            internal.signInDialog = dialog;
            dialog.open();
        }

        onSignedInChanged: {
            var record = root.sharedRecord();
            if (signedIn) {
                record.signedIn = true;
                record.refreshToken = portal.refreshToken;
            } else {
                record = WindowRules.withoutConnection(record);
                record.signedIn = false;
                console.log("portal signed out");
            }
            root.writeSharedRecord(record);
        }
    }

    Component {
        id: signInDialogComponent

        SignInDialog {
            id: signInDialog

            objectName: "signInDialog"
            bannerColor: toolConfig.bannerColor
            // A closed dialog goes; each sign-in request makes a new one.
            onVisibleChanged: {
                if (visible)
                    return;
                if (internal.signInDialog === signInDialog)
                    internal.signInDialog = null;
                signInDialog.destroy();
            }
            onAccepted: {
                var record = root.sharedRecord();
                record.signedIn = false;
                record.portalUrl = String(portal.url);
                record.authorizationUrl = String(signInDialog.authorizationUrl);
                root.writeSharedRecord(record);
                portal.setAuthorizationCode(signInDialog.authorizationCode);
            }
        }
    }

    Connections {
        target: Loomcraft.sharedData

        function onDataChanged() {
            var record = root.sharedRecord();
            console.log("sharedData.object changed:", JSON.stringify(WindowRules.loggableRecord(record), undefined, 2));
            if (portal.signedIn === record.signedIn)
                return;
            if (record.signedIn)
                portal.signIn();
        }
    }

    FileDialog {
        id: appFileDialog

        property bool quitOnRejected: true

        objectName: "appFileDialog"
        title: qsTr("%1 - Select App Folder").arg(root.title)
        selectFolder: true
        onAccepted: appFileInfo.url = fileUrl
        onRejected: {
            if (quitOnRejected)
                Qt.quit();
        }
    }

    MessageDialog {
        id: messageDialog

        objectName: "invalidFolderMessage"
        onAccepted: root.selectActiveApp(true)
        onRejected: Qt.quit()
    }

    FileFolder {
        id: qmlFolder

        path: ":/qml"
        Component.onCompleted: root.restoreDefaultInfoText()
    }

    FileFolder {
        id: htmlFolder

        path: ":/html"
    }

    Rectangle {
        id: content

        parent: root.contentItem
        anchors.fill: parent
        color: "#f7f8f8"

        Image {
            id: backgroundImage

            anchors.fill: parent
            source: "images/hexagonBannerWhite.png"
            fillMode: Image.Tile
        }

        Rectangle {
            anchors {
                left: toolSideBar.right
                right: parent.right
                top: parent.top
                bottom: appSummary.bottom
            }
            color: "#40cbcbcb"
            visible: root.showAppSummary
        }

        ToolSideBar {
            id: toolSideBar

            objectName: "toolSideBar"
            onVisibleChanged: {
                if (root.toolId !== "")
                    Velkit.settings.setValue(root.toolKey(root.toolId, "sideBarVisible"), visible);
            }
        }

        AppSummary {
            id: appSummary

            objectName: "appSummary"
            appInfo: appInfo
            visible: root.showAppSummary
            height: visible ? toolSideBar.bannerHeight : 0
            anchors {
                left: toolSideBar.right
                leftMargin: toolIconImage.width / 2
                right: parent.right
                top: parent.top
            }
        }

        Image {
            id: toolIconImage

            objectName: "toolIconImage"
            source: root.toolIcon
            fillMode: Image.PreserveAspectCrop
            width: 75 * Velkit.displayScaleFactor
            height: width
            anchors {
                left: toolSideBar.right
                leftMargin: -width / 2
                top: toolSideBar.top
                topMargin: 10
            }

            MouseArea {
                id: toolIconMouseArea

                objectName: "toolIconMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.MiddleButton | Qt.RightButton
                onClicked: toolSideBar.toggle()
                onPressAndHold: root.iconPressAndHold(mouse.button)
            }
        }

        Glow {
            anchors.fill: toolIconImage
            source: toolIconImage
            visible: toolIconMouseArea.containsMouse || toolIconMouseArea.pressed
            color: toolConfig.highlightColor
            radius: 8
            samples: 16
            spread: 0.5
        }

        Item {
            id: toolArea

            objectName: "toolArea"
            anchors {
                left: toolSideBar.right
                leftMargin: Math.round(toolIconImage.width / 2)
                right: parent.right
                rightMargin: 5 * Velkit.displayScaleFactor
                top: appSummary.bottom
                topMargin: 5 * Velkit.displayScaleFactor
                bottom: parent.bottom
                bottomMargin: 5 * Velkit.displayScaleFactor
            }
        }
    }

    statusBar: StatusBar {
        visible: root.showAppSummary

        RowLayout {
            anchors.fill: parent

            Label {
                objectName: "statusPath"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
                elide: Text.ElideMiddle
                text: appInfo.path
            }
        }
    }

    Rectangle {
        objectName: "dialogShade"
        parent: root.contentItem
        anchors.fill: parent
        color: "#90000000"
        visible: appFileDialog.visible || messageDialog.visible || appsDialog.visible

        Image {
            id: shadeIcon

            anchors.centerIn: parent
            source: root.toolIcon
        }

        Text {
            anchors {
                top: shadeIcon.bottom
                topMargin: 10
                horizontalCenter: shadeIcon.horizontalCenter
            }
            width: shadeIcon.width
            text: root.title
            color: "white"
            font {
                pointSize: 30
                bold: true
            }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
        }

        MouseArea {
            anchors.fill: parent
        }
    }

    QtObject {
        id: internal

        property QtObject signInDialog: null

        function download(appInfo, callback) {
            appPackage.appInfo = appInfo;
            appPackage.callback = callback;
            appPackage.download();
        }
    }

    AppPackage {
        id: appPackage

        property var callback

        portal: portal
        onProgress: {
            progress.percentage = percentage;
            progress.secondsRemaining = secondsRemainingEstimate;
        }
        onStatusMessageChanged: progress.show(statusMessage)
        onStatusChanged: {
            switch (status) {
            case ItemPackage.Downloading:
                progress.show(qsTr("Downloading %1").arg(appPackage.appInfo.title));
                break;
            case ItemPackage.Ready:
                progress.hide();
                appFileInfo.filePath = appPackage.appInfo.path;
                messageBox.message(StandardIcon.Information, qsTr("Download Completed"),
                    appPackage.appInfo.title + qsTr(" download completed"), "", "", appPackage.callback);
                break;
            case ItemPackage.Error:
                progress.hide();
                messageBox.message(StandardIcon.Critical, qsTr("Download Error"), appPackage.error.message,
                    appPackage.error.details);
                break;
            }
        }
    }

    ItemProgress {
        id: progress

        objectName: "itemProgress"
        parent: root.contentItem
    }

    MessageBox {
        id: messageBox

        objectName: "messageBox"
    }
}
