import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtMultimedia 5.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../widgets"

// The drawing page of a draw question: a sketch canvas in the form's
// signature pen over the question's picture, or over a photo taken with the
// camera page. Leaving it with something on the canvas writes the drawing
// to filePath and reports it with drawingSaved().
Rectangle {
    id: page

    // The drawing's current file, shown as the background; empty for none.
    property url imageUrl
    // Where the drawing is written when the page is left.
    property string filePath
    property FileFolder imagesFolder
    // The question's label, shown as the header.
    property var label
    // Whether the device has a camera to take a background photo with.
    property bool cameraAvailable: QtMultimedia.availableCameras.length > 0

    readonly property alias sketchCanvas: sketchCanvas
    readonly property alias cameraButton: cameraButton
    readonly property alias headerText: headerText

    signal drawingSaved(string path)

    color: "#D0000000"

    // Writes a drawing that is not empty, then pops the page.
    function close() {
        if (!sketchCanvas.isNull && filePath > "") {
            if (sketchCanvas.save(filePath)) {
                drawingSaved(filePath);
            } else {
                console.error("Unable to save image:", filePath);
            }
        }
        if (parent && parent.pop) {
            parent.pop();
        }
    }

    function takePhoto() {
        xform.popoverStackView.push({
            item: cameraPageComponent,
            properties: { resolution: Qt.size(sketchCanvas.width, sketchCanvas.height) }
        });
    }

    Component.onCompleted: {
        if (imageUrl.toString() > "") {
            sketchCanvas.load(Velkit.resolvedPath(imageUrl));
        }
    }

    ColumnLayout {
        anchors.fill: parent

        RowLayout {
            Layout.fillWidth: true

            ImageButton {
                id: backButton

                objectName: "backButton"
                Layout.preferredWidth: 35 * Velkit.displayScaleFactor
                Layout.preferredHeight: 35 * Velkit.displayScaleFactor
                Layout.alignment: Qt.AlignTop
                source: "../images/back.png"

                onClicked: page.close()
            }

            XFormText {
                id: headerText

                Layout.fillWidth: true
                text: xform.textValue(page.label, xform.textValue(page.label, "", "short"), "long")
                color: "white"
                font.pointSize: 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }

        XFormSketchCanvas {
            id: sketchCanvas

            Layout.fillWidth: true
            Layout.fillHeight: true
            color: xform.style.signatureBackgroundColor
            penColor: xform.style.signaturePenColor
            penWidth: xform.style.signaturePenWidth
        }

        RowLayout {
            Layout.fillWidth: true

            ImageButton {
                id: cameraButton

                objectName: "cameraButton"
                Layout.preferredWidth: 35 * Velkit.displayScaleFactor
                Layout.preferredHeight: 35 * Velkit.displayScaleFactor
                source: "../images/camera.png"
                enabled: page.cameraAvailable

                onClicked: page.takePhoto()
            }

            Item {
                Layout.fillWidth: true
            }

            ImageButton {
                id: clearButton

                objectName: "clearButton"
                Layout.preferredWidth: 40 * Velkit.displayScaleFactor
                Layout.preferredHeight: 40 * Velkit.displayScaleFactor
                source: "../images/clear.png"

                onClicked: sketchCanvas.clear()
            }
        }
    }

    Component {
        id: cameraPageComponent

        XFormCameraCapture {
            imagesFolder: page.imagesFolder
            imagePrefix: "$draw"
            title: xform.textValue(page.label, "", "long")

            onCaptured: sketchCanvas.loadUrl(url)
        }
    }
}
