import QtQuick 2.9
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Controls"
import "PortalUrl.js" as PortalUrl
import "RichText.js" as RichText

// The page for a user whose password has expired: the old password and a new
// one twice go to the portal's reset operation; on success the new password
// goes back to the sign-in form. The user is not signed in, so no token.
Rectangle {
    id: resetPasswordPage

    property var portal
    property string username
    property string fontFamily
    property color bannerColor: "#0079C1"
    property color bannerTextColor: "white"
    property int titlePointSize: 22
    property bool titleBold: true
    readonly property alias newPassword: newPasswordField.text

    signal passwordChanged()
    signal passwordResetError(var error)

    color: "white"

    onPasswordResetError: resetError.text = error && error.message !== undefined ? String(error.message) : ""

    NetworkRequest {
        id: resetRequest

        readonly property bool isBusy: readyState === NetworkRequest.ReadyStateProcessing
            || readyState === NetworkRequest.ReadyStateSending

        function sendRequest(username, password, newPassword) {
            // A name that would leave its path segment is refused here.
            var name = PortalUrl.segment(username);
            if (name === null) {
                resetPasswordPage.passwordResetError({ message: qsTr("The user name is not valid.") });
                return;
            }
            var info = Velkit.urlInfo(resetPasswordPage.portal.portalUrl);
            info.scheme = "https";
            url = info.url + "/sharing/rest/community/users/" + name + "/reset";
            send({ f: "pjson", password: password, newPassword: newPassword });
        }

        method: "POST"
        responseType: "json"

        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete || status !== 200)
                return;
            console.log("reset response:", JSON.stringify(response, undefined, 2));
            if (response && response.success === true)
                resetPasswordPage.passwordChanged();
            else if (response && response.error)
                resetPasswordPage.passwordResetError(response.error);
        }

        onErrorTextChanged: resetPasswordPage.passwordResetError({ message: errorText })
    }

    Rectangle {
        id: banner

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: bannerRow.height + 20
        color: resetPasswordPage.bannerColor

        RowLayout {
            id: bannerRow

            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                margins: 10 * Velkit.displayScaleFactor
            }

            ImageButton {
                objectName: "backButton"
                Layout.preferredWidth: 20 * Velkit.displayScaleFactor
                Layout.preferredHeight: 20 * Velkit.displayScaleFactor
                source: "images/back.png"
                onClicked: resetPasswordPage.parent.pop()
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("Reset Password")
                horizontalAlignment: Text.AlignHCenter
                color: resetPasswordPage.bannerTextColor
                font.pointSize: resetPasswordPage.titlePointSize
                font.bold: resetPasswordPage.titleBold
                font.family: resetPasswordPage.fontFamily
            }
        }
    }

    ColumnLayout {
        anchors {
            left: parent.left
            right: parent.right
            top: banner.bottom
            bottom: parent.bottom
            margins: 10 * Velkit.displayScaleFactor
        }

        Item {
            Layout.fillHeight: true
        }

        Text {
            objectName: "messageText"
            Layout.fillWidth: true
            textFormat: Text.RichText
            text: qsTr("It's time to change your password <b>%1</b>").arg(RichText.escape(resetPasswordPage.username))
            color: "black"
            font.pointSize: 18
            font.family: resetPasswordPage.fontFamily
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        Text {
            id: oldPasswordLabel

            Layout.fillWidth: true
            font.pointSize: 14
            font.family: resetPasswordPage.fontFamily
            text: qsTr("Old Password")
        }

        SignInTextField {
            id: oldPasswordField

            objectName: "oldPasswordField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            fontFamily: resetPasswordPage.fontFamily
            onAccepted: resetButton.tryClick()
            placeholderText: oldPasswordLabel.text
            focus: true
        }

        Text {
            id: newPasswordLabel

            Layout.fillWidth: true
            font.pointSize: 14
            font.family: resetPasswordPage.fontFamily
            text: qsTr("New Password")
        }

        SignInTextField {
            id: newPasswordField

            objectName: "newPasswordField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            fontFamily: resetPasswordPage.fontFamily
            onAccepted: resetButton.tryClick()
            placeholderText: newPasswordLabel.text
        }

        Text {
            id: confirmPasswordLabel

            Layout.fillWidth: true
            font.pointSize: 14
            font.family: resetPasswordPage.fontFamily
            text: qsTr("Confirm Password")
        }

        SignInTextField {
            id: confirmPasswordField

            objectName: "confirmPasswordField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            fontFamily: resetPasswordPage.fontFamily
            onAccepted: resetButton.tryClick()
            placeholderText: confirmPasswordLabel.text
            textColor: text === newPasswordField.text ? "black" : "red"
        }

        Text {
            id: resetError

            objectName: "resetError"
            Layout.fillWidth: true
            visible: text !== ""
            textFormat: Text.PlainText
            color: "red"
            font.pointSize: 14
            font.family: resetPasswordPage.fontFamily
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        SignInFormButton {
            id: resetButton

            objectName: "resetButton"
            Layout.alignment: Qt.AlignHCenter
            isDefault: true
            labelPointSize: 14
            text: resetRequest.isBusy ? qsTr("Changing Password") : qsTr("Change Password")
            enabled: !resetRequest.isBusy
                && oldPasswordField.text.trim() !== ""
                && newPasswordField.text.trim() !== ""
                && confirmPasswordField.text.trim() !== ""
                && newPasswordField.text === confirmPasswordField.text
            onClicked: resetRequest.sendRequest(resetPasswordPage.username, oldPasswordField.text, newPasswordField.text)
        }

        Item {
            Layout.fillHeight: true
        }
    }

    ColorBusyIndicator {
        anchors.centerIn: parent
        backgroundColor: resetPasswordPage.bannerColor
        running: resetRequest.isBusy
        visible: running
    }
}
