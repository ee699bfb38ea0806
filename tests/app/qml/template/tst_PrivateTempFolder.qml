import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/template"

// The program's private temporary folder: a new name each time, open to the
// user alone, never one that was there before, and gone with the program.
TestCase {
    id: testCase

    name: "PrivateTempFolder"

    readonly property string parentPath: Velkit.userHomePath + "/private-temp-test"

    function initTestCase() {
        Velkit.fileFolder(parentPath).makeFolder();
    }

    function makeFolder() {
        return createTemporaryObject(folderComponent, testCase, { parentPath: parentPath });
    }

    function test_newPrivateFolderEachTime() {
        var before = Velkit.fileFolder(parentPath).folderNames();
        var first = makeFolder();
        var second = makeFolder();
        verify(first.ready && second.ready);
        verify(first.path !== second.path);
        var made = first.path;
        verify(first.create(), "made once");
        compare(first.path, made);
        [first, second].forEach(function (folder) {
            var info = Velkit.fileInfo(folder.path);
            compare(info.folder.path, parentPath);
            verify(/^Tallyform-[0-9a-f]{32}$/.test(info.fileName), info.fileName);
            verify(before.indexOf(info.fileName) < 0, "a folder that was there before");
            // Owner, group and others (Qt's "user" bits repeat the owner's).
            compare(info.permissions & 0x7077, FileInfo.ReadOwner | FileInfo.WriteOwner | FileInfo.ExeOwner,
                    "mode 0700");
        });
    }

    function test_removedWithEverythingInIt() {
        var folder = makeFolder();
        var path = folder.path;
        verify(folder.writeTextFile("survey.zip", "PK"));
        folder.destroy();
        tryVerify(function () { return !Velkit.fileInfo(path).exists; });
    }

    // Where no folder can be made, nothing is ready and a download refuses
    // to start (see tst_DownloadSurvey).
    function test_notReadyWhereNoFolderCanBeMade() {
        var parent = Velkit.fileFolder(parentPath);
        parent.writeTextFile("a-file", "x");
        var folder = createTemporaryObject(folderComponent, testCase, { parentPath: parent.filePath("a-file") });
        verify(!folder.ready);
    }

    Component {
        id: folderComponent

        PrivateTempFolder {}
    }
}
