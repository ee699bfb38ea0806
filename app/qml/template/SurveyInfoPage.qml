import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// One survey on the device: its name and folder, and the action that starts
// a new record in the survey's form.
Page {
    id: page

    property string surveyPath
    // The stack view that holds this page.
    readonly property var stackView: Stack.view

    title: surveyFile.baseName

    contentItem: ColumnLayout {
        spacing: 20 * Velkit.displayScaleFactor

        AppText {
            objectName: "pathText"
            Layout.fillWidth: true
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            font.pointSize: 12
            text: page.surveyPath
        }

        ConfirmButton {
            objectName: "collectButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Collect")
            onClicked: page.stackView.push({
                item: surveyView,
                properties: { surveyPath: page.surveyPath, rowid: null, surveyInfoPage: page }
            })
        }

        Item {
            Layout.fillHeight: true
        }
    }

    FileInfo {
        id: surveyFile

        filePath: page.surveyPath
    }
}
