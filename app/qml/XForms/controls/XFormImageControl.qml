import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "../media"
import "../media/XFormMediaNames.js" as MediaNames

// The draw question: its drawing, or a "Draw" button while there is none.
// Either opens the drawing page; a drawing left there is written into the
// question's file (a new <prefix>_<32 hex>.jpg the first time) and its
// name stored.
Item {
    id: imageControl

    property var binding
    property var mediatype
    property var formData
    property var formElement
    property var calculatedValue
    property FileFolder imagesFolder: xform.attachmentsFolder
    property alias imagePath: imageFileInfo.filePath
    property url imageUrl
    property string imagePrefix: "Image"
    readonly property bool relevant: parent ? !!parent.relevant : true
    // Whether the file the value names exists: the picture shows, else the
    // "Draw" button.
    property bool pictureExists: false

    readonly property alias drawButton: drawButton
    readonly property alias picture: picture

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: column.height

    function setValue(value) {
        if (value > "") {
            console.log("upload-setValue", value);
            imagePath = imagesFolder.filePath(value);
            imageUrl = imagesFolder.fileUrl(value);
        } else {
            imagePath = "";
            imageUrl = "";
        }
        refreshPicture();
        formData.setValue(binding, value);
    }

    function updateValue() {
        console.log("upload-updateValue", imageFileInfo.fileName);
        formData.setValue(binding, imageFileInfo.fileName);
    }

    function refreshPicture() {
        imageFileInfo.refresh();
        pictureExists = imageUrl.toString() > "" && imageFileInfo.exists;
        var url = imageUrl;
        picture.source = "";
        picture.source = pictureExists ? url : "";
    }

    // Opens the drawing page over the question's drawing.
    function captureImage() {
        imageFileInfo.refresh();
        var target = imageFileInfo.exists
                ? imagePath : imagesFolder.filePath(imagePrefix + "_" + Velkit.createUuidString(2) + ".jpg");
        xform.popoverStackView.push({
            item: imageCaptureComponent,
            properties: {
                imageUrl: pictureExists ? imageUrl : "",
                imagesFolder: imagesFolder,
                filePath: target,
                label: formElement ? formElement.label : undefined
            }
        });
    }

    function takeDrawing(path) {
        imagePath = path;
        imageUrl = imagesFolder.fileUrl(imageFileInfo.fileName);
        refreshPicture();
        updateValue();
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
        console.log("image prefix:", imagePrefix);
    }

    FileInfo {
        id: imageFileInfo
    }

    Component {
        id: imageCaptureComponent

        XFormImageCapture {
            onDrawingSaved: imageControl.takeDrawing(path)
        }
    }

    ColumnLayout {
        id: column

        width: parent.width

        Image {
            id: picture

            Layout.fillWidth: true
            Layout.preferredHeight: 150 * Velkit.displayScaleFactor
            visible: imageControl.pictureExists
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            verticalAlignment: Image.AlignVCenter
            cache: false
            sourceSize.width: width
            sourceSize.height: 150 * Velkit.displayScaleFactor

            MouseArea {
                anchors.fill: parent
                onClicked: imageControl.captureImage()
            }
        }

        Button {
            id: drawButton

            objectName: "drawButton"
            Layout.alignment: Qt.AlignHCenter
            visible: !imageControl.pictureExists
            text: qsTr("Draw")

            onClicked: imageControl.captureImage()
        }
    }
}
