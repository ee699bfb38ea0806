import QtQuick 2.3
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// The sign-in page: a banner in the application's colour with the reason the
// sign-in was asked for. This version has no sign-in form yet (the portal
// client brings it): it says so and offers only to go back, which rejects the
// sign-in.
Rectangle {
    id: signInView

    property var portal
    property var settings
    property color bannerColor: "#31872e"

    signal accepted()
    signal rejected()

    color: app.backgroundColor

    Rectangle {
        id: banner

        objectName: "banner"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: app.titleBarHeight
        color: signInView.bannerColor

        AppText {
            anchors.centerIn: parent
            text: qsTr("Sign In")
            color: app.titleBarTextColor
            font.pointSize: 20
        }
    }

    ColumnLayout {
        anchors {
            left: parent.left
            right: parent.right
            top: banner.bottom
            margins: 20 * Velkit.displayScaleFactor
        }
        spacing: 15 * Velkit.displayScaleFactor

        AppText {
            objectName: "reasonText"
            Layout.fillWidth: true
            visible: text > ""
            text: portal ? portal.signInReason : ""
            color: app.textColor
            font.pointSize: 15
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        AppText {
            objectName: "notAvailableText"
            Layout.fillWidth: true
            text: qsTr("Signing in to a portal is not available in this version.")
            color: app.textColor
            font.pointSize: 14
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        AppButton {
            objectName: "cancelButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Back")
            onClicked: signInView.rejected()
        }
    }
}
