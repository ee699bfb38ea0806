import QtQuick 2.3
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Portal"
import "../Controls"
import "../Portal/FailureText.js" as FailureText
import "ItemNames.js" as ItemNames

// The page that lists the surveys shared with the signed-in user, all pages
// of the portal's search, marks those already on the device, and downloads
// one (again) or opens it. Leaving the page after a download lists the
// surveys folder again, so the gallery shows the new survey.
Page {
    id: page

    property bool downloaded: false
    // A survey download under way; the gallery holds a link until it ends.
    readonly property bool downloading: downloadSurvey.running
    property bool debug: false
    property var portal: app.portal
    readonly property var stackView: Stack.view

    readonly property string kSurveysQuery: 'NOT access:public AND ((type:Form AND NOT tags:"draft" AND NOT typekeywords:draft) OR (type:"Code Sample" AND typekeywords:XForms AND tags:"xform"))'
    readonly property string kSurveysSiteUrl: "https://surveys.terrix.example"

    function search() {
        searchModel.update();
    }

    // A local survey opens at once as a new record; going back leads to its
    // information page, then to the gallery.
    function openSurvey(surveyPath) {
        stackView.push([
            { item: surveyPage, replace: true, properties: { surveyPath: surveyPath } },
            { item: surveyView, properties: { rowid: null, surveyPath: surveyPath } }
        ]);
    }

    title: qsTr("Download Surveys")

    Component.onCompleted: {
        if (page.portal.signedIn)
            searchModel.update();
    }

    Component.onDestruction: {
        if (downloaded)
            surveysFolder.update();
    }

    onTitleClicked: listView.positionViewAtBeginning()

    // Escape leaves the page, as the back button does; not while a survey
    // downloads, whose progress covers the page.
    Keys.onEscapePressed: {
        if (!page.downloading)
            page.closePage();
    }

    Connections {
        target: page.portal

        function onSignedInChanged() {
            if (page.portal.signedIn)
                searchModel.update();
        }
    }

    ListModel {
        id: searchModel

        function update() {
            updateLocalPaths();
            searchRequest.start();
        }

        function updateLocalPaths() {
            for (var i = 0; i < count; i++)
                updateLocalPath(get(i));
        }

        // A list model keeps no undefined value: a local survey without a
        // form file has the path "". An id that is no plain item id names no
        // survey folder.
        function updateLocalPath(item) {
            item.isLocal = ItemNames.isValidItemId(item.id) && surveysFolder.fileExists(item.id);
            if (item.isLocal)
                item.path = findForm(surveysFolder.folder(item.id)) || "";
        }

        // The last file whose suffix is exactly "xml", in the folder
        // listing's order; undefined when there is none.
        function findForm(folder) {
            var found;
            folder.fileNames("*", true).forEach(function (name) {
                if (folder.fileInfo(name).suffix === "xml")
                    found = folder.filePath(name);
            });
            return found;
        }
    }

    PortalSearch {
        id: searchRequest

        property bool busy: false
        // The last search's failure (refused, broken off, an HTTP or a
        // portal error), null while it ran well: a failed search is no empty
        // list.
        property var error: null

        function start() {
            busy = true;
            error = null;
            search();
        }

        portal: page.portal
        q: page.kSurveysQuery
        sortField: "title"
        sortOrder: "asc"
        num: 25

        onSuccess: {
            var reply = response || {};
            if (pageStart === 1)
                searchModel.clear();
            // The page's rows in one model change.
            var rows = freshResults(reply);
            rows.forEach(function (result) {
                result.path = "";
                searchModel.updateLocalPath(result);
            });
            if (rows.length > 0)
                searchModel.append(rows);
            var next = nextStart(reply);
            if (next > 0)
                search(next);
            else
                busy = false;
        }

        // A failed page ends the search with its error shown and a retry.
        onFailed: {
            searchRequest.error = error || {};
            busy = false;
        }
    }

    DownloadSurvey {
        id: downloadSurvey

        portal: page.portal
        progressPanel: progressPanel
        debug: page.debug

        onSucceeded: {
            page.downloaded = true;
            searchModel.update();
        }
    }

    contentItem: Item {
        ColumnLayout {
            objectName: "emptyState"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 10 * Velkit.displayScaleFactor
            }
            spacing: 10 * Velkit.displayScaleFactor
            visible: searchModel.count === 0 && !searchRequest.busy && !searchRequest.error

            AppText {
                objectName: "emptyText"
                Layout.fillWidth: true
                color: page.textColor
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: qsTr("<center>There are no surveys shared with <b>%2</b>, username <b>%1</b>.<br><hr>Please visit <a href=\"%3\">%3</a> to create a survey or see your system admininstrator.</center>")
                      .arg(page.portal.user ? page.portal.user.username : "")
                      .arg(page.portal.user ? page.portal.user.fullName : "")
                      .arg(page.kSurveysSiteUrl)
                onLinkActivated: Qt.openUrlExternally(link)
            }

            ConfirmButton {
                objectName: "refreshButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Refresh")
                onClicked: page.search()
            }
        }

        ColumnLayout {
            objectName: "searchErrorState"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 10 * Velkit.displayScaleFactor
            }
            spacing: 10 * Velkit.displayScaleFactor
            visible: !!searchRequest.error && !searchRequest.busy

            AppText {
                objectName: "searchErrorTitle"
                Layout.fillWidth: true
                color: "#a80000"
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: qsTr("The search for surveys on %1 failed.").arg(String(page.portal.portalUrl))
            }

            AppText {
                objectName: "searchErrorText"
                Layout.fillWidth: true
                color: page.textColor
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: {
                    var error = searchRequest.error || {};
                    var parts = [];
                    if (error.message)
                        parts.push(String(error.message));
                    if (Array.isArray(error.details) && error.details.length > 0)
                        parts.push(error.details.join(", "));
                    if (error.code)
                        parts.push(qsTr("Code %1").arg(error.code));
                    return parts.join("\n");
                }
            }

            // A token the portal refuses is refused again: only a new
            // sign-in helps, and the search follows it.
            ConfirmButton {
                readonly property bool signInAgain: FailureText.isTokenRefused(searchRequest.error)

                objectName: "retryButton"
                Layout.alignment: Qt.AlignHCenter
                text: signInAgain ? qsTr("Sign in again") : qsTr("Try Again")
                onClicked: {
                    if (!signInAgain) {
                        page.search();
                        return;
                    }
                    page.portal.signOut();
                    page.portal.signIn(qsTr("Please sign in again to search for surveys"), true);
                }
            }
        }

        ColumnLayout {
            anchors {
                fill: parent
                margins: 2
            }
            visible: page.portal.signedIn && searchModel.count > 0 && !searchRequest.error

            ProgressBar {
                objectName: "searchProgress"
                Layout.fillWidth: true
                Layout.preferredHeight: 6 * Velkit.displayScaleFactor
                visible: searchRequest.busy && searchRequest.total > 0
                minimumValue: 0
                maximumValue: Math.max(1, searchRequest.total)
                value: searchRequest.count
            }

            ListView {
                id: listView

                objectName: "listView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: searchModel
                spacing: 5 * Velkit.displayScaleFactor
                clip: true
                delegate: surveyDelegate

                RefreshHeader {
                    refreshing: searchRequest.busy
                    onRefresh: page.search()
                }
            }
        }

        Rectangle {
            objectName: "searchingOverlay"
            anchors.fill: parent
            color: page.backgroundColor
            visible: searchRequest.busy && searchModel.count === 0

            MouseArea {
                anchors.fill: parent
                onClicked: {}
            }

            AppText {
                id: searchingText

                anchors {
                    left: parent.left
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                color: "darkgrey"
                font.pointSize: 18
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: qsTr("Searchings for surveys")
            }

            AppBusyIndicator {
                anchors {
                    top: searchingText.bottom
                    topMargin: 10 * Velkit.displayScaleFactor
                    horizontalCenter: parent.horizontalCenter
                }
                running: parent.visible
            }
        }
    }

    Component {
        id: surveyDelegate

        Rectangle {
            id: row

            readonly property string surveyPath: index >= 0 && model.path ? model.path : ""
            readonly property bool localSurvey: index >= 0 ? !!model.isLocal : false

            width: ListView.view.width
            height: rowLayout.height + 10 * Velkit.displayScaleFactor
            radius: 4
            border {
                width: 1
                color: "#30000000"
            }
            color: mouseArea.containsMouse ? "#20000000" : "#08000000"

            MouseArea {
                id: mouseArea

                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    if (row.localSurvey)
                        page.openSurvey(row.surveyPath);
                    else
                        downloadSurvey.download(searchModel.get(index));
                }
            }

            RowLayout {
                id: rowLayout

                anchors {
                    left: parent.left
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                    margins: 5 * Velkit.displayScaleFactor
                }
                spacing: 5 * Velkit.displayScaleFactor

                PortalThumbnail {
                    Layout.preferredWidth: 100 * Velkit.displayScaleFactor
                    Layout.preferredHeight: 66 * Velkit.displayScaleFactor
                    portal: page.portal
                    itemId: model.id
                    thumbnailName: model.thumbnail ? model.thumbnail : ""
                    cacheFolder: workFolder

                    Rectangle {
                        anchors.fill: parent
                        visible: row.localSurvey && row.surveyPath > ""
                        color: mouseArea.containsMouse ? "#10000000" : "transparent"
                        border {
                            width: 1
                            color: "#40000000"
                        }
                    }
                }

                Column {
                    Layout.fillWidth: true
                    spacing: 3 * Velkit.displayScaleFactor

                    AppText {
                        width: parent.width
                        text: model.title
                        font {
                            bold: true
                            pointSize: 14
                        }
                        color: page.textColor
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    AppText {
                        objectName: "modifiedText"
                        width: parent.width
                        // An item without a modification time shows no date.
                        visible: Number(model.modified) > 0
                        text: visible ? qsTr("Updated %1").arg(new Date(Number(model.modified)).toLocaleString(Qt.locale(), Locale.ShortFormat)) : ""
                        font.pointSize: 12
                        color: page.textColor
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }
                }

                ImageButton {
                    objectName: "downloadButton"
                    Layout.preferredWidth: 44 * Velkit.displayScaleFactor
                    Layout.preferredHeight: 44 * Velkit.displayScaleFactor
                    source: model.isLocal ? "images/cloud-refresh.png" : "images/cloud-download.png"
                    activeFocusOnTab: true
                    onClicked: downloadSurvey.download(searchModel.get(index))
                }
            }
        }
    }

    ProgressPanel {
        id: progressPanel

        progressBar.visible: progressBar.value > 0
    }
}
