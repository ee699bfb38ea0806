import QtQuick 2.9
import QtQuick.Controls 1.2
import Terrix.Velkit 1.0

import "../Controls"
import "../XForms/storage/SurveyHelper.js" as Helper
import "RecordError.js" as RecordError

// The records of one survey with the statuses of its filter: opens a record
// in the form (asking first unless it is a draft) and deletes records. The
// drafts, sent and outbox pages set the filter, title and foot button.
Page {
    id: page

    property var xformsDatabase: app.surveysModel
    property string surveyPath
    property string surveyTitle: surveyInfo.title
    property var surveyInfoPage
    property int statusFilter: -1
    property int statusFilter2: statusFilter
    property alias listActionButton: listActionButton
    property alias showDelete: surveysListView.showDelete
    property alias surveysListView: surveysListView
    property alias confirmPanel: confirmPanel
    readonly property var stackView: Stack.view

    // Reads the list again with this page's filter; an empty list closes
    // the page.
    function refreshList() {
        xformsDatabase.statusFilter = statusFilter;
        xformsDatabase.statusFilter2 = statusFilter2;
        xformsDatabase.refresh(surveyPath);
        if (xformsDatabase.count <= 0)
            closeTimer.start();
    }

    function editSurvey(survey) {
        var path = Helper.resolveSurveyPath(survey.path, app.surveysFolder);
        if (!path) {
            confirmPanel.clear();
            confirmPanel.icon = "images/critical.png";
            confirmPanel.title = qsTr("Survey Load Error");
            confirmPanel.text = qsTr("Unable to load survey <b>%1</b>").arg(RecordError.escaped(survey.name));
            confirmPanel.button1Text = qsTr("Ok");
            confirmPanel.button2Text = "";
            confirmPanel.show();
            return;
        }
        console.log("editSurvey:", path, "rowid:", survey.rowid, "name:", survey.name, "path:", survey.path);
        stackView.push({
            item: surveyView,
            properties: {
                surveyPath: path,
                surveyInfoPage: surveyInfoPage,
                rowid: survey.rowid,
                rowData: survey.data,
                isCurrentFavorite: survey.favorite > 0
            }
        });
    }

    function ask(survey, icon, title, text, informativeText, question) {
        confirmPanel.clear();
        confirmPanel.icon = icon;
        confirmPanel.title = title;
        confirmPanel.text = text;
        if (informativeText)
            confirmPanel.informativeText = informativeText;
        confirmPanel.question = question;
        confirmPanel.showSurvey(survey);
    }

    function editComplete(survey) {
        ask(survey, "images/warning.png", qsTr("Completed Survey"), qsTr("This survey has already been completed."),
            "", qsTr("Do you want to continue and edit this survey?"));
    }

    function editSubmitted(survey) {
        ask(survey, "images/warning.png", qsTr("Sent Survey"),
            qsTr("This survey has already been sent. If you choose to edit this survey it will be stored as a new survey."),
            "", qsTr("Do you want to continue and edit this survey?"));
    }

    function editSubmitError(survey) {
        var error = RecordError.parse(survey.statusText);
        console.log("error:", JSON.stringify(error, undefined, 2));
        ask(survey, "images/cloud-error.png", qsTr("Send Error"),
            qsTr("This survey was not able to be sent due to the following error:"),
            RecordError.informativeText(error), qsTr("Do you want to edit this survey?"));
    }

    title: surveyTitle

    Component.onCompleted: refreshList()

    Stack.onStatusChanged: {
        if (Stack.status === Stack.Active)
            refreshTimer.start();
    }

    contentItem: Item {
        Item {
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                bottom: listActionButton.top
                bottomMargin: listActionButton.anchors.margins
            }

            AppText {
                objectName: "emptyText"
                anchors.fill: parent
                visible: page.xformsDatabase.count === 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.pointSize: 24
                color: app.textColor
                text: qsTr("There are no surveys of this type")
            }

            ScrollView {
                anchors.fill: parent
                visible: page.xformsDatabase.count > 0

                SurveysListView {
                    id: surveysListView

                    xformsDatabase: page.xformsDatabase
                    surveyPath: page.surveyPath

                    onClicked: {
                        if (survey.status === xformsDatabase.statusComplete)
                            page.editComplete(survey);
                        else if (survey.status === xformsDatabase.statusSubmitted)
                            page.editSubmitted(survey);
                        else if (survey.status === xformsDatabase.statusSubmitError)
                            page.editSubmitError(survey);
                        else
                            page.editSurvey(survey);
                    }

                    onDeleted: {
                        if (xformsDatabase.count <= 0)
                            closeTimer.start();
                    }
                }
            }
        }

        ConfirmButton {
            id: listActionButton

            objectName: "listActionButton"
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                margins: 5 * Velkit.displayScaleFactor
            }
            visible: text > ""
        }
    }

    // An empty list closes the page once the stack has finished moving
    // pages, and only while this page is on top.
    Timer {
        id: closeTimer

        interval: 10
        repeat: true
        onTriggered: {
            if (!page.stackView || page.stackView.busy)
                return;
            stop();
            if (page.stackView.currentItem === page && page.xformsDatabase.count <= 0)
                page.closePage();
        }
    }

    Timer {
        id: refreshTimer

        objectName: "refreshTimer"
        interval: 10
        repeat: false
        onTriggered: page.refreshList()
    }

    SurveyInfo {
        id: surveyInfo

        path: page.surveyPath
    }

    ConfirmPanel {
        id: confirmPanel

        function showSurvey(survey) {
            show(function () {
                page.editSurvey(survey);
            });
        }

        parent: app
    }
}
