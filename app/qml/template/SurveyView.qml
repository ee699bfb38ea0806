import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "LinkParameters.js" as LinkParameters
import "../Controls"

// The page of one survey's form. The form itself comes with the form view;
// until then the page names the survey and shows the answers and location
// that a link preset, for review only: nothing is stored from here.
Page {
    id: page

    property string surveyPath
    property var rowid: null
    property var parameters: null
    property var surveyInfoPage: null
    // The form view once there is one; the root makes its stack the active one.
    property var xform: null

    readonly property var presetValues: LinkParameters.fieldValues(parameters)
    readonly property var presetCenter: LinkParameters.center(parameters)

    title: surveyFile.baseName

    contentItem: ColumnLayout {
        spacing: 10 * Velkit.displayScaleFactor

        AppText {
            Layout.fillWidth: true
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            font.pointSize: 15
            text: qsTr("Filling in forms is not available in this version.")
        }

        AppText {
            objectName: "reviewText"
            Layout.fillWidth: true
            visible: presetList.count > 0 || page.presetCenter !== null
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            font.pointSize: 13
            font.bold: true
            text: qsTr("Values given by the link, for review. Nothing has been saved.")
        }

        ListView {
            id: presetList

            objectName: "presetList"
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            interactive: false
            model: Object.keys(page.presetValues)

            delegate: AppText {
                width: presetList.width
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
                color: app.textColor
                font.pointSize: 12
                text: modelData + ": " + page.presetValues[modelData]
            }
        }

        AppText {
            objectName: "centerText"
            Layout.fillWidth: true
            visible: page.presetCenter !== null
            textFormat: Text.PlainText
            color: app.textColor
            font.pointSize: 12
            text: page.presetCenter ? qsTr("Location: %1, %2").arg(page.presetCenter.latitude).arg(page.presetCenter.longitude) : ""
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
