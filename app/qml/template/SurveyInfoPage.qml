import QtQuick 2.9
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

import "../Controls"
import "RecordError.js" as RecordError
import "SurveyFolders.js" as SurveyFolders

// The home page of one downloaded survey: its picture, snippet and
// description, and the actions with live record counts (collect, drafts,
// outbox, sent); its menu deletes the survey or downloads its maps.
Page {
    id: page

    property alias surveyPath: surveyInfo.path
    property bool deleted: false
    property real imageScaleFactor: 0.75
    property real actionHeight: 70 * Velkit.displayScaleFactor
    readonly property var stackView: Stack.view
    readonly property var database: app.surveysModel
    readonly property var actions: [collectAction, draftsAction, outboxAction, sentAction]
    readonly property int enabledCount: actions.filter(function (action) {
        return action.enabled;
    }).length
    property alias surveyInfo: surveyInfo
    property alias confirmPanel: confirmPanel

    function statusCount(status) {
        return database.statusCount(surveyPath, status, database.changed);
    }

    function confirmDelete() {
        confirmPanel.clear();
        confirmPanel.icon = "images/warning.png";
        confirmPanel.title = qsTr("Delete Survey");
        confirmPanel.text = qsTr("This action will delete the <b>%1</b> survey and all data collected on this device that has not been submitted.")
                .arg(RecordError.escaped(title));
        confirmPanel.question = qsTr("Are you sure you want to delete the survey?");
        confirmPanel.show(deleteSurvey);
    }

    // Removes the survey's records and its folder, which must be a folder
    // directly inside the surveys folder: anything else is refused.
    function deleteSurvey() {
        var folder = Velkit.fileFolder(surveyInfo.fileInfo.path);
        if (folder.folderName === "vexainfo")
            folder.cdUp();
        if (!SurveyFolders.isSurveyFolder(folder.path, app.surveysFolder.path)) {
            console.error("Delete Survey: not a survey folder:", folder.path);
            confirmPanel.clear();
            confirmPanel.icon = "images/critical.png";
            confirmPanel.title = qsTr("Delete Survey");
            confirmPanel.text = qsTr("The survey's folder is not inside the surveys folder, so it was not deleted.");
            confirmPanel.button1Text = qsTr("Ok");
            confirmPanel.button2Text = "";
            confirmPanel.show();
            return;
        }
        console.log("Delete Survey:", folder.path);
        database.deleteSurveyData(surveyPath);
        folder.removeFolder();
        deleted = true;
        stackView.pop();
    }

    function showDownloadPage() {
        stackView.push({ item: downloadMapsPage, properties: { surveyPath: surveyPath, surveyInfoPage: page } });
    }

    function showSignInOrDownloadPage() {
        app.portal.signInAction(qsTr("Please sign in to download maps"), showDownloadPage);
    }

    function pushList(component) {
        stackView.push({ item: component, properties: { surveyPath: surveyPath, surveyInfoPage: page } });
    }

    title: surveyInfo.title

    actionButton {
        visible: true
        menu: Menu {
            MenuItem {
                text: qsTr("Delete Survey")
                iconSource: "images/survey-delete.png"
                onTriggered: page.confirmDelete()
            }

            MenuItem {
                text: qsTr("Download Maps")
                iconSource: "images/cloud-download.png"
                visible: Velkit.network.isOnline && surveyInfo.mapPackages.count > 0
                enabled: visible
                onTriggered: page.showSignInOrDownloadPage()
            }
        }
    }

    Component.onDestruction: {
        if (deleted)
            app.surveysFolder.update();
    }

    contentItem: ColumnLayout {
        spacing: 10 * Velkit.displayScaleFactor

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200 * Velkit.displayScaleFactor * page.imageScaleFactor + 2
            Layout.preferredHeight: 133 * Velkit.displayScaleFactor * page.imageScaleFactor + 2
            color: "transparent"
            border.width: 1
            border.color: "#40000000"

            Image {
                anchors {
                    fill: parent
                    margins: 1
                }
                fillMode: Image.PreserveAspectFit
                source: surveyInfo.thumbnail
            }
        }

        AppText {
            Layout.fillWidth: true
            visible: surveyInfo.snippet > ""
            font.pointSize: 16
            color: "#323232"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            text: surveyInfo.snippet
            onLinkActivated: Qt.openUrlExternally(link)
        }

        ScrollView {
            id: descriptionView

            Layout.fillWidth: true
            Layout.fillHeight: true

            AppText {
                // The content's width (readable in a wide window), less the
                // scroll bar's.
                width: descriptionView.width - 25 * Velkit.displayScaleFactor
                font.pointSize: 12
                color: app.textColor
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: surveyInfo.description
                onLinkActivated: Qt.openUrlExternally(link)
            }
        }

        ListView {
            id: actionsList

            objectName: "actionsList"
            Layout.fillWidth: true
            Layout.preferredHeight: page.enabledCount * (page.actionHeight + spacing)
            clip: true
            interactive: false
            spacing: 5 * Velkit.displayScaleFactor
            model: page.actions

            delegate: SurveyActionRow {
                action: modelData
                width: actionsList.width
                rowHeight: page.actionHeight
            }
        }
    }

    SurveyInfo {
        id: surveyInfo
    }

    SurveyAction {
        id: collectAction

        objectName: "collectButton"
        text: qsTr("Collect")
        tooltip: qsTr("Start collecting data")
        iconSource: "images/survey-collect.png"
        indicatorColor: "#3e78b3"
        onTriggered: page.stackView.push({
            item: surveyView,
            properties: { surveyPath: page.surveyPath, rowid: null, surveyInfoPage: page }
        })
    }

    SurveyAction {
        id: draftsAction

        objectName: "draftsAction"
        text: qsTr("Drafts")
        tooltip: qsTr("Check draft collected data")
        iconSource: "images/survey-review.png"
        indicatorColor: "#ff7e00"
        count: page.statusCount(page.database.statusDraft)
        enabled: count > 0
        onTriggered: page.pushList(reviewSurveysPage)
    }

    SurveyAction {
        id: outboxAction

        objectName: "outboxAction"
        text: qsTr("Outbox")
        tooltip: qsTr("Send your completed survey data")
        iconSource: "images/survey-submit.png"
        indicatorColor: "#56ad89"
        count: page.statusCount(page.database.statusComplete)
        errorCount: page.statusCount(page.database.statusSubmitError)
        enabled: count > 0 || errorCount > 0
        onTriggered: page.stackView.submitSurveys(page.surveyPath, false, surveyInfo.isPublic)
    }

    SurveyAction {
        id: sentAction

        objectName: "sentAction"
        text: qsTr("Sent")
        tooltip: qsTr("Review sent survey data")
        iconSource: "images/survey-sent.png"
        indicatorColor: "#818181"
        count: page.statusCount(page.database.statusSubmitted)
        enabled: count > 0
        onTriggered: page.pushList(sentSurveysPage)
    }

    Component {
        id: reviewSurveysPage

        ReviewSurveysPage {}
    }

    Component {
        id: sentSurveysPage

        SentSurveysPage {}
    }

    Component {
        id: downloadMapsPage

        DownloadMapsPage {}
    }

    ConfirmPanel {
        id: confirmPanel

        parent: app
    }
}
