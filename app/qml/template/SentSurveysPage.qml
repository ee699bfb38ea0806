import QtQuick 2.9

import "RecordError.js" as RecordError

// A survey's sent records, without delete buttons; the foot button empties
// the survey's sent records after asking.
SurveysListPage {
    id: page

    function emptySent() {
        xformsDatabase.deleteSurveys(xformsDatabase.statusSubmitted, surveyPath);
        closePage();
    }

    statusFilter: xformsDatabase.statusSubmitted
    showDelete: false
    title: qsTr("Sent %1").arg(surveyTitle)

    listActionButton {
        text: qsTr("Empty Sent Surveys")
        onClicked: {
            confirmPanel.clear();
            confirmPanel.icon = "images/warning.png";
            confirmPanel.title = qsTr("Empty Sent Surveys");
            confirmPanel.text = qsTr("This action will delete the sent surveys of <b>%1</b> from this device.")
                    .arg(RecordError.escaped(surveyTitle));
            confirmPanel.question = qsTr("Are you sure you want to delete the surveys?");
            confirmPanel.show(page.emptySent);
        }
    }
}
