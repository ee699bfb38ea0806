import QtQuick 2.3
import Terrix.Velkit 1.0

import "../Controls"

// The outbox of one survey. Sending to the feature service comes with the
// outbox itself; until then the page says so and sends nothing.
Page {
    property string surveyPath
    property bool autoSubmit: false
    property bool isPublic: false
    property var objectCache

    title: qsTr("Outbox")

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
            text: qsTr("Sending surveys is not available in this version.")
        }
    }
}
