import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

// The program's QML folders: each one's qmldir lists exactly its QML files,
// and the folders import one another downwards only (template uses XForms,
// Portal and Controls; Portal uses Controls, and XForms uses Controls and
// Portal, whose requests send records to feature services).
TestCase {
    name: "QmlFolders"

    readonly property string appQml: Velkit.resolvedPath(Qt.resolvedUrl("../../../../../app/qml"))

    // The folders other than itself (and its own sub-folders) that a folder
    // may import.
    readonly property var allowed: ({
        "Controls": [],
        "Portal": ["Controls"],
        "XForms": ["Controls", "Portal"],
        "XForms/controls": ["Controls", "XForms", "XForms/location", "XForms/media", "XForms/model", "XForms/panels", "XForms/pickers", "XForms/storage", "XForms/widgets"],
        "XForms/expressions": ["XForms/model"],
        "XForms/location": ["XForms/model", "XForms/panels", "XForms/widgets"],
        "XForms/media": ["XForms/location", "XForms/panels", "XForms/widgets"],
        "XForms/model": [],
        "XForms/panels": ["Controls", "XForms"],
        "XForms/pickers": ["XForms/widgets"],
        "XForms/pickers/Calculator": [],
        "XForms/storage": ["Portal", "XForms/expressions", "XForms/model"],
        "XForms/widgets": [],
        "template": ["Controls", "Portal", "XForms", "XForms/location", "XForms/panels", "XForms/storage", "XForms/widgets"],
        "template/Metrics": []
    })

    function folder(name) {
        return Velkit.fileFolder(appQml + "/" + name);
    }

    function test_qmldirListsEveryFile_data() {
        return Object.keys(allowed).map(function (name) {
            return { tag: name, name: name };
        });
    }

    function test_qmldirListsEveryFile(data) {
        var dir = folder(data.name);
        verify(dir.fileExists("qmldir"), data.name + "/qmldir");
        var listed = dir.readTextFile("qmldir").split("\n").filter(function (line) {
            return line.length > 0 && line.charAt(0) !== "#";
        }).map(function (line) {
            var parts = line.split(/\s+/);
            compare(parts[0] + ".qml", parts[2], line);
            return parts[2];
        }).sort();
        compare(listed, dir.fileNames("*.qml").sort());
    }

    // The folder a relative import names, seen from the importing folder.
    function importedFolder(from, relative) {
        var parts = from.split("/");
        relative.split("/").forEach(function (step) {
            if (step === "..") {
                parts.pop();
            } else if (step !== ".") {
                parts.push(step);
            }
        });
        return parts.join("/");
    }

    function test_importsGoDownwards_data() {
        return test_qmldirListsEveryFile_data();
    }

    function test_importsGoDownwards(data) {
        var dir = folder(data.name);
        var names = dir.fileNames("*.qml").concat(dir.fileNames("*.js"));
        names.forEach(function (fileName) {
            var pattern = /^\s*\.?import\s+"([^"]+)"/gm;
            var text = dir.readTextFile(fileName);
            var match;
            while ((match = pattern.exec(text)) !== null) {
                var target = match[1];
                if (/\.js$/.test(target)) {
                    target = target.substring(0, target.lastIndexOf("/") + 1) || ".";
                }
                var imported = importedFolder(data.name, target.replace(/\/$/, ""));
                if (imported === data.name || imported.indexOf(data.name + "/") === 0) {
                    continue;
                }
                verify(allowed[data.name].indexOf(imported) >= 0,
                       data.name + "/" + fileName + " imports " + imported);
            }
        });
    }
}
