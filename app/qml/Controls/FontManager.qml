import QtQuick 2.5
import Terrix.Velkit 1.0

// Registers the TrueType files of the folder "fonts" beside this file with the
// application's font database once the component is complete. Texts then draw
// in a registered family by naming it (app.fontFamily).
//
// The folder is listed synchronously, so loadFonts() called after folder.url
// changes registers the new folder's files at once.
Item {
    id: fontManager

    property alias folder: fontsFolder
    property var families: []

    function loadFonts() {
        console.log("Loading font files from:", fontsFolder.url);
        // File name patterns ignore letter case; the names come sorted.
        fontsFolder.fileNames("*.ttf").forEach(loadFont);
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

    Component.onCompleted: loadFonts()

    FileFolder {
        id: fontsFolder

        url: "fonts"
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
