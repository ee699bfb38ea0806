import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import QtMultimedia 5.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../media"
import "../panels"
import "../widgets"
import "../media/XFormMediaNames.js" as MediaNames

// The image question: takes a photo on the camera page or picks a picture,
// keeps it in the attachments folder at most captureResolution wide, shows
// it, turns it, renames it and deletes it. The record holds the file's name.
Item {
    id: uploadControl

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
    readonly property int buttonSize: 35 * Velkit.displayScaleFactor
    // Whether the device has a camera to take photos with.
    property bool cameraAvailable: QtMultimedia.availableCameras.length > 0
    readonly property bool hasPicture: imageUrl.toString() > ""

    readonly property alias imageFileInfo: imageFileInfo
    readonly property alias imagePreview: imagePreview
    readonly property alias imageFileNameTextInput: imageFileNameTextInput
    readonly property alias pictureChooser: pictureChooser
    readonly property alias cameraButton: cameraButton
    readonly property alias folderButton: folderButton
    readonly property alias rotateLeftButton: rotateLeftButton
    readonly property alias rotateRightButton: rotateRightButton
    readonly property alias deleteButton: deleteButton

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
        formData.setValue(binding, value);
    }

    function updateValue() {
        console.log("upload-updateValue", imageFileInfo.fileName);
        formData.setValue(binding, imageFileInfo.fileName);
    }

    // The photo the camera page saved.
    function takePhoto(path, url) {
        resizeImage(path);
        imagePath = path;
        imageUrl = url;
        imagePreview.refresh();
        updateValue();
    }

    // The copy the picture chooser made.
    function takePicture(url) {
        var path = Velkit.resolvedPath(url);
        resizeImage(path);
        imagePath = path;
        imageUrl = url;
        imagePreview.refresh();
        updateValue();
    }

    // Lets the owner write a read-only picture before it is changed. The
    // owner's bit is checked too: for the superuser the user's write flag
    // is always set.
    function makeWritable(info, path) {
        var writable = FileInfo.WriteUser | FileInfo.WriteOwner;
        if ((info.permissions & writable) !== writable) {
            console.log("File is read-only. Setting write permission:", path);
            info.permissions = info.permissions | writable;
        }
    }

    // Shrinks the picture to the capture resolution's width. The pixels are
    // turned upright first and the photo keeps its EXIF tags.
    function resizeImage(path) {
        var limit = Number(xform.captureResolution);
        if (!(limit > 0)) {
            console.log("No image resize:", xform.captureResolution);
            return;
        }
        var info = Velkit.fileInfo(path);
        if (!info.exists) {
            console.error("Image not found:", path);
            return;
        }
        makeWritable(info, path);
        var size = imageObject.uprightSize(path);
        if (!(size.width > 0)) {
            console.error("Unable to load image:", path);
            return;
        }
        if (size.width <= limit) {
            console.log("No resize required:", size.width, "<=", limit);
            return;
        }
        console.log("Rescaling image:", size.width, "x", size.height, "size:", info.size);
        if (!imageObject.loadUpright(path, limit)) {
            console.error("Unable to load image:", path);
            return;
        }
        saveImage(path, info, "Scaled image:");
    }

    // Turns the picture by angle degrees, clockwise for positive angles.
    function rotateImage(path, angle) {
        var info = Velkit.fileInfo(path);
        if (!info.exists) {
            console.error("Image not found:", path);
            return;
        }
        makeWritable(info, path);
        if (!imageObject.loadUpright(path)) {
            console.error("Unable to load image:", path);
            return;
        }
        console.log("Rotating image:", angle, imageObject.width, "x", imageObject.height, "size:", info.size);
        imageObject.rotate(angle);
        saveImage(path, info, "Rotated image:");
    }

    function saveImage(path, info, doneText) {
        var width = imageObject.width;
        var height = imageObject.height;
        var saved = imageObject.save(path);
        imageObject.clear();
        if (!saved) {
            console.error("Unable to save image:", path);
            return;
        }
        info.refresh();
        console.log(doneText, width, "x", height, "size:", info.size);
    }

    function confirmDelete() {
        var fileName = imagesFolder.fileInfo(imagePath).fileName;
        var panel = confirmPanel.createObject(app, {
            "title": qsTr("Confirm Image Delete"),
            "question": qsTr("Are you sure you want to delete %1?").arg(fileName),
            "iconColor": "#a9d04d"
        });
        panel.visibleChanged.connect(function () {
            if (!panel.visible) {
                panel.destroy();
            }
        });
        panel.show(deleteImage);
        return panel;
    }

    function deleteImage() {
        imagesFolder.removeFile(imagePath);
        setValue(null);
    }

    // The name field gained the focus: the user edits the name before its
    // last dot.
    function beginRename() {
        var parts = MediaNames.splitName(imageFileNameTextInput.text);
        imageFileNameTextInput.oldFileName = imageFileNameTextInput.text;
        imageFileNameTextInput.fileExtension = parts.extension;
        imageFileNameTextInput.text = parts.base;
    }

    // The name field lost the focus: renames the file to the edited name. A
    // refused name (empty, or one leaving the folder) or a failed rename
    // shows the old name in red.
    function endRename() {
        var field = imageFileNameTextInput;
        var oldFileName = field.oldFileName;
        var newFileName = MediaNames.editedName(field.text, field.fileExtension);
        console.log("Renaming: ", imagesFolder.path, oldFileName, newFileName);
        field.text = Qt.binding(function () { return imageFileInfo.fileName; });
        if (newFileName === oldFileName) {
            return;
        }
        if (newFileName === "" || !imagesFolder.renameFile(oldFileName, newFileName)) {
            field.color = "red";
            return;
        }
        console.log("Rename successful!!", imagesFolder.fileUrl(newFileName));
        imagePath = imagesFolder.filePath(newFileName);
        imageUrl = imagesFolder.fileUrl(newFileName);
        updateValue();
        field.color = xform.style.textColor;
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
        console.log("upload prefix:", imagePrefix);
    }

    FileInfo {
        id: imageFileInfo
    }

    ImageObject {
        id: imageObject
    }

    XFormPictureChooser {
        id: pictureChooser

        parent: xform.popoverStackView
        outputFolder: uploadControl.imagesFolder
        outputPrefix: uploadControl.imagePrefix

        onAccepted: uploadControl.takePicture(pictureUrl)
    }

    Component {
        id: cameraPage

        XFormCameraCapture {
            imagesFolder: uploadControl.imagesFolder
            imagePrefix: uploadControl.imagePrefix
            makerNote: JSON.stringify({ "nodeset": uploadControl.binding["@nodeset"] })
            title: xform.textValue(uploadControl.formElement ? uploadControl.formElement.label : undefined, "", "long")

            onCaptured: uploadControl.takePhoto(path, url)
        }
    }

    Component {
        id: confirmPanel

        XFormConfirmPanel {
            fontFamily: xform.style.fontFamily
        }
    }

    ColumnLayout {
        id: column

        width: parent.width

        RowLayout {
            Layout.fillWidth: true
            spacing: uploadControl.buttonSize / 2

            Item {
                Layout.fillWidth: true
            }

            XFormImageButton {
                id: cameraButton

                objectName: "cameraButton"
                Layout.preferredWidth: uploadControl.buttonSize
                Layout.preferredHeight: uploadControl.buttonSize
                source: "../images/camera.png"
                enabled: uploadControl.cameraAvailable

                onClicked: xform.popoverStackView.push(cameraPage)
            }

            XFormImageButton {
                id: folderButton

                objectName: "folderButton"
                Layout.preferredWidth: uploadControl.buttonSize
                Layout.preferredHeight: uploadControl.buttonSize
                source: "../images/folder_open-picture.png"

                onClicked: pictureChooser.open()
            }

            XFormImageButton {
                id: rotateLeftButton

                objectName: "rotateLeftButton"
                Layout.preferredWidth: uploadControl.buttonSize
                Layout.preferredHeight: uploadControl.buttonSize
                visible: uploadControl.hasPicture
                source: "../images/rotate_left.png"

                onClicked: {
                    uploadControl.rotateImage(uploadControl.imagePath, -90);
                    imagePreview.refresh();
                }
            }

            XFormImageButton {
                id: rotateRightButton

                objectName: "rotateRightButton"
                Layout.preferredWidth: uploadControl.buttonSize
                Layout.preferredHeight: uploadControl.buttonSize
                visible: uploadControl.hasPicture
                source: "../images/rotate_right.png"

                onClicked: {
                    uploadControl.rotateImage(uploadControl.imagePath, 90);
                    imagePreview.refresh();
                }
            }

            XFormImageButton {
                id: deleteButton

                objectName: "deleteButton"
                Layout.preferredWidth: uploadControl.buttonSize
                Layout.preferredHeight: uploadControl.buttonSize
                visible: uploadControl.hasPicture
                source: "../images/clear.png"

                onClicked: uploadControl.confirmDelete()
            }

            Item {
                Layout.fillWidth: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 150 * Velkit.displayScaleFactor
            visible: uploadControl.hasPicture
            color: "transparent"
            border.color: "darkgrey"
            border.width: 1

            Image {
                id: imagePreview

                function refresh() {
                    var url = uploadControl.imageUrl;
                    source = "";
                    source = url;
                }

                anchors {
                    fill: parent
                    margins: 1
                }
                source: uploadControl.imageUrl
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                autoTransform: true
                smooth: false
                cache: false
                asynchronous: true
                sourceSize.width: width
                sourceSize.height: 150 * Velkit.displayScaleFactor
            }

            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                    margins: 1
                }
                height: 25 * Velkit.displayScaleFactor
                color: imageFileNameTextInput.activeFocus ? "#FFFFFF" : "#88FFFFFF"

                TextInput {
                    id: imageFileNameTextInput

                    property string fileExtension: ""
                    property string oldFileName: ""

                    objectName: "imageFileNameTextInput"
                    anchors {
                        fill: parent
                        leftMargin: 10 * Velkit.displayScaleFactor
                        rightMargin: 10 * Velkit.displayScaleFactor
                    }
                    verticalAlignment: TextInput.AlignVCenter
                    text: imageFileInfo.fileName
                    font.pixelSize: Math.floor(parent.height / 2)
                    color: xform.style.textColor
                    wrapMode: TextInput.Wrap

                    onEditingFinished: {
                        console.log("Editing done!", text, fileExtension);
                        focus = false;
                        cursorVisible = false;
                    }

                    onActiveFocusChanged: {
                        if (activeFocus) {
                            uploadControl.beginRename();
                        } else {
                            uploadControl.endRename();
                            Qt.inputMethod.hide();
                        }
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: "#99ffffff"
                        visible: parent.activeFocus
                        z: -1
                    }
                }
            }
        }
    }
}
