import QtQuick 2.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../media"
import "../media/XFormCamera.js" as CameraRules
import "../media/XFormMediaNames.js" as MediaNames

// The signature question: a framed sketch canvas and a clear button. Nothing
// is written while the user signs: when the record is saved the form view
// asks storeValue(), which writes the drawing as <prefix>_<32 hex>.jpg (or
// back into the file it was loaded from) and returns the name to store.
Rectangle {
    id: signatureControl

    property var binding
    property var mediatype
    property var formData
    property var formElement
    property var calculatedValue
    property FileFolder imagesFolder: xform.attachmentsFolder
    property alias imagePath: imageFileInfo.filePath
    property url imageUrl
    property string imagePrefix: "Signature"
    readonly property bool relevant: parent ? !!parent.relevant : true

    readonly property alias sketchCanvas: sketchCanvas
    readonly property alias clearButton: clearButton

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: xform.style.signatureHeight
    border.width: 1
    border.color: xform.style.signatureBorderColor

    function zeroPad(num, places) {
        return CameraRules.zeroPad(num, places);
    }

    // The file name to store, or undefined with nothing written: for an
    // irrelevant question, for an empty canvas (a cleared signature also empties the stored value; its
    // file stays), or when the drawing could not be written.
    function storeValue() {
        if (!relevant) {
            return undefined;
        }
        if (sketchCanvas.isNull) {
            console.log("Null sketch:", imagePrefix);
            if (imagePath > "") {
                formData.setValue(binding, undefined);
            }
            return undefined;
        }
        if (imageFileInfo.exists && sketchCanvas.strokes === null) {
            // Only the stored picture is shown: the file holds it already
            // (written again, it would lose to each JPEG encoding, or to a
            // picture not read back yet).
            return imageFileInfo.fileName;
        }
        if (!imageFileInfo.exists) {
            imagePath = imagesFolder.filePath(imagePrefix + "_" + Velkit.createUuidString(2) + ".jpg");
        }
        console.log("store signature:", imagePath);
        if (!sketchCanvas.save(imagePath)) {
            console.error("Unable to save image:", imagePath);
            return undefined;
        }
        imageFileInfo.refresh();
        return imageFileInfo.fileName;
    }

    function setValue(value) {
        if (value > "") {
            console.log("signature-setValue", value);
            imagePath = imagesFolder.filePath(value);
            imageUrl = imagesFolder.fileUrl(value);
            sketchCanvas.load(imagePath);
        }
        formData.setValue(binding, value);
    }

    function updateValue() {
        console.log("upload-updateValue", imageFileInfo.fileName);
        formData.setValue(binding, imageFileInfo.fileName);
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    Component.onCompleted: {
        if (binding && binding["@nodeset"] !== undefined) {
            imagePrefix = MediaNames.prefix(binding["@nodeset"]);
        }
        console.log("signature prefix:", imagePrefix);
    }

    FileInfo {
        id: imageFileInfo
    }

    XFormSketchCanvas {
        id: sketchCanvas

        anchors {
            fill: parent
            margins: 1
        }
        color: xform.style.signatureBackgroundColor
        penColor: xform.style.signaturePenColor
        penWidth: xform.style.signaturePenWidth

        ImageButton {
            id: clearButton

            objectName: "clearButton"
            anchors {
                right: parent.right
                verticalCenter: parent.verticalCenter
            }
            width: 40 * Velkit.displayScaleFactor
            height: width
            source: "../images/clear.png"
            glowColor: "transparent"
            hoverColor: "transparent"
            pressedColor: "transparent"

            onClicked: sketchCanvas.clear()
        }
    }
}
