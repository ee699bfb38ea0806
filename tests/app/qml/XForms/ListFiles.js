.pragma library
.import Terrix.Velkit 1.0 as VelkitModule

// Folders of lookup-list files for the tests, made afresh in the test's
// temporary home folder.

var made = 0;

// A new, empty folder holding the files of the map name → text.
function folderWith(files) {
    var Velkit = VelkitModule.Velkit;
    made++;
    var folder = Velkit.fileFolder(Velkit.userHomePath + "/lists-" + made + "-" + Velkit.createUuidString(2));
    if (!folder.makeFolder()) {
        throw new Error("cannot make " + folder.path);
    }
    for (var name in files) {
        if (!folder.writeTextFile(name, files[name])) {
            throw new Error("cannot write " + folder.filePath(name));
        }
    }
    return folder;
}
