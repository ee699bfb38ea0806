import QtQuick 2.9

// A survey's drafts.
SurveysListPage {
    statusFilter: xformsDatabase.statusDraft
    title: qsTr("%1 Drafts").arg(surveyTitle)
}
