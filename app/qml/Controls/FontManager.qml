import QtQuick 2.5
import Qt.labs.folderlistmodel 2.11
import Terrix.Velkit 1.0

// Registers the TrueType files of the folder "fonts" beside this file with the
// application's font database once the component is complete. Texts then draw
// in a registered family by naming it (app.fontFamily).
Item {
    id: fontManager

    property alias folder: fontsFolder
    property var families: []

    property bool __completed: false
    property bool __loaded: false

    function loadFonts() {
        __loaded = true;
        console.log("Loading font files from:", fontsFolder.url);
        fontsFolder.fileNames().forEach(loadFont);
    }

    function loadFont(fileName) {
        console.log("Loading font file:", fileName);
        fontLoader.createObject(fontManager, { fileName: fileName });
    }

    function addFamily(family) {
        if (families.indexOf(family) >= 0)
            return;

        families.push(family);
        console.log("Loaded font family:", family);
    }

    // The folder is listed in the background; the fonts load as soon as both
    // the listing and this component are complete.
    Component.onCompleted: {
        __completed = true;
        if (fontsFolder.status === FolderListModel.Ready)
            loadFonts();
    }

    FolderListModel {
        id: fontsFolder

        // The folder asked for. The model itself falls back to the working
        // folder when this one does not exist, so listings are only trusted
        // while the model shows this folder.
        property url url: "fonts"
        readonly property bool exists: __sameFolder(folder, url)

        function __sameFolder(a, b) {
            return String(a).replace(/\/+$/, "") === String(b).replace(/\/+$/, "");
        }

        // The folder's own font files, whatever the letter case of their
        // extension, sorted by name.
        function fileNames() {
            if (!exists)
                return [];

            var names = [];
            for (var i = 0; i < count; i++)
                names.push(get(i, "fileName"));
            return names;
        }

        function fileUrl(fileName) {
            return String(url).replace(/\/+$/, "") + "/" + fileName;
        }

        folder: url
        nameFilters: ["*.ttf"]
        caseSensitive: false
        showDirs: false
        showDotAndDotDot: false
        sortField: FolderListModel.Name

        onStatusChanged: {
            if (status === FolderListModel.Ready && !fontManager.__loaded && fontManager.__completed)
                fontManager.loadFonts();
        }
    }

    Component {
        id: fontLoader

        FontLoader {
            property string fileName

            source: fontsFolder.fileUrl(fileName)

            onStatusChanged: {
                if (status === FontLoader.Ready)
                    fontManager.addFamily(name);
            }
        }
    }
}
