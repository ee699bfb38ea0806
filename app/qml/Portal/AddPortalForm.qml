import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// The form that adds a portal: it asks the address for the portal's self
// description and REST version, refuses portals the application cannot work
// with, and hands a checked entry to its owner. A failed TLS handshake or an
// authentication challenge reveals the controls needed to try again.
GroupBox {
    id: addPortalGroupBox

    property string fontFamily
    property string helpUrl
    property real minimumVersion: 3.007
    readonly property bool busy: portalInfoRequest.isBusy
    readonly property string exampleUrl: "https://webadaptor.example.com/terrix"

    signal portalChecked(var portalInfo)
    // The form was put away (cancelled or its portal added).
    signal closed()

    // Shown with the keyboard in the address field.
    function open() {
        visible = true;
        portalUrlField.forceActiveFocus();
    }

    function close() {
        visible = false;
        closed();
    }

    function addTyped() {
        if (!addPortalButton.enabled)
            return;
        addPortalError.text = "";
        portalInfoRequest.sendRequest(portalUrlField.text.trim());
    }

    // Enter in a field adds the portal; Escape puts the form away.
    Keys.onEscapePressed: close()

    function versionNumber(currentVersion) {
        var parts = String(currentVersion).split(".");
        var major = parts.length > 0 ? Number(parts[0]) : 0;
        var minor = parts.length > 1 ? Number(parts[1]) : 0;
        return { major: major, minor: minor, value: major + minor / 1000 };
    }

    // The owner's layout gives the form its width, and its height is the
    // column's with the frame's padding (10 above, 6 below without a
    // title): worked out by the group box from its content, which wraps at
    // that width, either would go round in a loop.
    implicitWidth: 0
    implicitHeight: formColumn.implicitHeight + 16

    ColumnLayout {
        id: formColumn

        width: parent.width
        spacing: 5

        Text {
            objectName: "urlLabel"
            Layout.fillWidth: true
            text: qsTr("URL of your Portal for Terrix")
            font.family: addPortalGroupBox.fontFamily

            MouseArea {
                anchors.fill: parent
                onPressAndHold: forceBuiltIn.visible = !forceBuiltIn.visible
            }
        }

        StyledTextField {
            id: portalUrlField

            objectName: "portalUrlField"
            Layout.fillWidth: true
            placeholderText: "Example: " + addPortalGroupBox.exampleUrl
            enabled: !portalInfoRequest.isBusy
            onAccepted: addPortalGroupBox.addTyped()
        }

        GridLayout {
            id: credentialsLayout

            objectName: "credentialsLayout"
            Layout.fillWidth: true
            columns: 2
            visible: false

            Text {
                text: qsTr("Username")
            }

            Text {
                text: qsTr("Password")
            }

            StyledTextField {
                id: userField

                objectName: "userField"
                Layout.fillWidth: true
                onAccepted: addPortalGroupBox.addTyped()
                placeholderText: qsTr("Username")
            }

            StyledTextField {
                id: passwordField

                objectName: "passwordField"
                Layout.fillWidth: true
                onAccepted: addPortalGroupBox.addTyped()
                placeholderText: qsTr("Password")
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData
            }
        }

        StyledSwitchBox {
            id: sslCheckBox

            objectName: "sslCheckBox"
            Layout.fillWidth: true
            visible: false
            fontFamily: addPortalGroupBox.fontFamily
            text: qsTr("Ignore SSL Errors")
        }

        StyledSwitchBox {
            id: forceBuiltIn

            objectName: "forceBuiltIn"
            Layout.fillWidth: true
            visible: false
            fontFamily: addPortalGroupBox.fontFamily
            text: "Force built In authentication"
        }

        Text {
            id: addPortalError

            objectName: "addPortalError"
            Layout.fillWidth: true
            visible: text !== ""
            textFormat: Text.PlainText
            color: "red"
            font.pointSize: 14
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        Text {
            Layout.fillWidth: true
            // Styled, not rich, text: a rich text's size follows the width
            // the layout gives it, which makes the layout arrange again.
            textFormat: Text.StyledText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            text: qsTr("<a href=\"%1\">Learn more about managing portal connections</a>").arg(addPortalGroupBox.helpUrl)
            onLinkActivated: Qt.openUrlExternally(link)
        }

        RowLayout {
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            StyledButton {
                id: addPortalButton

                objectName: "addPortalButton"
                fontFamily: addPortalGroupBox.fontFamily
                text: qsTr("Add Portal")
                enabled: portalUrlField.text.substring(0, 4).toLocaleLowerCase() === "http" && !portalInfoRequest.isBusy
                onClicked: addPortalGroupBox.addTyped()
            }

            StyledButton {
                objectName: "cancelAddPortalButton"
                fontFamily: addPortalGroupBox.fontFamily
                text: qsTr("Cancel")
                onClicked: addPortalGroupBox.close()
            }
        }
    }

    NetworkRequest {
        id: portalInfoRequest

        property url portalUrl
        property var selfReply: null
        readonly property bool isBusy: readyState === NetworkRequest.ReadyStateSending
            || readyState === NetworkRequest.ReadyStateProcessing

        function sendRequest(u) {
            portalUrl = u;
            url = portalUrl + "/sharing/rest/portals/self";
            send({ f: "pjson" });
        }

        function addPortal(version) {
            var entry = {
                url: portalUrl.toString(),
                name: selfReply.name ? selfReply.name : qsTr("%1 (%2)").arg(selfReply.portalName).arg(portalUrl.toString()),
                ignoreSslErrors: sslCheckBox.checked,
                // The certificate accepted despite its TLS errors, kept
                // with the portal so later runs accept it and no other.
                sslFingerprint: sslCheckBox.checked ? portalInfoRequest.sslFingerprint : "",
                isPortal: selfReply.isPortal === true,
                supportsOAuth: forceBuiltIn.visible && forceBuiltIn.checked ? false : selfReply.supportsOAuth !== false
            };
            portalUrlField.text = "";
            userField.text = "";
            passwordField.text = "";
            sslCheckBox.checked = false;
            addPortalGroupBox.close();
            addPortalGroupBox.portalChecked(entry);
        }

        method: "POST"
        ignoreSslErrors: sslCheckBox.checked
        responseType: "json"
        user: userField.text
        password: passwordField.text

        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete || status !== 200)
                return;
            console.log("self:", JSON.stringify(response, undefined, 2));
            selfReply = response || {};
            if (selfReply.isPortal === true && !(selfReply.supportsHostedServices === true && selfReply.supportsSceneServices === true)) {
                addPortalError.text = qsTr("Tallyform requires that Portal for Terrix 10.3.1 or later and is configured with a Hosted Server and Terrix Data Store");
                return;
            }
            portalVersionRequest.url = portalUrl + "/sharing/rest?f=json";
            portalVersionRequest.send();
            infoRequest.url = portalUrl + "/sharing/rest/info?f=json";
            infoRequest.send();
        }

        onErrorTextChanged: {
            console.error("addPortal error:", errorCode, errorText);
            if (errorCode === 6)
                sslCheckBox.visible = true;
            else if (errorCode === 204)
                credentialsLayout.visible = true;
            addPortalError.text = errorCode !== 0 ? "%1 (%2)".arg(errorText).arg(errorCode) : "";
        }
    }

    // The version and information requests of a check go to the same server
    // as the self request and accept its certificate on the same terms.
    NetworkRequest {
        id: portalVersionRequest

        ignoreSslErrors: sslCheckBox.checked
        responseType: "json"
        user: userField.text
        password: passwordField.text

        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete || status !== 200)
                return;
            var currentVersion = response ? response.currentVersion : undefined;
            if (currentVersion === undefined || currentVersion === null || String(currentVersion) === "") {
                console.error("Invalid version response:", JSON.stringify(response, undefined, 2));
                return;
            }
            var version = addPortalGroupBox.versionNumber(currentVersion);
            console.log("Portal version:", version.major, version.minor);
            console.log("response:", JSON.stringify(response, undefined, 2));
            if (version.value >= addPortalGroupBox.minimumVersion)
                portalInfoRequest.addPortal(currentVersion);
            else
                addPortalError.text = qsTr("Tallyform requires Portal for Terrix 10.3.1 or later");
        }

        onErrorTextChanged: {
            if (errorText === "")
                return;
            console.log("portalVersionRequest error", errorText);
            addPortalError.text = "%1 (%2)".arg(errorText).arg(errorCode);
        }
    }

    NetworkRequest {
        id: infoRequest

        ignoreSslErrors: sslCheckBox.checked
        responseType: "json"
        user: userField.text
        password: passwordField.text

        onReadyStateChanged: {
            if (readyState === NetworkRequest.ReadyStateComplete && status === 200)
                console.log("info:", JSON.stringify(response, undefined, 2));
        }

        onErrorTextChanged: {
            if (errorText !== "")
                console.log("infoRequest error", errorText);
        }
    }
}
