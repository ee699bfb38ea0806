import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import QtGraphicalEffects 1.0
import QtMultimedia 5.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0
import Terrix.Velkit.Barcodes 1.0

import "../panels"

// The full-window page on which a barcode question reads a code: a title
// bar with the question's label, the scanner view and a side menu of the
// symbologies to look for. The symbologies and the camera are kept in the
// settings from one page to the next. A scanned code is handed on before the
// page closes, so it is never lost with the page.
Rectangle {
    id: page

    property var formElement
    property color accentColor: xform.style.titleBackgroundColor
    property color barTextColor: xform.style.titleTextColor
    property color barBackgroundColor: Velkit.alphaColor(accentColor, 0.9)
    property alias flashActive: cameraControls.flashActive
    readonly property alias scanView: codeScanViewPage
    readonly property alias barcodeMenu: barcodeMenu
    readonly property alias cameraControls: cameraControls
    readonly property alias cameraComboBox: cameraComboBox

    signal codeScanned(string code)

    // Removes the page from the stack view that holds it.
    function close() {
        var stack = page.Stack.view ? page.Stack.view : parent;
        stack.pop();
    }

    color: "#D0000000"

    Component.onCompleted: {
        var hints = app.settings.value("Barcode/decodeHints", BarcodeDecoder.DecodeHintQR_CODE);
        codeScanViewPage.decodeHints = Number(hints) | BarcodeDecoder.DecodeHintTryHarder;
        var deviceId = app.settings.value("Barcode/Camera/deviceId", "");
        if (deviceId > "") {
            codeScanViewPage.camera.deviceId = deviceId;
        }
    }

    Component.onDestruction: {
        app.settings.setValue("Barcode/decodeHints", codeScanViewPage.decodeHints);
        app.settings.setValue("Barcode/Camera/deviceId", codeScanViewPage.camera.deviceId, "");
    }

    Rectangle {
        id: titleBar

        property real buttonHeight: 35 * Velkit.displayScaleFactor

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: columnLayout.height + 5
        color: barBackgroundColor

        ColumnLayout {
            id: columnLayout

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 2
            }

            RowLayout {
                Layout.fillWidth: true

                ImageButton {
                    id: backButton

                    objectName: "backButton"
                    Layout.preferredWidth: titleBar.buttonHeight
                    Layout.preferredHeight: titleBar.buttonHeight
                    source: "../images/back.png"
                    onClicked: close()

                    ColorOverlay {
                        anchors.fill: parent
                        source: backButton.image
                        color: xform.style.titleTextColor
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: formElement ? xform.textValue(formElement.label, "", "long") : ""
                    color: barTextColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    font {
                        pointSize: xform.style.titlePointSize
                        family: xform.style.titleFontFamily
                    }
                }

                XFormMenuButton {
                    Layout.preferredWidth: titleBar.buttonHeight
                    Layout.preferredHeight: titleBar.buttonHeight
                    menuPanel: barcodeMenuPanel
                }
            }
        }
    }

    XFormBarcodeScanView {
        id: codeScanViewPage

        anchors {
            left: parent.left
            right: parent.right
            top: titleBar.bottom
            bottom: cameraComboBox.visible ? cameraComboBox.top : parent.bottom
        }
        flashActive: page.flashActive

        onCodeScanned: {
            page.codeScanned(code);
            page.close();
        }

        XFormCameraControls {
            id: cameraControls

            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                margins: 5 * Velkit.displayScaleFactor
            }
            camera: codeScanViewPage.camera

            onSelectCamera: {
                cameraComboBox.visible = true;
                switchButton.visible = false;
            }
        }
    }

    XFormCameraComboBox {
        id: cameraComboBox

        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        camera: codeScanViewPage.camera

        onActivated: {
            visible = false;
            cameraControls.switchButton.visible = true;
        }
    }

    Torch {
        id: torch

        enabled: flashActive
        power: flashActive ? 100 : 0
    }

    Menu {
        id: barcodeMenu

        MenuItem {
            text: qsTr("Any type")
            checkable: true
            checked: codeScanViewPage.decodeHints === -1
            onTriggered: {
                codeScanViewPage.decodeHints = codeScanViewPage.decodeHints === -1
                        ? (BarcodeDecoder.DecodeHintQR_CODE | BarcodeDecoder.DecodeHintTryHarder) : -1;
            }
        }
    }

    Component {
        id: barcodeTypeItem

        MenuItem {
            property int decodeHint

            checkable: true
            checked: (codeScanViewPage.decodeHints & decodeHint) !== 0
            onTriggered: {
                if ((codeScanViewPage.decodeHints & decodeHint) !== 0) {
                    console.log("Unset decodeHint:", decodeHint);
                    codeScanViewPage.decodeHints = codeScanViewPage.decodeHints & ~decodeHint;
                } else {
                    console.log("Set decodeHint:", decodeHint);
                    codeScanViewPage.decodeHints = codeScanViewPage.decodeHints | decodeHint;
                }
            }
        }
    }

    XFormMenuPanel {
        id: barcodeMenuPanel

        function addBarcodeTypes() {
            var types = [
                ["QR Code", BarcodeDecoder.DecodeHintQR_CODE],
                ["Code 39", BarcodeDecoder.DecodeHintCODE_39],
                ["Code 93", BarcodeDecoder.DecodeHintCODE_93],
                ["Code 128", BarcodeDecoder.DecodeHintCODE_128],
                ["EAN 8", BarcodeDecoder.DecodeHintEAN_8],
                ["EAN 13", BarcodeDecoder.DecodeHintEAN_13],
                ["UPC A", BarcodeDecoder.DecodeHintUPC_A],
                ["UPC E", BarcodeDecoder.DecodeHintUPC_E],
                ["UPC EAN Extension", BarcodeDecoder.DecodeHintUPC_EAN_EXTENSION],
                ["Aztec", BarcodeDecoder.DecodeHintAZTEC],
                ["Codabar", BarcodeDecoder.DecodeHintCODABAR],
                ["Data Matrix", BarcodeDecoder.DecodeHintDATA_MATRIX],
                ["ITF", BarcodeDecoder.DecodeHintITF],
                ["MaxiCode", BarcodeDecoder.DecodeHintMAXICODE],
                ["PDF 417", BarcodeDecoder.DecodeHintPDF_417],
                ["RSS 14", BarcodeDecoder.DecodeHintRSS_14],
                ["RSS Expanded", BarcodeDecoder.DecodeHintRSS_EXPANDED]
            ];
            for (var i = 0; i < types.length; i++) {
                var item = barcodeTypeItem.createObject(barcodeMenu, { "decodeHint": types[i][1], "text": types[i][0] });
                barcodeMenu.insertItem(barcodeMenu.items.length, item);
            }
        }

        title: qsTr("Barcode Types")
        textColor: xform.style.titleTextColor
        backgroundColor: xform.style.titleBackgroundColor
        fontFamily: xform.style.menuFontFamily
        menu: barcodeMenu

        Component.onCompleted: addBarcodeTypes()
    }
}
