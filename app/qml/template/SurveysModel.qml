import QtQuick 2.3
import Terrix.Velkit 1.0

import "../XForms/storage/SurveyHelper.js" as Helper

// The gallery's list: one row per form file of the surveys folder, with the
// survey's title, thumbnail and portal item details, sorted by title. It is
// rebuilt from the disk whenever the folder lists its forms again.
SortedListModel {
    id: surveysModel

    property var formsFolder

    readonly property string kDefaultThumbnail: "images/form-thumbnail.png"

    signal updated()

    sortProperty: "title"
    sortOrder: kSortOrderAsc
    sortCaseSensitivity: Qt.CaseInsensitive

    function textOf(value) {
        return value > "" ? String(value) : "";
    }

    function update() {
        console.log("Updating surveys model");
        clear();
        var forms = formsFolder && formsFolder.forms ? formsFolder.forms : [];
        forms.forEach(function (survey) {
            append(surveyRow(survey));
        });
        sortItems();
        console.log("Updated surveys model:", count);
        updated();
    }

    function surveyRow(survey) {
        var fileInfo = formsFolder.fileInfo(survey);
        var fileName = fileInfo.fileName;
        var point = fileName.indexOf(".");
        var name = point >= 0 ? fileName.substring(0, point) : fileName;
        var folder = fileInfo.folder;
        var itemInfo = folder.readJsonFile(name + ".itemInfo");
        var itemId = textOf(itemInfo.id);

        return {
            survey: survey,
            path: fileInfo.filePath,
            name: name,
            title: textOf(itemInfo.title) || name,
            description: textOf(itemInfo.description),
            owner: textOf(itemInfo.owner),
            itemId: itemId,
            published: itemId > "",
            thumbnail: Helper.findThumbnail(folder, name, kDefaultThumbnail),
            modified: fileInfo.lastModified.valueOf(),
            folderPath: folder.path,
            folderUrl: folder.url.toString(),
            upgradeRequired: !folder.fileExists("forminfo.json")
        };
    }

    function sortItems() {
        sort(0);
    }

    Component.onCompleted: update()

    property Connections formsConnection: Connections {
        target: surveysModel.formsFolder
        ignoreUnknownSignals: true

        function onFormsChanged() {
            surveysModel.update();
        }
    }
}
