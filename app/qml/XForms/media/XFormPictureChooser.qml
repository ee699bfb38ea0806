import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// Lets a media question take an existing picture: open() shows the system's
// file dialog, or (on Android) a page of the JPEG files of the remembered
// pictures folder. An accepted picture is copied into outputFolder as
// prefix-<32 hex>.<extension> before accepted() is emitted, so pictureUrl
// names the copy when the user's handler runs; the chosen file is never
// changed. A copy that fails emits nothing and leaves pictureUrl alone.
Item {
    id: pictureChooser

    property string title: qsTr("Pictures")
    property FileFolder outputFolder
    property string outputPrefix: "image"
    property bool copyToOutputFolder: true
    property bool useFileDialog: Qt.platform.os !== "android"
    property url pictureUrl

    // The user's pictures folder: where the dialog opens, even before the
    // folder was ever made.
    readonly property string standardPicturesFolder:
        Velkit.standardPaths.writableLocation(StandardPaths.PicturesLocation)

    signal accepted()
    signal rejected()

    QtObject {
        id: internal

        property var uiComponent: null
    }

    // A file dialog set up for pictures, not yet shown.
    function fileDialog() {
        return fileDialogComponent.createObject(pictureChooser.parent);
    }

    function open() {
        if (useFileDialog) {
            internal.uiComponent = fileDialog();
            internal.uiComponent.open();
            // The system's dialog is made by open() and takes the current
            // folder as it starts: the pictures folder is given again after.
            internal.uiComponent.folder = internal.uiComponent.picturesFolderUrl;
        } else {
            xform.popoverStackView.push(pictureChooserComponent);
        }
    }

    function close() {
        if (internal.uiComponent) {
            internal.uiComponent.close();
            internal.uiComponent = null;
        }
    }

    // The extension of the copy: what follows "&ext=" in the suffix (a
    // photo-library reference names its type so), else the suffix.
    function extensionOf(suffix) {
        var match = /&ext=(.+)/.exec(suffix);
        return match ? match[1] : suffix;
    }

    // Takes the chosen picture: copies it when asked to and reports it.
    function choose(url) {
        internal.uiComponent = null;
        var localPath = Velkit.urlInfo(url).localFile;
        var extension = extensionOf(Velkit.fileInfo(localPath).suffix);
        var chosenUrl = url;
        var libraryUrl = Velkit.urlInfo(localPath);
        if (libraryUrl.scheme === "assets-library") {
            chosenUrl = libraryUrl.url;
        }
        if (!copyToOutputFolder) {
            pictureUrl = chosenUrl;
            accepted();
            return;
        }

        var name = outputPrefix + "-" + Velkit.createUuidString(2) + "." + extension;
        var target = outputFolder.fileInfo(name);
        outputFolder.removeFile(name);
        if (!outputFolder.copyFile(localPath, target.filePath) || !outputFolder.fileExists(name)) {
            console.error("Unable to copy picture:", localPath, "to", target.filePath);
            return;
        }
        pictureUrl = outputFolder.fileUrl(name);
        accepted();
    }

    onRejected: internal.uiComponent = null

    Component {
        id: fileDialogComponent

        FileDialog {
            readonly property url picturesFolderUrl: Qt.platform.os === "ios"
                                                     ? "file:assets-library://"
                                                     : Velkit.resolvedPathUrl(pictureChooser.standardPicturesFolder)

            title: pictureChooser.title
            folder: picturesFolderUrl
            selectMultiple: false
            // Pictures first: the dialog starts on the first filter.
            nameFilters: [qsTr("Images (*.jpg *.jpeg *.png *.tif *.tiff *.bmp *.gif)"), qsTr("All files (*)")]

            onAccepted: pictureChooser.choose(fileUrl)
            onRejected: pictureChooser.rejected()
        }
    }

    Component {
        id: pictureChooserComponent

        XFormPictureChooserPage {
            chooser: pictureChooser
        }
    }
}
