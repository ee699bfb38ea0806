import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"
import "FailureText.js" as FailureText
import "RichText.js" as RichText

// The sign-in page: a banner with the portal's name and the reason for
// signing in, the portal's errors, and either the built-in user-name and
// password form or the portal's OAuth page. The gear opens the list of known
// portals. The page only drives the application's Portal object.
Rectangle {
    id: signInView

    property alias bannerImage: image.source
    property alias bannerColor: banner.color
    property alias bannerTextColor: titleText.color
    property alias backgroundColor: signInView.color
    property bool dialogStyle: false
    property string portalName: portal ? portal.name : "<Portal Name>"
    property string title: busy ? qsTr("Signing in to %1").arg(portalName) : qsTr("Sign in to %1").arg(portalName)
    property string reason: portal ? portal.signInReason : ""
    property var portal
    property var settings
    property string settingsGroup: "Portal"
    readonly property bool busy: portal ? portal.busy : false
    readonly property string messageCodePasswordExired: "LLS_0002"
    readonly property bool hasWebView: Qt.platform.os !== "winrt"
    // The user took the built-in form where the portal's page could not be
    // shown (its web view did not start).
    property bool builtInChosen: false
    readonly property bool useOAuth: hasWebView && !!portal && portal.supportsOAuth && !builtInChosen
    property int buttonHeight: 35 * Velkit.displayScaleFactor
    property string fontFamily: portal && portal.app && portal.app.fontFamily ? portal.app.fontFamily : ""
    readonly property alias portalsList: portalsList
    readonly property alias stackView: stackView
    readonly property string kHomePageUrl: "http://www.terrix.com"

    signal accepted()
    signal rejected()

    function forgotUrl(what) {
        var info = Velkit.urlInfo(portal.portalUrl);
        info.scheme = "https";
        return info.url + "/sharing/oauth2/troubleshoot?client_id=vexaapps&redirect_uri=" + kHomePageUrl
            + "&response_type=token&forgotMy=" + what;
    }

    function hasOrganisation() {
        return !!portal.user && typeof portal.user.orgId === "string" && portal.user.orgId !== "";
    }

    // The error area's rich text: the server's words are escaped, only the
    // line breaks are the page's own.
    function errorMessage(error) {
        if (portal.user && !hasOrganisation() && !portal.isPortal) {
            return qsTr("Terrix public account is not supported.") + "<br><br><br>"
                + qsTr("Terrix public account is a free personal account with limited usage and capabilities.") + "<br><br>"
                + qsTr("Please sign in using your Terrix organization account.");
        }
        var details = error ? error.details : undefined;
        var detailsText = details === undefined || details === null ? ""
            : Array.isArray(details) ? details.join(",") : String(details);
        // A refused password is said once, in the program's words: the
        // portal's message and details only repeat it.
        if (error && error.credentialsRefused)
            return qsTr("The user name or password is wrong.");
        // A portal that does not answer: its address, and where to change it.
        if (error && FailureText.kNoAnswer.indexOf(Number(error.networkError)) >= 0) {
            return RichText.escape(FailureText.reason({ message: error.message, networkError: error.networkError },
                                                      portal.portalUrl))
                + "<br>" + qsTr("Check the address in the portal settings (the gear above), or pick another portal there.");
        }
        var message = RichText.escape(error ? error.message : "");
        return detailsText === "" || detailsText === (error ? error.message : "") ? message
            : message + "<br><br>" + RichText.escape(detailsText);
    }

    function selectPortal(portalInfo) {
        console.log("onPortalSelected:", JSON.stringify(portalInfo, undefined, 2));
        portal.signOut(true);
        // What was said about the last portal is not about this one.
        errorText.text = "";
        builtInChosen = false;
        portal.name = portalInfo.name;
        portal.ignoreSslErrors = portalInfo.ignoreSslErrors;
        portal.sslFingerprint = portalInfo.sslFingerprint || "";
        portal.isPortal = portalInfo.isPortal;
        portal.supportsOAuth = portalInfo.supportsOAuth;
        portal.portalUrl = portalInfo.url;
        portal.writeSettings();
    }

    // The user-name form takes the keyboard; the portal's own page keeps it
    // for itself.
    function focusForm() {
        if (!signInView.useOAuth && loader.item)
            loader.item.forceActiveFocus();
    }

    color: "white"

    Component.onCompleted: portalsList.read()

    // A page made while another one held the focus is given none as it
    // joins the window: it takes it once it is on top.
    Stack.onStatusChanged: {
        if (Stack.status === Stack.Active)
            focusForm();
    }

    Connections {
        target: signInView.portal
        ignoreUnknownSignals: true

        function onSignedInChanged() {
            var portal = signInView.portal;
            if (portal.signedIn && portal.user && (signInView.hasOrganisation() || portal.isPortal) && portal.clientMode)
                signInView.accepted();
        }

        function onCanPublishChanged() {
            var portal = signInView.portal;
            if (!portal.clientMode && portal.canPublish)
                signInView.accepted();
        }

        function onError(error) {
            signInView.portal.busy = false;
            signInItem.visible = !signInView.useOAuth;
            errorText.text = signInView.errorMessage(error);
        }
    }

    PortalsList {
        id: portalsList

        settings: signInView.settings
        settingsGroup: signInView.settingsGroup
    }

    StackView {
        id: stackView

        anchors.fill: parent
        initialItem: signInPage

        onDepthChanged: {
            if (depth === 1)
                loader.active = true;
        }
    }

    ColumnLayout {
        id: signInPage

    spacing: 0

        Rectangle {
            id: banner

            Layout.fillWidth: true
            Layout.preferredHeight: bannerColumn.height + 20 * Velkit.displayScaleFactor
            color: "#0079C1"

            ColumnLayout {
                id: bannerColumn

                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    margins: 10 * Velkit.displayScaleFactor
                }
                spacing: 5 * Velkit.displayScaleFactor

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10 * Velkit.displayScaleFactor

                    BannerButton {
                        id: rButton

                        objectName: "rButton"
                    Layout.preferredWidth: signInView.buttonHeight
                    Layout.preferredHeight: signInView.buttonHeight
                    tint: signInView.bannerTextColor
                        source: signInView.dialogStyle ? "images/close.png" : "images/back.png"
                        onClicked: signInView.rejected()
                    }

                    Image {
                        id: image

                        Layout.fillHeight: true
                        fillMode: Image.PreserveAspectCrop
                        visible: source.toString() !== ""
                    }

                    Text {
                        id: titleText

                        objectName: "titleText"
                        Layout.fillWidth: true
                        text: signInView.title
                        color: "white"
                        font.pointSize: 22
                        font.bold: true
                        font.family: signInView.fontFamily
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    ColumnLayout {
                        Layout.preferredWidth: signInView.buttonHeight
                        spacing: 5 * Velkit.displayScaleFactor

                        Image {
                            objectName: "unlockImage"
                            Layout.preferredWidth: signInView.buttonHeight
                            Layout.preferredHeight: signInView.buttonHeight
                            fillMode: Image.PreserveAspectFit
                            source: "images/security_unlock.png"
                            visible: !!signInView.portal && signInView.portal.ignoreSslErrors
                        }

                        BannerButton {
                            id: configButton

                            objectName: "configButton"
                        Layout.preferredWidth: signInView.buttonHeight
                        Layout.preferredHeight: signInView.buttonHeight
                        tint: signInView.bannerTextColor
                            source: "images/gear.png"
                            enabled: !signInView.busy
                            onClicked: stackView.push({ item: signInOptions })
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    visible: reasonText.visible
                    color: Velkit.alphaColor(reasonText.color, 0.5)
                }

                Text {
                    id: reasonText

                    objectName: "reasonText"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: signInView.reason
                    textFormat: Text.PlainText
                    color: titleText.color
                    font.pointSize: 18
                    font.bold: true
                    font.family: signInView.fontFamily
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: errorText.height
            // From the text, not from errorText.visible: an item reads as
            // visible only while its parent is, so the area would never show.
            visible: errorText.text !== ""
            color: "white"

            Text {
                id: errorText

                objectName: "errorText"
                anchors {
                    left: parent.left
                    right: parent.right
                    margins: 10 * Velkit.displayScaleFactor
                }
                visible: text !== ""
                textFormat: Text.RichText
                color: "red"
                font.pointSize: 16
                font.bold: true
                font.family: signInView.fontFamily
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                onLinkActivated: Qt.openUrlExternally(link)
            }
        }

        Item {
            id: signInItem

            objectName: "signInItem"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                id: loader

                objectName: "loader"
                anchors.fill: parent
                sourceComponent: signInView.useOAuth ? oauthComponent : inputAreaComponent
                // The user-name form takes the keyboard as it shows, also
                // when offered in place of a portal page that could not be
                // shown.
                onLoaded: signInView.focusForm()
            }
        }

        Item {
            Layout.fillHeight: !signInItem.visible
        }
    }

    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        color: "#60000000"
        visible: signInView.busy

        ColorBusyIndicator {
            anchors.centerIn: parent
            backgroundColor: signInView.bannerColor
            running: signInView.busy
        }
    }

    Component {
        id: inputAreaComponent

        BuiltInSignInView {
            portal: signInView.portal
            busy: signInView.busy
            stackView: signInView.stackView
            messageCodePasswordExired: signInView.messageCodePasswordExired
            bannerColor: signInView.bannerColor
            bannerTextColor: signInView.bannerTextColor
            titlePointSize: titleText.font.pointSize
            titleBold: titleText.font.bold
            username: signInView.portal ? signInView.portal.username : ""
            fontFamily: signInView.fontFamily
            onRejected: signInView.rejected()
            // The error of the last try stays until the user types again.
            onEdited: errorText.text = ""
        }
    }

    Component {
        id: oauthComponent

        OAuthSignInView {
            visible: !signInView.busy
            authorizationUrl: signInView.portal ? signInView.portal.authorizationUrl : ""
            portalUrl: signInView.portal ? signInView.portal.portalUrl : ""
            hideCancel: !signInView.dialogStyle
            busyColor: signInView.bannerColor
            fontFamily: signInView.fontFamily
            onAccepted: signInView.portal.setAuthorizationCode(authorizationCode)
            onRejected: signInView.rejected()
            onBuiltInRequested: signInView.builtInChosen = true
        }
    }

    Component {
        id: signInOptions

        PortalSettingsPage {
            portal: signInView.portal
            portalsList: signInView.portalsList
            stackView: signInView.stackView
            bannerColor: signInView.bannerColor
            bannerTextColor: signInView.bannerTextColor
            titlePointSize: titleText.font.pointSize
            titleBold: titleText.font.bold
            fontFamily: signInView.fontFamily
            onPortalSelected: signInView.selectPortal(portalInfo)
        }
    }
}
