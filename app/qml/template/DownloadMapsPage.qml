import QtQuick 2.3
import Terrix.Velkit 1.0

import "../Controls"

// The offline maps of one survey. Downloading them comes with the map
// pages; until then the page says so.
Page {
    property string surveyPath
    property var surveyInfoPage

    title: qsTr("Download Maps")

    contentItem: Item {
        AppText {
            objectName: "notAvailableText"
            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                margins: 20 * Velkit.displayScaleFactor
            }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            font.pointSize: 16
            text: qsTr("Downloading maps is not available in this version.")
        }
    }
}
