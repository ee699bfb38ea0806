import QtQuick 2.9
import Terrix.Velkit 1.0

// A folder of the program's own in the system's temporary folder, for
// downloads that wait there to be checked and unpacked: a name nobody can
// guess, made anew (never one that is already there), open to the user alone
// (mode 0700) and removed with everything in it when the program ends. A
// fixed name in the shared temporary folder could be taken or replaced by
// another local user between the download and the unpacking.
FileFolder {
    id: privateFolder

    // The system's temporary folder; tests point it elsewhere.
    property string parentPath: Velkit.standardPaths.writableLocation(StandardPaths.TempLocation)
    property string namePrefix: "Tallyform-"
    readonly property int kOwnerOnly: FileInfo.ReadOwner | FileInfo.WriteOwner | FileInfo.ExeOwner
    // The folder is made and private; nothing may be put in it before.
    property bool ready: false

    // Makes the folder under a new name, once; false when it could not be
    // made private.
    function create() {
        if (ready)
            return true;
        var parent = Velkit.fileFolder(parentPath);
        for (var attempt = 0; attempt < 3 && !ready; attempt++) {
            var name = namePrefix + Velkit.createUuidString(2);
            if (parent.fileExists(name))
                continue;
            path = parent.filePath(name);
            if (makeFolder() && Velkit.fileInfo(path).setPermissions(kOwnerOnly))
                ready = true;
            else
                console.error("Private temporary folder not made:", path);
        }
        return ready;
    }

    Component.onCompleted: create()

    Component.onDestruction: {
        if (ready)
            removeFolder();
    }
}
