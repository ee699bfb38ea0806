import QtQuick 2.3
import Terrix.Velkit 1.0

// A folder of surveys: `forms` names every form file (suffix exactly "xml")
// below the folder, sub-folders included, as paths relative to it. It lists
// itself when it is complete and whenever its path changes; update() lists it
// again and always assigns a new list, so the survey list rebuilds even when
// nothing changed on disk.
FileFolder {
    id: xformsFolder

    property var forms: []

    function update() {
        console.log("Refreshing surveys:", path);
        forms = fileNames("*", true).filter(function (name) {
            var point = name.lastIndexOf(".");
            return point >= 0 && name.substring(point + 1) === "xml";
        });
    }

    path: "~/Terrix/XForms"

    Component.onCompleted: update()
    onPathChanged: update()
}
