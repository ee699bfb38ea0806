import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../support"

Item {
    id: root

    width: 400
    height: 600

    AppStandIn {
        id: app
    }

    Button {
        id: pageButton

        property int clicks: 0

        x: 5
        y: 5
        text: "Below"
        onClicked: clicks++
    }

    ProgressPanel {
        id: progressPanel

        title: "Downloading"
        message: "Survey 1 of 2"
    }

    TestCase {
        name: "ProgressPanel"
        when: windowShown

        property var messagePanel: findChild(progressPanel, "messagePanel")

        function init() {
            progressPanel.close();
            externalUrls.clear();
            pageButton.clicks = 0;
        }

        function part(name) {
            var item = findChild(progressPanel, name);
            verify(item, name);
            return item;
        }

        function clickButton(index) {
            var button = findChild(messagePanel, "button" + index);
            verify(button.visible, "button" + index + " visible");
            mouseClick(button, button.width / 2, button.height / 2);
        }

        function showsMessage() {
            tryCompare(messagePanel, "opacity", 1, 500);
            verify(!part("progressColumn").visible);
        }

        function iconFile() {
            var icon = String(messagePanel.icon);
            return icon.substring(icon.lastIndexOf("/") + 1);
        }

        function test_openShowsProgress() {
            progressPanel.progressBar.value = 0.7;
            progressPanel.open();
            verify(progressPanel.visible);
            compare(progressPanel.progressBar.value, 0);
            compare(progressPanel.progressBar.maximumValue, 1);
            compare(progressPanel.title, "Downloading");
            compare(progressPanel.message, "Survey 1 of 2");
            verify(part("progressColumn").visible);
            verify(part("busyIndicator").running);
            compare(part("titleText").font.pointSize, 22);
            compare(part("titleText").font.family, app.fontFamily);
            compare(progressPanel.z, 99999);

            mouseClick(pageButton, 10, 10);
            compare(pageButton.clicks, 0);
            progressPanel.close();
            verify(!progressPanel.visible);
        }

        function test_closeSuccess() {
            progressPanel.open();
            progressPanel.closeSuccess("Survey downloaded");
            showsMessage();
            verify(progressPanel.visible);
            compare(iconFile(), "information.png");
            compare(messagePanel.title, "Survey downloaded");
            compare(messagePanel.informativeText, " ");
            compare(messagePanel.detailedText, "");
            compare(messagePanel.button1Text, "Ok");
            compare(messagePanel.button2Text, "");
            tryCompare(findChild(messagePanel, "iconImage"), "status", Image.Ready);
            clickButton(1);
            verify(!progressPanel.visible);
            compare(externalUrls.urls, []);
        }

        function test_closeWarning_data() {
            return [
                { tag: "array", warnings: ["First", "Second"], details: "First\nSecond\n" },
                { tag: "object", warnings: { layer: "points", count: 2 },
                  details: "{\n  \"layer\": \"points\",\n  \"count\": 2\n}" },
                { tag: "none", warnings: undefined, details: "" }
            ];
        }

        function test_closeWarning(data) {
            progressPanel.open();
            progressPanel.closeWarning("Downloaded with warnings", data.warnings);
            showsMessage();
            compare(iconFile(), "warning.png");
            compare(messagePanel.title, "Downloaded with warnings");
            compare(messagePanel.informativeText, " ");
            compare(messagePanel.detailedText, data.details);
        }

        function test_closeErrorWithoutReport() {
            progressPanel.open();
            progressPanel.closeError("Download failed", "The item is not shared", "HTTP 403");
            showsMessage();
            compare(iconFile(), "critical.png");
            compare(messagePanel.title, "Download failed");
            compare(messagePanel.informativeText, "The item is not shared");
            compare(messagePanel.detailedText, "HTTP 403");
            verify(!findChild(messagePanel, "button2").visible);
            clickButton(1);
            verify(!progressPanel.visible);
            compare(externalUrls.urls, []);
        }

        // A sign-in the portal no longer takes: the first button signs in
        // again, the second only closes, and neither sends a report.
        function test_closeErrorOffersSignInAgain() {
            var signIns = 0;
            function signInAgain() { signIns++; }
            progressPanel.open();
            progressPanel.closeError("Download failed", "Invalid token.", "", false, signInAgain);
            showsMessage();
            compare(messagePanel.button1Text, "Sign in again");
            compare(messagePanel.button2Text, "Ok");
            clickButton(2);
            verify(!progressPanel.visible);
            compare(signIns, 0);
            compare(externalUrls.urls, []);

            progressPanel.open();
            progressPanel.closeError("Download failed", "Invalid token.", "", false, signInAgain);
            showsMessage();
            clickButton(1);
            verify(!progressPanel.visible);
            compare(signIns, 1);

            // The next message offers no sign-in of its own.
            progressPanel.open();
            progressPanel.closeError("Download failed", "Not shared", "");
            showsMessage();
            compare(messagePanel.button1Text, "Ok");
            clickButton(1);
            compare(signIns, 1);
        }

        // The report button hands a prepared e-mail to the system (recorded
        // here, never opened) and closes the panel. Secrets in the message
        // never reach the e-mail.
        function test_errorReportEmail() {
            progressPanel.open();
            progressPanel.closeError("Download failed", "Error 498: Invalid token",
                                     "GET https://portal.example/sharing/rest/content/items/abc?f=json&token=SECRET123\n"
                                     + "{\"access_token\": \"SECRET456\", \"password\": \"hunter2\"}",
                                     true);
            showsMessage();
            compare(messagePanel.button2Text, "Report this error to Vexa");
            clickButton(2);
            verify(!progressPanel.visible);
            compare(externalUrls.urls.length, 1);

            var url = externalUrls.urls[0];
            compare(url.indexOf("mailto:tallyform-support@vexa.example?"), 0);
            var query = {};
            url.substring(url.indexOf("?") + 1).split("&").forEach(function (pair) {
                var parts = pair.split("=");
                query[parts[0]] = decodeURIComponent(parts[1]);
            });
            compare(query.subject, "Tallyform Service Error Report");
            compare(query.body,
                    "Error Report Details:\nError 498: Invalid token\n\n"
                    + "GET https://portal.example/sharing/rest/content/items/abc?f=json&token=[removed]\n"
                    + "{\"access_token\": \"[removed]\", \"password\": \"[removed]\"}"
                    + "\n\nOperating System: " + Qt.platform.os
                    + "\nApplication Version: 1.10.25"
                    + "\nFramework version: " + Velkit.version
                    + "\n\n[Please add any further comments here]");
            verify(url.indexOf("SECRET") < 0 && url.indexOf("hunter2") < 0);
        }

        function test_closeHidesMessageToo() {
            progressPanel.open();
            progressPanel.closeError("Download failed", "", "", true);
            showsMessage();
            compare(messagePanel.informativeText, " ");
            progressPanel.close();
            verify(!progressPanel.visible);
            progressPanel.open();
            verify(part("progressColumn").visible);
            verify(!messagePanel.visible);
        }
    }
}
