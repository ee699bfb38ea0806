import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import QtQuick.Window 2.0
import QtQuick.Dialogs 1.2
import QtQuick.Layouts 1.1
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// Signs a user in to a portal through a Portal of this module. The sign-in
// page takes a user name and a password; the gear opens the list of known
// portals, where the user picks the portal to sign in to, removes entries
// and adds a portal by its address. With a settings object the dialog keeps
// the portal list, the chosen portal and, on request, the user name under
// settingsGroup.
//
// A successful sign-in closes the dialog without accepted(); Cancel closes it
// and emits rejected().
Dialog {
    id: dialog

    property Portal portal
    property Settings settings
    property string settingsGroup: "Portal"
    property string portalName: portal ? portal.name : ""
    property string prompt
    property bool busy: false
    property string message

    property alias username: usernameField.text
    property alias password: passwordField.text
    property alias usernameLabel: usernameCaption.text
    property alias passwordLabel: passwordCaption.text
    property alias saveUserLabel: saveUserCheckBox.text
    property alias saveUserChecked: saveUserCheckBox.checked
    property alias saveUserVisible: saveUserCheckBox.visible
    property alias acceptLabel: acceptButton.text
    property alias rejectLabel: rejectButton.text
    property alias bannerImage: bannerImageItem.source
    property alias bannerColor: signInBanner.color
    property alias bannerTextColor: titleText.color
    // The known portals, in the order shown: url, name, ignoreSslErrors and
    // isPortal. The first entry is the built-in one.
    readonly property alias portalsModel: portalList

    // Set while the user is asked whether to sign in to a portal that accepts
    // any certificate.
    property bool confirmingInsecureSignIn: false

    readonly property string defaultPortalName: "Terrix Online"

    title: busy ? qsTr("Signing in to %1").arg(portalName) : qsTr("Sign in to %1").arg(portalName)

    function show(prompt) {
        dialog.prompt = typeof prompt === "string" && prompt > "" ? prompt : "";
        open();
    }

    function key(suffix) {
        return settingsGroup + suffix;
    }

    function defaultPortalUrl() {
        return portal ? portal.defaultPortalUrl.toString() : "";
    }

    function builtInEntry() {
        return { url: defaultPortalUrl(), name: defaultPortalName, ignoreSslErrors: false, isPortal: false };
    }

    function readSettings() {
        if (!settings || !portal)
            return false;
        saveUserChecked = settings.boolValue(key("/saveUsername"), true);
        username = settings.value(key("/username"), "");
        portal.portalUrl = settings.value(key("/url"), defaultPortalUrl());
        portal.name = settings.value(key("/name"), defaultPortalName);
        portal.ignoreSslErrors = settings.boolValue(key("/ignoreSslErrors"), false);
        portal.isPortal = settings.boolValue(key("/isPortal"), false);
        return true;
    }

    // A stored list that is missing, unreadable or not a list of entries
    // leaves the built-in entry alone; elements that are no entries are
    // skipped.
    function readPortals() {
        var entries = [];
        if (settings) {
            try {
                var stored = JSON.parse(settings.value(key("/portals"), ""));
                if (Array.isArray(stored)) {
                    entries = stored.filter(function (entry) {
                        return entry !== null && typeof entry === "object" && typeof entry.url === "string";
                    });
                }
            } catch (e) {
                console.log("readPortals", e);
            }
        }
        if (entries.length === 0)
            entries = [builtInEntry()];
        portalList.clear();
        entries.forEach(function (entry) {
            portalList.append({
                url: entry.url,
                name: String(entry.name === undefined ? "" : entry.name),
                ignoreSslErrors: entry.ignoreSslErrors === true,
                isPortal: entry.isPortal === true
            });
        });
    }

    function writePortals() {
        if (!settings)
            return;
        var entries = [];
        for (var i = 0; i < portalList.count; i++) {
            var entry = portalList.get(i);
            entries.push({
                ignoreSslErrors: entry.ignoreSslErrors === true,
                isPortal: entry.isPortal === true,
                name: String(entry.name),
                url: String(entry.url)
            });
        }
        settings.setValue(key("/portals"), JSON.stringify(entries));
    }

    function findCurrent() {
        var current = portal.portalUrl.toString();
        for (var i = 0; i < portalList.count; i++) {
            if (portalList.get(i).url === current)
                return i;
        }
        return -1;
    }

    function selectPortal(index) {
        var entry = portalList.get(index);
        portal.portalUrl = entry.url;
        portal.name = entry.name;
        portal.ignoreSslErrors = entry.ignoreSslErrors;
        portal.isPortal = entry.isPortal;
        writePortalSettings();
    }

    function writePortalSettings() {
        if (!settings)
            return false;
        settings.setValue(key("/url"), portal.portalUrl.toString());
        settings.setValue(key("/name"), portal.name);
        settings.setValue(key("/ignoreSslErrors"), portal.ignoreSslErrors);
        settings.setValue(key("/isPortal"), portal.isPortal);
        return true;
    }

    function writeUserSettings() {
        if (!settings)
            return false;
        settings.setValue(key("/username"), portal.username);
    }

    function clearUserSettings() {
        if (!settings)
            return false;
        settings.remove(key("/username"));
    }

    // Only web addresses go to the system's handler: an entry's address
    // comes from a stored list that anything may have written.
    function isWebAddress(address) {
        return /^https?:\/\//i.test(address);
    }

    function openPortalPage(address) {
        if (isWebAddress(address))
            Qt.openUrlExternally(address);
    }

    function startSignIn() {
        confirmingInsecureSignIn = false;
        busy = true;
        message = "";
        portal.signIn(username.trim(), password.trim());
    }

    function abandonSignIn() {
        confirmingInsecureSignIn = false;
        if (busy) {
            portal.abandonSignIn();
            busy = false;
        }
    }

    Component.onCompleted: {
        readSettings();
        readPortals();
    }

    Connections {
        target: dialog.portal

        function onSignedInChanged() {
            dialog.busy = false;
            if (!dialog.portal.signedIn)
                return;
            if (dialog.settings) {
                if (dialog.saveUserChecked)
                    dialog.writeUserSettings();
                else
                    dialog.clearUserSettings();
                dialog.settings.setValue(dialog.key("/saveUsername"), dialog.saveUserChecked);
            }
            dialog.close();
        }

        function onError(error) {
            dialog.busy = false;
            var details = error.details === undefined || error.details === null ? ""
                        : Array.isArray(error.details) ? error.details.join("\n") : String(error.details);
            dialog.message = error.message + "\n" + details;
        }
    }

    ListModel {
        id: portalList
    }

    contentItem: Rectangle {
        implicitWidth: Math.min(400 * Velkit.displayScaleFactor, Screen.desktopAvailableWidth * 0.95)
        implicitHeight: Math.min(400 * Velkit.displayScaleFactor, Screen.desktopAvailableHeight * 0.95)
        color: "white"

        Rectangle {
            id: signInPage

            objectName: "signInPage"
        // The stack view's first page, kept here so the dialog's properties
        // can alias its controls.
            color: "white"

            Rectangle {
                id: signInBanner

                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                }
                height: bannerRow.height + 20
                color: "#0079C1"

                Row {
                    id: bannerRow

                    anchors {
                        left: parent.left
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                        margins: 10
                    }
                    spacing: 10

                    Image {
                        id: bannerImageItem

                        width: visible ? height : 0
                        height: Math.max(titleText.implicitHeight, bannerTools.height)
                        fillMode: Image.PreserveAspectCrop
                        visible: source.toString() > ""
                    }

                    Text {
                        id: titleText

                        width: bannerRow.width - bannerTools.width - (bannerImageItem.visible ? bannerImageItem.width + 2 * bannerRow.spacing : bannerRow.spacing)
                        anchors.verticalCenter: parent.verticalCenter
                        text: dialog.title
                        color: "white"
                        font {
                            pointSize: 22
                            bold: true
                        }
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    Column {
                        id: bannerTools

                        width: 20 * Velkit.displayScaleFactor
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5

                        Image {
                            width: parent.width
                            height: width
                            fillMode: Image.PreserveAspectFit
                            source: "images/security_unlock.png"
                            visible: dialog.portal !== null && dialog.portal.ignoreSslErrors
                        }

                        ImageButton {
                            id: gearButton

                            objectName: "gearButton"
                            width: parent.width
                            height: width
                            source: "images/gear.png"
                            enabled: !dialog.busy
                            image.visible: false

                            ColorOverlay {
                                anchors.fill: parent
                                source: gearButton.image
                                color: titleText.color
                            }

                            onClicked: stackView.push(signInOptions)
                        }
                    }
                }
            }

            ColumnLayout {
                anchors {
                    left: parent.left
                    right: parent.right
                    top: signInBanner.bottom
                    bottom: parent.bottom
                    margins: 20
                }
                spacing: 5

                Text {
                    objectName: "promptText"
                    Layout.fillWidth: true
                    text: dialog.prompt
                    visible: text > ""
                    font {
                        pointSize: 16
                        bold: true
                    }
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                Text {
                    id: usernameCaption

                    Layout.fillWidth: true
                    text: qsTr("Username")
                    font {
                        pointSize: 14
                        bold: false
                    }
                    horizontalAlignment: Text.AlignLeft
                }

                TextField {
                    id: usernameField

                    objectName: "usernameField"
                    Layout.fillWidth: true
                    placeholderText: usernameCaption.text
                    font.pointSize: 15
                    textColor: "black"
                    focus: true
                    activeFocusOnTab: true
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData

                    onAccepted: acceptButton.tryClick()
                }

                Text {
                    id: passwordCaption

                    Layout.fillWidth: true
                    text: qsTr("Password")
                    font: usernameCaption.font
                    horizontalAlignment: Text.AlignLeft
                }

                TextField {
                    id: passwordField

                    objectName: "passwordField"
                    Layout.fillWidth: true
                    placeholderText: passwordCaption.text
                    echoMode: TextInput.Password
                    font: usernameField.font
                    textColor: "black"
                    activeFocusOnTab: true
                    inputMethodHints: usernameField.inputMethodHints

                    onAccepted: acceptButton.tryClick()
                }

                CheckBox {
                    id: saveUserCheckBox

                    objectName: "saveUserCheckBox"
                    text: qsTr("Remember me")
                    checked: false
                    visible: !!dialog.settings
                    style: PortalCheckBoxStyle {}
                }

                Item {
                    Layout.fillHeight: true
                }

                Text {
                    objectName: "messageText"
                    Layout.fillWidth: true
                    text: dialog.message
                    visible: text > ""
                    color: "red"
                    font {
                        pointSize: 14
                        bold: true
                        italic: true
                    }
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                RowLayout {
                    Layout.fillWidth: true

                    Button {
                        id: acceptButton

                        objectName: "acceptButton"
                        text: dialog.busy ? qsTr("Signing In") : qsTr("Sign In")
                        isDefault: true
                        enabled: !dialog.busy && dialog.username.trim() > "" && dialog.password.trim() > ""
                        style: PortalButtonStyle {}

                        // A portal that accepts any certificate asks first.
                        function tryClick() {
                            if (!enabled)
                                return;
                            if (dialog.portal.ignoreSslErrors)
                                dialog.confirmingInsecureSignIn = true;
                            else
                                dialog.startSignIn();
                        }

                        onClicked: tryClick()
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    // Stays enabled during a sign-in, which it abandons, so a
                    // portal that never answers cannot hold the dialog.
                    Button {
                        id: rejectButton

                        objectName: "rejectButton"
                        text: qsTr("Cancel")
                        style: PortalButtonStyle {}

                        onClicked: {
                            dialog.abandonSignIn();
                            dialog.close();
                            dialog.rejected();
                        }
                    }
                }
            }
        }

        StackView {
            id: stackView

            objectName: "stackView"
            anchors.fill: parent
            initialItem: signInPage
        }

        BusyIndicator {
            anchors.centerIn: parent
            running: dialog.busy
            visible: running
        }

        PortalDialogConfirmation {
            id: insecureConfirmation

            objectName: "insecureConfirmation"
            anchors.fill: parent
            visible: dialog.confirmingInsecureSignIn
            text: qsTr("%1 accepts certificates that fail verification, so your password may reach someone posing as the portal. Sign in anyway?").arg(dialog.portalName)
            acceptLabel: qsTr("Sign In")
            rejectLabel: qsTr("Cancel")
            bannerColor: dialog.bannerColor

            onAccepted: dialog.startSignIn()
            onRejected: dialog.confirmingInsecureSignIn = false
        }
    }

    Component {
        id: signInOptions

        PortalList {
            objectName: "portalListPage"
            portalDialog: dialog
            model: portalList
            bannerColor: dialog.bannerColor
            bannerTextColor: dialog.bannerTextColor

            onBack: stackView.pop()
        }
    }
}
