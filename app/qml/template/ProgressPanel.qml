import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0

import "ErrorReport.js" as ErrorReport
import "../Controls"

// A modal progress card (title, message, progress bar, busy indicator) over
// the dimmed page. The operation ends it silently with close(), or with a
// success, warning or error message shown in a confirmation panel; an error
// message can offer to e-mail an error report, or to sign in again where the
// portal no longer takes the user's sign-in.
Rectangle {
    id: progressPanel

    property alias title: titleText.text
    property alias message: messageText.text
    property alias progressBar: progressBar
    property string reportMailbox: ErrorReport.supportMailbox

    function open() {
        progressBar.value = 0;
        visible = true;
    }

    function close() {
        messagePanel.shown = false;
        messagePanel.close();
        visible = false;
    }

    function closeSuccess(text) {
        messagePanel.showInfo(text);
    }

    function closeWarning(text, warnings) {
        var details = "";
        if (Array.isArray(warnings)) {
            warnings.forEach(function (warning) {
                details += warning + "\n";
            });
        } else if (warnings !== undefined) {
            details = JSON.stringify(warnings, undefined, 2);
        }
        messagePanel.showWarning(text, " ", details);
    }

    // signInAgain, when given, is run by a "Sign in again" button.
    function closeError(text, message, details, report, signInAgain) {
        messagePanel.showError(text, message, details, report);
        if (typeof signInAgain === "function") {
            messagePanel.button1Text = qsTr("Sign in again");
            messagePanel.button2Text = qsTr("Ok");
            messagePanel.signInAgain = signInAgain;
            messagePanel.cancelButton = 2;
        }
    }

    anchors.fill: parent
    color: "#40000000"
    visible: false
    z: 99999

    Rectangle {
        objectName: "card"
        anchors {
            fill: contentColumn
            margins: -5
        }
        color: "white"
        radius: 5
        visible: contentColumn.visible
    }

    Column {
        id: contentColumn

        objectName: "progressColumn"
        anchors {
            left: parent.left
            right: parent.right
            margins: 15
            verticalCenter: parent.verticalCenter
        }
        spacing: 5
        visible: !messagePanel.visible

        AppText {
            id: titleText

            objectName: "titleText"
            width: parent.width
            font.pointSize: 22
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        AppText {
            id: messageText

            objectName: "messageText"
            width: parent.width
            font.pointSize: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        ProgressBar {
            id: progressBar

            anchors {
                left: parent.left
                right: parent.right
            }
            height: 20 * Velkit.displayScaleFactor
            minimumValue: 0
            maximumValue: 1
        }

        AppBusyIndicator {
            objectName: "busyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            running: contentColumn.visible
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {}
    }

    ConfirmPanel {
        id: messagePanel

        // Cleared by close(), so the message disappears with the panel at
        // once instead of fading over the next open().
        property bool shown: false
        // The second button sends an error report.
        property bool reporting: false
        // Run by the first button, "Sign in again", when set.
        property var signInAgain: null

        objectName: "messagePanel"
        visible: shown && opacity > 0

        function showInfo(text, informativeText, detailedText) {
            show(StandardIcon.Information, text, informativeText, detailedText);
        }

        function showWarning(text, informativeText, detailedText) {
            show(StandardIcon.Warning, text, informativeText, detailedText);
        }

        function showError(text, informativeText, detailedText, report) {
            show(StandardIcon.Critical, text, informativeText, detailedText, report);
        }

        function show(icon, text, informativeText, detailedText, report) {
            clear();
            button1Text = qsTr("Ok");
            button2Text = report ? qsTr("Report this error to Vexa") : "";
            reporting = !!report;
            // Escape dismisses the message; it never sends a report.
            cancelButton = 1;
            signInAgain = null;
            messagePanel.title = text ? text : " ";
            messagePanel.informativeText = informativeText ? informativeText : " ";
            messagePanel.detailedText = detailedText ? detailedText : "";
            messagePanel.icon = icon === StandardIcon.Information ? "images/information.png"
                              : icon === StandardIcon.Critical ? "images/critical.png"
                              : icon === StandardIcon.Warning ? "images/warning.png"
                              : "";
            shown = true;
            open();
        }

        // Hands a prepared e-mail to the system's mail client. Tokens and
        // passwords in the message are removed first.
        function reportError() {
            var body = ErrorReport.body(informativeText, detailedText, Qt.platform.os,
                                        app.info.version, Velkit.version);
            Qt.openUrlExternally(ErrorReport.mailtoUrl(progressPanel.reportMailbox,
                                                       "Tallyform Service Error Report", body));
        }

        onButtonClicked: {
            var action = index === 1 ? signInAgain : null;
            if (index === 2 && reporting)
                reportError();
            progressPanel.close();
            if (action)
                action();
        }
    }
}
