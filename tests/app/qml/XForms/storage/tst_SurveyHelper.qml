import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/storage"
import "../../../../../app/qml/XForms/storage/SurveyHelper.js" as Helper

// Finding survey forms again after the surveys folder moved, thumbnails and
// the value helpers of link parameters, on survey folders in the test's home.
TestCase {
    id: testCase

    name: "SurveyHelper"

    XFormsFolder {
        id: surveysFolder
    }

    property var root

    function init() {
        TestLog.clear();
        root = Velkit.fileFolder(Velkit.userHomePath + "/helper/" + Velkit.createUuidString(2));
        root.makeFolder();
        surveysFolder.path = root.filePath("My Surveys");
        surveysFolder.makeFolder();
    }

    function survey(relativeFolder, formName, formInfoName) {
        var folder = surveysFolder.folder(relativeFolder);
        folder.makeFolder();
        if (formName)
            folder.writeTextFile(formName + ".xml", "<h:html/>");
        if (formInfoName !== undefined)
            folder.writeJsonFile("forminfo.json", { name: formInfoName });
        return folder;
    }

    function test_existingPathIsReturnedAsItStands() {
        var folder = survey("item0", "form", "form");
        compare(Helper.resolveSurveyPath(folder.filePath("form.xml"), surveysFolder), folder.filePath("form.xml"));
        verify(!TestLog.contains("resolveSurveyPath:"));
    }

    // The record was saved under an old surveys folder, in the older vexainfo
    // arrangement; the survey is now in the current one.
    function test_oldFolderOlderArrangement() {
        var folder = survey("item1", "form", "form");
        var stored = root.filePath("Old Surveys") + "/item1/vexainfo/form.xml";
        compare(Helper.resolveSurveyPath(stored, surveysFolder), folder.filePath("form.xml"));
        verify(TestLog.contains("packageName: item1 relativeName: item1/vexainfo/form.xml"));
        verify(TestLog.contains("resolved with modified relativeName: item1/form.xml"));
    }

    function test_oldFolderSameArrangement() {
        var folder = survey("item2/vexainfo", "form", "form");
        var stored = root.filePath("Old Surveys") + "/item2/vexainfo/form.xml";
        compare(Helper.resolveSurveyPath(stored, surveysFolder), folder.filePath("form.xml"));
        verify(TestLog.contains("resolved with relativeName: item2/vexainfo/form.xml"));
    }

    // The form file was renamed in its unchanged survey folder.
    function test_renamedFormThroughFormInfo() {
        var folder = survey("item3", "renamed", "renamed");
        compare(Helper.resolveSurveyPath(folder.filePath("form.xml"), surveysFolder), folder.filePath("renamed.xml"));
        verify(TestLog.contains("resolved from forminfo: item3 in: " + folder.path));
    }

    // The same under a moved surveys folder: the survey folder is found by name.
    function test_renamedFormUnderMovedFolder() {
        var folder = survey("item4", "renamed", "renamed");
        var stored = root.filePath("Old Surveys") + "/item4/form.xml";
        compare(Helper.resolveSurveyPath(stored, surveysFolder), folder.filePath("renamed.xml"));
        verify(TestLog.contains("resolved from forminfo: item4 in: " + surveysFolder.path));
    }

    function test_unresolvable_data() {
        return [
            { tag: "no survey folder", folder: "", stored: "/nowhere/item5/form.xml" },
            { tag: "forminfo names a missing form", folder: "item6", stored: "/nowhere/item6/form.xml" },
            { tag: "no forminfo", folder: "item7", stored: "/nowhere/item7/form.xml" }
        ];
    }

    function test_unresolvable(data) {
        if (data.tag === "forminfo names a missing form")
            survey(data.folder, "", "missing");
        else if (data.folder)
            survey(data.folder, "other");
        compare(Helper.resolveSurveyPath(data.stored, surveysFolder), null);
        verify(TestLog.contains("Unable to resolve survey path: " + data.stored));
    }

    function test_formInfoInVexainfo() {
        var folder = survey("item8/vexainfo", "older", "older");
        compare(Helper.resolveformInfoPath(surveysFolder.filePath("item8")), folder.filePath("older.xml"));
        compare(Helper.resolveformInfoPath(surveysFolder.filePath("nothing")), null);
        verify(TestLog.contains("forminfo.json not found in:"));
    }

    function test_findThumbnail() {
        var folder = survey("item9", "form", "form");
        compare(Helper.findThumbnail(folder, "form", ""), "");
        compare(Helper.findThumbnail(folder, "form", "qrc:/fallback.png"), "qrc:/fallback.png");
        folder.writeTextFile("form.gif", "g");
        compare(Helper.findThumbnail(folder, "form", "x"), folder.fileUrl("form.gif").toString());
        folder.writeTextFile("form.jpg", "j");
        compare(Helper.findThumbnail(folder, "form", "x"), folder.fileUrl("form.jpg").toString());
        folder.writeTextFile("form.png", "p");
        compare(Helper.findThumbnail(folder, "form", "x"), folder.fileUrl("form.png").toString());
        folder.writeTextFile("other.PNG", "p");
        compare(Helper.findFirstSuffix(folder, "other", ["png"]), "", "suffixes are case-sensitive");
    }

    function test_getPropertyValue_data() {
        return [
            { tag: "exact before case-free", object: { Title: 1, title: 2 }, name: "title", expected: 2 },
            { tag: "case-free", object: { TITLE: 3 }, name: "title", expected: 3 },
            { tag: "first case-free key", object: { TItle: 4, TITLE: 5 }, name: "title", expected: 4 },
            { tag: "missing", object: { other: 1 }, name: "title", expected: "fallback" },
            { tag: "no object", object: null, name: "title", expected: "fallback" },
            { tag: "name not text", object: { 1: "one" }, name: 1, expected: "fallback" },
            { tag: "falsy value kept", object: { center: 0 }, name: "Center", expected: 0 }
        ];
    }

    function test_getPropertyValue(data) {
        compare(Helper.getPropertyValue(data.object, data.name, "fallback"), data.expected);
    }

    function test_isEmptyAndToBoolean() {
        compare([undefined, null, "", 0, false, "0", " ", {}, []].map(Helper.isEmpty),
                [true, true, true, false, false, false, false, false, false]);
        compare([true, false, "Yes", "y", "T", "TRUE", "1", "no", 0, 1, null, "", "yes please"].map(Helper.toBoolean),
                [true, false, true, true, true, true, false, false, false, false, false, false, false]);
    }
}
