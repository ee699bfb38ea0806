import QtQuick 2.3
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// The page that finds surveys on the portal and downloads them. Searching the
// portal comes with the portal client; until then the page says so.
Page {
    title: qsTr("Download Surveys")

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
            text: qsTr("Downloading surveys from the portal is not available in this version.")
        }
    }
}
