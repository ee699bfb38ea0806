import QtQuick 2.5
import Terrix.Velkit 1.0

// The offline map packages that one survey's maps name, as its SurveyInfo
// lists them, each to download, update or delete.
Page {
    id: page

    property string surveyPath
    property var surveyInfoPage
    readonly property alias surveyInfo: surveyInfo

    title: qsTr("Download Maps")

    SurveyInfo {
        id: surveyInfo

        path: page.surveyPath
    }

    contentItem: MapsView {
        objectName: "mapsView"
        mapPackages: surveyInfo.mapPackages
        portal: app.portal
        progressPanel: progressPanel
        confirmPanel: confirmPanel
        textColor: page.textColor
        accentColor: page.accentColor
    }

    ProgressPanel {
        id: progressPanel

        objectName: "progressPanel"
    }

    ConfirmPanel {
        id: confirmPanel

        objectName: "confirmPanel"
    }
}
