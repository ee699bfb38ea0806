import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import QtQuick.Dialogs 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Controls"

// The folders in which the program looks for offline maps, separated by ";".
// The list is committed when the tab's content is destroyed; an empty list
// stands for the default folder, which is never stored.
Item {
    id: mapTab

    function openFolderDialog() {
        var folder = Velkit.fileFolder(mapLibraryTextField.text.split(";")[0]);
        console.log("library:", folder.url);
        mapLibraryDialog.folder = folder.url;
        mapLibraryDialog.open();
    }

    // Adds the "Maps" folder of a mounted volume to the list.
    function addVolume(index) {
        var volume = storageInfo.mountedVolumes[index];
        if (!volume)
            return;

        var text = mapLibraryTextField.text;
        if (text.trim() > "")
            text += ";";
        mapLibraryTextField.text = text + volume.folder.filePath("Maps");
    }

    function volumeNames() {
        var names = [];
        var volumes = storageInfo.mountedVolumes;
        for (var i = 0; i < volumes.length; i++)
            names.push(volumes[i].displayName);
        return names;
    }

    Component.onDestruction: {
        var paths = mapLibraryTextField.text.trim();
        if (!paths)
            paths = app.kDefaultMapLibraryPath;
        app.mapLibraryPaths = paths;
        app.settings.setValue("mapLibraryPaths", paths, app.kDefaultMapLibraryPath);
    }

    StorageInfo {
        id: storageInfo
    }

    GroupBox {
        anchors {
            fill: parent
            margins: 5 * Velkit.displayScaleFactor
            topMargin: 15 * Velkit.displayScaleFactor
        }

        Column {
            anchors {
                left: parent.left
                right: parent.right
            }
            spacing: 5 * Velkit.displayScaleFactor

            AppText {
                objectName: "mapLibraryLabel"
                width: parent.width
                color: app.textColor
                text: qsTr("Map Library Folder")

                // The only way to the volume chooser.
                MouseArea {
                    anchors.fill: parent
                    onPressAndHold: storageComboBox.visible = !storageComboBox.visible
                }
            }

            RowLayout {
                width: parent.width

                TextField {
                    id: mapLibraryTextField

                    objectName: "mapLibraryTextField"
                    Layout.fillWidth: true
                    text: app.mapLibraryPaths
                    style: TextFieldStyle {
                        textColor: "black"
                        renderType: Text.QtRendering

                        background: Rectangle {
                            implicitWidth: 100
                            implicitHeight: 24
                            radius: 2
                            color: "white"
                            border.width: 1
                            border.color: "#333"
                        }
                    }
                }

                ImageButton {
                    objectName: "mapLibraryButton"
                    Layout.preferredWidth: 35 * Velkit.displayScaleFactor
                    Layout.preferredHeight: 35 * Velkit.displayScaleFactor
                    source: "images/maps-folder.png"

                    onClicked: mapTab.openFolderDialog()
                }
            }

            ComboBox {
                id: storageComboBox

                objectName: "storageComboBox"
                width: parent.width
                visible: false
                model: mapTab.volumeNames()

                Component.onCompleted: currentIndex = -1
                onActivated: mapTab.addVolume(index)
            }
        }
    }

    // Choosing a folder leaves exactly that one folder in the list.
    FileDialog {
        id: mapLibraryDialog

        objectName: "mapLibraryDialog"
        title: qsTr("Map Library Folder")
        selectFolder: true
        selectExisting: true

        onAccepted: mapLibraryTextField.text = Velkit.urlInfo(folder).path
    }
}
