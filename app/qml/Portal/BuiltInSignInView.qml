import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

// The user-name and password form of the sign-in page. It hands the
// credentials to the portal and, when the portal says the password has
// expired, opens the password change page on the sign-in page's stack.
FocusScope {
    id: inputArea

    property var portal
    property bool busy: false
    property var stackView
    property string messageCodePasswordExired: "LLS_0002"
    property color bannerColor: "#0079C1"
    property color bannerTextColor: "white"
    property int titlePointSize: 22
    property bool titleBold: true

    property alias username: usernameField.text
    property alias password: passwordField.text
    property bool hideCancel: false
    property string fontFamily

    signal rejected()
    // The user typed into a field: an error shown for the last try is over.
    signal edited()

    // A name kept from the last sign-in needs only its password: the
    // typing goes there, not after the name.
    Component.onCompleted: {
        if (usernameField.text !== "")
            passwordField.focus = true;
    }

    function showResetPasswordPage() {
        stackView.push({ item: resetPassword });
    }

    Connections {
        target: inputArea.portal
        ignoreUnknownSignals: true

        function onError(error) {
            console.log("onError:", JSON.stringify(error, undefined, 2));
            inputArea.portal.busy = false;
            if (error && error.messageCode === inputArea.messageCodePasswordExired) {
                inputArea.showResetPasswordPage();
            } else if (error && error.credentialsRefused) {
                // The user types the password again, not after what is left.
                passwordField.clearing = true;
                passwordField.text = "";
                passwordField.clearing = false;
                passwordField.forceActiveFocus();
            }
        }
    }

    ColumnLayout {
        anchors {
            fill: parent
            margins: 20 * Velkit.displayScaleFactor
        }
        spacing: 5 * Velkit.displayScaleFactor

        Item {
            Layout.fillHeight: true
        }

        Text {
            id: usernameText

            objectName: "usernameText"
            Layout.fillWidth: true
            text: qsTr("Username")
            font.pointSize: 14
            font.family: inputArea.fontFamily
        }

        SignInTextField {
            id: usernameField

            objectName: "usernameField"
            Layout.fillWidth: true
            fontFamily: inputArea.fontFamily
            placeholderText: usernameText.text
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
            focus: true
            KeyNavigation.tab: passwordField
            onAccepted: acceptButton.tryClick()
            // The portal rewrites the name after a sign-in: only typing counts.
            onTextChanged: {
                if (activeFocus)
                    inputArea.edited();
            }
        }

        Text {
            id: passwordText

            objectName: "passwordText"
            Layout.fillWidth: true
            text: qsTr("Password")
            font: usernameText.font
        }

        SignInTextField {
            id: passwordField

            // The form empties the field itself after a refusal: no typing.
            property bool clearing: false

            objectName: "passwordField"
            Layout.fillWidth: true
            fontFamily: inputArea.fontFamily
            placeholderText: passwordText.text
            echoMode: TextInput.Password
            KeyNavigation.tab: usernameField

            onAccepted: acceptButton.tryClick()
            onTextChanged: {
                if (activeFocus && !clearing)
                    inputArea.edited();
            }
        }

        Item {
            Layout.preferredHeight: 10 * Velkit.displayScaleFactor
        }

        RowLayout {
            Layout.fillWidth: true

            SignInFormButton {
                id: acceptButton

                objectName: "acceptButton"
                isDefault: true
                text: inputArea.busy ? qsTr("Signing In") : qsTr("Sign In")
                // A password is checked for blankness only: it is passed as typed.
                enabled: !inputArea.busy && usernameField.text.trim() !== "" && passwordField.text.trim() !== ""
                onClicked: inputArea.portal.setUser(usernameField.text.trim(), passwordField.text)
            }

            Item {
                Layout.fillWidth: true
                visible: !inputArea.hideCancel
            }

            SignInFormButton {
                id: rejectButton

                objectName: "rejectButton"
                text: qsTr("Cancel")
                enabled: !inputArea.busy
                visible: !inputArea.hideCancel
                onClicked: inputArea.rejected()
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }

    Component {
        id: resetPassword

        PortalResetPasswordPage {
            portal: inputArea.portal
            username: inputArea.username
            fontFamily: inputArea.fontFamily
            bannerColor: inputArea.bannerColor
            bannerTextColor: inputArea.bannerTextColor
            titlePointSize: inputArea.titlePointSize
            titleBold: inputArea.titleBold
            onPasswordChanged: {
                console.log("onPasswordChanged");
                inputArea.password = newPassword;
                inputArea.stackView.pop();
            }
        }
    }
}
