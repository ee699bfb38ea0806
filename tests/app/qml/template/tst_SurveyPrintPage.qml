import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../../../../app/qml/template/CPCL.js" as CPCL
import "../support"

// The print page and the printer configuration page, printing through a
// printer that writes to a file.
Item {
    id: root

    width: 400
    height: 700

    AppStandIn {
        id: app
    }

    StackView {
        id: stack

        anchors.fill: parent
        delegate: PageViewDelegate {
            duration: 0
        }
    }

    Component {
        id: printPageComponent

        SurveyPrintPage {}
    }

    // The open form as the print page sees it: its data's print object,
    // built anew at each call.
    QtObject {
        id: form

        property int calls: 0
        property var printObject: ({ title: "Tree survey", printFields: [] })
        property QtObject formData: QtObject {
            function toPrintObject() {
                form.calls++;
                return JSON.parse(JSON.stringify(form.printObject));
            }
        }
    }

    TestCase {
        name: "SurveyPrintPage"
        when: windowShown

        property var folder: Velkit.fileFolder(Velkit.temporaryFolder.filePath("print-" + Velkit.createUuidString(2)))

        readonly property var fields: [
            { name: "species", printLabel: "Species", printStyle: { type: "text", skipBlank: "true" },
              printValue: "Oak & Ash", type: "string", value: "Oak & Ash" },
            { name: "tag", printLabel: "Tag", printStyle: {}, printValue: "T-17 ?#", type: "barcode", value: "T-17 ?#" }
        ]

        function initTestCase() {
            verify(folder.makeFolder());
        }

        function init() {
            form.calls = 0;
            form.printObject = { title: "Tree survey", printFields: fields };
            externalUrls.clear();
        }

        function cleanup() {
            stack.clear();
            app.settings.remove("Printer/deviceAddress");
            app.settings.remove("Printer/devicePath");
        }

        function cleanupTestCase() {
            CPCL.setSendLine(CPCL.logLine);
            folder.removeFolder();
        }

        function openPage(devicePath) {
            if (devicePath)
                app.settings.setValue("Printer/devicePath", folder.filePath(devicePath));
            var page = stack.push({ item: printPageComponent, properties: { xform: form }, immediate: true });
            verify(page.printer);
            return page;
        }


        function test_printNeedsAPrinter() {
            var page = openPage();
            var printButton = findChild(page, "printButton");
            verify(!printButton.enabled);
            verify(findChild(page, "emailButton").enabled);
            compare(findChild(page, "deviceNameText").text, "Zebra iMZ220");
            page.printerConfig.deviceAddress = "00:11:22:AA:BB:CC";
            verify(printButton.enabled);
        }

        // The job waits for the device, and the record is read only when it
        // prints; the log holds no record data.
        function test_printWhenTheDeviceOpens() {
            var page = openPage("later/label.txt");
            var printButton = findChild(page, "printButton");
            verify(printButton.enabled);
            consoleLog.clear();
            mouseClick(printButton);
            mouseClick(printButton);
            compare(page.printer.printJobs.length, 2);
            compare(form.calls, 0);
            verify(!findChild(page, "readyText").visible);

            verify(folder.folder("later").makeFolder());
            mouseClick(printButton);
            compare(form.calls, 3);
            compare(page.printer.printJobs, null);
            verify(findChild(page, "readyText").visible);

            var lines = folder.readTextFile("later/label.txt").split("\r");
            compare(lines.filter(function (line) { return line === "Tree survey"; }).length, 3);
            compare(lines.filter(function (line) { return line === "Oak & Ash"; }).length, 3);
            compare(lines[0], "! U1 BEGIN-PAGE");
            compare(lines[lines.length - 1], "");
            consoleLog.messages.forEach(function (message) {
                verify(message.indexOf("Oak") < 0 && message.indexOf("T-17") < 0, message);
            });
            verify(consoleLog.messages.indexOf("debug: Printing...") >= 0, consoleLog.messages.join("\n"));
        }

        function test_email_data() {
            return [
                { tag: "fields", fields: fields },
                { tag: "no printed questions", fields: [] }
            ];
        }

        function test_email(data) {
            form.printObject = { title: "Tree survey & more", printFields: data.fields };
            var page = openPage();
            mouseClick(findChild(page, "emailButton"));
            compare(externalUrls.urls.length, 1);
            var url = externalUrls.urls[0];
            verify(url.indexOf("mailto:?body=") === 0, url);
            verify(url.indexOf("&subject=") > 0, url);
            var query = Velkit.urlInfo(url).queryParameters;
            compare(query.subject, "Tree survey & more");
            compare(query.body, JSON.stringify(data.fields, undefined, 2));
            if (data.fields.length === 0)
                compare(query.body, "[]");
        }

        function test_configurePrinter() {
            var page = openPage();
            mouseClick(findChild(page, "configureButton"));
            var configPage = stack.currentItem;
            compare(configPage.title, "Printer Configuration");
            compare(configPage.printer, page.printer);
            compare(findChild(configPage, "dpiField").text, "203");
            compare(findChild(configPage, "widthField").text, "384");

            var field = configPage.deviceAddressField;
            var printSettings = findChild(configPage, "printSettingsButton");
            verify(!field.acceptableInput);
            verify(!printSettings.enabled);
            field.forceActiveFocus();
            field.text = "0011";
            compare(String(field.textColor), "#ff0000");
            verify(!printSettings.enabled);
            field.text = "001122aabbcc";
            compare(field.text, "00:11:22:AA:BB:CC");
            compare(String(field.textColor), "#000000");
            verify(printSettings.enabled);
            keyClick(Qt.Key_Return);
            compare(page.printerConfig.deviceAddress, "00:11:22:AA:BB:CC");
            verify(findChild(page, "printButton").enabled);

            stack.pop({ immediate: true });
            tryVerify(function () { return app.settings.value("Printer/deviceAddress") === "00:11:22:AA:BB:CC"; });
        }

        // Emptying the address removes the setting; no blank mask is stored.
        function test_clearedAddressRemovesTheSetting() {
            app.settings.setValue("Printer/deviceAddress", "00:11:22:AA:BB:CC");
            var page = openPage();
            mouseClick(findChild(page, "configureButton"));
            var configPage = stack.currentItem;
            var field = configPage.deviceAddressField;
            compare(field.text, "00:11:22:AA:BB:CC");
            field.forceActiveFocus();
            field.selectAll();
            keyClick(Qt.Key_Delete);
            compare(field.text, ":::::");
            stack.pop({ immediate: true });
            tryVerify(function () { return !app.settings.contains("Printer/deviceAddress"); });
            compare(page.printerConfig.deviceAddress, "");
            verify(!findChild(page, "printButton").enabled);
        }

        // A job queued before the configuration page prints before the test page.
        function test_printSettingsPrintsQueuedJobsFirst() {
            var page = openPage("missing/label.txt");
            page.printerConfig.deviceAddress = "00:11:22:AA:BB:CC";
            mouseClick(findChild(page, "printButton"));
            compare(page.printer.printJobs.length, 1);
            mouseClick(findChild(page, "configureButton"));
            var configPage = stack.currentItem;
            verify(folder.folder("missing").makeFolder());
            mouseClick(findChild(configPage, "printSettingsButton"));
            verify(findChild(configPage, "connectedText").visible);
            var text = folder.readTextFile("missing/label.txt");
            verify(text.indexOf("Tree survey") >= 0);
            verify(text.indexOf("Tree survey") < text.indexOf("Printer Test"), text);
            compare(page.printer.printJobs, null);
        }
    }
}
