import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0

// Lets the user pick one image from a folder of thumbnails, starting in the
// pictures folder, with the parent folder and the sub-folders listed after
// the images. The caller waits for accepted() and reads imagePath and
// imageUrl.
Dialog {
    id: imageChooserDialog

    property bool showFolders: true
    property var filter: ["*.jpg", "*.png"]
    property string imagePath
    property url imageUrl

    readonly property bool fullScreen: Qt.platform.os === "android"
    readonly property real sizeRatio: fullScreen ? 0.98 : 0.9
    readonly property bool osFrame: modality === Qt.ApplicationModal || Qt.platform.os === "android"
                                    || Qt.platform.os === "ios"

    title: qsTr("Images")
    standardButtons: StandardButton.Ok | StandardButton.Cancel
    // A dialog is no item: "parent" is the item the QML context offers, if any.
    width: typeof parent !== "undefined" && parent ? parent.width * sizeRatio : 600
    height: typeof parent !== "undefined" && parent ? parent.height * sizeRatio : 400

    onVisibilityChanged: {
        if (visible)
            internal.refresh();
    }

    QtObject {
        id: internal

        // The grid's entries, each { kind, name } with kind "image", "parent"
        // or "folder". Keeping the kind apart from the name means a file
        // named "~x.png" is still an image.
        property var entries: []

        function sameEntries(a, b) {
            if (a.length !== b.length)
                return false;
            for (var i = 0; i < a.length; i++) {
                if (a[i].kind !== b[i].kind || a[i].name !== b[i].name)
                    return false;
            }
            return true;
        }

        function refresh() {
            var fileNames = folder.fileNames(imageChooserDialog.filter);
            imageChooserDialog.standardButtons = fileNames.length > 0
                    ? StandardButton.Ok | StandardButton.Cancel : StandardButton.Cancel;
            var list = fileNames.map(function (name) { return { kind: "image", name: name }; });
            if (imageChooserDialog.showFolders) {
                list.push({ kind: "parent", name: "" });
                folder.folderNames().forEach(function (name) { list.push({ kind: "folder", name: name }); });
            }
            // An unchanged list keeps the user's current cell.
            if (sameEntries(list, entries))
                return;
            entries = list;
            grid.currentIndex = list.length > 0 ? 0 : -1;
            if (list.length > 0)
                select(list[0]);
        }

        function select(entry) {
            if (entry.kind !== "image") {
                imageChooserDialog.standardButtons = StandardButton.Cancel;
                return;
            }
            imageChooserDialog.standardButtons = StandardButton.Ok | StandardButton.Cancel;
            imageChooserDialog.imagePath = folder.filePath(entry.name);
            imageChooserDialog.imageUrl = folder.fileUrl(entry.name);
        }

        // A failed move (the folder vanished, or the root has no parent)
        // leaves the path, and so the grid, as it was.
        function activate(entry) {
            if (entry.kind === "image")
                imageChooserDialog.click(StandardButton.Ok);
            else if (entry.kind === "parent")
                folder.cdUp();
            else
                folder.cd(entry.name);
        }
    }

    FileFolder {
        id: folder

        path: Velkit.standardPaths.writableLocation(StandardPaths.PicturesLocation)

        // The first path is listed when the dialog is shown; later ones are
        // the user's moves.
        onPathChanged: {
            if (imageChooserDialog.visible)
                internal.refresh();
        }
    }

    Item {
        // Cancels the wrapper's content margins on three sides.
        x: -12
        y: -12
        width: parent ? parent.width + 24 : 0
        height: imageChooserDialog.height

        GridView {
            id: grid

            objectName: "imageGrid"
            anchors {
                fill: parent
                leftMargin: 10
                rightMargin: 10
                topMargin: 10
                bottomMargin: 50
            }
            clip: true
            focus: true
            model: internal.entries
            cellWidth: 130 * Velkit.displayScaleFactor
            cellHeight: cellWidth * 1.12

            highlight: Rectangle {
                color: "lightsteelblue"
                radius: 5
            }

            onCurrentIndexChanged: {
                if (currentIndex >= 0 && currentIndex < internal.entries.length)
                    internal.select(internal.entries[currentIndex]);
            }

            delegate: Item {
                readonly property bool isImage: modelData.kind === "image"

                width: grid.cellWidth
                height: grid.cellHeight

                Rectangle {
                    id: frame

                    x: 5
                    y: 5
                    width: parent.width - 10
                    height: width
                    color: "transparent"
                    border.color: "lightgrey"
                    border.width: isImage ? 1 : 0

                    Image {
                        anchors {
                            fill: parent
                            margins: 2
                        }
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        // Thumbnails only: a camera picture is decoded at the cell's size.
                        sourceSize.width: width
                        sourceSize.height: height
                        source: isImage ? folder.fileUrl(modelData.name)
                                        : modelData.kind === "parent" ? "images/folder_open-arrow_up.png"
                                                                      : "images/folder_open.png"
                    }
                }

                Text {
                    anchors {
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                        margins: 5
                    }
                    text: modelData.name
                    visible: text.length > 0
                    color: "black"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pointSize: 12
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 10
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                MouseArea {
                    anchors.fill: parent

                    onClicked: grid.currentIndex = index
                    onDoubleClicked: {
                        grid.currentIndex = index;
                        internal.activate(modelData);
                    }
                }
            }
        }
    }
}
