import QtQuick 2.3
import Terrix.Velkit 1.0

// A folder of surveys: `forms` names every XForm file (suffix "xml") in the
// folder and its sub-folders, as absolute paths. It lists itself when it is
// complete and whenever its path changes; update() lists it again.
FileFolder {
    id: xformsFolder

    property var forms: []

    function update() {
        console.log("Refreshing surveys:", path);
        var found = [];
        var folders = [""].concat(folderNames("*", true));
        folders.forEach(function (folderName) {
            var folder = folderName ? xformsFolder.folder(folderName) : xformsFolder;
            folder.fileNames("*.xml").forEach(function (name) {
                found.push(folder.filePath(name));
            });
        });
        forms = found;
    }

    path: "~/Terrix/XForms"

    Component.onCompleted: update()
    onPathChanged: update()
}
