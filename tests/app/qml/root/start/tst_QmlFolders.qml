import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

// The program's QML folders: each one's qmldir lists exactly its QML files,
// every folder with a qmldir has its line in the table below, and the
// folders import one another downwards only (template uses XForms, Portal
// and Controls; Portal uses Controls, and XForms uses Controls and Portal,
// whose requests send records to feature services).
TestCase {
    name: "QmlFolders"

    readonly property string appQml: Velkit.resolvedPath(Qt.resolvedUrl("../../../../../app/qml"))

    // The folders other than itself (and its own sub-folders) that a folder
    // may import. The form engine's packages stand in one order, each
    // importing only packages before it: widgets and panels first, then
    // model <- expressions <- storage, model <- location <- media, and
    // pickers. XForms/controls imports the packages, and the root (the form
    // view) its sub-folders; no package imports the root or the controls.
    readonly property var allowed: ({
        "Controls": [],
        "Portal": ["Controls"],
        "XForms": ["Controls", "Portal"],
        "XForms/widgets": [],
        "XForms/panels": ["Controls"],
        "XForms/model": [],
        "XForms/expressions": ["XForms/model"],
        "XForms/storage": ["Portal", "XForms/expressions", "XForms/model"],
        "XForms/location": ["XForms/model", "XForms/panels", "XForms/widgets"],
        "XForms/media": ["XForms/location", "XForms/panels", "XForms/widgets"],
        "XForms/pickers": ["XForms/widgets"],
        "XForms/pickers/Calculator": [],
        "XForms/controls": ["Controls", "XForms/location", "XForms/media", "XForms/model", "XForms/panels",
                            "XForms/pickers", "XForms/storage", "XForms/widgets"],
        "template": ["Controls", "Portal", "XForms", "XForms/location", "XForms/panels", "XForms/storage",
                     "XForms/widgets"],
        "template/Metrics": []
    })

    function folder(name, root) {
        return Velkit.fileFolder((root || appQml) + "/" + name);
    }

    // Every folder below root that holds a qmldir.
    function moduleFolders(root) {
        var top = Velkit.fileFolder(root);
        return top.folderNames("*", true).filter(function (name) {
            return top.fileExists(name + "/qmldir");
        }).sort();
    }

    function test_everyFolderIsInTheTable() {
        compare(moduleFolders(appQml), Object.keys(allowed).sort());
    }

    // The table itself runs one way: no folder reaches itself through the
    // folders it may import.
    function test_tableRunsOneWay() {
        Object.keys(allowed).forEach(function (start) {
            var seen = {};
            var pending = allowed[start].slice();
            while (pending.length > 0) {
                var name = pending.pop();
                verify(name !== start, start + " imports itself through the table");
                if (!seen[name]) {
                    seen[name] = true;
                    pending = pending.concat(allowed[name] || []);
                }
            }
        });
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

    // "<folder>/<file> imports <folder>" for every import of a folder's files
    // that its line in table does not allow.
    function importErrors(root, name, table) {
        var dir = folder(name, root);
        var errors = [];
        var names = dir.fileNames("*.qml").concat(dir.fileNames("*.js")).sort();
        names.forEach(function (fileName) {
            var pattern = /^\s*\.?import\s+"([^"]+)"/gm;
            var text = dir.readTextFile(fileName);
            var match;
            while ((match = pattern.exec(text)) !== null) {
                var target = match[1];
                if (/\.js$/.test(target)) {
                    target = target.substring(0, target.lastIndexOf("/") + 1) || ".";
                }
                var imported = importedFolder(name, target.replace(/\/$/, ""));
                if (imported === name || imported.indexOf(name + "/") === 0) {
                    continue;
                }
                if (table[name].indexOf(imported) < 0) {
                    errors.push(name + "/" + fileName + " imports " + imported);
                }
            }
        });
        return errors;
    }

    function test_importsGoDownwards(data) {
        compare(importErrors(appQml, data.name, allowed), []);
    }

    // The check itself: in fixture/, a package imports the root and the
    // controls above it (two reverse imports, one of them of a script),
    // while the controls' import of the package and the root's of its
    // controls are allowed.
    function test_reverseImportsAreCaught() {
        var root = Velkit.resolvedPath(Qt.resolvedUrl("fixture"));
        var table = {
            "XForms": [],
            "XForms/controls": ["XForms/model"],
            "XForms/model": []
        };
        var errors = [];
        moduleFolders(root).forEach(function (name) {
            errors = errors.concat(importErrors(root, name, table));
        });
        compare(errors, ["XForms/model/XFormLow.qml imports XForms",
                         "XForms/model/XFormLow.qml imports XForms/controls"]);
    }
}
