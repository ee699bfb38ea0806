import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"
import "CPCL.js" as CPCL

// The label printer's type and paper, its Bluetooth address as the user
// types it, and a test print. The address is stored when the page closes.
Page {
    id: page

    property Printer printer: null
    readonly property PrinterConfig printerConfig: printer ? printer.printerConfig : null
    property alias deviceAddressField: deviceAddressField

    // A complete address becomes the printer's; a field emptied of every
    // digit removes it, so no blank mask (":::::") is ever stored.
    function takeAddress() {
        if (!printerConfig)
            return;
        if (deviceAddressField.acceptableInput)
            printerConfig.deviceAddress = deviceAddressField.text;
        else if (deviceAddressField.text.replace(/:/g, "") === "")
            printerConfig.deviceAddress = "";
    }

    function printStart() {
        printer.disconnect();
        printer.addPrintJob(printTest);
        printer.connect();
    }

    function printTest() {
        console.log("Printing Test...");
        CPCL.test();
    }

    title: "Printer Configuration"

    contentItem: ColumnLayout {
        spacing: 5 * Velkit.displayScaleFactor

        Item {
            Layout.fillHeight: true
        }

        GroupBox {
            Layout.fillWidth: true
            title: "Printer Type"

            ColumnLayout {
                width: parent.width

                StyledRadioButton {
                    text: "Zebra (CPCL)"
                    checked: true
                    enabled: false
                }

                AppText {
                    text: "Dots Per Inch"
                    color: "black"
                }

                StyledTextField {
                    objectName: "dpiField"
                    Layout.fillWidth: true
                    enabled: false
                    text: printerConfig ? printerConfig.dpi : ""
                }

                AppText {
                    text: "Paper Width"
                    color: "black"
                }

                StyledTextField {
                    objectName: "widthField"
                    Layout.fillWidth: true
                    enabled: false
                    text: printerConfig ? printerConfig.widthDots : ""
                }
            }
        }

        GroupBox {
            Layout.fillWidth: true
            title: "Device"

            ColumnLayout {
                width: parent.width

                StyledRadioButton {
                    text: "Bluetooth"
                    checked: true
                    enabled: false
                }

                AppText {
                    text: "Address"
                    color: "black"
                }

                TextField {
                    id: deviceAddressField

                    objectName: "deviceAddressField"
                    Layout.fillWidth: true
                    text: printerConfig ? printerConfig.deviceAddress : ""
                    inputMask: ">HH:HH:HH:HH:HH:HH;_"
                    textColor: acceptableInput ? "black" : "red"

                    onEditingFinished: page.takeAddress()
                }

                AppText {
                    objectName: "connectedText"
                    Layout.fillWidth: true
                    visible: !!page.printer && page.printer.ready
                    text: "Connected"
                    color: "black"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
        }

        ConfirmButton {
            objectName: "printSettingsButton"
            Layout.fillWidth: true
            text: "Print Settings"
            enabled: deviceAddressField.acceptableInput

            onClicked: page.printStart()
        }

        Item {
            Layout.fillHeight: true
        }
    }

    Component.onDestruction: {
        if (!printerConfig)
            return;
        takeAddress();
        printerConfig.write();
    }
}
