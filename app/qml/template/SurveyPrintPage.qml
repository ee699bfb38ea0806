import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"
import "CPCL.js" as CPCL

// Prints the record open in the form on the configured label printer, or
// hands a report of it to the e-mail program. A configured device path
// (a bound serial device) takes the place of the Bluetooth link. Lines are
// not logged: they carry the record's data.
Page {
    id: page

    property var xform: null
    readonly property alias printerConfig: printerConfig
    readonly property Printer printer: printerLoader.item
    property Component printerConfigPage: PrinterConfigPage {}

    // The print object is asked for when the job runs, once the printer is up.
    function printSurvey() {
        console.log("Printing...");
        CPCL.printSurvey(xform.formData.toPrintObject());
    }

    function printEmail() {
        var printObject = xform.formData.toPrintObject();
        var urlInfo = Velkit.urlInfo("mailto:");
        urlInfo.queryParameters = {
            body: JSON.stringify(printObject.printFields, undefined, 2),
            subject: printObject.title
        };
        Qt.openUrlExternally(urlInfo.url);
    }

    function printRecord() {
        printer.addPrintJob(printSurvey);
        printer.connect();
    }

    function configurePrinter() {
        printer.disconnect();
        page.Stack.view.push({ item: printerConfigPage, properties: { printer: printer } });
    }

    title: "Print Survey"

    PrinterConfig {
        id: printerConfig
    }

    // The Bluetooth printer is made from its file, so Qt's Bluetooth module
    // is loaded when that printer is first used, not with the program (which
    // compiles this page with the form view).
    Loader {
        id: printerLoader

        function load() {
            if (printerConfig.devicePath > "")
                sourceComponent = filePrinter;
            else
                setSource("PrinterBluetooth.qml", { printerConfig: page.printerConfig });
        }

        Component.onCompleted: load()
        onLoaded: CPCL.setSendLine(item.printLine)
    }

    Connections {
        target: printerConfig

        function onDevicePathChanged() {
            printerLoader.load();
        }
    }

    Component {
        id: filePrinter

        PrinterFile {
            printerConfig: page.printerConfig
        }
    }

    contentItem: ColumnLayout {
        spacing: 5 * Velkit.displayScaleFactor

        Item {
            Layout.fillHeight: true
        }

        ConfirmButton {
            objectName: "printButton"
            Layout.fillWidth: true
            text: "Print"
            enabled: printerConfig.valid

            onClicked: page.printRecord()
        }

        ConfirmButton {
            objectName: "emailButton"
            Layout.fillWidth: true
            text: "Print to Email"

            onClicked: page.printEmail()
        }

        Item {
            Layout.fillHeight: true
        }

        GroupBox {
            Layout.fillWidth: true
            title: "Printer"

            ColumnLayout {
                width: parent.width

                AppText {
                    objectName: "deviceNameText"
                    Layout.fillWidth: true
                    text: printerConfig.deviceName
                    color: "black"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                AppText {
                    objectName: "readyText"
                    Layout.fillWidth: true
                    visible: !!page.printer && page.printer.ready
                    text: "Ready"
                    color: "black"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                ConfirmButton {
                    objectName: "configureButton"
                    Layout.fillWidth: true
                    text: "Configure Printer"

                    onClicked: page.configurePrinter()
                }
            }
        }
    }
}
