import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms/storage"
import "../../../../app/qml/template"

// The gallery's list built from a surveys folder in the test's home.
TestCase {
    id: testCase

    name: "SurveysModel"

    XFormsFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/surveys-model/My Surveys"
    }

    SurveysModel {
        id: model

        formsFolder: surveysFolder
    }

    SignalSpy {
        id: updatedSpy

        target: model
        signalName: "updated"
    }

    SignalSpy {
        id: formsSpy

        target: surveysFolder
        signalName: "formsChanged"
    }

    function initTestCase() {
        var write = function (relativeFolder, fileName, text) {
            var folder = surveysFolder.folder(relativeFolder);
            folder.makePath(folder.path);
            folder.makeFolder();
            folder.writeTextFile(fileName, text === undefined ? "x" : text);
            return folder;
        };
        var current = write("item1", "s.v2.xml");
        current.writeJsonFile("forminfo.json", { name: "s.v2" });
        current.writeJsonFile("s.itemInfo", { id: "item1", title: "b survey", description: "about b", owner: "ann" });
        current.writeTextFile("s.jpg", "j");
        write("item2/vexainfo", "older.xml");
        surveysFolder.folder("item2/vexainfo").writeJsonFile("older.itemInfo", { id: "", title: "", owner: 7 });
        write("item3", "A.xml").writeJsonFile("forminfo.json", { name: "A" });
        write("item3", "CAPS.XML");
        write("item3/deep/deeper", "stray.xml");
        write("item3", "notes.xml.bak");
        write("item3", "xml");
        surveysFolder.update();
    }

    function row(name) {
        for (var i = 0; i < model.count; i++) {
            if (model.get(i).name === name)
                return model.get(i);
        }
        return null;
    }

    function test_formsAreRelativeXmlFilesBelowTheFolder() {
        compare(surveysFolder.forms.slice().sort(),
                ["item1/s.v2.xml", "item2/vexainfo/older.xml", "item3/A.xml", "item3/deep/deeper/stray.xml"]);
    }

    function test_updateAlwaysReassigns() {
        formsSpy.clear();
        updatedSpy.clear();
        surveysFolder.update();
        surveysFolder.update();
        compare(formsSpy.count, 2);
        compare(updatedSpy.count, 2);
        compare(model.count, 4);
    }

    function test_rolesAndFallbacks() {
        var s = row("s");
        compare(s.survey, "item1/s.v2.xml");
        compare(s.path, surveysFolder.filePath("item1/s.v2.xml"));
        compare(s.title, "b survey");
        compare(s.description, "about b");
        compare(s.owner, "ann");
        compare(s.itemId, "item1");
        compare(s.published, true);
        compare(s.thumbnail, surveysFolder.folder("item1").fileUrl("s.jpg").toString());
        compare(s.upgradeRequired, false);
        compare(s.folderPath, surveysFolder.filePath("item1"));
        compare(s.folderUrl, surveysFolder.folder("item1").url.toString());
        var modified = Velkit.fileInfo(s.path).lastModified.valueOf();
        compare(s.modified, modified);
        verify(Math.abs(s.modified - Date.now()) < 3600000, "milliseconds since 1970");

        var older = row("older");
        compare(older.title, "older");
        compare(older.description, "");
        compare(older.owner, "7", "a number is kept, as text");
        compare(older.itemId, "");
        compare(older.published, false);
        compare(older.thumbnail, "images/form-thumbnail.png");
        compare(older.upgradeRequired, true, "forminfo.json is not directly beside the form");
    }

    function test_titleOrderIgnoresCase() {
        var titles = [];
        for (var i = 0; i < model.count; i++)
            titles.push(model.get(i).title);
        compare(titles, ["A", "b survey", "older", "stray"]);
    }
}
